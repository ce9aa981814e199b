// Turns the scene's canvases into triangles for the user-interface pass and into the rectangles that
// the mouse and touch press: texts from the font atlas, images from the look library's sprites (with
// their fill), buttons, sliders and toggles in the front end's own widget style with the focus
// ring, and the on-screen buttons of the touch controls. No GL here: the result is plain data.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/LookLibrary.h"
#include "platform/core/Math.h"
#include "platform/sdl/FontAtlas.h"
#include "platform/sdl/UiLayout.h"

namespace nb {
class GameObject;
class Scene;
class KeepsArrangement;
class Selectable;
class Text;
}  // namespace nb

namespace nb::sdl {

struct UiVertex {
    Vec2 position;  // pixels from the top left
    Vec2 uv{-1, -1};
    Color color;
    float fillKind = 0;  // 0 none, 1 radial, 2 from the left; 3 text, 4 outlined text
    float fillAmount = 1;
    Vec2 local;  // in the sprite's box, for the fill
};

// Something the pointer can press, in pixels.
struct UiHit {
    Vec2 min, max;
    GameObject* object = nullptr;
    Selectable* control = nullptr;      // a button, slider or toggle
    std::optional<Action> touchAction;  // an on-screen button
    float trackMin = 0, trackMax = 0;   // a slider's track, in pixels along x
};

// What one object drew itself (its children aside), in pixels: the bounds of its triangles.
struct UiDrawn {
    Vec2 min, max;
    const GameObject* object = nullptr;
};

struct UiFrame {
    std::vector<UiVertex> vertices;
    std::vector<UiHit> hits;     // in drawing order: the last one is on top
    std::vector<UiDrawn> drawn;  // every object that drew something, in drawing order

    // What lies under a point, topmost first; null when nothing does.
    const UiHit* HitAt(Vec2 pixels) const;

    // The builder's working space, kept with the frame so that building into the same frame again
    // allocates nothing once it has grown.
    std::vector<GlyphQuad> glyphs;
    std::string spriteName;
};

struct UiState {
    const GameObject* focused = nullptr;   // the control with the keyboard and gamepad focus
    const GameObject* pressed = nullptr;   // held down by the pointer
    std::vector<Action> heldTouchActions;  // on-screen buttons held down
};

class UiBuilder {
public:
    UiBuilder(const LookLibrary& library, const FontAtlas* atlas) : looksRef(&library), font(atlas) {}

    // Tells every canvas of the scene the screen's shape (Canvas::portraitLayout) before a frame's
    // steps, so that a layout the game keeps for that shape is in place even in frames not drawn.
    static void MarkCanvases(Scene& scene, const UiLayout& layout);

    // Every active canvas of the scene, in the scene's order, each drawn in its tree order.
    UiFrame Build(Scene& scene, const UiLayout& layout, const UiState& state) const;
    // The same into `frame`, whose storage is reused: a window builds into one frame every frame.
    void Build(Scene& scene, const UiLayout& layout, const UiState& state, UiFrame& frame) const;

    // A sheet over everything: a title and lines of text on a panel, the rest of the screen dimmed
    // (the services' screens). It takes every press: nothing under it is hit.
    void AddScreen(UiFrame& frame, const UiLayout& layout, const std::string& title,
                   const std::vector<std::string>& rows) const;

    // The size of a widget at scale 1, in canvas units, as it is drawn and pressed.
    Vec2 ButtonSize(const GameObject& button) const;
    static constexpr Vec2 SliderSize{380, 72};
    static constexpr Vec2 ToggleSize{72, 72};

private:
    struct Context;
    // One group of buttons' caption size: the buttons under `parent` whose captions ask for `fontSize`.
    struct CaptionGroup {
        const GameObject* parent = nullptr;
        float fontSize = 0;
        float size = 0;
    };
    // Kept from frame to frame so that a warm frame finds its room already made.
    mutable std::vector<CaptionGroup> captionSizes;
    struct Transform;
    void Visit(Context& ctx, GameObject& obj, const Transform& parent, int depthInLayout) const;
    // Where the children of a group marked KeepsArrangement stand: one block, placed by its centre.
    static Transform BlockTransform(const Context& ctx, const GameObject& obj, const KeepsArrangement& block,
                                    const Transform& t);
    // `buttonWidth` > 0: a caption, at `captionSize` (its group's, from CaptionSize) and fitted into
    // its button. `onPlate`: on a plate of its own (the widgets' textPlate) that holds its lines.
    void DrawText(Context& ctx, const Transform& t, const Text& text, float buttonWidth, float captionSize = 0,
                  bool onPlate = false) const;
    float CaptionSize(Context& ctx, const GameObject& button, const Text& caption) const;
    void DrawSprite(Context& ctx, const Transform& t, const SpriteData& sprite, Color color, int fillKind,
                    float fill) const;

    const LookLibrary* looksRef;
    const FontAtlas* font;
};

}  // namespace nb::sdl
