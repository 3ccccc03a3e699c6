/*
 * Draws the interface entries of the draw list, turning scene positions, whose y grows upwards,
 * into canvas positions measured down from kRefH. DrawInterface takes the entries in list order,
 * has Place work out position, scale and clipping, and passes that placement to a drawing method
 * for each part the object carries. The renderer's clip rectangle is shared by all of them: a
 * method that replaces it for its own needs must put the entry's clip back before it returns.
 * Movement is worked out from the time passed in, so no animation state is stored. The aim guide
 * is separate: SetAimGuide stores it and DrawAimGuide draws it.
 */
#include "InterfaceDrawer.h"

#include "ArtCanvas.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Animator.h"
#include "platform/ui/RecyclingScroller.h"
#include "platform/ui/SnapCarousel.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UITextField.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vortex::app {

namespace {

// A pressed button and everything on it shrink to this share, about the button's centre.
constexpr float kPressedScale = 0.96f;
// A button that cannot be pressed now is drawn at this opacity.
constexpr float kDimmedAlpha = 0.45f;
// A pressed button's frame is darkened to this share of its colour.
constexpr float kPressedShade = 0.78f;
// Icons on a disc fill this share of the disc.
constexpr float kIconOnDisc = 0.62f;
const Color kFocusColour{0.55f, 0.95f, 1.0f, 1.0f};
const Color kRimColour{0.6f, 0.85f, 1.0f, 0.9f};

// An icon is known by the end of its picture's name. The length test asks for something before the
// ending, so "BombIcon" counts and a bare "Icon" does not.
bool IsIconPicture(std::string_view picture) {
    return picture.size() > 4 && picture.compare(picture.size() - 4, 4, "Icon") == 0;
}

// The first code points of a UTF-8 text.
std::string_view Utf8Prefix(std::string_view text, int codePoints) {
    std::size_t i = 0;
    int seen = 0;
    while (i < text.size()) {
        // Bytes of the form 10xxxxxx continue a code point; any other byte starts one. Stopping
        // only at a start means a letter is never cut in half: for one code point of "é1" the loop
        // passes both bytes of the é and stops at the 1. A count beyond the text's length returns
        // it whole.
        if ((static_cast<unsigned char>(text[i]) & 0xC0u) != 0x80u) {
            if (seen == codePoints) break;
            ++seen;
        }
        ++i;
    }
    return text.substr(0, i);
}

// Turns a view's centre and size into the top-left corner and whole-number size that SDL wants. A
// view 300 wide at scale 0.5, centred at x 400, gives a left edge of 325 and a width of 150. The x
// scale is used for both directions.
SDL_Rect ViewportRect(const Transform& view, float width, float height) {
    const Vector3 c = view.Position();
    const float s = view.LossyScale().x;
    const float w = width * s, h = height * s;
    return {static_cast<int>(std::floor(c.x - w * 0.5f)), static_cast<int>(std::floor(kRefH - c.y - h * 0.5f)),
            static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h))};
}

}  // namespace

// The frame, the icon's size and the focus ring all ask here, so they agree on the button's shape.
// A plain button counts as round only when its picture is an icon whose sides differ by less than
// half a unit.
bool InterfaceDrawer::DrawnRound(const DrawEntry& e) {
    if (!e.button) return false;
    if (e.button->look == ButtonLook::Round) return true;
    return e.button->look == ButtonLook::Plain && e.image && IsIconPicture(e.image->picture) &&
           std::fabs(e.image->width - e.image->height) < 0.5f;
}

