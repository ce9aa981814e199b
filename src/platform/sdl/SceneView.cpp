// The scene walk and the camera maths both renderers share.
#include "platform/sdl/SceneView.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Renderer.h"
#include "platform/core/Scene.h"
#include "platform/core/Ui.h"
#include "platform/sdl/BoardFit.h"

namespace nb::sdl {

namespace {

// Turns a scene and a window size into a sorted draw list and the camera matrices to draw it with.
// Update clears the last frame's results, then Collect walks the objects from the root, adding
// drawable meshes and taking the first camera it meets. From that camera Update derives the view,
// the visible box, each item's depth and the drawing order. AppendPictureKey reads those results,
// so it describes the last Update. The mesh cache outlives a frame and holds plain pointers into
// the look library, whose meshes must therefore stay where they are.
constexpr float WideAspect = 16.0f / 9.0f;
// Below this the mesh is flattened to nothing and its normals cannot be found.
constexpr float FlatDeterminant = 1e-9f;

// Scale applies first, then rotation, then translation. glm's quaternion constructor takes w
// first.
glm::mat4 LocalMatrix(const GameObject& obj) {
    const Vec3 p = obj.LocalPosition();
    const Quat q = obj.LocalRotation();
    const Vec3 s = obj.LocalScale();
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(p.x, p.y, p.z));
    m *= glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z));
    return glm::scale(m, glm::vec3(s.x, s.y, s.z));
}

}  // namespace

bool IsSeeThrough(MeshSurface surface, const Color& material) {
    return surface == MeshSurface::Foam || surface == MeshSurface::Glow || material.a < 0.999f;
}

const MeshData* SceneView::MeshFor(const std::string& mesh, const std::string& material) {
    const std::pair<std::string_view, std::string_view> names{mesh, material};
    if (auto it = meshCache.find(names); it != meshCache.end()) return it->second;
    const MeshData* data = looks.FindMesh(mesh, material);
    // An empty mesh is cached as null like an unknown one, so both count as missing in every walk.
    if (data != nullptr && data->vertices.empty()) data = nullptr;
    meshCache.emplace(std::make_pair(mesh, material), data);
    return data;
}

void SceneView::Collect(const GameObject& obj, const glm::mat4& parent) {
    // Returning here drops the whole subtree, cameras included.
    if (!obj.ActiveSelf() || obj.IsDestroyed()) return;
    const glm::mat4 world = parent * LocalMatrix(obj);
    for (int i = 0; i < obj.ComponentCount(); ++i) {
        const Component& c = obj.ComponentAt(i);
        if (!c.Enabled()) continue;
        if (const auto* renderer = dynamic_cast<const MeshRenderer*>(&c)) {
            const MeshData* mesh = MeshFor(renderer->mesh, renderer->material.name);
            if (mesh == nullptr) {
                ++missing;
                continue;
            }
            // The 3x3 determinant is the volume scale: (1, 1, 0) gives 0 and is skipped, while a
            // mirrored (-1, 1, 1) passes thanks to fabs. Such an item is not counted as missing,
            // and the object's children are still walked.
            if (std::fabs(glm::determinant(glm::mat3(world))) < FlatDeterminant) continue;
            SceneItem& item = items.emplace_back();
            item.mesh = mesh;
            item.model = world;
            item.material = renderer->material.color;
            item.seeThrough = IsSeeThrough(mesh->surface, item.material);
            item.order = static_cast<uint32_t>(items.size() - 1);
        } else if (!hasCamera) {
            // The walk visits parents before children and siblings in order, so the first enabled
            // camera on that path wins and later ones are ignored.
            if (const auto* found = dynamic_cast<const Camera*>(&c)) {
                hasCamera = true;
                camera = found;
                cameraWorld = world;
                orthographicSize = found->orthographicSize;
            }
        }
    }
    for (int i = 0; i < obj.ChildCount(); ++i) Collect(obj.Child(i), world);
}

void SceneView::FindTouchButtons(const Scene& scene) {
    touchButtons.clear();
    const GameObject& root = scene.Root();
    for (int i = 0; i < root.ChildCount(); ++i) {
        const GameObject& canvas = root.Child(i);
        if (canvas.IsDestroyed() || canvas.GetComponent<Canvas>() == nullptr) continue;
        for (int j = 0; j < canvas.ChildCount(); ++j) {
            const GameObject& child = canvas.Child(j);
            for (const TouchButtonLook& look : looks.touchButtons) {
                if (look.name == child.name) touchButtons.push_back(&look);
            }
        }
    }
}

