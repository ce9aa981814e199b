// The user-interface pass on the CPU: canvases walked in tree order, each widget turned into
// triangles in pixels, and the pressable rectangles kept for the pointer.
#include "platform/sdl/UiBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Ui.h"
#include "platform/sdl/FontAtlas.h"

namespace nb::sdl {

namespace {

// Sizes here are canvas units. This one is also a threshold in ButtonSize: neighbours less than 72
// apart vertically count as one row, less than 72 apart horizontally may count as one column, so
// changing it changes the grouping too.
constexpr float ButtonHeight = 72;
constexpr float MinWordButtonWidth = 220;
constexpr float MaxButtonWidth = 232;
// Kept free on each side, so a caption has the button's width less 28. CaptionSize and DrawText
// both subtract it and must agree.
constexpr float CaptionMargin = 14;
constexpr float ButtonGap = 10;
// Each corner gets CornerSteps + 1 = 6 points, so an Outline holds 24 and a Fan over it costs 24
// triangles. Raising it makes corners smoother and every panel, plate and ring heavier.
constexpr int CornerSteps = 5;

Vec2 Add(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
Vec2 Scale(Vec2 a, float s) {
    return {a.x * s, a.y * s};
}

Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Tells a widget from a plain group for Visit's placing. It looks at the components' presence and
// not at Enabled, so switching an Image off does not make its children be placed as if under a
// group.
bool HasWidget(const GameObject& obj) {
    return obj.GetComponent<Image>() != nullptr || obj.GetComponent<Text>() != nullptr ||
           obj.GetComponent<Selectable>() != nullptr;
}

// The corners of a rounded rectangle about the origin, counter-clockwise.
using Outline = std::array<Vec2, 4 * (CornerSteps + 1)>;
// Walks the four corners from the top right, a quarter turn each. The straight sides are not
// stored: they appear when the last point of one corner is joined to the first of the next. The
// fixed point count lets Band pair two outlines by index.
Outline RoundedRect(Vec2 half, float radius) {
    Outline points;
    size_t n = 0;
    // The radius may not pass half of either side, or the corner centres would cross and fold the
    // outline. With half {50, 7} and radius 24, r becomes 7 and the short ends are half circles.
    const float r = std::min({radius, half.x, half.y});
    const Vec2 centres[4] = {
        {half.x - r, half.y - r}, {-half.x + r, half.y - r}, {-half.x + r, -half.y + r}, {half.x - r, -half.y + r}};
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i <= CornerSteps; ++i) {
            // Corner c starts at c * 90 degrees: corner 1, step 0 is at 90 degrees, step 5 at 180.
            const float a = (static_cast<float>(c) * 90.0f + 90.0f * static_cast<float>(i) / CornerSteps) * DegToRad;
            points[n++] = {centres[c].x + r * std::cos(a), centres[c].y + r * std::sin(a)};
        }
    }
    return points;
}

}  // namespace

// Hits are kept in drawing order, so the search runs backwards and the one drawn last wins where
// two overlap. Edges count as inside. The pointer leads into the frame's own list and is good
// until that list changes; null means nothing was hit.
const UiHit* UiFrame::HitAt(Vec2 p) const {
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
        if (p.x >= it->min.x && p.x <= it->max.x && p.y >= it->min.y && p.y <= it->max.y) return &*it;
    }
    return nullptr;
}

// A 2D affine map from an object's own units to canvas units: ax and ay are where its unit x and y
// steps end up, with rotation and scale already in them. A default one is the canvas itself,
// centred on the origin.
struct UiBuilder::Transform {
    Vec2 origin;  // canvas units from the centre
    Vec2 ax{1, 0};
    Vec2 ay{0, 1};
    // Kept up to date while layoutLevel is true; below a widget or inside a block it stays at zero
    // and nothing reads it.
    Vec2 sceneAbs;  // the unmapped position, while the chain from the canvas is plain groups
    bool layoutLevel = true;

    Vec2 Apply(Vec2 p) const { return Add(origin, Add(Scale(ax, p.x), Scale(ay, p.y))); }
    float ScaleX() const { return std::sqrt(ax.x * ax.x + ax.y * ax.y); }
};

// What one pass carries along, and the shape helpers that append to its frame. It holds
// references, so the layout, state, frame and list must outlive it. Shapes are bare triangle lists
// without indices, and their order is the painting order: what is added later lies on top.
struct UiBuilder::Context {
    const UiLayout& layout;
    const UiState& state;
    UiFrame& frame;
    // The caption size of each group of buttons (by parent and font size), found once a frame.
    std::vector<CaptionGroup>& captionSizes;