// Starts from the object's own transform and then walks up through its parents, since a held
// button or a scroll view further up changes where and how the object is drawn.
InterfaceDrawer::Placement InterfaceDrawer::Place(const DrawEntry& e) const {
    const Transform& tr = e.object->transform();
    const Vector3 p = tr.Position();
    Placement at;
    at.x = p.x;
    at.y = kRefH - p.y;
    at.scale = tr.LossyScale().x;
    // Turning y over also reverses the direction of rotation, hence the minus sign.
    at.angle = -tr.EulerAngles().z;
    // The nearest button at or above the object shrinks while it is held down; the nearest scroll
    // view keeps the object inside its viewport.
    bool buttonSeen = false;
    for (const Transform* a = &tr; a; a = a->Parent()) {
        const GameObject& o = a->gameObject();
        if (!buttonSeen) {
            if (const UIButton* b = o.GetComponent<UIButton>()) {
                // Set whether or not the button is held, so a second button further up has no
                // effect on this object.
                buttonSeen = true;
                if (b->IsPressed() && b->interactable) {
                    const Vector3 c = a->Position();
                    const float cx = c.x, cy = kRefH - c.y;
                    // The offset from the button's centre shrinks along with the size: a label 100
                    // to the right of it moves to 96. The button itself has no offset and stays
                    // where it is.
                    at.x = cx + (at.x - cx) * kPressedScale;
                    at.y = cy + (at.y - cy) * kPressedScale;
                    at.scale *= kPressedScale;
                }
            }
        }
        if (a == &tr) continue;  // a view's own backdrop is not clipped by itself
        if (const SnapCarousel* carousel = o.GetComponent<SnapCarousel>()) {
            at.clipped = true;
            at.clip = ViewportRect(*a, carousel->viewportWidth, carousel->viewportHeight);
            // The walk ends at the nearest view, so neither an outer view nor a button above this
            // one is looked at.
            break;
        }
        if (const RecyclingScroller* scroller = o.GetComponent<RecyclingScroller>()) {
            at.clipped = true;
            at.clip = ViewportRect(*a, scroller->viewportWidth, scroller->viewportHeight);
            break;
        }
    }
    return at;
}

// A null rectangle turns clipping off in SDL.
void InterfaceDrawer::SetClip(const Placement& at) { SDL_RenderSetClipRect(c_.renderer, at.clipped ? &at.clip : nullptr); }

void InterfaceDrawer::DrawInterface(double realTime) {
    const float t = static_cast<float>(realTime);
    // Remembers whether the entry before this one left a clip set.
    bool clipping = false;
    for (int i : list_.interface) {
        const DrawEntry& e = list_.At(i);
        const Placement at = Place(e);
        // An unclipped entry needs the call only when it follows a clipped one. For a clipped
        // entry and then two free ones, the first sets the clip, the second clears it and the
        // third makes no call.
        if (at.clipped || clipping) SetClip(at);
        clipping = at.clipped;
        // The order of the parts is their depth: the panel and the button's frame lie under the
        // picture, the text goes over them, and the focus ring comes last so that nothing of this
        // entry hides it.
        if (e.panel) DrawPanel(*e.panel, at);
        if (e.button) DrawButtonFrame(e, at, t);
        if (e.bar) DrawBar(*e.bar, at);
        if (e.image) DrawImage(e, at, t);
        if (e.field) DrawTextField(*e.field, at, t);
        if (e.text && !e.text->Text().empty()) {
            const UIText& text = *e.text;
            c_.DrawText(e.text, text.Text(), at.x, at.y, text.fontSize * at.scale, text.color, text.align, text.bold,
                        text.maxWidth * at.scale);
        }
        if (e.button && e.button->HasFocus()) {
            DrawFocusRing(at.x, at.y, e.button->width * at.scale, e.button->height * at.scale, DrawnRound(e), t);
        }
    }
    // The last entry may have been clipped, and whatever is drawn next must not be cut to its
    // view.
    if (clipping) SDL_RenderSetClipRect(c_.renderer, nullptr);
}

void InterfaceDrawer::DrawPanel(const UIPanel& panel, const Placement& at) {
    // Dimming covers the whole screen, so the clip is lifted for it and put back for the card. It
    // comes before the size test, which lets a panel without a size still dim the screen.
    if (panel.dimScreen > 0.0f) {
        SDL_RenderSetClipRect(c_.renderer, nullptr);
        c_.FillRect(0, 0, kRefW, kRefH, {0.0f, 0.0f, 0.02f, std::clamp(panel.dimScreen, 0.0f, 1.0f)});
        SetClip(at);
    }
    const float w = panel.width * at.scale, h = panel.height * at.scale;
    if (w <= 0.0f || h <= 0.0f) return;
    const float os = c_.outputScale;
    const float fade = std::clamp(panel.color.a, 0.0f, 1.0f);
    // A soft shadow under the card, a little below it, as if the card floated over the screen.
    const float margin = 0.068f * std::min(w, h);
    // The shadow is one margin larger on each side. A card of 400 by 200 has a margin of 13.6, so
    // its shadow measures 427.2 by 227.2 and lies 3.4 lower.
    c_.Sprite(c_.art.Picture("PanelShadow", (w + 2 * margin) * os, (h + 2 * margin) * os).texture, nullptr, at.x,
              at.y + margin * 0.25f, w + 2 * margin, h + 2 * margin, {1, 1, 1, fade});
    // Only the body takes the panel's colour. The shadow, light and rim have their own colours but
    // share the panel's opacity, so a fading panel loses all its layers together.
    c_.Sprite(c_.art.Picture("PanelBody", w * os, h * os).texture, nullptr, at.x, at.y, w, h, panel.color);
    c_.Sprite(c_.art.Picture("PanelLight", w * os, h * os).texture, nullptr, at.x, at.y, w, h,
              {0.45f, 0.6f, 1.0f, 0.5f * fade}, SDL_BLENDMODE_ADD);
    c_.Sprite(c_.art.Picture("PanelRim", w * os, h * os).texture, nullptr, at.x, at.y, w, h,
              {kRimColour.r, kRimColour.g, kRimColour.b, kRimColour.a * fade});
}

