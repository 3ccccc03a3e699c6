/*
 * Polls the page callbacks on every update and shows or hides the arrows and note to match.
 */
#include "menus/PageArrows.h"

#include "platform/core/GameObject.h"

namespace vortex {

namespace {
void Show(GameObject* object, bool on) {
    // Calls SetActive only on a real change, since this runs on every update.
    if (object && object->ActiveSelf() != on) object->SetActive(on);
}
}  // namespace

void PageArrows::Update() {
    if (!currentPage || !pageCount) return;
    const int count = pageCount();
    const int page = currentPage();
    Show(previous, count > 0 && page > 0);
    Show(next, count > 0 && page < count - 1);
    Show(emptyNote, count == 0);
}

}  // namespace vortex