    // Every vertex of the frame comes through here, where local units become canvas units and then
    // pixels. The default uv of -1 marks a vertex that takes nothing from the glyph atlas.
    void Vertex(const Transform& t, Vec2 local, Color color, Vec2 uv = {-1, -1}, float fillKind = 0, float fill = 1,
                Vec2 box = {}) {
        frame.vertices.push_back(UiVertex{layout.ToPixels(t.Apply(local)), uv, color, fillKind, fill, box});
    }
    void Triangle(const Transform& t, Vec2 a, Vec2 b, Vec2 c, Color color) {
        Vertex(t, a, color);
        Vertex(t, b, color);
        Vertex(t, c, color);
    }
    // Joins each edge of the outline to the centre, which fills it properly because a rounded
    // rectangle is convex. The modulo closes the last edge back to point 0.
    void Fan(const Transform& t, Vec2 centre, const Outline& points, Color color) {
        for (size_t i = 0; i < points.size(); ++i)
            Triangle(t, centre, points[i], points[(i + 1) % points.size()], color);
    }
    // Fills the ring between two outlines with two triangles per step. Point i of one must face
    // point i of the other, which holds because RoundedRect starts both at the same corner with
    // the same count.
    void Band(const Transform& t, const Outline& inner, const Outline& outer, Color color) {
        for (size_t i = 0; i < inner.size(); ++i) {
            const size_t j = (i + 1) % inner.size();
            Triangle(t, inner[i], outer[i], outer[j], color);
            Triangle(t, inner[i], outer[j], inner[j], color);
        }
    }
    void Panel(const Transform& t, Vec2 size, Color face, Color shade, bool focused, Color focus) {
        const Vec2 half{size.x / 2, size.y / 2};
        // A button 72 high would get 25.2 and is held to 24; one 50 high gets 17.5.
        const float radius = std::min(size.y * 0.35f, 24.0f);
        Transform shadow = t;
        // The shadow is the same shape 5 units lower along the widget's own axes, so it turns and
        // scales with it. It goes in first, to lie under the face.
        shadow.origin = t.Apply({0, -5});
        Fan(shadow, {}, RoundedRect(half, radius), shade);
        Fan(t, {}, RoundedRect(half, radius), face);
        // The focus ring begins 3 units outside the face and ends 9 outside. The radius grows by
        // the same amounts, so the gap stays even round the corners.
        if (focused)
            Band(t, RoundedRect({half.x + 3, half.y + 3}, radius + 3),
                 RoundedRect({half.x + 9, half.y + 9}, radius + 9), focus);
    }
    // Keeps the upright pixel rectangle around the four mapped corners, so a rotated control
    // answers in a somewhat larger area than it shows. Taking min and max after ToPixels makes the
    // result independent of which way the pixel axes run.
    void Hit(const Transform& t, Vec2 size, UiHit hit) {
        const Vec2 corners[4] = {t.Apply({-size.x / 2, -size.y / 2}), t.Apply({size.x / 2, -size.y / 2}),
                                 t.Apply({size.x / 2, size.y / 2}), t.Apply({-size.x / 2, size.y / 2})};
        Vec2 mn{1e9f, 1e9f}, mx{-1e9f, -1e9f};
        for (const Vec2& c : corners) {
            const Vec2 p = layout.ToPixels(c);
            mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
            mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
        }
        hit.min = mn;
        hit.max = mx;
        frame.hits.push_back(hit);
    }
};

// Worked out from the scene each time and stored nowhere. Drawing, the hit rectangle and the
// caption's fit all ask here, which keeps them in step. A button with a picture of its own has the
// picture's size; if the sprite is not found, the caption decides as for a plain button.
Vec2 UiBuilder::ButtonSize(const GameObject& button) const {
    if (const Image* image = button.GetComponent<Image>();
        image != nullptr && image->sprite != "button" && !image->sprite.empty()) {
        if (const SpriteData* sprite = looksRef->FindSprite(image->sprite)) return sprite->size;
    }
    const Text* caption = button.GetComponentInChildren<Text>();
    float width = ButtonHeight;
    if (caption != nullptr && font != nullptr) {
        // The 48 leaves 24 on each side of the caption. A caption measuring 100 asks for 148, and
        // if it has more than three bytes of text it is raised to 220; a single digit stays at the
        // square 72.
        width = std::max(width, font->Measure(caption->text, caption->fontSize) + 48);
        if (caption->text.size() > 3) width = std::max(width, MinWordButtonWidth);
    }
    // Buttons set side by side never overlap: none is wider than the gap to its nearest neighbour on
    // its row allows; long captions shrink to fit instead.
    float limit = MaxButtonWidth;
    float height = ButtonHeight;
    if (const GameObject* parent = button.Parent()) {
        const Vec3 mine = button.LocalPosition();
        for (int i = 0; i < parent->ChildCount(); ++i) {
            const GameObject& other = parent->Child(i);
            if (&other == &button || !other.ActiveSelf() || other.GetComponent<Button>() == nullptr) continue;
            const Vec3 p = other.LocalPosition();
            const float dx = std::fabs(p.x - mine.x), dy = std::fabs(p.y - mine.y);
            // A neighbour 160 away on the same row leaves 160 - 10 = 150, which overrides the 232
            // maximum.
            if (dy < ButtonHeight) limit = std::min(limit, dx - ButtonGap);  // the same row
            // A neighbour 80 above or below in the same column leaves 80 - 10 = 70, a little under
            // the usual 72.
            if (dx < ButtonHeight && dy >= ButtonHeight * 0.5f)
                height = std::min(height, dy - ButtonGap);  // the same column
        }
    }
    // The height never goes under 43.2, and the width never under the height, whatever the
    // neighbours leave.
    height = std::max(height, ButtonHeight * 0.6f);
    return {std::max(std::min(width, limit), height), height};
}