void InterfaceDrawer::DrawButtonFrame(const DrawEntry& e, const Placement& at, float realTime) {
    const UIButton& b = *e.button;
    if (b.look == ButtonLook::Invisible) return;
    const float w = b.width * at.scale, h = b.height * at.scale;
    if (w <= 0.0f || h <= 0.0f) return;
    const float os = c_.outputScale;
    // A disabled button is not darkened when held, just as Place does not shrink it.
    const float shade = b.IsPressed() && b.interactable ? kPressedShade : 1.0f;
    const float alpha = b.interactable ? 1.0f : kDimmedAlpha;
    const Color tint{shade, shade, shade, alpha};
    // A held button shows no hover light, which would work against the darkening.
    const bool hovered = b.IsHovered() && b.interactable && !b.IsPressed();
    if (DrawnRound(e)) {
        const float d = std::min(w, h);
        // The disc is requested at the button's unscaled size and then stretched, so the requested
        // size stays the same while the button shrinks or grows.
        SDL_Texture* disc = c_.art.Icon("Disc", std::min(b.width, b.height) * os).texture;
        c_.Sprite(disc, nullptr, at.x, at.y, d, d, tint);
        if (hovered) c_.Sprite(disc, nullptr, at.x, at.y, d, d, {0.45f, 0.65f, 1.0f, 0.3f}, SDL_BLENDMODE_ADD);
        return;
    }
    const bool primary = b.look == ButtonLook::Primary;
    // The main action is drawn a little larger than its hit area, and breathes.
    const float grow = primary ? 1.04f : 1.0f;
    // The width swings by 1.5 percent either way, about once every 2.4 seconds. A button 300 wide
    // is drawn 312 wide on average, between about 307 and 317.
    const float pulse = primary ? 1.0f + 0.015f * std::sin(realTime * 2.6f) : 1.0f;
    const float fw = w * grow, fh = h * grow;
    if (primary && b.interactable) {
        // The glow's opacity runs from 0.15 to 0.45 in step with the size. It is drawn before the
        // frame, so only the part beyond the button's edge shows fully.
        const float glow = 0.3f + 0.15f * std::sin(realTime * 2.6f);
        c_.Sprite(c_.art.Picture("FocusRing", (b.width * grow + 28.0f) * os, (b.height * grow + 28.0f) * os).texture, nullptr,
                  at.x, at.y, (fw + 28.0f) * pulse, (fh + 28.0f) * pulse, {0.35f, 0.8f, 1.0f, glow}, SDL_BLENDMODE_ADD);
    }
    SDL_Texture* frame = c_.art.Picture(primary ? "ButtonPrimary" : "ButtonPlain", b.width * grow * os, b.height * grow * os).texture;
    c_.Sprite(frame, nullptr, at.x, at.y, fw * pulse, fh * pulse, tint);
    // Drawing the same frame again in additive mode brightens it without spilling past its shape.
    if (hovered) c_.Sprite(frame, nullptr, at.x, at.y, fw * pulse, fh * pulse, {0.4f, 0.55f, 0.9f, 0.22f}, SDL_BLENDMODE_ADD);
}

