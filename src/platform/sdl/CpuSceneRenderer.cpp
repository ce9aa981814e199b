// The CPU scene pass: walk the scene, compare what the picture would be drawn from with what the
// last one was, rasterize only when they differ (clear to the sky, the solid meshes, then the
// see-through ones far to near), and stretch the picture over the window every frame.
#include "platform/sdl/CpuSceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Scene.h"

namespace nb::sdl {

namespace {

// The lighting the GL shaders use, so that both renderers show the same board.
const glm::vec3 GroundAmbient(0.42f, 0.40f, 0.42f);
const glm::vec3 SkyAmbient(0.62f, 0.68f, 0.78f);
constexpr float SunShare = 0.62f;
constexpr float SpecularShare = 0.55f;
constexpr float SpecularAlpha = 0.4f;
const glm::vec3 RimColor(0.85f, 0.93f, 1.0f);
constexpr float RimShare = 0.25f;
constexpr float GlintShare = 0.25f;
// From quality 1 the edges are softened where neighbours differ by more than this in a channel.
constexpr int EdgeContrast = 24;

float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// x to the 60th by squaring: pow's cost on every water corner is not needed for a whole power.
float Power60(float x) {
    const float x2 = x * x, x4 = x2 * x2, x8 = x4 * x4, x16 = x8 * x8, x32 = x16 * x16;
    return x32 * x16 * x8 * x4;
}

// Into 0..1, with a colour that is not a number taken as 0.
float Unit(float channel) {
    return std::fmin(std::fmax(channel, 0.0f), 1.0f);
}

uint32_t ToByte(float channel) {
    return static_cast<uint32_t>(std::lround(Unit(channel) * 255.0f));
}

}  // namespace

CpuSceneRenderer::CpuSceneRenderer(const LookLibrary& library, int threads)
    : looks(library), view(library), pool(threads) {}

int CpuSceneRenderer::BandCount(int rows) const {
    constexpr int BandsPerThread = 3;
    constexpr int ThinnestBand = 8;
    if (pool.Threads() == 1) return 1;
    return std::clamp(rows / ThinnestBand, 1, pool.Threads() * BandsPerThread);
}

void CpuSceneRenderer::SetQuality(int q) {
    quality = std::clamp(q, 0, 2);
}

void CpuSceneRenderer::SetRenderScale(float share) {
    renderScale = std::isfinite(share) ? std::clamp(share, 0.25f, 1.0f) : DefaultRenderScale;
}

void CpuSceneRenderer::BuildKey(int width, int height) {
    // Exact bit patterns, so that equal pictures compare equal and nothing else does.
    nextKey.clear();
    const float head[] = {static_cast<float>(width),
                          static_cast<float>(height),
                          static_cast<float>(bufferWidth),
                          static_cast<float>(bufferHeight),
                          static_cast<float>(quality),
                          looks.sky.r,
                          looks.sky.g,
                          looks.sky.b,
                          looks.light.r,
                          looks.light.g,
                          looks.light.b,
                          view.ToLight().x,
                          view.ToLight().y,
                          view.ToLight().z,
                          view.Forward().x,
                          view.Forward().y,
                          view.Forward().z};
    view.AppendPictureKey(nextKey, head, std::size(head));
}

void CpuSceneRenderer::Render(const Scene& scene, uint32_t* pixels, int width, int height, int pitch, float seconds,
                              CpuOverlay overlay) {
    if (pixels == nullptr || width <= 0 || height <= 0 || pitch < width) return;
    pool.Wake();
    view.Update(scene, width, height);
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * renderScale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * renderScale)));
    if (w != bufferWidth || h != bufferHeight) {
        bufferWidth = w;
        bufferHeight = h;
        const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
        color.assign(count, 0);
        depth.assign(count, 1.0f);
        pictureValid = false;
        stretchWidth = stretchHeight = 0;  // the stretch's tables are for the old picture
    }
    BuildKey(width, height);
    // Moving water changes every frame, so at quality 2 the picture is always drawn anew.
    const bool same = pictureValid && quality < 2 && nextKey == shownKey;
    std::swap(shownKey, nextKey);
    if (!same) {
        Rasterize(seconds);
        pictureValid = true;
        ++rasterized;
    }
    Finish(pixels, width, height, pitch, !same && quality >= 1, overlay);
}