void SceneView::Update(const Scene& scene, int width, int height) {
    items.clear();
    missing = 0;
    hasCamera = false;
    camera = nullptr;
    cameraWorld = glm::mat4(1.0f);
    orthographicSize = DefaultOrthographicSize;
    Collect(scene.Root(), glm::mat4(1.0f));

    // The camera looks along its local +z with +y up, and its local +x is the screen's right, as the
    // game's facings expect (yaw 90 turns +z into +x).
    eye = glm::vec3(cameraWorld[3]);
    const glm::vec3 right = glm::normalize(glm::vec3(cameraWorld[0]));
    const glm::vec3 up = glm::normalize(glm::vec3(cameraWorld[1]));
    forward = glm::normalize(glm::vec3(cameraWorld[2]));
    view = glm::mat4(1.0f);
    for (int i = 0; i < 3; ++i) {
        // glm indexes column first, so right, up and -forward become the rows. An unrotated camera
        // gives diag(1, 1, -1), a mirroring matrix, so triangle winding flips in view space.
        view[i][0] = right[i];
        view[i][1] = up[i];
        view[i][2] = -forward[i];
    }
    // These three terms move the eye to the origin; the last is positive because its row is
    // -forward.
    view[3][0] = -glm::dot(right, eye);
    view[3][1] = -glm::dot(up, eye);
    view[3][2] = glm::dot(forward, eye);
    // The orthographic size is the half height on a wide screen; narrower screens keep that width.
    const float aspect = static_cast<float>(std::max(width, 1)) / static_cast<float>(std::max(height, 1));
    // With size 70, a 16:9 window gets half extents of about 124.4 x 70. A 4:3 one keeps 124.4 and
    // grows to 93.3 high, and a 21:9 one widens to 163.3 x 70.
    halfWidth = std::max(orthographicSize * aspect, orthographicSize * WideAspect);
    halfHeight = halfWidth / aspect;
    // The board framed for this screen's free part; the box's size is what the pixels' scale follows.
    const UiLayout layout = UiLayout::ForScreen(width, height);
    // Must come before BoardArea, which reads the list filled here.
    FindTouchButtons(scene);
    boardArea = layout.BoardArea(touchButtons);
    OrthoBox box{-halfWidth, halfWidth, -halfHeight, halfHeight};
    if (camera != nullptr && camera->keepInViewNow) {
        box = BoardFit::Frame(camera->keepInView, CameraPose{eye, right, up, forward}, camera->restYaw, halfWidth,
                              halfHeight, layout, boardArea);
        // The framed box may lie off centre, and the halves keep only its size, so the projection
        // is built from the box itself.
        halfWidth = (box.right - box.left) / 2;
        halfHeight = (box.top - box.bottom) / 2;
    }
    // A deep box on both sides of the camera: in an orthographic view only its sideways place counts.
    projection = glm::ortho(box.left, box.right, box.bottom, box.top, -DepthReach, DepthReach);
    viewProjection = projection * view;
    toLight = -glm::normalize(glm::vec3(looks.lightDirection.x, looks.lightDirection.y, looks.lightDirection.z));

    // Depth is measured at the model's origin, one value for the whole mesh, and needs this
    // frame's eye and forward.
    for (SceneItem& item : items) item.depth = glm::dot(forward, glm::vec3(item.model[3]) - eye);
    // std::sort with the walk's order as the last word: stable without stable_sort's buffer.
    std::sort(items.begin(), items.end(), [](const SceneItem& a, const SceneItem& b) {
        if (a.seeThrough != b.seeThrough) return !a.seeThrough;
        if (a.seeThrough && a.depth != b.depth) return a.depth > b.depth;  // see-through: the far ones first
        // Each order is unique, so no two items compare equal and the result is the same on every
        // run.
        return a.order < b.order;
    });
}

void SceneView::AppendPictureKey(std::vector<uint32_t>& key, const float* head, size_t headCount) const {
    auto add = [&key](const float* values, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            uint32_t bits = 0;
            // Comparing bits is stricter than comparing floats: 0 and -0 differ, which costs at
            // most a needless redraw.
            std::memcpy(&bits, &values[i], sizeof bits);
            key.push_back(bits);
        }
    };
    add(head, headCount);
    add(glm::value_ptr(viewProjection), 16);
    for (const SceneItem& item : items) {
        // The mesh is identified by its address, not its contents. Each item adds 22 words (2 + 16
        // + 4), so a different item count also changes the key's length.
        const auto id = reinterpret_cast<uintptr_t>(item.mesh);
        key.push_back(static_cast<uint32_t>(id));
        // Widening to 64 bits first keeps the shift by 32 defined where pointers have only 32
        // bits.
        key.push_back(static_cast<uint32_t>(static_cast<uint64_t>(id) >> 32));
        add(glm::value_ptr(item.model), 16);
        const float material[] = {item.material.r, item.material.g, item.material.b, item.material.a};
        add(material, 4);
    }
}

}  // namespace nb::sdl