void InterfaceDrawer::DrawFocusRing(float x, float y, float w, float h, bool round, float realTime) {
    // A bright ring that breathes, so the keyboard player always sees where they are.
    const float beat = 0.5f + 0.5f * std::sin(realTime * 5.0f);
    // The beat runs from 0 to 1 and back about every 1.26 seconds and drives colour, size and
    // opacity together. At its peak the colour is halfway to white.
    const Color colour = Mix(kFocusColour, Color{1, 1, 1, 1}, beat * 0.5f);
    const float grow = 1.0f + 0.03f * beat;
    if (round) {
        const float d = std::min(w, h);
        c_.Glow(x, y, (d + 60.0f) * grow, {colour.r, colour.g, colour.b, 0.25f + 0.15f * beat}, SDL_BLENDMODE_ADD);
        c_.RingAt(x, y, (d + 22.0f) * grow, {colour.r, colour.g, colour.b, 1.0f}, SDL_BLENDMODE_ADD);
        c_.RingAt(x, y, (d + 24.0f) * grow, {1.0f, 1.0f, 1.0f, 0.4f + 0.4f * beat}, SDL_BLENDMODE_ADD);
        return;
    }
    // The ring stands 10 units clear of the button on each side. Its picture is requested without
    // the beat's growth, so the breathing stretches one size instead of asking for a new one every
    // frame.
    const float rw = w + 20.0f, rh = h + 20.0f;
    c_.Sprite(c_.art.Picture("FocusRing", rw * c_.outputScale, rh * c_.outputScale).texture, nullptr, x, y, rw * grow, rh * grow,
              {colour.r, colour.g, colour.b, 0.7f + 0.3f * beat}, SDL_BLENDMODE_ADD);
}

void InterfaceDrawer::DrawBar(const UIProgressBar& b, const Placement& at) {
    const float w = b.width * at.scale, h = b.height * at.scale;
    const float left = at.x - w * 0.5f, top = at.y - h * 0.5f;
    c_.FillRect(left - 3, top - 3, w + 6, h + 6, {0.55f, 0.7f, 1.0f, 0.55f});
    c_.FillRect(left - 1.5f, top - 1.5f, w + 3, h + 3, {0.02f, 0.03f, 0.08f, 0.9f});
    const float fill = std::clamp(b.Fill(), 0.0f, 1.0f) * w;
    // Below half a unit nothing is drawn, otherwise the glow at the leading edge would show on an
    // empty bar. With a width of 200, a fill of 0.25 gives 50 units.
    if (fill > 0.5f) {
        c_.FillGradient(left, top, fill, h, {0.45f, 0.95f, 1.0f, 1.0f}, {0.15f, 0.45f, 0.95f, 1.0f});
        c_.FillRect(left, top, fill, h * 0.35f, {1, 1, 1, 0.22f});
        c_.Glow(left + fill, at.y, h * 2.2f, {0.5f, 0.9f, 1.0f, 0.6f}, SDL_BLENDMODE_ADD);
    }
}

