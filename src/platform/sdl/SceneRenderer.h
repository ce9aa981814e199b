// Draws the scene graph: every active mesh renderer's mesh (found by name in the look library and
// uploaded once) through the first active orthographic camera, over the sky's colour. Quality 0 draws plain
// lit faces; 1 adds 4x multisampling and shining water; 2 adds a shadow map and moving water.
// On a software rasterizer (Mesa's llvmpipe, softpipe, swrast) the scene is drawn without
// multisampling into a smaller target that is stretched over the window, and a frame whose scene
// has not changed shows the last picture again instead of drawing it anew; the interface, drawn on
// top by the caller, stays sharp.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/LookLibrary.h"
#include "platform/core/Result.h"
#include "platform/sdl/GlProgram.h"
#include "platform/sdl/SceneView.h"

namespace nb {
class Scene;
}  // namespace nb

namespace nb::sdl {

class SceneRenderer {
public:
    // `cheapOnSoftware` lets a software rasterizer take the cheap path above; pictures made to be
    // kept (the screenshots) pass false and get the full look everywhere.
    static Result<std::unique_ptr<SceneRenderer>> Create(const LookLibrary& library, bool cheapOnSoftware = true);
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    ~SceneRenderer();

    // 0 to 2; anything else is brought into that range.
    void SetQuality(int quality);
    int Quality() const { return quality; }

    // Draws the scene into the default framebuffer of `width` x `height` pixels; `seconds` drives
    // the water.
    void Render(const Scene& scene, int width, int height, float seconds);

    // How many meshes the last frame drew, and how many renderers named a mesh the library lacks.
    int DrawnCount() const { return drawn; }
    int MissingCount() const { return view.MissingCount(); }
    // Whether the cheap path for a CPU rasterizer is taken, and the share of the window's width and height the
    // scene is drawn at (1 on a real GPU).
    bool Software() const { return software; }
    float RenderScale() const { return renderScale; }

private:
    struct GpuMesh {
        GLuint vao = 0;
        GLuint vbo = 0;
        GLsizei count = 0;
        MeshSurface surface = MeshSurface::Solid;
        bool castsShadow = true;
    };
    explicit SceneRenderer(const LookLibrary& library) : looks(library), view(library) {}
    // The mesh's copy on the GPU, uploaded at its first use.
    const GpuMesh& GpuFor(const MeshData& mesh);
    void EnsureTargets(int width, int height);
    void ReleaseTargets();
    void EnsureShadowMap();
    void EnsureSceneTarget(int width, int height);
    void ReleaseSceneTarget();
    void ShowSceneTarget(int width, int height);  // stretches the scene's target over the window

    const LookLibrary& looks;
    SceneView view;
    // The mesh shader's variants: lit, lit with shadows, shining water, moving water, unlit.
    enum Variant { Lit, Shadowed, WaterShine, WaterWaves, Unlit, VariantCount };
    GlProgram meshPrograms[VariantCount];
    GlProgram shadowProgram;
    std::map<const MeshData*, GpuMesh> gpuMeshes;
    int quality = 1;
    // Multisampled target (quality 1 and up).
    GLuint msaaFbo = 0, msaaColor = 0, msaaDepth = 0, resolveFbo = 0, resolveColor = 0;
    int targetWidth = 0, targetHeight = 0;
    // Shadow map (quality 2).
    GLuint shadowFbo = 0, shadowDepth = 0;
    // The software rasterizer's path: one plain target of the scaled size, kept between frames,
    // and what its picture was drawn from (the draw list, the view and the size), so that an
    // unchanged scene is not drawn again.
    bool software = false;
    float renderScale = 1;
    GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
    int sceneWidth = 0, sceneHeight = 0;
    std::vector<uint32_t> sceneKey, nextSceneKey;  // the shown picture's, and this frame's (kept for its storage)
    bool sceneValid = false;
    int lastDrawn = 0;
    int drawn = 0;
};

}  // namespace nb::sdl
