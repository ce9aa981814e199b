// The scene pass: collect the visible meshes with their world matrices and the camera, draw the
// shadow map (quality 2), clear to the sky, draw the solid meshes, then the see-through ones back to front,
// into a multisampled target (quality 1 and 2) that is resolved into the window. On a software
// rasterizer: into a plain, smaller target stretched over the window, drawn only when the scene
// changed.
#include "platform/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Scene.h"

namespace nb::sdl {

namespace {

// Draws one frame of a scene with OpenGL ES 3. Create builds the shader programs and settles
// whether the cheap software path applies; Render then asks the shared view for items, camera and
// light, picks a target by quality and path, and draws through vertex buffers that GpuFor uploads
// on a mesh's first use. Targets are remade when their size changes, and a target that cannot be
// made leaves its handles at zero, which Render reads as "draw into the window". Calls that touch
// GL, the destructor included, need the same context current.
constexpr int ShadowSize = 2048;
// On a software rasterizer the scene is drawn at this share of the window's width and height
// (NESTBOUND_RENDER_SCALE, 0.25 to 1, overrides it). Without multisampling the scene's pixels cost
// little there; the scale mostly saves memory and keeps a large window's frame in time.
constexpr float SoftwareRenderScale = 0.75f;

// Mesa's CPU rasterizers name themselves in GL_RENDERER.
bool IsSoftwareRenderer() {
    // glGetString gives null when no context is current, so this must run after the context is
    // made; null counts as a hardware renderer. The names are searched for anywhere in the string
    // because the driver adds details around them.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (name == nullptr) return false;
    const std::string_view renderer(name);
    return renderer.find("llvmpipe") != std::string_view::npos || renderer.find("softpipe") != std::string_view::npos ||
           renderer.find("swrast") != std::string_view::npos;
}

// Anything that is not wholly a finite number falls back to the default: "75%" stops at the
// percent sign and gives 0.75, and so does "nan". A proper number out of range is clamped instead,
// so "0.1" gives 0.25 and "3" gives 1.
float SoftwareScale() {
    const char* text = std::getenv("NESTBOUND_RENDER_SCALE");
    if (text == nullptr || *text == 0) return SoftwareRenderScale;
    char* end = nullptr;
    const float value = std::strtof(text, &end);
    if (end == text || *end != 0 || !std::isfinite(value)) return SoftwareRenderScale;
    return std::clamp(value, 0.25f, 1.0f);
}

}  // namespace

// Needs a current GL context, since it compiles shaders and reads the renderer's name. The first
// program that fails to build ends the call with an Error naming it, and the half-made renderer is
// destroyed on the way out.
Result<std::unique_ptr<SceneRenderer>> SceneRenderer::Create(const LookLibrary& library, bool cheapOnSoftware) {
    std::unique_ptr<SceneRenderer> r(new SceneRenderer(library));
    // A text's place in this list is the variant index under which Render later looks up the
    // program, so the list and the variant names must keep the same order.
    const char* const defines[VariantCount] = {"", "#define SHADOWED\n", "#define WATER\n",
                                               "#define WATER\n#define WAVES\n", "#define UNLIT\n"};
    for (int v = 0; v < VariantCount; ++v) {
        // GLSL wants the #version line before anything else, so the variant's defines go between
        // it and the shader source.
        const std::string head = std::string("#version 300 es\n") + defines[v];
        const std::string vs = head + MeshVertexShader;
        const std::string fs = head + MeshFragmentShader;
        Result<GlProgram> mesh = GlProgram::Build(vs.c_str(), fs.c_str());
        if (!mesh) return Error{"the mesh shader (" + std::string(defines[v]) + "): " + mesh.ErrorMessage()};
        r->meshPrograms[v] = std::move(mesh).Value();
    }
    Result<GlProgram> shadow = GlProgram::Build(ShadowVertexShader, ShadowFragmentShader);
    if (!shadow) return Error{"the shadow shader: " + shadow.ErrorMessage()};
    r->shadowProgram = std::move(shadow).Value();
    // Both conditions are needed: a caller that did not ask for the cheap path gets the usual one
    // even on a CPU rasterizer. Render may still clear this flag if the smaller target cannot be
    // made.
    r->software = cheapOnSoftware && IsSoftwareRenderer();
    if (r->software) r->renderScale = SoftwareScale();
    return r;
}

SceneRenderer::~SceneRenderer() {
    for (auto& [name, mesh] : gpuMeshes) {
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteVertexArrays(1, &mesh.vao);
    }
    ReleaseTargets();
    ReleaseSceneTarget();
    if (shadowFbo != 0) glDeleteFramebuffers(1, &shadowFbo);
    if (shadowDepth != 0) glDeleteTextures(1, &shadowDepth);
}

// Values outside 0 to 2 are clamped, so 5 acts as 2, and setting the current quality again costs
// nothing.
void SceneRenderer::SetQuality(int q) {
    const int clamped = std::clamp(q, 0, 2);
    if (clamped == quality) return;
    quality = clamped;
    // Applied at once, the costly parts included: targets are made or freed here, not lazily.
    if (quality == 0) ReleaseTargets();
    // The picture kept by the software path was drawn with the old quality, so the next Render
    // must draw afresh.
    sceneValid = false;
    // targetWidth is still 0 until EnsureTargets has first run, so before that there is no size to
    // build for and Render makes the targets itself. ReleaseTargets keeps the last size, which is
    // what lets a change from 0 to 1 rebuild here; if the window was resized meanwhile, Render's
    // own EnsureTargets call corrects it.
    if (quality >= 1 && targetWidth > 0 && !software) {
        const int w = targetWidth, h = targetHeight;
        ReleaseTargets();
        EnsureTargets(w, h);
    }
    if (quality == 2) EnsureShadowMap();
}

// The cache key is the mesh's address and the upload happens once. A MeshData must therefore stay
// in place while this renderer lives, and later changes to its vertices, surface or shadow flag do
// not reach the GPU copy.
const SceneRenderer::GpuMesh& SceneRenderer::GpuFor(const MeshData& data) {
    if (auto it = gpuMeshes.find(&data); it != gpuMeshes.end()) return it->second;
    GpuMesh gpu;
    gpu.count = static_cast<GLsizei>(data.vertices.size());
    gpu.surface = data.surface;
    gpu.castsShadow = data.castsShadow;
    glGenVertexArrays(1, &gpu.vao);
    glBindVertexArray(gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // Attributes 0 to 3 are position, normal, colour and tint; the numbers must match the
    // locations in the shaders. Each pointer call records the buffer bound at that moment in the
    // vertex array, so the buffer has to be bound first.
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, tint)));
    glBindVertexArray(0);
    return gpuMeshes.emplace(&data, gpu).first->second;
}