void CpuSceneRenderer::Rasterize(float seconds) {
    const uint32_t sky = (ToByte(looks.sky.r) << 16) | (ToByte(looks.sky.g) << 8) | ToByte(looks.sky.b);
    corners.clear();
    batches.clear();
    drawn = 0;
    // Each mesh's corners get their place first, then the meshes are lit on the threads.
    const std::vector<SceneItem>& items = view.Items();
    size_t cornerCount = 0;
    for (const SceneItem& item : items) {
        const size_t count = item.mesh->vertices.size();
        batches.push_back(Batch{cornerCount, count, item.seeThrough ? RasterBlend::SeeThrough : RasterBlend::Opaque});
        cornerCount += count;
    }
    // With room to spare, so that a scene a few corners larger than the last does not allocate.
    if (corners.capacity() < cornerCount) corners.reserve(cornerCount + cornerCount / 2);
    corners.resize(cornerCount);
    drawn = static_cast<int>(items.size());
    const int shadeJobs = pool.Threads() == 1 ? 1 : std::min(static_cast<int>(items.size()), pool.Threads() * 4);
    auto shade = [&](int job) {
        const size_t from = items.size() * static_cast<size_t>(job) / static_cast<size_t>(shadeJobs);
        const size_t to = items.size() * static_cast<size_t>(job + 1) / static_cast<size_t>(shadeJobs);
        for (size_t i = from; i < to; ++i) ShadeItem(items[i], seconds, corners.data() + batches[i].first);
    };
    pool.Run(shadeJobs, shade);
    const int bands = BandCount(bufferHeight);
    const auto w = static_cast<size_t>(bufferWidth);
    const bool soften = quality >= 1;
    bandTops.resize(soften ? static_cast<size_t>(bands) * w : 0);
    if (bands > 1) SortIntoBands(bands);
    auto rasterizeBand = [&](int band) {
        const int top = BandStart(band, bands, bufferHeight), end = BandStart(band + 1, bands, bufferHeight);
        const size_t from = static_cast<size_t>(top) * w, to = static_cast<size_t>(end) * w;
        std::fill(color.begin() + static_cast<std::ptrdiff_t>(from), color.begin() + static_cast<std::ptrdiff_t>(to),
                  sky);
        std::fill(depth.begin() + static_cast<std::ptrdiff_t>(from), depth.begin() + static_cast<std::ptrdiff_t>(to),
                  1.0f);
        const RasterTarget target{color.data(), depth.data(), bufferWidth, bufferHeight, top, end};
        if (bands == 1) {
            // One band (one thread): every triangle, with no sorting pass.
            for (const Batch& batch : batches) {
                const RasterVertex* const c = corners.data() + batch.first;
                for (size_t i = 0; i + 2 < batch.count; i += 3)
                    DrawTriangle(target, c[i], c[i + 1], c[i + 2], batch.blend);
            }
        } else {
            for (const uint32_t t : bandTriangles[static_cast<size_t>(band)]) {
                const RasterVertex* const c = corners.data() + (t >> 1);
                DrawTriangle(target, c[0], c[1], c[2], (t & 1) != 0 ? RasterBlend::SeeThrough : RasterBlend::Opaque);
            }
        }
        if (soften && end > top) std::copy_n(color.data() + from, w, bandTops.data() + static_cast<size_t>(band) * w);
    };
    pool.Run(bands, rasterizeBand);
}