// Some names have a drawing of their own and return early; all other pictures share the path at
// the end.
void InterfaceDrawer::DrawImage(const DrawEntry& e, const Placement& at, float realTime) {
    const UIImage& img = *e.image;
    if (img.picture.empty()) return;
    const float w = img.width * at.scale, h = img.height * at.scale;
    if (w <= 0.0f || h <= 0.0f) return;
    const float os = c_.outputScale;
    Color tint = img.color;
    // A picture on a disabled button fades with its frame. An invisible button has no frame, so
    // its picture keeps its full opacity.
    if (e.button && !e.button->interactable && e.button->look != ButtonLook::Invisible) tint.a *= kDimmedAlpha;
    const std::string_view name = img.picture;
    if (name == "Fireworks") {
        // Time counts from when the entry was shown, so the show opens with its first burst. Only
        // the tint's opacity is passed on, as the bursts choose their own colours.
        DrawFireworks(e, at.x, at.y, w, h, static_cast<float>(realTime - e.uiShownAt), tint.a);
        return;
    }
    if (name == "MenuBackdrop") {
        DrawMenuBackdrop(at.x, at.y, w, h, realTime);
        return;
    }
    if (name == "TitleLogo") {
        c_.Sprite(c_.art.Picture(name, img.width * os, img.height * os).texture, nullptr, at.x, at.y, w, h, tint, SDL_BLENDMODE_ADD);
        // The game's name is the same in every language, and stays on one line across the logo:
        // its letters are made smaller until it fits (with room for the outline) rather than wrapped.
        constexpr std::string_view kName = "MARBLE VORTEX";
        float size = h * 0.4f;
        const float room = w * 0.92f;
        const float width = c_.textPainter.Measure(kName, size, true);
        // Scales the letters by how far they overrun. With a width of 600 and a height of 200 the
        // size starts at 80 and the limit is 524.4; a measured width of 655.5 brings the size down
        // to 64. Aiming below the room passed to DrawText is what leaves space for the outline.
        if (width > room * 0.95f) size *= room * 0.95f / width;
        c_.DrawText(&img.picture, kName, at.x, at.y, size, {1.0f, 0.86f, 0.42f, tint.a}, TextAlign::Center, true, room);
        return;
    }
    if (name == "TutorialHighlight") {
        // The tutorial darkens everything but the thing to touch, which a warm ring marks.
        const float l = at.x - w * 0.5f, r = at.x + w * 0.5f, top = at.y - h * 0.5f, bottom = at.y + h * 0.5f;
        const Color dark{0.0f, 0.01f, 0.04f, 0.62f * tint.a};
        // Four rectangles surround the opening. The upper and lower ones span the screen and the
        // side ones are only as tall as the opening, so they do not overlap and darken a corner
        // twice. The zero limits cover an opening that reaches past the screen's edge.
        c_.FillRect(0, 0, kRefW, std::max(0.0f, top), dark);
        c_.FillRect(0, bottom, kRefW, std::max(0.0f, kRefH - bottom), dark);
        c_.FillRect(0, top, std::max(0.0f, l), h, dark);
        c_.FillRect(r, top, std::max(0.0f, kRefW - r), h, dark);
        const float beat = 0.5f + 0.5f * std::sin(realTime * 5.0f);
        c_.Glow(at.x, at.y, w * (0.9f + 0.15f * beat), {1.0f, 0.9f, 0.45f, (0.3f + 0.3f * beat) * tint.a}, SDL_BLENDMODE_ADD);
        const float ring = 1.0f + 0.08f * beat;
        c_.Sprite(c_.art.Picture("FocusRing", w * os, h * os).texture, nullptr, at.x, at.y, w * ring, h * ring,
                  {1.0f, 0.9f, 0.5f, tint.a}, SDL_BLENDMODE_ADD);
        return;
    }
    if (name == "NextLevelGlow") {
        // The beat swells the glow by up to 6 percent and lifts its opacity from 0.55 to 1 of the
        // tint's.
        const float beat = 0.5f + 0.5f * std::sin(realTime * 3.0f);
        const float grow = 1.0f + 0.06f * beat;
        c_.Sprite(c_.art.Picture(name, img.width * os, img.height * os).texture, nullptr, at.x, at.y, w * grow, h * grow,
                  {tint.r, tint.g, tint.b, tint.a * (0.55f + 0.45f * beat)}, SDL_BLENDMODE_ADD);
        // Sparks run round the card's edge once they are played, so the next level catches the eye
        // among the others.
        if (!e.animator || e.animator->PlayCount() == 0) return;
        constexpr int kSparks = 6;
        const ArtLibrary::Sized spark = c_.art.Spark(w * 0.1f * os);
        for (int i = 0; i < kSparks; ++i) {
            // The sparks keep a sixth of a lap apart and go round in about 3.3 seconds. The phase
            // step of 1.9 further down keeps them from twinkling in unison.
            const float turn = static_cast<float>(realTime) * 0.3f + static_cast<float>(i) / static_cast<float>(kSparks);
            const float a = turn * 2.0f * kPi;
            const float twinkle = 0.5f + 0.5f * std::sin(static_cast<float>(realTime) * 6.0f + static_cast<float>(i) * 1.9f);
            c_.Soft(spark, at.x + std::cos(a) * w * 0.4f, at.y + std::sin(a) * h * 0.4f,
                    {1.0f, 0.93f, 0.65f, tint.a * (0.35f + 0.65f * twinkle)}, SDL_BLENDMODE_ADD);
        }
        return;
    }
    // An icon on a disc is drawn smaller so that the rim stays visible: on a disc of 100 it takes
    // 62.
    const bool onDisc = e.button && DrawnRound(e) && IsIconPicture(name);
    const float share = onDisc ? kIconOnDisc : 1.0f;
    // Pictures are made at their unscaled size; a growing one (a flying star) is stretched.
    SDL_Texture* tex = c_.art.Picture(name, img.width * share * os, img.height * share * os).texture;
    const SDL_BlendMode blend = name == "FireRing" ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    // With no texture, a plain rectangle in the tint marks the picture's place, and it still
    // follows the fill amount.
    if (!tex) {
        c_.FillRect(at.x - w * 0.5f, at.y - h * 0.5f, w * std::clamp(img.fillAmount, 0.0f, 1.0f), h,
                    {tint.r, tint.g, tint.b, tint.a * 0.8f});
        return;
    }
    if (img.fillAmount < 0.999f) {
        int tw = 0, th = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        const float f = std::clamp(img.fillAmount, 0.0f, 1.0f);
        const SDL_Rect src{0, 0, static_cast<int>(static_cast<float>(tw) * f), th};
        // A part-filled picture is cropped on the right and keeps its left edge in place. Since
        // Sprite takes a centre, a picture 200 wide at a fill of 0.25 is drawn 50 wide with its
        // centre 75 left of the middle.
        c_.Sprite(tex, &src, at.x - w * share * 0.5f + w * share * f * 0.5f, at.y, w * share * f, h * share, tint, blend);
    } else {
        c_.Sprite(tex, nullptr, at.x, at.y, w * share, h * share, tint, blend, at.angle);
    }
}

