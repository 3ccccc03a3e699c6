/*
 * Shares the store page and shows a note whose text depends on whether the share service reported
 * success. The note is optional: without one, the share still happens.
 */
#include "economy/SocialMediaShare.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/i18n/LocalizedText.h"
#include "wiring/EventName.h"

namespace vortex {

void SocialMediaShare::Start() {
    if (note) note->SetActive(false);
    engine().events.Subscribe(EventName::SocialShare, [this] { OnSocialShare(); });
}

void SocialMediaShare::OnSocialShare() {
    Engine& e = engine();
    const bool copied = e.share.ShareAddress(e.settings.storePageAddress, "");
    if (!note) return;
    if (LocalizedText* text = note->GetComponent<LocalizedText>()) text->SetTerm(std::string(copied ? kCopiedTerm : kNotCopiedTerm));
    note->SetActive(true);
    ++shownNotes_;
    StartOwnRoutine(HideNoteLater());
}

// Only the latest note's timer hides it.
Routine SocialMediaShare::HideNoteLater() {
    // Remembers which note this timer belongs to. With shares at 0 s and 2 s, the first timer
    // wakes at 3 s holding 1, finds 2 and leaves the note; the second hides it at 5 s.
    const int shown = shownNotes_;
    co_await WaitRealSeconds{kNoteSeconds};
    if (shown == shownNotes_ && note) note->SetActive(false);
}

}  // namespace vortex