void CpuSceneRenderer::SortIntoBands(int bands) {
    if (bandTriangles.size() < static_cast<size_t>(bands)) bandTriangles.resize(static_cast<size_t>(bands));
    // No band can hold more than every triangle: room for that (and some) is never outgrown.
    const size_t triangles = corners.size() / 3;
    for (std::vector<uint32_t>& list : bandTriangles) {
        list.clear();
        if (list.capacity() < triangles) list.reserve(triangles + triangles / 2);
    }
    const int rows = bufferHeight;
    // The band of a row: the inverse of BandStart, found by its estimate and a step either way.
    auto bandOf = [&](int row) {
        int b = std::clamp(static_cast<int>(static_cast<int64_t>(row) * bands / rows), 0, bands - 1);
        while (b + 1 < bands && BandStart(b + 1, bands, rows) <= row) ++b;
        while (b > 0 && BandStart(b, bands, rows) > row) --b;
        return b;
    };
    for (const Batch& batch : batches) {
        const uint32_t kind = batch.blend == RasterBlend::SeeThrough ? 1u : 0u;
        for (size_t i = 0; i + 2 < batch.count; i += 3) {
            const RasterVertex* const c = corners.data() + batch.first + i;
            const float top = std::min({c[0].y, c[1].y, c[2].y}), bottom = std::max({c[0].y, c[1].y, c[2].y});
            // What the triangle walker would drop at once is not handed to any band.
            if (!(top >= -RasterCoordinateLimit && bottom <= RasterCoordinateLimit)) continue;
            // A row or so of margin: the walker decides the exact rows.
            const int first = static_cast<int>(std::floor(top)) - 1, last = static_cast<int>(std::ceil(bottom)) + 1;
            if (last < 0 || first >= rows) continue;
            const int from = bandOf(std::max(first, 0)), to = bandOf(std::min(last, rows - 1));
            const auto entry = static_cast<uint32_t>((batch.first + i) << 1) | kind;
            for (int b = from; b <= to; ++b) bandTriangles[static_cast<size_t>(b)].push_back(entry);
        }
    }
}

void CpuSceneRenderer::ShadeItem(const SceneItem& item, float seconds, RasterVertex* out) const {
    const MeshData& mesh = *item.mesh;
    const bool unlit = mesh.surface == MeshSurface::Foam || mesh.surface == MeshSurface::Glow;
    const bool water = mesh.surface == MeshSurface::Water && quality >= 1;
    const bool waves = water && quality == 2;
    const glm::mat4 toClip = view.ViewProjection() * item.model;
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    const glm::vec3 material(item.material.r, item.material.g, item.material.b);
    const glm::vec3 toLight = view.ToLight();
    const glm::vec3 lightColor(looks.light.r, looks.light.g, looks.light.b);
    const glm::vec3 toEye = -view.Forward();
    const glm::vec3 halfway = glm::normalize(toLight + toEye);
    const float halfWidth = static_cast<float>(bufferWidth) * 0.5f;
    const float halfHeight = static_cast<float>(bufferHeight) * 0.5f;

    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const MeshVertex& v = mesh.vertices[i];
        const glm::vec3 position(v.position.x, v.position.y, v.position.z);
        glm::vec4 clip;
        glm::vec3 normal;
        glm::vec3 world(0.0f);
        if (waves) {
            world = glm::vec3(item.model * glm::vec4(position, 1.0f));
            const float a = world.x * 0.21f + seconds * 1.6f;
            const float b = world.z * 0.27f - seconds * 1.2f;
            const float c = (world.x + world.z) * 0.13f + seconds * 0.9f;
            world.y += std::sin(a) * 0.35f + std::sin(b) * 0.3f + std::sin(c) * 0.25f;
            normal = glm::normalize(glm::vec3(-std::cos(a) * 0.35f * 0.21f - std::cos(c) * 0.25f * 0.13f, 1.0f,
                                              -std::cos(b) * 0.3f * 0.27f - std::cos(c) * 0.25f * 0.13f));
            clip = view.ViewProjection() * glm::vec4(world, 1.0f);
        } else {
            clip = toClip * glm::vec4(position, 1.0f);
            normal = glm::normalize(normalMatrix * glm::vec3(v.normal.x, v.normal.y, v.normal.z));
        }
        glm::vec3 rgb = glm::vec3(v.color.r, v.color.g, v.color.b) * glm::mix(glm::vec3(1.0f), material, v.tint);
        float alpha = v.color.a * item.material.a;
        if (!unlit) {
            const glm::vec3 ambient = glm::mix(GroundAmbient, SkyAmbient, normal.y * 0.5f + 0.5f);
            const glm::vec3 sun = lightColor * (std::max(glm::dot(normal, toLight), 0.0f) * SunShare);
            rgb *= ambient + sun;
        }
        if (water) {
            const float specular = Power60(std::clamp(glm::dot(normal, halfway), 0.0f, 1.0f));
            const float away = 1.0f - std::max(glm::dot(normal, toEye), 0.0f);
            const float rim = away * away * away;
            rgb += lightColor * (specular * SpecularShare) + RimColor * (rim * RimShare);
            alpha = std::clamp(alpha + specular * SpecularAlpha, 0.0f, 1.0f);
            if (waves) {
                // Glints that drift with the waves.
                const float glint =
                    std::sin(world.x * 0.9f + seconds * 2.3f) * std::sin(world.z * 0.8f - seconds * 1.9f);
                rgb += glm::vec3(SmoothStep(0.93f, 1.0f, glint) * GlintShare);
            }
        }
        RasterVertex& corner = out[i];
        // Orthographic: w stays 1, so clip space is already the box.
        corner.x = (clip.x + 1.0f) * halfWidth;
        corner.y = (1.0f - clip.y) * halfHeight;
        corner.z = clip.z;
        corner.r = Unit(rgb.r) * 255.0f;
        corner.g = Unit(rgb.g) * 255.0f;
        corner.b = Unit(rgb.b) * 255.0f;
        corner.a = Unit(alpha) * 255.0f;
    }
}