void InterfaceDrawer::DrawTextField(const UITextField& field, const Placement& at, float realTime) {
    const float w = field.width * at.scale, h = field.height * at.scale;
    if (w <= 0.0f || h <= 0.0f) return;
    const bool focused = field.IsFocused();
    c_.Sprite(c_.art.Picture("TextField", field.width * c_.outputScale, field.height * c_.outputScale).texture, nullptr, at.x, at.y,
              w, h, {1, 1, 1, field.interactable ? 1.0f : kDimmedAlpha});
    // The ring lies outside the field, so it has to be drawn before the clip narrows to the
    // field's inside.
    if (focused) DrawFocusRing(at.x, at.y, w, h, false, realTime);

    const float pad = 14.0f * at.scale;
    const float left = at.x - w * 0.5f + pad, inner = w - 2.0f * pad;
    const float size = field.fontSize * at.scale;
    Placement inside = at;
    inside.clip = {static_cast<int>(std::floor(left)), static_cast<int>(std::floor(at.y - h * 0.5f)),
                   static_cast<int>(std::ceil(inner)), static_cast<int>(std::ceil(h))};
    // A field in a scroll view must stay inside that view too, so the clip becomes the area the
    // two have in common.
    if (at.clipped) SDL_IntersectRect(&at.clip, &inside.clip, &inside.clip);
    inside.clipped = true;
    SetClip(inside);
    if (field.Text().empty()) {
        // The placeholder goes away as soon as the field has the focus, which leaves the caret
        // alone in an empty field.
        if (!field.placeholder.empty() && !focused) {
            c_.DrawText(&field.placeholder, field.placeholder, left, at.y, size, {0.62f, 0.68f, 0.85f, 0.75f}, TextAlign::Left,
                        false);
        }
    }
    // A long text slides left so that the caret stays in view.
    const float caretX = c_.textPainter.Measure(Utf8Prefix(field.Text(), field.Caret()), size, false);
    // Stays zero until the caret comes within 3 units of the right edge. With 200 units inside and
    // the caret at 230, the text moves left by 33 and the caret lands at 197, with room for its
    // own width.
    const float shift = std::max(0.0f, caretX - inner + 3.0f);
    if (!field.Text().empty()) {
        c_.DrawText(&field.Text(), field.Text(), left - shift, at.y, size, {1, 1, 1, 1}, TextAlign::Left, false);
    }
    // The caret is visible for the first 0.6 of each second.
    if (focused && std::fmod(realTime, 1.0f) < 0.6f) {
        c_.FillRect(left - shift + caretX, at.y - size * 0.55f, std::max(2.0f, 2.0f * at.scale), size * 1.1f, {0.8f, 0.95f, 1.0f, 1.0f});
    }
    // DrawInterface goes on to draw this entry's text and focus ring, which need the entry's own
    // clip again.
    SetClip(at);
}

