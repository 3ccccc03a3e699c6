// Draws the screen canvas over the playfield: panels with their backdrops, buttons in their looks
// and states (hovered, pressed, focused, dimmed), texts, pictures, bars and text fields, with
// scroll views' contents kept inside their viewports; and the controller's aim guide.
#pragma once

#include "DrawEntry.h"
#include "SceneCanvas.h"

#include <SDL.h>

namespace vortex {
class Scene;
class UIPanel;
class UIProgressBar;
class UITextField;
}  // namespace vortex

namespace vortex::app {

class InterfaceDrawer {
public:
    InterfaceDrawer(SceneCanvas& canvas, const DrawList& list) : c_(canvas), list_(list) {}

    /// Every shown interface object of this frame, in the scene's order.
    void DrawInterface(double realTime);
    /// Shows (or hides) the controller's aim: a dotted line from the cannon to the aimed point
    /// (reference pixels, origin bottom-left).
    void SetAimGuide(bool shown, Vector2 from = {}, Vector2 to = {});
    void DrawAimGuide(double realTime);

private:
    // Where an interface object is drawn this frame.
    struct Placement {
        float x = 0.0f, y = 0.0f;  // centre, reference pixels, origin top-left
        float scale = 1.0f;        // the object's scale, times the press shrink of its button
        float angle = 0.0f;        // degrees, clockwise on screen
        bool clipped = false;      // inside a scroll view: drawn only within clip
        SDL_Rect clip{};
    };
    Placement Place(const DrawEntry& e) const;
    void SetClip(const Placement& at);
    void DrawPanel(const UIPanel& panel, const Placement& at);
    void DrawButtonFrame(const DrawEntry& e, const Placement& at, float realTime);
    void DrawFocusRing(float x, float y, float w, float h, bool round, float realTime);
    void DrawImage(const DrawEntry& e, const Placement& at, float realTime);
    void DrawBar(const UIProgressBar& bar, const Placement& at);
    void DrawTextField(const UITextField& field, const Placement& at, float realTime);
    void DrawFireworks(const DrawEntry& e, float x, float y, float w, float h, float seconds, float alpha);
    void DrawMenuBackdrop(float x, float y, float w, float h, float realTime);
    /// True when a button is drawn as a disc behind its own icon (Round, or a Plain button that is
    /// only a square icon, as the level's booster bar is).
    static bool DrawnRound(const DrawEntry& e);

    SceneCanvas& c_;
    const DrawList& list_;
    bool aimShown_ = false;
    Vector2 aimFrom_, aimTo_;
};

}  // namespace vortex::app
