// Draws the scene straight into the window's pixels without GL, for machines whose GL would run on the
// CPU anyway: the GL renderer's look (faces lit once per corner, shining water and edges softened in
// place of multisampling from quality 1, moving water at quality 2, unlit see-through foam and glow,
// the sky's colour behind) rasterized into buffers of its own at a share of the window's size, then
// stretched over the window. There are no shadows at any quality. A frame whose picture would be the
// last one again is not rasterized anew. The picture is cut into bands of rows that a pool of threads
// draws at once; the pixels are the same whatever the number of threads.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/LookLibrary.h"
#include "platform/sdl/CpuRaster.h"
#include "platform/sdl/CpuRenderPool.h"
#include "platform/sdl/SceneView.h"

namespace nb {
class Scene;
}

namespace nb::sdl {

// What is drawn over the window's rows once the picture is stretched there (the interface), called on
// the pool's threads for bands of rows that do not overlap, every row once, while they are still in
// the cache.
struct CpuOverlay {
    void (*draw)(void* context, uint32_t* pixels, int width, int height, int pitch, int rowBegin, int rowEnd) = nullptr;
    void* context = nullptr;
};

class CpuSceneRenderer {
public:
    static constexpr float DefaultRenderScale = 0.75f;

    // `threads` as CpuRenderPool's: -1 is one per core.
    explicit CpuSceneRenderer(const LookLibrary& looks, int threads = -1);
    CpuSceneRenderer(const CpuSceneRenderer&) = delete;
    CpuSceneRenderer& operator=(const CpuSceneRenderer&) = delete;

    // 0 to 2; anything else is brought into that range.
    void SetQuality(int quality);
    int Quality() const { return quality; }

    // The share of the window's width and height the scene is rasterized at, 0.25 to 1.
    void SetRenderScale(float share);
    float RenderScale() const { return renderScale; }

    // Writes every pixel of the target (pitch in pixels, rows top to bottom, 0x00RRGGBB), then the
    // overlay's over them; `seconds` drives the water.
    void Render(const Scene& scene, uint32_t* pixels, int width, int height, int pitch, float seconds,
                CpuOverlay overlay = {});

    // How many meshes the last picture drew, and how many renderers named a mesh the library lacks.
    int DrawnCount() const { return drawn; }
    int MissingCount() const { return view.MissingCount(); }
    // How many times a picture was rasterized; a frame that shows the last picture again adds none.
    int RasterizedCount() const { return rasterized; }
    int Threads() const { return pool.Threads(); }
    // Its threads, for the interface drawn over its picture.
    CpuRenderPool& Pool() { return pool; }

private:
    // The see-through and solid meshes' triangles, in drawing order, from their corners.
    struct Batch {
        size_t first = 0, count = 0;
        RasterBlend blend = RasterBlend::Opaque;
    };
    void Rasterize(float seconds);
    // Lights and projects one mesh's corners into `out` (as many as the mesh has); meshes are lit
    // at the same time on the pool's threads.
    void ShadeItem(const SceneItem& item, float seconds, RasterVertex* out) const;
    // Bands of `rows` rows for the threads: a few per thread, so that a band heavy with triangles
    // does not leave the others idle, and none thinner than a few rows.
    int BandCount(int rows) const;
    static int BandStart(int band, int bands, int rows) {
        return static_cast<int>(static_cast<int64_t>(rows) * band / bands);
    }
    void BuildKey(int width, int height);
    // Per band of the picture: softens it when it was just rasterized, stretches it over the rows
    // of the window it covers, and draws the overlay on those rows.
    void Finish(uint32_t* pixels, int width, int height, int pitch, bool soften, CpuOverlay overlay);

    const LookLibrary& looks;
    SceneView view;
    int quality = 1;
    float renderScale = DefaultRenderScale;
    // The picture at the render scale, kept between frames.
    std::vector<uint32_t> color;
    std::vector<float> depth;
    int bufferWidth = 0, bufferHeight = 0;
    CpuRenderPool pool;
    std::vector<RasterVertex> corners;  // every mesh's corners, reused
    std::vector<Batch> batches;
    // The first row of each band as rasterized, for the band above it to soften against.
    std::vector<uint32_t> bandTops;
    // For each band, the triangles that may reach it, in drawing order: the first corner's index
    // times two, plus one for a see-through triangle. Kept, with their storage, between pictures.
    std::vector<std::vector<uint32_t>> bandTriangles;
    void SortIntoBands(int bands);
    std::vector<int> columns;                 // the stretch's source column for each target column
    std::vector<int> sourceRows;              // and its source row for each target row, in order
    int stretchWidth = 0, stretchHeight = 0;  // the target size these are for, 0 once out of date
    // What the picture was drawn from, and what this frame's would be.
    std::vector<uint32_t> shownKey, nextKey;
    bool pictureValid = false;
    int drawn = 0;
    int rasterized = 0;
};

}  // namespace nb::sdl