void InterfaceDrawer::DrawFireworks(const DrawEntry& e, float x, float y, float w, float h, float seconds, float alpha) {
    // Bursts one after another over the picture's area, each a ring of sparks that spreads, falls
    // and fades; the show repeats while the object is shown.
    constexpr int kBursts = 6;
    constexpr int kSparks = 22;
    constexpr float kPeriod = 2.4f;
    constexpr float kLife = 1.7f;
    static const std::array<Color, 5> kColours{{{1.0f, 0.8f, 0.3f, 1}, {0.45f, 0.9f, 1.0f, 1}, {1.0f, 0.45f, 0.6f, 1},
                                                {0.6f, 1.0f, 0.5f, 1}, {0.8f, 0.6f, 1.0f, 1}}};
    // The object's address gives each picture its own show, and it stays the same from frame to
    // frame.
    const auto seed = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(e.object) & 0xffffu);
    for (int b = 0; b < kBursts; ++b) {
        // Bursts start 0.4 seconds apart; a negative time means this one has not had its first
        // turn yet.
        const float local = seconds - static_cast<float>(b) * (kPeriod / kBursts);
        if (local < 0.0f) continue;
        // Splits the time into whole rounds and the age within the round: 5 seconds is round 2 at
        // age 0.2. A burst lives for 1.7 of the 2.4 seconds and is dark for the rest.
        const int cycle = static_cast<int>(std::floor(local / kPeriod));
        const float tb = local - static_cast<float>(cycle) * kPeriod;
        if (tb > kLife) continue;
        // The round is part of the key, so a burst gets a new place, colour and reach each time
        // but holds them for its whole life. Anything that varied from frame to frame here would
        // make it jump.
        const std::uint32_t key = seed * 131u + static_cast<std::uint32_t>(b) * 977u + static_cast<std::uint32_t>(cycle) * 7919u;
        const float cx = x + (Hash01(key) - 0.5f) * w * 0.8f;
        const float cy = y + (Hash01(key + 1u) - 0.5f) * h * 0.6f;
        const Color colour = kColours[HashU(key + 2u) % kColours.size()];
        const float reach = std::min(w, h) * (0.22f + 0.12f * Hash01(key + 3u));
        // The ring opens fast and then slows: at age 0.2 it has about half its reach. The fall
        // grows with the square of the age, to 28 units after one second.
        const float spread = reach * (1.0f - std::exp(-tb * 3.5f));
        const float fall = 28.0f * tb * tb;
        const float fade = (1.0f - tb / kLife) * alpha;
        if (tb < 0.25f) c_.Glow(cx, cy, reach * 0.9f, {colour.r, colour.g, colour.b, (1.0f - tb / 0.25f) * 0.8f * alpha}, SDL_BLENDMODE_ADD);
        for (int s = 0; s < kSparks; ++s) {
            // Each spark is shifted by up to half a step, which breaks the even ring without
            // letting sparks overtake each other.
            const float a = (static_cast<float>(s) + Hash01(key + 10u + static_cast<std::uint32_t>(s)) * 0.5f) * 2.0f * kPi / kSparks;
            const float r = spread * (0.8f + 0.2f * Hash01(key + 40u + static_cast<std::uint32_t>(s)));
            const float px = cx + std::cos(a) * r, py = cy + std::sin(a) * r + fall;
            c_.SparkAt(px, py, 4.0f + 8.0f * fade, {colour.r, colour.g, colour.b, fade}, SDL_BLENDMODE_ADD);
            // A second, dimmer spark at three quarters of the distance makes a short tail.
            c_.SparkAt(cx + std::cos(a) * r * 0.75f, cy + std::sin(a) * r * 0.75f + fall * 0.8f, 3.0f + 4.0f * fade,
                       {colour.r, colour.g, colour.b, fade * 0.5f}, SDL_BLENDMODE_ADD);
        }
    }
}