void UiBuilder::DrawSprite(Context& ctx, const Transform& t, const SpriteData& sprite, Color color, int fillKind,
                           float fill) const {
    auto put = [&](const SpriteVertex& v, float kind) {
        // The vertex's tint says how far the widget's colour reaches it: 0 keeps the sprite's own
        // colour, 1 multiplies fully. With a red of 0.5 and a tint of 0.5 the factor is 0.75.
        // Alpha ignores the tint, so a faded widget fades as a whole.
        const float k = v.tint;
        const Color tinted{v.color.r * (1 + (color.r - 1) * k), v.color.g * (1 + (color.g - 1) * k),
                           v.color.b * (1 + (color.b - 1) * k), v.color.a * color.a};
        ctx.Vertex(t, {v.position.x * sprite.size.x, v.position.y * sprite.size.y}, tinted, {-1, -1}, kind, fill,
                   v.position);
    };
    // The backdrop goes first, under the picture, and with kind 0 whatever the sprite's own fill
    // kind is.
    for (const SpriteVertex& v : sprite.backdrop) put(v, 0);
    for (const SpriteVertex& v : sprite.vertices) put(v, static_cast<float>(fillKind));
}

// The first caption asked for in a group measures the whole group and stores the answer; the
// others find it in the list. The list must start empty in each frame, since captions, neighbours
// and the objects behind the keys may change in between. A button without a parent is a group of
// its own.
float UiBuilder::CaptionSize(Context& ctx, const GameObject& button, const Text& caption) const {
    if (font == nullptr) return caption.fontSize;
    const GameObject* parent = button.Parent();
    const auto key = std::make_pair(parent != nullptr ? parent : &button, caption.fontSize);
    for (const CaptionGroup& group : ctx.captionSizes) {
        if (group.parent == key.first && group.fontSize == key.second) return group.size;
    }
    // The buttons of one group whose captions share a font size show them at one size, the one that
    // fits the longest caption among them: a row never mixes sizes ("Medium" as large as "Low", the
    // level "10" as large as "9").
    float fit = 1;
    const auto consider = [&](const GameObject& b) {
        const Text* text = b.GetComponentInChildren<Text>();
        if (text == nullptr || text->fontSize != caption.fontSize || text->text.empty()) return;
        const float width = font->Measure(text->text, text->fontSize);
        const float room = ButtonSize(b).x - 2 * CaptionMargin;
        // The tightest caption sets the group's ratio. One measuring 255 on a button 232 wide has
        // 232 - 28 = 204 of room, so the ratio is 0.8 and a font size of 30 becomes 24. The floor
        // of 1 keeps the size positive on a very narrow button.
        if (width > room) fit = std::min(fit, std::max(room, 1.0f) / width);
    };
    if (parent == nullptr) {
        consider(button);
    } else {
        for (int i = 0; i < parent->ChildCount(); ++i) {
            const GameObject& sibling = parent->Child(i);
            if (&sibling == &button || (sibling.ActiveSelf() && sibling.GetComponent<Button>() != nullptr))
                consider(sibling);
        }
    }
    ctx.captionSizes.push_back({key.first, key.second, caption.fontSize * fit});
    return caption.fontSize * fit;
}

