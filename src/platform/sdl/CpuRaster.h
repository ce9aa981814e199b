// The triangle walker of the CPU renderer: fills one triangle into a colour and depth buffer, with
// its corners' colours interpolated. Corners snap to 1/256 of a pixel and pixels are sampled at their
// centres under the top-left rule, so that two triangles sharing an edge cover each pixel of it once.
#pragma once

#include <cstdint>

namespace nb::sdl {

// A corner in the buffer's pixels (x right, y down, the top left pixel's centre at 0.5, 0.5), with its
// depth (smaller is nearer; the visible box is -1..1) and its colour in 0..255 per channel.
struct RasterVertex {
    float x = 0, y = 0, z = 0;
    float r = 0, g = 0, b = 0, a = 255;
};

// Buffers of width x height, rows top to bottom without padding; colours are 0x00RRGGBB. Only the
// rows from rowBegin up to (not including) rowEnd are written, so that bands of one picture can be
// drawn at the same time; each pixel comes out as it would from drawing the whole picture at once.
struct RasterTarget {
    uint32_t* color = nullptr;
    float* depth = nullptr;
    int width = 0;
    int height = 0;
    int rowBegin = 0;
    int rowEnd = 1 << 30;
};

enum class RasterBlend : uint8_t {
    Opaque,      // depth tested and written, colour replaced
    SeeThrough,  // depth tested, not written; colour blended by the interpolated alpha
};

// Corners farther than this many pixels from the buffer's origin are taken for a broken transform
// and the triangle is dropped, which keeps every edge product inside 64 bits.
inline constexpr float RasterCoordinateLimit = 1 << 20;

// Draws the triangle, either winding. Pixels whose depth lies outside -1..1 are drawn all the same:
// the scene's box is far deeper than anything in it.
void DrawTriangle(const RasterTarget& target, const RasterVertex& v0, const RasterVertex& v1, const RasterVertex& v2,
                  RasterBlend blend);

// Softens the stairs along edges, a cheap stand-in for multisampling: a pixel whose colour differs
// from its right or lower neighbour by more than `threshold` in some channel becomes
// (2 self + right + lower) / 4. Done in place, top to bottom: each pixel reads neighbours not yet
// softened. The last column and row keep their colours.
void SoftenEdges(uint32_t* color, int width, int height, int threshold);

// The same for the rows rowBegin..rowEnd-1 of the picture only. `belowLast`, when not null, stands for
// row rowEnd as it was before any softening (another band may have softened it already).
void SoftenEdgeRows(uint32_t* color, int width, int height, int threshold, int rowBegin, int rowEnd,
                    const uint32_t* belowLast);

}  // namespace nb::sdl