void InterfaceDrawer::DrawMenuBackdrop(float x, float y, float w, float h, float realTime) {
    // The nebula replaces whatever lies beneath it, so it has to come before the lights that are
    // added on top.
    c_.Sprite(c_.art.MenuNebula(), nullptr, x, y, w, h, {1, 1, 1, 1}, SDL_BLENDMODE_NONE);
    // Stars drift round the middle and slowly inwards, faster the nearer they are, and fade as the
    // vortex takes them; new ones come in from the edge.
    constexpr int kStars = 170;
    const float reach = std::hypot(w, h) * 0.55f;
    for (int i = 0; i < kStars; ++i) {
        // Each star uses five neighbouring keys and the next star starts 31 further on, so no two
        // stars share a value.
        const std::uint32_t k = 4000u + static_cast<std::uint32_t>(i) * 31u;
        float inward = Hash01(k) + realTime * (0.006f + 0.01f * Hash01(k + 1u));
        // Keeping only the fraction sends a star that has reached the middle back out to the edge.
        inward -= std::floor(inward);
        const float r = reach * (1.0f - inward) + 8.0f;
        // The spin is in radians per second and falls with distance: about 0.19 at radius 8 and
        // 0.05 at radius 620.
        const float spin = 0.03f + 14.0f / (r + 80.0f);
        const float a = Hash01(k + 2u) * 2.0f * kPi + realTime * spin;
        // Flattening y to 0.62 makes the orbits look tilted; the arms below use the same figure so
        // that they lie in the same plane.
        const float px = x + std::cos(a) * r, py = y + std::sin(a) * r * 0.62f;
        if (px < x - w * 0.5f - 8.0f || px > x + w * 0.5f + 8.0f || py < y - h * 0.5f - 8.0f || py > y + h * 0.5f + 8.0f) continue;
        const float twinkle = 0.65f + 0.35f * std::sin(realTime * (1.5f + 2.0f * Hash01(k + 3u)) + static_cast<float>(i));
        // Full light at radius 160, half at 90 and none from 20 inwards. As a star jumps back to
        // the edge from radius 8, the jump is not seen.
        const float swallowed = std::clamp((r - 20.0f) / 140.0f, 0.0f, 1.0f);
        const float size = 3.0f + 5.0f * Hash01(k + 4u);
        c_.SparkAt(px, py, size, {0.85f, 0.9f, 1.0f, twinkle * swallowed}, SDL_BLENDMODE_ADD);
    }
    // The vortex: a dark eye with three arms of light winding slowly round it.
    c_.Glow(x, y, 360.0f, {0.45f, 0.3f, 1.0f, 0.3f + 0.08f * std::sin(realTime * 0.8f)}, SDL_BLENDMODE_ADD);
    constexpr int kArms = 3;
    constexpr int kArmLights = 16;
    for (int arm = 0; arm < kArms; ++arm) {
        for (int k = 0; k < kArmLights; ++k) {
            const float f = static_cast<float>(k) / kArmLights;
            const float r = 40.0f + 240.0f * f;
            // The logarithm bends each arm into a spiral: its angle is the arm's own at radius 40
            // and about 4.2 radians further on at the last light, at radius 265.
            const float a = static_cast<float>(arm) * 2.0f * kPi / kArms + 2.2f * std::log(r / 40.0f) - realTime * 0.25f;
            // The light rises from zero at the inner end, peaks a fifth of the way out at 0.8 and
            // fades towards the tip, so neither end stops abruptly.
            const float fade = (1.0f - f) * std::clamp(f * 5.0f, 0.0f, 1.0f);
            c_.Glow(x + std::cos(a) * r, y + std::sin(a) * r * 0.62f, 70.0f - 30.0f * f, {0.55f, 0.5f, 1.0f, 0.22f * fade},
                    SDL_BLENDMODE_ADD);
        }
    }
    // Black adds nothing in additive mode, so this glow does not ask for it. It comes last to
    // darken the inner ends of the arms.
    c_.Glow(x, y, 130.0f, {0.0f, 0.0f, 0.0f, 0.85f});
}

// Both points are kept in scene coordinates, with y upwards, and stay in force until the next
// call.
void InterfaceDrawer::SetAimGuide(bool shown, Vector2 from, Vector2 to) {
    aimShown_ = shown;
    aimFrom_ = from;
    aimTo_ = to;
}

void InterfaceDrawer::DrawAimGuide(double realTime) {
    if (!aimShown_) return;
    const float x0 = aimFrom_.x, y0 = kRefH - aimFrom_.y, x1 = aimTo_.x, y1 = kRefH - aimTo_.y;
    constexpr int kDots = 9;
    // The remainder is taken in double before narrowing, so the dots still move smoothly after the
    // program has run for a long time.
    const float march = static_cast<float>(std::fmod(realTime * 1.5, 1.0));
    for (int i = 0; i < kDots; ++i) {
        // In one cycle each dot moves exactly to where the next one began, so the restart looks
        // like unbroken flow. Dot 2 at half a cycle is 2.5 / 9, or about 0.28, of the way, and the
        // dots brighten towards the target.
        const float f = (static_cast<float>(i) + march) / kDots;
        c_.SparkAt(x0 + (x1 - x0) * f, y0 + (y1 - y0) * f, 9.0f, {0.6f, 0.9f, 1.0f, 0.35f + 0.5f * f}, SDL_BLENDMODE_ADD);
    }
    c_.RingAt(x1, y1, 38.0f, {0.7f, 0.95f, 1.0f, 0.9f}, SDL_BLENDMODE_ADD);
}

}  // namespace vortex::app