// Settles the size first, then breaks the text into lines, then lays them out centred on the
// transform's origin. A buttonWidth above zero means a caption, which shrinks to that width; other
// text shrinks to its own fitWidth if it has one.
void UiBuilder::DrawText(Context& ctx, const Transform& t, const Text& text, float buttonWidth, float captionSize,
                         bool onPlate) const {
    if (font == nullptr || text.text.empty()) return;
    const bool onButton = buttonWidth > 0;
    float size = text.fontSize;
    if (onButton) {
        size = captionSize > 0 ? captionSize : size;
        // Never wider than its own button, whatever its group's size.
        const float width = font->Measure(text.text, size);
        if (width > buttonWidth - 2 * CaptionMargin) size *= (buttonWidth - 2 * CaptionMargin) / width;
    } else if (text.fitWidth > 0) {
        const float width = font->Measure(text.text, size);
        if (width > text.fitWidth) size *= text.fitWidth / width;
    }
    // Lines split at line breaks and wrapped to the canvas's width; walked twice (to count them,
    // then to lay them out), so that a frame keeps no list of its own.
    const float maxWidth = ctx.layout.canvasWidth * 0.92f / std::max(t.ScaleX(), 0.01f);
    auto eachLine = [&](auto&& use) {
        std::string_view rest = text.text;
        while (true) {
            // With no break left, find gives npos and substr takes the whole remainder; the loop
            // then ends below. An empty line between two breaks is not passed to use, so it takes
            // up no height.
            const size_t br = rest.find('\n');
            std::string_view line = rest.substr(0, br);
            while (!line.empty()) {
                size_t cut = line.size();
                // Steps back from the end one space at a time until the piece fits. A single word
                // wider than the limit is left whole, and a space at position 0 is refused, so
                // that every round uses up at least one character and the loop ends.
                while (font->Measure(line.substr(0, cut), size) > maxWidth) {
                    const size_t space = line.substr(0, cut).rfind(' ');
                    if (space == std::string_view::npos || space == 0) break;
                    cut = space;
                }
                use(line.substr(0, cut));
                // Skips the space the line was cut at; the min covers a cut at the very end, where
                // there is none.
                line = line.substr(std::min(cut + 1, line.size()));
            }
            if (br == std::string_view::npos) break;
            rest = rest.substr(br + 1);
        }
    };
    size_t lineCount = 0;
    eachLine([&](std::string_view) { ++lineCount; });
    const Color face =
        onButton ? Times(looksRef->widgets.text, text.faceColor == Color{} ? Color{} : text.faceColor) : text.faceColor;
    const float lineHeight = size * 1.25f;
    // The middle of the first line. Three lines at size 40 are 50 apart, so they are centred at
    // 50, 0 and -50.
    const float top = (static_cast<float>(lineCount) - 1) * lineHeight / 2;
    // Must come before the glyphs, or the plate would cover them. It is sized by the widest line
    // and the full height of the lines, plus a border that grows with the font size.
    if (onPlate && lineCount > 0) {
        float widest = 0;
        eachLine([&](std::string_view line) { widest = std::max(widest, font->Measure(line, size)); });
        const Vec2 half{widest / 2 + size * 0.4f, top + font->Ascent(size) / 2 + size * 0.3f};
        ctx.Fan(t, {0, -size * 0.08f}, RoundedRect(half, std::min(half.y, size * 0.45f)), looksRef->widgets.textPlate);
    }
    size_t l = 0;
    eachLine([&](std::string_view line) {
        const float width = font->Measure(line, size);
        // The pen starts at the line's left end, and half the ascent below its middle, so that the
        // letters look centred vertically.
        const Vec2 pen{-width / 2, top - static_cast<float>(l++) * lineHeight - font->Ascent(size) / 2};
        // A working list that lives in the frame, so its memory is reused from line to line and
        // from frame to frame.
        std::vector<GlyphQuad>& quads = ctx.frame.glyphs;
        font->Layout(line, size, quads);
        const float kind = onButton ? 3.0f : 4.0f;
        for (const GlyphQuad& q : quads) {
            const Vec2 a{pen.x + q.min.x, pen.y + q.min.y};
            const Vec2 b{pen.x + q.max.x, pen.y + q.max.y};
            // uvMin is the glyph's top left in the atlas, where y is b.y.
            ctx.Vertex(t, {a.x, a.y}, face, {q.uvMin.x, q.uvMax.y}, kind);
            ctx.Vertex(t, {b.x, a.y}, face, {q.uvMax.x, q.uvMax.y}, kind);
            ctx.Vertex(t, {b.x, b.y}, face, {q.uvMax.x, q.uvMin.y}, kind);
            ctx.Vertex(t, {a.x, a.y}, face, {q.uvMin.x, q.uvMax.y}, kind);
            ctx.Vertex(t, {b.x, b.y}, face, {q.uvMax.x, q.uvMin.y}, kind);
            ctx.Vertex(t, {a.x, b.y}, face, {q.uvMin.x, q.uvMin.y}, kind);
        }
    });
}