// Zeroing the handles makes a second call harmless and tells EnsureTargets and Render that no
// multisampled target exists. The remembered size is left alone for SetQuality.
void SceneRenderer::ReleaseTargets() {
    if (msaaFbo != 0) glDeleteFramebuffers(1, &msaaFbo);
    if (msaaColor != 0) glDeleteRenderbuffers(1, &msaaColor);
    if (msaaDepth != 0) glDeleteRenderbuffers(1, &msaaDepth);
    if (resolveFbo != 0) glDeleteFramebuffers(1, &resolveFbo);
    if (resolveColor != 0) glDeleteRenderbuffers(1, &resolveColor);
    msaaFbo = msaaColor = msaaDepth = resolveFbo = resolveColor = 0;
}

// On return msaaFbo is either a complete target of this size or 0, and with 0 Render draws
// straight into the window. Framebuffer 0 is bound again after a build.
void SceneRenderer::EnsureTargets(int width, int height) {
    if (msaaFbo != 0 && width == targetWidth && height == targetHeight) return;
    ReleaseTargets();
    targetWidth = width;
    targetHeight = height;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // At most 4 samples, fewer if the driver's limit is lower. Colour and depth must use the same
    // count, or the framebuffer is incomplete.
    const GLsizei samples = std::min<GLint>(4, maxSamples);
    if (samples < 2) return;  // no multisampling on this driver: draw straight into the window
    glGenRenderbuffers(1, &msaaColor);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &msaaDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &msaaFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glGenRenderbuffers(1, &resolveColor);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenFramebuffers(1, &resolveFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor);
    // Both framebuffers have to be complete, as the multisampled one is of no use without the one
    // it resolves into; if either fails, all five objects are freed.
    complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) ReleaseTargets();
}

void SceneRenderer::ReleaseSceneTarget() {
    if (sceneFbo != 0) glDeleteFramebuffers(1, &sceneFbo);
    if (sceneColor != 0) glDeleteRenderbuffers(1, &sceneColor);
    if (sceneDepth != 0) glDeleteRenderbuffers(1, &sceneDepth);
    sceneFbo = sceneColor = sceneDepth = 0;
    // The kept picture goes with its target. Without this, a remade target could be shown before
    // anything was drawn into it.
    sceneValid = false;
}

// The size is kept in sceneWidth and sceneHeight because ShowSceneTarget needs it as the source
// rectangle. A failed build leaves sceneFbo at 0, which makes Render leave the software path.
void SceneRenderer::EnsureSceneTarget(int width, int height) {
    if (sceneFbo != 0 && width == sceneWidth && height == sceneHeight) return;
    ReleaseSceneTarget();
    sceneWidth = width;
    sceneHeight = height;
    glGenRenderbuffers(1, &sceneColor);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &sceneDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &sceneFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) ReleaseSceneTarget();
}