void CpuSceneRenderer::Finish(uint32_t* pixels, int width, int height, int pitch, bool soften, CpuOverlay overlay) {
    const auto rowLength = static_cast<size_t>(width);
    const bool same = bufferWidth == width && bufferHeight == height;
    if (width != stretchWidth || height != stretchHeight) {
        // Nearest: each target pixel takes the picture's pixel under its centre.
        stretchWidth = width;
        stretchHeight = height;
        columns.resize(rowLength);
        for (int x = 0; x < width; ++x)
            columns[static_cast<size_t>(x)] =
                static_cast<int>((int64_t{2} * x + 1) * bufferWidth / (int64_t{2} * width));
        sourceRows.resize(static_cast<size_t>(height));
        for (int y = 0; y < height; ++y)
            sourceRows[static_cast<size_t>(y)] =
                static_cast<int>((int64_t{2} * y + 1) * bufferHeight / (int64_t{2} * height));
    }
    // The bands are the rasterizer's, so that each softens against the next one's first row as it
    // was rasterized, as one pass from top to bottom would; the window's rows of a band are those
    // whose source row lies in it.
    const int bands = BandCount(bufferHeight);
    const auto w = static_cast<size_t>(bufferWidth);
    auto firstRowOf = [&](int band) {
        if (band >= bands) return height;
        const int source = BandStart(band, bands, bufferHeight);
        return static_cast<int>(std::lower_bound(sourceRows.begin(), sourceRows.end(), source) - sourceRows.begin());
    };
    auto finishBand = [&](int band) {
        if (soften) {
            const int top = BandStart(band, bands, bufferHeight), end = BandStart(band + 1, bands, bufferHeight);
            const uint32_t* const below =
                band + 1 < bands ? bandTops.data() + static_cast<size_t>(band + 1) * w : nullptr;
            SoftenEdgeRows(color.data(), bufferWidth, bufferHeight, EdgeContrast, top, end, below);
        }
        const int top = firstRowOf(band), end = firstRowOf(band + 1);
        int lastSource = -1;
        const uint32_t* lastRow = nullptr;
        for (int y = top; y < end; ++y) {
            uint32_t* const out = pixels + static_cast<size_t>(y) * static_cast<size_t>(pitch);
            const int source = sourceRows[static_cast<size_t>(y)];
            const uint32_t* const in = color.data() + static_cast<size_t>(source) * w;
            if (same) {
                std::memcpy(out, in, rowLength * sizeof(uint32_t));
                continue;
            }
            if (source == lastSource) {
                std::memcpy(out, lastRow, rowLength * sizeof(uint32_t));
                continue;
            }
            const int* const from = columns.data();
            for (size_t x = 0; x < rowLength; ++x) out[x] = in[from[x]];
            lastSource = source;
            lastRow = out;
        }
        if (overlay.draw != nullptr && end > top) overlay.draw(overlay.context, pixels, width, height, pitch, top, end);
    };
    pool.Run(bands, finishBand);
}

}  // namespace nb::sdl