// Draws the object first and its children after it, so children lie on top. An inactive or
// destroyed object takes its whole subtree with it. Anything drawn also leaves its hit rectangle
// and its bounds in the frame.
void UiBuilder::Visit(Context& ctx, GameObject& obj, const Transform& parent, int depth) const {
    if (!obj.ActiveSelf() || obj.IsDestroyed()) return;
    const Vec3 lp3 = obj.LocalPosition();
    const Vec2 lp{lp3.x, lp3.y};
    const Vec3 ls = obj.LocalScale();
    const float rz = obj.LocalEulerAngles().z * DegToRad;
    const float c = std::cos(rz), s = std::sin(rz);

    Transform t;
    GameObject* parentObj = obj.Parent();
    const bool parentIsGroup = parentObj == nullptr || !HasWidget(*parentObj);
    // Once one ancestor is a widget this stays false all the way down. Groups under a canvas are
    // placed anew for the screen's shape, while the parts of a widget keep their distance from it.
    t.layoutLevel = parent.layoutLevel && parentIsGroup;
    if (t.layoutLevel) {
        // The scene position is added up unmapped and mapped once, as a whole. Going on from the
        // parent's mapped origin would apply the screen's map again at every level.
        t.sceneAbs = Add(parent.sceneAbs, Add(Scale(parent.ax, lp.x), Scale(parent.ay, lp.y)));
        t.origin = ctx.layout.MapScenePosition(t.sceneAbs);
    } else {
        t.origin = parent.Apply(lp);
    }
    // Scale first, then rotation, then the parent's axes. Turned by 90 degrees at scale 2 under a
    // plain parent, ax becomes (0, 2) and ay (-2, 0).
    t.ax = Add(Scale(parent.ax, c * ls.x), Scale(parent.ay, s * ls.x));
    t.ay = Add(Scale(parent.ax, -s * ls.y), Scale(parent.ay, c * ls.y));

    const WidgetLook& w = looksRef->widgets;
    // A panel shown over a game dims everything drawn before it, the board most of all. The dimming
    // is no part of what the panel itself draws (its bounds stay its own controls').
    if (parentObj != nullptr && parentObj->GetComponent<Canvas>() != nullptr &&
        std::find(w.dimBehind.begin(), w.dimBehind.end(), obj.name) != w.dimBehind.end()) {
        const Transform root;
        // One unit beyond the canvas on each side, so that rounding leaves no bright edge.
        const float hw = ctx.layout.canvasWidth / 2 + 1, hh = ctx.layout.canvasHeight / 2 + 1;
        ctx.Triangle(root, {-hw, -hh}, {hw, -hh}, {hw, hh}, w.dim);
        ctx.Triangle(root, {-hw, -hh}, {hw, hh}, {-hw, hh}, w.dim);
    }
    // Taken after the dimming, so that the bounds found further down start with the object's own
    // first vertex.
    const size_t firstVertex = ctx.frame.vertices.size();
    const bool focused = ctx.state.focused == &obj;
    const bool pressed = ctx.state.pressed == &obj;
    Image* image = obj.GetComponent<Image>();
    Button* button = obj.GetComponent<Button>();
    Slider* slider = obj.GetComponent<Slider>();
    Toggle* toggle = obj.GetComponent<Toggle>();
    Text* text = obj.GetComponent<Text>();

    // An on-screen button of the touch controls: an object named after an action, right under a
    // canvas, that is no control of its own; the look library gives its place and picture.
    bool touchButton = false;
    if (obj.GetComponent<Selectable>() == nullptr && parentObj != nullptr &&
        parentObj->GetComponent<Canvas>() != nullptr) {
        if (const std::optional<Action> action = ActionFromName(obj.name)) {
            auto look = std::find_if(looksRef->touchButtons.begin(), looksRef->touchButtons.end(),
                                     [&](const TouchButtonLook& b) { return b.name == obj.name; });
            if (look != looksRef->touchButtons.end() && (image == nullptr || image->Enabled())) {
                touchButton = true;
                Transform bt = t;
                // A position of exactly zero means the scene leaves the place to the look library;
                // any other position is kept.
                if (lp.x == 0 && lp.y == 0) bt.origin = ctx.layout.TouchButtonCentre(*look);
                const bool held = std::find(ctx.state.heldTouchActions.begin(), ctx.state.heldTouchActions.end(),
                                            *action) != ctx.state.heldTouchActions.end();
                // A held button shrinks to 92% about its centre. The hit rectangle below uses the
                // same transform and shrinks with it.
                const float k = held ? 0.92f : 1.0f;
                bt.ax = Scale(bt.ax, k);
                bt.ay = Scale(bt.ay, k);
                if (const SpriteData* sprite = looksRef->FindSprite(look->sprite)) {
                    // Makes the sprite as wide as the look asks: a size of 120 over a sprite 60
                    // wide gives 2. The floor of 1 avoids dividing by zero.
                    const float scale = look->size / std::max(sprite->size.x, 1.0f);
                    Transform st = bt;
                    st.ax = Scale(st.ax, scale);
                    st.ay = Scale(st.ay, scale);
                    DrawSprite(ctx, st, *sprite, held ? Color{1.0f, 0.85f, 0.3f, 1} : Color{}, 0, 1);
                }
                UiHit hit;
                hit.object = &obj;
                hit.touchAction = *action;
                const float side = 2 * UiLayout::TouchButtonHalf(*look);
                ctx.Hit(bt, {side, side}, hit);
            }
        }
    }

    if (button != nullptr && button->Enabled()) {
        const Vec2 size = ButtonSize(obj);
        // Null for an empty name, for "button" and for a sprite that is not found; the drawn panel
        // then stands in. When it is not null there is an image too, so image may be used below
        // without a check.
        const SpriteData* picture = image != nullptr && !image->sprite.empty() && image->sprite != "button"
                                        ? looksRef->FindSprite(image->sprite)
                                        : nullptr;
        Color face = image != nullptr ? Times(w.face, image->color) : w.face;
        if (!button->interactable) face = Times(face, w.disabled);
        if (pressed) face = {face.r * 0.85f, face.g * 0.85f, face.b * 0.85f, face.a};
        if (picture != nullptr) {
            DrawSprite(ctx, t, *picture, image->color, static_cast<int>(picture->fill), image->fillAmount);
            if (focused)
                ctx.Band(t, RoundedRect({size.x / 2 + 3, size.y / 2 + 3}, 12),
                         RoundedRect({size.x / 2 + 9, size.y / 2 + 9}, 18), w.focus);
        } else {
            ctx.Panel(t, size, face, w.shade, focused, w.focus);
        }
        // A control that is not interactable is drawn but gets no hit, so HitAt passes through it
        // to whatever lies beneath. Sliders and toggles do the same.
        if (button->interactable) {
            UiHit hit;
            hit.object = &obj;
            hit.control = button;
            ctx.Hit(t, size, hit);
        }
    } else if (image != nullptr && image->Enabled() && !touchButton) {
        std::string& name = ctx.frame.spriteName;
        // A picture made for this very object, named "sprite/object", goes before the shared one.
        // The string lives in the frame so that building the name need not allocate each time.
        name.assign(image->sprite).append("/").append(obj.name);
        const SpriteData* sprite = looksRef->FindSprite(name);
        if (sprite == nullptr) sprite = looksRef->FindSprite(image->sprite);
        if (sprite != nullptr)
            DrawSprite(ctx, t, *sprite, image->color, static_cast<int>(sprite->fill), image->fillAmount);
    }

    if (slider != nullptr && slider->Enabled()) {
        const Vec2 size = SliderSize;
        // The track stops 24 short of each end, which leaves room for half of the 40-wide knob.
        const float trackHalf = size.x / 2 - 24;
        const float range = slider->maxValue - slider->minValue;
        // An empty or reversed range puts the knob at the minimum instead of dividing by zero; a
        // value outside the range is held to the ends.
        const float f = range > 0 ? Clamp01((slider->Value() - slider->minValue) / range) : 0;
        const Color track = slider->interactable ? w.track : Times(w.track, w.disabled);
        ctx.Fan(t, {}, RoundedRect({trackHalf + 7, 7}, 7), track);
        Transform filled = t;
        filled.origin = t.Apply({-trackHalf + f * trackHalf - 7 * (1 - f), 0});
        if (f > 0) ctx.Fan(filled, {}, RoundedRect({f * trackHalf + 7, 7}, 7), w.focus);
        Transform knob = t;
        // The knob travels 2 * trackHalf in all: with trackHalf 100 and f 0.25 it sits at -50.
        knob.origin = t.Apply({-trackHalf + 2 * trackHalf * f, 0});
        ctx.Panel(knob, {40, 40}, pressed ? Times(w.face, {0.85f, 0.85f, 0.85f, 1}) : w.face, w.shade, false, w.focus);
        if (focused)
            ctx.Band(t, RoundedRect({size.x / 2 + 3, size.y / 2 + 3}, 20),
                     RoundedRect({size.x / 2 + 9, size.y / 2 + 9}, 26), w.focus);
        if (slider->interactable) {
            UiHit hit;
            hit.object = &obj;
            hit.control = slider;
            // The pixel columns of the knob's centre at the lowest and highest value, so a
            // pointer's x can be set against the same ends the drawing uses.
            hit.trackMin = ctx.layout.ToPixels(t.Apply({-trackHalf, 0})).x;
            hit.trackMax = ctx.layout.ToPixels(t.Apply({trackHalf, 0})).x;
            ctx.Hit(t, size, hit);
        }
    }

    if (toggle != nullptr && toggle->Enabled()) {
        const Vec2 size = ToggleSize;
        ctx.Panel(t, size, toggle->interactable ? w.face : Times(w.face, w.disabled), w.shade, focused, w.focus);
        if (toggle->IsOn()) {
            // A tick.
            const Vec2 a{-16, 0}, b{-5, -13}, d{18, 15};
            auto line = [&](Vec2 p, Vec2 q) {
                const float dx = q.x - p.x, dy = q.y - p.y, len = std::sqrt(dx * dx + dy * dy);
                // The stroke's direction turned by 90 degrees and cut to 4.5, so each stroke is 9
                // thick. The two points must differ, or len would be zero.
                const Vec2 n{-dy / len * 4.5f, dx / len * 4.5f};
                ctx.Triangle(t, Add(p, n), {p.x - n.x, p.y - n.y}, {q.x - n.x, q.y - n.y}, w.text);
                ctx.Triangle(t, Add(p, n), {q.x - n.x, q.y - n.y}, Add(q, n), w.text);
            };
            line(a, b);
            line(b, d);
        }
        if (toggle->interactable) {
            UiHit hit;
            hit.object = &obj;
            hit.control = toggle;
            ctx.Hit(t, size, hit);
        }
    }

    if (text != nullptr && text->Enabled()) {
        // A caption is a Text whose direct parent is a button. The parent was drawn before its
        // children, so the caption lies over its face.
        const bool onButton = parentObj != nullptr && parentObj->GetComponent<Button>() != nullptr;
        // Text on nothing of its own (no button, no picture under it) gets a plate, so that it reads
        // over whatever the board shows behind it.
        const bool onPlate =
            !onButton && image == nullptr && (parentObj == nullptr || parentObj->GetComponent<Image>() == nullptr);
        DrawText(ctx, t, *text, onButton ? ButtonSize(*parentObj).x : 0.0f,
                 onButton ? CaptionSize(ctx, *parentObj, *text) : 0.0f, onPlate);
    }

    // Bounds in pixels of what this object drew by itself, since its children have not been
    // visited yet. An object that drew nothing gets no entry.
    if (ctx.frame.vertices.size() > firstVertex) {
        UiDrawn drawn{ctx.frame.vertices[firstVertex].position, ctx.frame.vertices[firstVertex].position, &obj};
        for (size_t i = firstVertex + 1; i < ctx.frame.vertices.size(); ++i) {
            const Vec2 p = ctx.frame.vertices[i].position;
            drawn.min = {std::min(drawn.min.x, p.x), std::min(drawn.min.y, p.y)};
            drawn.max = {std::max(drawn.max.x, p.x), std::max(drawn.max.y, p.y)};
        }
        ctx.frame.drawn.push_back(drawn);
    }

    // A block counts only where children would be mapped one by one; under a widget they already
    // move as one. Children before firstChild are still placed singly, and the rest share one
    // transform.
    const KeepsArrangement* block = t.layoutLevel ? obj.GetComponent<KeepsArrangement>() : nullptr;
    if (block == nullptr || !block->Enabled() || block->firstChild >= obj.ChildCount()) {
        for (int i = 0; i < obj.ChildCount(); ++i) Visit(ctx, obj.Child(i), t, depth + 1);
        return;
    }
    for (int i = 0; i < block->firstChild; ++i) Visit(ctx, obj.Child(i), t, depth + 1);
    const Transform inBlock = BlockTransform(ctx, obj, *block, t);
    for (int i = std::max(block->firstChild, 0); i < obj.ChildCount(); ++i)
        Visit(ctx, obj.Child(i), inBlock, depth + 1);
}

