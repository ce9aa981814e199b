// What a renderer needs from the scene graph for one frame: every enabled mesh renderer under an
// active object with its world matrix, material colour and mesh, in drawing order (solid ones first
// in scene order, then the see-through ones far to near), and the first active camera's view and
// projection. Shared by the GL and the CPU renderers so that both see the same picture.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/LookLibrary.h"
#include "platform/sdl/UiLayout.h"

namespace nb {
class Camera;
class GameObject;
class Scene;
}  // namespace nb

namespace nb::sdl {

// A mesh to draw. Items scaled to nothing (a sunk tile) never get here.
struct SceneItem {
    const MeshData* mesh = nullptr;
    glm::mat4 model{1.0f};
    Color material;
    float depth = 0;  // along the camera's forward, from the eye
    bool seeThrough = false;
    uint32_t order = 0;  // its place in the walk, which keeps the sort stable
};

// Foam and glow are always see-through; any surface whose material is not fully opaque is too.
bool IsSeeThrough(MeshSurface surface, const Color& material);

class SceneView {
public:
    static constexpr float DefaultOrthographicSize = 70.0f;  // when the scene has no active camera
    static constexpr float DepthReach = 3000.0f;             // the box reaches this far on both sides of the camera

    explicit SceneView(const LookLibrary& library) : looks(library) {}
    SceneView(const SceneView&) = delete;
    SceneView& operator=(const SceneView&) = delete;

    // Walks the scene for a window of width x height. Its vectors are kept between calls, so a warm
    // view allocates nothing.
    void Update(const Scene& scene, int width, int height);

    const std::vector<SceneItem>& Items() const { return items; }
    // Renderers that named a mesh the library lacks (or an empty one), in the last walk.
    int MissingCount() const { return missing; }
    bool HasCamera() const { return hasCamera; }

    // The part of the screen the interface leaves to the board, in canvas units; the camera's box
    // frames the board into it (BoardFit).
    const CanvasRect& BoardArea() const { return boardArea; }
    const glm::mat4& CameraWorld() const { return cameraWorld; }
    float OrthographicSize() const { return orthographicSize; }
    float HalfWidth() const { return halfWidth; }
    float HalfHeight() const { return halfHeight; }
    const glm::mat4& View() const { return view; }
    const glm::mat4& Projection() const { return projection; }
    const glm::mat4& ViewProjection() const { return viewProjection; }
    const glm::vec3& Eye() const { return eye; }
    const glm::vec3& Forward() const { return forward; }
    // Towards the sun: the opposite of the way its light travels, of unit length.
    const glm::vec3& ToLight() const { return toLight; }

    // What a picture of this view is drawn from, as exact bit patterns appended to `key`: the
    // renderer's own `head` values (sizes, quality, colours), the view and every item's mesh,
    // matrix and material. Equal keys make equal pictures, so a renderer that keeps its last
    // picture can show it again instead of drawing it.
    void AppendPictureKey(std::vector<uint32_t>& key, const float* head, size_t headCount) const;

private:
    // Heterogeneous lookup by (mesh, material) names, so that a warm lookup builds no string.
    struct NameLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            const std::string_view a1 = a.first, a2 = a.second, b1 = b.first, b2 = b.second;
            return a1 != b1 ? a1 < b1 : a2 < b2;
        }
    };

    const MeshData* MeshFor(const std::string& mesh, const std::string& material);
    void Collect(const GameObject& obj, const glm::mat4& parent);
    // The looks of the touch buttons the scene's canvases name, shown or not: the board keeps clear
    // of them either way, so that it does not jump when a menu hides them.
    void FindTouchButtons(const Scene& scene);

    const LookLibrary& looks;
    // Null for names looked for in vain, so that they are looked for once only.
    std::map<std::pair<std::string, std::string>, const MeshData*, NameLess> meshCache;
    std::vector<SceneItem> items;
    int missing = 0;
    bool hasCamera = false;
    const Camera* camera = nullptr;
    std::vector<const TouchButtonLook*> touchButtons;
    CanvasRect boardArea;
    glm::mat4 cameraWorld{1.0f};
    float orthographicSize = DefaultOrthographicSize;
    float halfWidth = 0, halfHeight = 0;
    glm::mat4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
    glm::vec3 eye{0.0f}, forward{0, 0, 1}, toLight{0, 1, 0};
};

}  // namespace nb::sdl
