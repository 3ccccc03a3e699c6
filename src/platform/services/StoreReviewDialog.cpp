/*
 * Answers the store-review service's requests with a modal dialog. While enabled it is registered
 * as the prompt, so RequestReview arrives at ShowReviewRequest, which shows the dialog only if
 * there is an address to offer. The buttons wired in Awake either go back to the service to open
 * the page or hide the dialog.
 */
#include "platform/services/StoreReviewDialog.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIText.h"

namespace vortex {

void StoreReviewDialog::Awake() {
    if (linkButton) linkButton->onClick = [this] { OpenLink(); };
    if (rateNowButton) rateNowButton->onClick = [this] { RateNow(); };
    if (rateLaterButton) rateLaterButton->onClick = [this] { RateLater(); };
    // The back key means "later".
    if (UIPanel* panel = dialog ? dialog->GetComponent<UIPanel>() : nullptr) panel->onBack = [this] { RateLater(); };
}

void StoreReviewDialog::OnEnable() { engine().storeReview.SetPrompt(this); }

void StoreReviewDialog::OnDisable() { engine().storeReview.ClearPrompt(this); }

bool StoreReviewDialog::ShowReviewRequest() {
    const std::string& address = engine().settings.storePageAddress;
    if (address.empty()) {
        engine().log.Write(LogSeverity::Warning, "store review",
                           "no store page address in the build settings; not asked");
        return false;
    }
    if (!dialog) {
        engine().log.Write(LogSeverity::Warning, "store review", "the dialog has no panel to show");
        return false;
    }
    // The text is optional, unlike the dialog, and is set before the dialog appears.
    if (addressText) addressText->SetText(address);
    dialog->SetActive(true);
    return true;
}

void StoreReviewDialog::OpenLink() { engine().storeReview.OpenStorePage(engine().settings.storePageAddress); }

void StoreReviewDialog::RateNow() {
    OpenLink();
    // Used here only to hide the dialog, which happens whether or not the page could be opened.
    RateLater();
}

void StoreReviewDialog::RateLater() {
    if (dialog) dialog->SetActive(false);
}

bool StoreReviewDialog::IsShown() const { return dialog && dialog->ActiveInHierarchy(); }

}  // namespace vortex