// Gives the children of a block one common transform, so that the screen's map moves the group as
// a whole and does not pull its members apart.
UiBuilder::Transform UiBuilder::BlockTransform(const Context& ctx, const GameObject& obj, const KeepsArrangement& block,
                                               const Transform& t) {
    // The block's bounds on the scene's canvas, from its active children's places.
    Vec2 lo{0, 0}, hi{0, 0};
    bool any = false;
    for (int i = std::max(block.firstChild, 0); i < obj.ChildCount(); ++i) {
        const GameObject& child = obj.Child(i);
        if (!child.ActiveSelf() || child.IsDestroyed()) continue;
        const Vec2 p{child.LocalPosition().x, child.LocalPosition().y};
        const Vec2 a{p.x - block.childSize.x / 2, p.y - block.childSize.y / 2};
        const Vec2 b{p.x + block.childSize.x / 2, p.y + block.childSize.y / 2};
        // The first active child sets the bounds outright; starting from the zeros would draw the
        // canvas centre into a block that lies off to one side. With no active child the size
        // stays 0 and fit stays 1.
        lo = any ? Vec2{std::min(lo.x, a.x), std::min(lo.y, a.y)} : a;
        hi = any ? Vec2{std::max(hi.x, b.x), std::max(hi.y, b.y)} : b;
        any = true;
    }
    const Vec2 centre{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
    // The centre goes where the screen's map puts it; the block keeps its shape around it, scaled
    // down evenly when it is wider or taller than the canvas less a margin.
    const Vec2 mapped = ctx.layout.MapScenePosition(Add(t.sceneAbs, Add(Scale(t.ax, centre.x), Scale(t.ay, centre.y))));
    constexpr float Margin = 24;
    const float width = (hi.x - lo.x) * t.ScaleX(), height = (hi.y - lo.y) * t.ScaleX();
    float fit = 1;
    // A block 1904 wide on a canvas 1000 wide has 1000 - 48 = 952 to fit in, so it is halved. The
    // smaller of the two ratios serves both axes, which keeps the shape.
    if (width > 0) fit = std::min(fit, std::max(ctx.layout.canvasWidth - 2 * Margin, 1.0f) / width);
    if (height > 0) fit = std::min(fit, std::max(ctx.layout.canvasHeight - 2 * Margin, 1.0f) / height);
    Transform in;
    in.ax = Scale(t.ax, fit);
    in.ay = Scale(t.ay, fit);
    // Chosen so that Apply(centre) gives exactly mapped: the children keep their own local
    // positions, and the offset of the block's centre is taken off here.
    in.origin = Add(mapped, Scale(Add(Scale(in.ax, centre.x), Scale(in.ay, centre.y)), -1));
    in.layoutLevel = false;
    return in;
}

// Adds a dimmed list panel on top of what the frame already holds, so it has to run after Build,
// which empties the frame. It takes no scene: title and rows go through one temporary Text.
void UiBuilder::AddScreen(UiFrame& frame, const UiLayout& layout, const std::string& title,
                          const std::vector<std::string>& rows) const {
    UiState none;
    std::vector<CaptionGroup> groups;
    Context ctx{layout, none, frame, groups};
    const Transform root;
    const float w = layout.canvasWidth, h = layout.canvasHeight;
    const Color dim{0.05f, 0.08f, 0.14f, 0.55f};
    ctx.Triangle(root, {-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, dim);
    ctx.Triangle(root, {-w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}, dim);
    const float lineHeight = 40;
    const size_t shown = std::min<size_t>(rows.size(), 12);
    // Five rows give 140 + 200 = 340. An empty list is sized as one row, for the line that says
    // so. Rows after the twelfth are not shown.
    const float panelH = std::min(h - 40, 140 + lineHeight * static_cast<float>(std::max<size_t>(shown, 1)));
    const float panelW = std::min(w - 40, 720.0f);
    ctx.Panel(root, {panelW, panelH}, looksRef->widgets.face, looksRef->widgets.shade, false, looksRef->widgets.focus);
    if (font == nullptr) return;
    Text label;
    label.faceColor = Color{};
    Transform at = root;
    label.text = title;
    label.fontSize = 40;
    at.origin = {0, panelH / 2 - 50};
    // Passing the panel's width as a button's makes a long line shrink to the panel less its
    // margins, and uses the caption colour.
    DrawText(ctx, at, label, panelW);
    label.fontSize = 28;
    for (size_t i = 0; i < shown; ++i) {
        label.text = rows[i];
        at.origin = {0, panelH / 2 - 110 - lineHeight * static_cast<float>(i)};
        DrawText(ctx, at, label, panelW);
    }
    if (rows.empty()) {
        label.text = "Nothing yet";
        at.origin = {0, panelH / 2 - 110};
        DrawText(ctx, at, label, panelW);
    }
    // Drops the rectangles of the controls underneath, so HitAt finds nothing in this frame.
    frame.hits.clear();
}

// Sets the same flag as Build but draws nothing, and also reaches canvases that are inactive or
// switched off, which Build passes by. The walk stops at each canvas, so one nested in another is
// not marked.
void UiBuilder::MarkCanvases(Scene& scene, const UiLayout& layout) {
    struct Marker {
        bool portrait;
        void Walk(GameObject& obj) const {
            if (obj.IsDestroyed()) return;
            if (Canvas* canvas = obj.GetComponent<Canvas>()) {
                canvas->portraitLayout = portrait;
                return;
            }
            for (int i = 0; i < obj.ChildCount(); ++i) Walk(obj.Child(i));
        }
    };
    Marker{layout.portrait}.Walk(scene.Root());
}

// For a single picture; the other overload keeps the memory of the frame it is given, which suits
// drawing again and again.
UiFrame UiBuilder::Build(Scene& scene, const UiLayout& layout, const UiState& state) const {
    UiFrame frame;
    Build(scene, layout, state, frame);
    return frame;
}

// Empties the lists, then lets Finder look for canvases and Visit draw what is under them. The
// caption list belongs to the builder and not to the call, so one builder must not build two
// frames at the same time.
void UiBuilder::Build(Scene& scene, const UiLayout& layout, const UiState& state, UiFrame& frame) const {
    frame.vertices.clear();
    frame.hits.clear();
    captionSizes.clear();
    Context ctx{layout, state, frame, captionSizes};
    // Canvases anywhere in the tree, in tree order; a canvas's own place is the screen's centre.
    struct Finder {
        const UiBuilder& self;
        Context& ctx;
        void Walk(GameObject& obj) {
            if (!obj.ActiveSelf() || obj.IsDestroyed()) return;
            if (Canvas* canvas = obj.GetComponent<Canvas>(); canvas != nullptr && canvas->Enabled()) {
                // Set before the children are visited, so the flag already matches this layout
                // while they are drawn.
                canvas->portraitLayout = ctx.layout.portrait;
                const Transform root;
                for (int i = 0; i < obj.ChildCount(); ++i) self.Visit(ctx, obj.Child(i), root, 1);
                return;
            }
            // Reached for a canvas that is switched off as well: its own widgets are not drawn,
            // but an enabled canvas deeper down is still found.
            for (int i = 0; i < obj.ChildCount(); ++i) Walk(obj.Child(i));
        }
    };
    Finder{*this, ctx}.Walk(scene.Root());
}

}  // namespace nb::sdl
