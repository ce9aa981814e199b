// Draws the scene straight into the window's pixels without GL, for machines whose GL would run on the
// CPU anyway: the GL renderer's look (faces lit once per corner, shining water and edges softened in
// place of multisampling from quality 1, moving water at quality 2, unlit see-through foam and glow,
// the sky's colour behind) rasterized into buffers of its own at a share of the window's size, then
// stretched over the window. There are no shadows at any quality. A frame whose picture would be the
// last one again is not rasterized anew.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/LookLibrary.h"
#include "platform/sdl/CpuRaster.h"
#include "platform/sdl/SceneView.h"

namespace nb {
class Scene;
}

namespace nb::sdl {

class CpuSceneRenderer {
public:
    static constexpr float DefaultRenderScale = 0.75f;

    explicit CpuSceneRenderer(const LookLibrary& looks);
    CpuSceneRenderer(const CpuSceneRenderer&) = delete;
    CpuSceneRenderer& operator=(const CpuSceneRenderer&) = delete;

    // 0 to 2; anything else is brought into that range.
    void SetQuality(int quality);
    int Quality() const { return quality; }

    // The share of the window's width and height the scene is rasterized at, 0.25 to 1.
    void SetRenderScale(float share);
    float RenderScale() const { return renderScale; }

    // Writes every pixel of the target (pitch in pixels, rows top to bottom, 0x00RRGGBB); `seconds`
    // drives the water.
    void Render(const Scene& scene, uint32_t* pixels, int width, int height, int pitch, float seconds);

    // How many meshes the last picture drew, and how many renderers named a mesh the library lacks.
    int DrawnCount() const { return drawn; }
    int MissingCount() const { return view.MissingCount(); }
    // How many times a picture was rasterized; a frame that shows the last picture again adds none.
    int RasterizedCount() const { return rasterized; }

private:
    void Rasterize(float seconds);
    void DrawItem(const SceneItem& item, float seconds);
    void BuildKey(int width, int height);
    void Stretch(uint32_t* pixels, int width, int height, int pitch);

    const LookLibrary& looks;
    SceneView view;
    int quality = 1;
    float renderScale = DefaultRenderScale;
    // The picture at the render scale, kept between frames.
    std::vector<uint32_t> color;
    std::vector<float> depth;
    int bufferWidth = 0, bufferHeight = 0;
    std::vector<RasterVertex> corners;  // one mesh's corners, reused
    std::vector<int> columns;           // the stretch's source column for each target column
    // What the picture was drawn from, and what this frame's would be.
    std::vector<uint32_t> shownKey, nextKey;
    bool pictureValid = false;
    int drawn = 0;
    int rasterized = 0;
};

}  // namespace nb::sdl
