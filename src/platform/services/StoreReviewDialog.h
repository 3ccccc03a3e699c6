// The desktop's own way of asking for a rating: a small modal dialog over the level ("Enjoying the
// game?"), with the store page's address as a link, a button that opens the page and one that says
// "later". It serves the engine's store-review requests while its scene is loaded; the scene builder
// makes its objects and hands them over.
#pragma once

#include "platform/core/Component.h"
#include "platform/services/StoreReview.h"

namespace vortex {

class GameObject;
class UIButton;
class UIText;

class StoreReviewDialog : public Component, public StoreReviewPrompt {
public:
    /// The dialog's modal panel, hidden until a request comes.
    GameObject* dialog = nullptr;
    /// Shows the store page's address.
    UIText* addressText = nullptr;
    UIButton* linkButton = nullptr;
    UIButton* rateNowButton = nullptr;
    UIButton* rateLaterButton = nullptr;

    /// Binds the three buttons.
    void Awake() override;
    /// Serves the engine's review requests while the component is on.
    void OnEnable() override;
    void OnDisable() override;

    /// Shows the dialog with the build's store page address. Without an address there is nowhere
    /// to rate, so nothing is shown (one log line).
    bool ShowReviewRequest() override;
    /// Opens the store page and keeps the dialog up.
    void OpenLink();
    /// Opens the store page and closes the dialog.
    void RateNow();
    /// Closes the dialog.
    void RateLater();
    bool IsShown() const;
};

}  // namespace vortex