// Made once, at a fixed size that does not depend on the window, and kept until the destructor
// even if the quality drops below 2.
void SceneRenderer::EnsureShadowMap() {
    if (shadowFbo != 0) return;
    glGenTextures(1, &shadowDepth);
    glBindTexture(GL_TEXTURE_2D, shadowDepth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, ShadowSize, ShadowSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a lookup in the shader yields the result of testing its reference depth
    // against the stored one, not the depth itself. LEQUAL passes when the point is no farther
    // from the light than the nearest caster.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowDepth, 0);
    // This framebuffer has depth only, so colour drawing and reading are switched off.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneRenderer::Render(const Scene& scene, int width, int height, float seconds) {
    drawn = 0;
    // Must come first: the items, camera matrix, view direction and light direction read below
    // belong to this update.
    view.Update(scene, width, height);
    const std::vector<SceneItem>& items = view.Items();
    const glm::mat4& viewProjection = view.ViewProjection();
    const glm::vec3& forward = view.Forward();

    // The sun's view for the shadow map: the scene's box, looking along the light.
    const glm::vec3& toLight = view.ToLight();
    const ShadowBox& box = looks.shadowBox;
    const glm::vec3 centre(box.centre.x, box.centre.y, box.centre.z);
    // lookAt breaks down when the up vector is parallel to the view direction. When the light is
    // nearly vertical (a y of 0.98, say) the z axis serves as up in place of the y axis.
    const glm::mat4 lightView = glm::lookAt(centre + toLight * box.sunDistance, centre,
                                            std::fabs(toLight.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0));
    const glm::mat4 lightViewProjection =
        glm::ortho(-box.halfSize, box.halfSize, -box.halfSize, box.halfSize, box.nearDepth, box.farDepth) * lightView;

    // The software path: a smaller plain target, and no drawing at all when the picture would be
    // the last one again. Moving water (quality 2) changes every frame, so it is always drawn.
    int drawWidth = width, drawHeight = height;
    bool scaled = false;
    if (software) {
        // At scale 0.75 a 1280 by 720 window gives a 960 by 540 target. The lower bound of 1 keeps
        // a tiny or zero-sized window from asking for an empty one.
        drawWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * renderScale)));
        drawHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * renderScale)));
        EnsureSceneTarget(drawWidth, drawHeight);
        scaled = sceneFbo != 0;
        if (!scaled) {
            // No such target on this driver: the usual path from now on, not a new try each frame.
            software = false;
            renderScale = 1;
            drawWidth = width;
            drawHeight = height;
        }
    }
    if (scaled) {
        std::vector<uint32_t>& key = nextSceneKey;
        key.clear();
        // The window size belongs in the key as well as the target's: at scale 0.75, widths 1002
        // and 1003 both round to a 752 pixel target. Any new setting that changes the picture must
        // be added to the key, or the old picture stays on screen.
        const float head[] = {static_cast<float>(width),
                              static_cast<float>(height),
                              static_cast<float>(quality),
                              looks.sky.r,
                              looks.sky.g,
                              looks.sky.b,
                              toLight.x,
                              toLight.y,
                              toLight.z};
        view.AppendPictureKey(key, head, std::size(head));
        // Compared before the swap, while sceneKey still describes the picture in the target.
        // EnsureSceneTarget ran earlier, so a remade target has already cleared sceneValid. The
        // swap hands the old vector to the next frame, which reuses its storage.
        const bool same = sceneValid && quality < 2 && key == sceneKey;
        std::swap(sceneKey, key);
        sceneValid = true;
        if (same) {
            // The count reports the meshes in the picture shown, not zero, although nothing was
            // drawn this frame.
            drawn = lastDrawn;
            ShowSceneTarget(width, height);
            return;
        }
    }

    glDisable(GL_CULL_FACE);
    if (quality == 2) {
        EnsureShadowMap();
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glViewport(0, 0, ShadowSize, ShadowSize);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        // Pushes the stored depths slightly away from the light, so that a lit surface does not
        // shadow itself through rounding. It is switched off after the loop to keep the scene
        // pass's depths exact.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(2.0f, 4.0f);
        glUseProgram(shadowProgram.Id());
        glUniformMatrix4fv(shadowProgram.Uniform("uLightViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(lightViewProjection));
        const GLint modelAt = shadowProgram.Uniform("uModel");
        for (const SceneItem& item : items) {
            // See-through items cast no shadow, whatever their mesh says.
            if (!item.mesh->castsShadow || item.seeThrough) continue;
            const GpuMesh& mesh = GpuFor(*item.mesh);
            glUniformMatrix4fv(modelAt, 1, GL_FALSE, glm::value_ptr(item.model));
            // GpuFor leaves no vertex array bound after an upload, so the mesh is bound only after
            // that call; the scene loop below keeps the same order.
            glBindVertexArray(mesh.vao);
            glDrawArrays(GL_TRIANGLES, 0, mesh.count);
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    if (quality >= 1 && !software) EnsureTargets(width, height);
    // Asked after EnsureTargets, since that call may have ended without a target.
    const bool multisampled = quality >= 1 && !software && msaaFbo != 0;
    glBindFramebuffer(GL_FRAMEBUFFER, scaled ? sceneFbo : (multisampled ? msaaFbo : 0));
    glViewport(0, 0, drawWidth, drawHeight);
    // glClear obeys the depth mask, so depth writes must be on before the clear below.
    glDepthMask(GL_TRUE);
    glClearColor(looks.sky.r, looks.sky.g, looks.sky.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, quality == 2 ? shadowDepth : 0);

    struct Bound {
        GLint model, normal, material;
    };
    int current = -1;
    Bound at{-1, -1, -1};
    // Switches program only when the variant changes and then sends the values shared by the whole
    // frame; solid, solid, water costs two switches. Uniform locations belong to one program, so
    // the per-item ones in `at` are fetched anew with each switch.
    auto use = [&](int variant) {
        if (variant == current) return;
        current = variant;
        const GLuint p = meshPrograms[variant].Id();
        glUseProgram(p);
        glUniformMatrix4fv(glGetUniformLocation(p, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniformMatrix4fv(glGetUniformLocation(p, "uLightViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(lightViewProjection));
        glUniform3f(glGetUniformLocation(p, "uToLight"), toLight.x, toLight.y, toLight.z);
        glUniform3f(glGetUniformLocation(p, "uLightColor"), looks.light.r, looks.light.g, looks.light.b);
        glUniform3f(glGetUniformLocation(p, "uViewForward"), forward.x, forward.y, forward.z);
        glUniform1f(glGetUniformLocation(p, "uTime"), seconds);
        glUniform1i(glGetUniformLocation(p, "uShadowMap"), 0);
        at = {glGetUniformLocation(p, "uModel"), glGetUniformLocation(p, "uNormalMatrix"),
              glGetUniformLocation(p, "uMaterial")};
    };
    // Maps surface and quality to a program: water is plainly lit at 0, shines at 1 and has waves
    // at 2, while solids take shadows only at 2. Foam and glow are unlit at every quality.
    auto variantOf = [this](MeshSurface surface) {
        switch (surface) {
            case MeshSurface::Solid:
                return quality == 2 ? Shadowed : Lit;
            case MeshSurface::Water:
                return quality == 0 ? Lit : (quality == 1 ? WaterShine : WaterWaves);
            case MeshSurface::Foam:
            case MeshSurface::Glow:
                return Unlit;
        }
        return Lit;
    };

    bool blending = false;
    for (const SceneItem& item : items) {
        // Items scaled to nothing (a sunk tile) never reach the list.
        const glm::mat3 linear(item.model);
        const GpuMesh& mesh = GpuFor(*item.mesh);
        // Blending goes on at the first see-through item and stays on for the rest of the loop, so
        // the list must hold all solid items first. Depth writes stop but the test goes on: solids
        // still hide what is behind them, and see-through items do not cut each other out.
        if (item.seeThrough && !blending) {
            blending = true;
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        use(variantOf(mesh.surface));
        // The inverse transpose keeps normals at right angles to their surface under uneven
        // scaling: a model stretched by 2 along x scales the normal's x by 0.5. It needs an
        // invertible matrix, hence no items scaled to nothing.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
        glUniformMatrix4fv(at.model, 1, GL_FALSE, glm::value_ptr(item.model));
        glUniformMatrix3fv(at.normal, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4f(at.material, item.material.r, item.material.g, item.material.b, item.material.a);
        glBindVertexArray(mesh.vao);
        glDrawArrays(GL_TRIANGLES, 0, mesh.count);
        ++drawn;
    }
    // The next frame's shadow pass clears its depth before it sets the mask, so depth writes must
    // be back on when this frame ends.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);

    if (multisampled) {
        // Resolve into a plain texture of the same format first: GL ES resolves only between
        // identical formats, and the window's may lack alpha. The second blit may convert.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glDisable(GL_DEPTH_TEST);
    lastDrawn = drawn;
    if (scaled) ShowSceneTarget(width, height);
}

// Also reached from the skipped frame, which never gets to the end of Render, so it sets the depth
// test and viewport itself. The target is only read, so the same picture can be shown again.
// Linear filtering smooths the stretch, for example from 960 by 540 to 1280 by 720, and the window
// is left bound at full size for whatever is drawn next.
void SceneRenderer::ShowSceneTarget(int width, int height) {
    glDisable(GL_DEPTH_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
}

}  // namespace nb::sdl
