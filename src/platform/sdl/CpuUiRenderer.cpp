// The interface pass on the CPU. Coverage is decided on vertices snapped to 1/256 pixel with exact
// integer edge functions and the top-left rule (pixel centres at +0.5), so two triangles sharing an
// edge never both draw a pixel on it; colours, texture coordinates and fill coordinates are planes
// over the screen, evaluated at each pixel's centre. No allocation: everything lives on the stack.
#include "platform/sdl/CpuUiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/sdl/FontAtlas.h"

namespace nb::sdl {

namespace {

constexpr int SubBits = 8;
constexpr int64_t Sub = int64_t{1} << SubBits;
constexpr int64_t HalfSub = Sub / 2;
// Vertices further out than this many pixels are pulled in, so the edge sums fit 64 bits.
constexpr float MaxCoordinate = 1 << 20;

int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
int64_t CeilDiv(int64_t a, int64_t b) {  // b > 0
    return -FloorDiv(-a, b);
}

// NaN counts as 0.
float Unit(float v) {
    return v > 0 ? (v < 1 ? v : 1) : 0;
}

int64_t ToFixed(float v) {
    const float c = v > -MaxCoordinate ? (v < MaxCoordinate ? v : MaxCoordinate) : -MaxCoordinate;
    return std::llround(static_cast<double>(c) * static_cast<double>(Sub));
}

double D(float v) {
    return static_cast<double>(v);
}

bool Finite(const UiVertex& v) {
    return std::isfinite(v.position.x) && std::isfinite(v.position.y);
}

enum class Kind : uint8_t { Plain, Fill, Text };

Kind KindOf(const UiVertex& v) {
    if (v.fillKind > 2.5f) return Kind::Text;
    if (v.fillKind > 0.5f) return Kind::Fill;
    return Kind::Plain;
}

// A value that varies linearly over the screen: c + dx * x + dy * y, x and y in pixels.
struct Plane {
    float dx = 0, dy = 0, c = 0;
    float At(float x, float y) const { return c + dx * x + dy * y; }
};

struct Triangle {
    Vec2 p0, p1, p2;
    double inverseArea;  // of the cross product (p1 - p0) x (p2 - p0)

    Plane Of(float f0, float f1, float f2) const {
        const double x1 = D(p1.x) - D(p0.x), y1 = D(p1.y) - D(p0.y), x2 = D(p2.x) - D(p0.x), y2 = D(p2.y) - D(p0.y);
        const double g1 = D(f1) - D(f0), g2 = D(f2) - D(f0);
        const double dx = (g1 * y2 - g2 * y1) * inverseArea;
        const double dy = (g2 * x1 - g1 * x2) * inverseArea;
        return {static_cast<float>(dx), static_cast<float>(dy),
                static_cast<float>(D(f0) - dx * D(p0.x) - dy * D(p0.y))};
    }
};

uint32_t Pack(uint32_t r, uint32_t g, uint32_t b) {
    return (r << 16) | (g << 8) | b;
}

// One colour blended over many pixels: dst = src * a + dst * (1 - a) in 16-bit lanes, the part of
// dst being the high half of (dst * 256) * keep, so that four pixels go through one SSE2 register.
// The scalar form computes exactly the same numbers.
struct FlatColor {
    uint16_t part[4] = {128, 128, 128, 0};  // blue, green, red, unused: src * a * 255 * 256 + a half
    uint16_t keep = 65535;                  // (1 - a) * 65536, at most 65535
    uint32_t packed = 0;                    // the colour itself, when it covers what is under it
    bool opaque = false;
    bool invisible = true;

    static FlatColor Make(float r, float g, float b, float a) {
        FlatColor f;
        const double alpha = static_cast<double>(Unit(a));
        const auto scaled = [&](float c) {
            return static_cast<uint16_t>(std::lround(D(Unit(c)) * alpha * 255.0 * 256.0) + 128);
        };
        f.part[0] = scaled(b);
        f.part[1] = scaled(g);
        f.part[2] = scaled(r);
        f.keep = static_cast<uint16_t>(std::min<long>(65535, std::lround((1.0 - alpha) * 65536.0)));
        f.opaque = std::lround(alpha * 65536.0) == 65536;
        f.invisible = std::lround(alpha * 65536.0) == 0;
        const auto byte = [](float c) { return static_cast<uint32_t>(std::lround(Unit(c) * 255.0f)); };
        f.packed = Pack(byte(r), byte(g), byte(b));
        return f;
    }

    uint32_t Channel(uint32_t d, int lane) const {
        const uint32_t kept = (((d >> (8 * lane)) & 255u) << 8) * keep >> 16;
        return (kept + part[lane]) >> 8;
    }
    uint32_t Blend(uint32_t d) const { return Pack(Channel(d, 2), Channel(d, 1), Channel(d, 0)); }
    void Over(uint32_t& p) const {
        if (!invisible) p = opaque ? packed : Blend(p);
    }

    void Over(uint32_t* p, int n) const {
        if (invisible) return;
        if (opaque) {
            std::fill_n(p, n, packed);
            return;
        }
        int i = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        const __m128i keeps = _mm_set1_epi16(static_cast<short>(keep));
        const __m128i parts =
            _mm_setr_epi16(static_cast<short>(part[0]), static_cast<short>(part[1]), static_cast<short>(part[2]), 0,
                           static_cast<short>(part[0]), static_cast<short>(part[1]), static_cast<short>(part[2]), 0);
        const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
        for (; i + 4 <= n; i += 4) {
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            __m128i lo = _mm_slli_epi16(_mm_unpacklo_epi8(d, zero), 8);
            __m128i hi = _mm_slli_epi16(_mm_unpackhi_epi8(d, zero), 8);
            lo = _mm_srli_epi16(_mm_add_epi16(_mm_mulhi_epu16(lo, keeps), parts), 8);
            hi = _mm_srli_epi16(_mm_add_epi16(_mm_mulhi_epu16(hi, keeps), parts), 8);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), _mm_and_si128(_mm_packus_epi16(lo, hi), rgb));
        }
#endif
        for (; i < n; ++i) p[i] = Blend(p[i]);
    }
};

// Colour components already in 0..1.
void BlendPixel(uint32_t& dst, float r, float g, float b, float a) {
    const float keep = 1 - a;
    const float s = a * 255.0f;
    const uint32_t d = dst;
    dst = Pack(static_cast<uint32_t>(r * s + static_cast<float>((d >> 16) & 255u) * keep + 0.5f),
               static_cast<uint32_t>(g * s + static_cast<float>((d >> 8) & 255u) * keep + 0.5f),
               static_cast<uint32_t>(b * s + static_cast<float>(d & 255u) * keep + 0.5f));
}

float Smoothstep(float e0, float e1, float x) {
    const float t = Unit((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// The font atlas as the GL pass samples it: linear filtering, clamped at the edges.
struct Atlas {
    const uint8_t* pixels = nullptr;
    int size = 0;

    float Sample(float u, float v) const {
        const float extent = static_cast<float>(size);
        const auto inside = [extent](float t) { return t > -1 ? (t < extent ? t : extent) : -1.0f; };
        const float x = inside(u * extent - 0.5f), y = inside(v * extent - 0.5f);
        const float fx = std::floor(x), fy = std::floor(y);
        const float tx = x - fx, ty = y - fy;
        const int last = size - 1;
        const int x0 = std::clamp(static_cast<int>(fx), 0, last), x1 = std::clamp(static_cast<int>(fx) + 1, 0, last);
        const int y0 = std::clamp(static_cast<int>(fy), 0, last), y1 = std::clamp(static_cast<int>(fy) + 1, 0, last);
        const uint8_t* row0 = pixels + static_cast<ptrdiff_t>(y0) * size;
        const uint8_t* row1 = pixels + static_cast<ptrdiff_t>(y1) * size;
        const float top =
            static_cast<float>(row0[x0]) + (static_cast<float>(row0[x1]) - static_cast<float>(row0[x0])) * tx;
        const float bottom =
            static_cast<float>(row1[x0]) + (static_cast<float>(row1[x1]) - static_cast<float>(row1[x0])) * tx;
        return (top + (bottom - top) * ty) * (1.0f / 255.0f);
    }
};

// What a triangle (or a rectangle of two) puts on each pixel it covers.
struct Shader {
    Kind kind = Kind::Plain;
    bool flat = true;  // one colour over the whole shape
    FlatColor flatColor;
    float r = 1, g = 1, b = 1, a = 1;  // the flat colour, in 0..1
    Plane color[4];
    // Fill: the coordinates in the sprite's box and the amount kept.
    bool radial = false;
    float amount = 1;
    Plane local[2];
    // Text: the atlas coordinates, the edge's softness and whether it gets the dark outline.
    bool outlined = false;
    bool alignedText = false;  // u runs along x and v along y only
    float softness = 0.001f;
    Plane uv[2];
    Atlas atlas;

    bool Make(const UiVertex& va, const UiVertex& vb, const UiVertex& vc, const FontAtlas* font) {
        kind = KindOf(va);
        if (kind == Kind::Text && (font == nullptr || font->AtlasSize() <= 0)) return false;
        const Vec2 p0 = va.position, p1 = vb.position, p2 = vc.position;
        const double area = (D(p1.x) - D(p0.x)) * (D(p2.y) - D(p0.y)) - (D(p2.x) - D(p0.x)) * (D(p1.y) - D(p0.y));
        if (area == 0 || !std::isfinite(area)) return false;
        const Triangle t{p0, p1, p2, 1.0 / area};
        flat = va.color == vb.color && va.color == vc.color;
        if (flat) {
            r = Unit(va.color.r);
            g = Unit(va.color.g);
            b = Unit(va.color.b);
            a = Unit(va.color.a);
            flatColor = FlatColor::Make(r, g, b, a);
            if (flatColor.invisible) return false;
        } else {
            color[0] = t.Of(va.color.r, vb.color.r, vc.color.r);
            color[1] = t.Of(va.color.g, vb.color.g, vc.color.g);
            color[2] = t.Of(va.color.b, vb.color.b, vc.color.b);
            color[3] = t.Of(va.color.a, vb.color.a, vc.color.a);
        }
        if (kind == Kind::Fill) {
            radial = va.fillKind < 1.5f;
            amount = va.fillAmount;
            local[0] = t.Of(va.local.x, vb.local.x, vc.local.x);
            local[1] = t.Of(va.local.y, vb.local.y, vc.local.y);
        } else if (kind == Kind::Text) {
            outlined = va.fillKind > 3.5f;
            uv[0] = t.Of(va.uv.x, vb.uv.x, vc.uv.x);
            uv[1] = t.Of(va.uv.y, vb.uv.y, vc.uv.y);
            atlas = {font->Pixels().data(), font->AtlasSize()};
            // No screen-space derivatives here: the field falls by ValuePerPixel per atlas pixel, and
            // the triangle maps a screen pixel onto sqrt(|det J|) atlas pixels.
            const double jacobian = std::fabs(D(uv[0].dx) * D(uv[1].dy) - D(uv[0].dy) * D(uv[1].dx));
            const float atlasPerPixel = static_cast<float>(std::sqrt(jacobian)) * static_cast<float>(atlas.size);
            softness = std::max(FontAtlas::ValuePerPixel * atlasPerPixel * 0.7f, 0.001f);
            alignedText = uv[0].dy == 0 && uv[1].dx == 0 && atlas.size >= 2;
        }
        return true;
    }

    void PixelColor(float x, float y, float& cr, float& cg, float& cb, float& ca) const {
        if (flat) {
            cr = r, cg = g, cb = b, ca = a;
        } else {
            cr = Unit(color[0].At(x, y));
            cg = Unit(color[1].At(x, y));
            cb = Unit(color[2].At(x, y));
            ca = Unit(color[3].At(x, y));
        }
    }

    // Pixels [x0, x1) of row y.
    void Span(int y, int x0, int x1, uint32_t* row) const {
        if (x0 >= x1) return;
        const float cy = static_cast<float>(y) + 0.5f;
        switch (kind) {
            case Kind::Plain:
                if (flat) {
                    flatColor.Over(row + x0, x1 - x0);
                    return;
                }
                for (int x = x0; x < x1; ++x) {
                    float cr, cg, cb, ca;
                    PixelColor(static_cast<float>(x) + 0.5f, cy, cr, cg, cb, ca);
                    BlendPixel(row[x], cr, cg, cb, ca);
                }
                return;
            case Kind::Fill:
                for (int x = x0; x < x1; ++x) {
                    const float cx = static_cast<float>(x) + 0.5f;
                    const float lx = local[0].At(cx, cy);
                    if (radial) {
                        // What remains runs counter-clockwise from the top of the box.
                        const float ly = local[1].At(cx, cy);
                        float angle = std::atan2(-lx, ly) * RadToDeg;
                        if (angle < 0) angle += 360;
                        if (angle > amount * 360) continue;
                    } else if (lx + 0.5f > amount) {
                        continue;
                    }
                    if (flat) {
                        flatColor.Over(row[x]);
                    } else {
                        float cr, cg, cb, ca;
                        PixelColor(cx, cy, cr, cg, cb, ca);
                        BlendPixel(row[x], cr, cg, cb, ca);
                    }
                }
                return;
            case Kind::Text: {
                const float faint =  // at or below: nothing shows
                    outlined ? 0.5f - CpuUiRenderer::OutlineWidth - softness : 0.5f - softness;
                if (alignedText && flat && AlignedTextRow(cy, x0, x1, row, faint)) return;
                for (int x = x0; x < x1; ++x) {
                    const float cx = static_cast<float>(x) + 0.5f;
                    const float d = atlas.Sample(uv[0].At(cx, cy), uv[1].At(cx, cy));
                    if (!(d > faint)) continue;
                    float cr, cg, cb, ca;
                    PixelColor(cx, cy, cr, cg, cb, ca);
                    TextPixel(d, cr, cg, cb, ca, row[x]);
                }
                return;
            }
        }
    }

    void TextPixel(float d, float cr, float cg, float cb, float ca, uint32_t& pixel) const {
        const float w = softness;
        const float edge = 0.5f - CpuUiRenderer::OutlineWidth;
        const Color o = CpuUiRenderer::OutlineColor;
        const float face = Smoothstep(0.5f - w, 0.5f + w, d);
        const float outline = outlined ? Smoothstep(edge - w, edge + w, d) * o.a : 0.0f;
        const float alpha = ca * std::max(face, outline);
        if (alpha <= 0) return;
        BlendPixel(pixel, o.r + (cr - o.r) * face, o.g + (cg - o.g) * face, o.b + (cb - o.b) * face, alpha);
    }

    // A row of a glyph that is upright on the screen, in one colour, and samples well inside the
    // atlas: the atlas's row and the weight between rows are found once, the column steps in fixed
    // point, and the pixels that are clear or wholly face skip the smooth edge. False when the row
    // is not of that kind and has been left for the general loop.
    bool AlignedTextRow(float cy, int x0, int x1, uint32_t* row, float faint) const {
        const float extent = static_cast<float>(atlas.size);
        const float margin = 0.05f, limit = extent - 1 - margin;  // room for the stepping's drift
        const float v = uv[1].At(0.5f, cy) * extent - 0.5f;
        const float uFirst = uv[0].At(static_cast<float>(x0) + 0.5f, cy) * extent - 0.5f;
        const float uLast = uv[0].At(static_cast<float>(x1) - 0.5f, cy) * extent - 0.5f;
        if (!(v >= margin && v < limit && uFirst >= margin && uFirst < limit && uLast >= margin && uLast < limit))
            return false;
        const int top = static_cast<int>(v);
        const int64_t ty = static_cast<int64_t>((v - static_cast<float>(top)) * 65536.0f);
        const uint8_t* row0 = atlas.pixels + static_cast<ptrdiff_t>(top) * atlas.size;
        const uint8_t* row1 = row0 + atlas.size;
        int64_t u = std::llround(D(uFirst) * 65536.0);
        const int64_t du = std::llround(D(uv[0].dx) * D(extent) * 65536.0);
        constexpr double Scale = 255.0 * 65536.0 * 65536.0;  // a field value of 1 in the sums below
        const int64_t clear = static_cast<int64_t>(D(faint) * Scale);
        const int64_t whole = static_cast<int64_t>(std::ceil(D(0.5f + softness) * Scale));
        for (int x = x0; x < x1; ++x, u += du) {
            const int64_t column = u >> 16;
            const int64_t tx = u & 65535;
            const int64_t t00 = row0[column], t10 = row0[column + 1], t01 = row1[column], t11 = row1[column + 1];
            const int64_t upper = t00 * 65536 + (t10 - t00) * tx;
            const int64_t lower = t01 * 65536 + (t11 - t01) * tx;
            const int64_t d = upper * 65536 + (lower - upper) * ty;
            if (d <= clear) continue;
            if (d >= whole) {
                flatColor.Over(row[x]);
                continue;
            }
            TextPixel(static_cast<float>(static_cast<double>(d) * (1.0 / Scale)), r, g, b, a, row[x]);
        }
        return true;
    }
};

// Only rows rowBegin..rowEnd-1 are written: a band of the picture that one thread draws.
struct Target {
    uint32_t* pixels;
    int width, height, pitch;
    int rowBegin, rowEnd;
    uint32_t* Row(int y) const { return pixels + static_cast<ptrdiff_t>(y) * pitch; }
    void ClipRows(int& first, int& end) const {
        first = std::max(first, rowBegin);
        end = std::min(end, rowEnd);
    }
};

// The first and one past the last pixel whose centre lies in [from, to) (fixed point).
void CentresWithin(int64_t from, int64_t to, int limit, int& first, int& end) {
    first = static_cast<int>(std::max<int64_t>(0, CeilDiv(from - HalfSub, Sub)));
    end = static_cast<int>(std::min<int64_t>(limit, CeilDiv(to - HalfSub, Sub)));
}

void DrawTriangle(const Target& target, const UiVertex& va, const UiVertex& vb, const UiVertex& vc,
                  const FontAtlas* font) {
    if (!Finite(va) || !Finite(vb) || !Finite(vc)) return;
    struct Point {
        int64_t x, y;
    };
    Point p[3] = {{ToFixed(va.position.x), ToFixed(va.position.y)},
                  {ToFixed(vb.position.x), ToFixed(vb.position.y)},
                  {ToFixed(vc.position.x), ToFixed(vc.position.y)}};
    const int64_t area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
    if (area == 0) return;
    if (area < 0) std::swap(p[1], p[2]);  // the inside is where every edge function is positive

    const int64_t minX = std::min({p[0].x, p[1].x, p[2].x}), maxX = std::max({p[0].x, p[1].x, p[2].x});
    const int64_t minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
    int x0, x1, y0, y1;
    CentresWithin(minX, maxX + 1, target.width, x0, x1);
    CentresWithin(minY, maxY + 1, target.height, y0, y1);
    target.ClipRows(y0, y1);
    if (x0 >= x1 || y0 >= y1) return;
    // Only now, since a band of rows that the triangle misses is the most common case.
    Shader shader;
    if (!shader.Make(va, vb, vc, font)) return;

    // Edge a -> b at pixel (px, py): E = dx * (Y - a.y) - dy * (X - a.x), X and Y the centre in fixed
    // point; the inside is where E - bias >= 0, bias 0 on a top or left edge (whose pixels belong to
    // this triangle) and 1 on the others. Along a row E changes by stepX per pixel, so an edge bounds
    // the row at floor((E(0) - bias) / |stepX|), which is stepped from row to row without dividing.
    struct Edge {
        int sense = 0;              // 1 the edge bounds rows on the left, -1 on the right, 0 it is level
        int64_t divisor = 0;        // |stepX|
        int64_t q = 0, r = 0;       // floor((E(0) - bias) / divisor) and the remainder, 0 <= r < divisor
        int64_t dq = 0, dr = 0;     // their change per row
        int64_t level = 0, dy = 0;  // a level edge: E(0) - bias, and its change per row
    };
    Edge edges[3]{};
    for (int i = 0; i < 3; ++i) {
        const Point a = p[i], b = p[(i + 1) % 3];
        const int64_t dx = b.x - a.x, dy = b.y - a.y;
        const bool topLeft = dy < 0 || (dy == 0 && dx > 0);
        const int64_t stepX = -dy * Sub, stepY = dx * Sub;
        const int64_t start =
            dx * (static_cast<int64_t>(y0) * Sub + HalfSub - a.y) - dy * (HalfSub - a.x) - (topLeft ? 0 : 1);
        Edge& e = edges[i];
        e.sense = stepX > 0 ? 1 : stepX < 0 ? -1 : 0;
        e.level = start;
        e.dy = stepY;
        e.divisor = stepX > 0 ? stepX : -stepX;
        if (e.sense != 0) {
            e.q = FloorDiv(start, e.divisor);
            e.r = start - e.q * e.divisor;
            e.dq = FloorDiv(stepY, e.divisor);
            e.dr = stepY - e.dq * e.divisor;
        }
    }
    for (int y = y0; y < y1; ++y) {
        int64_t lo = x0, hi = x1;  // [lo, hi)
        for (Edge& e : edges) {
            if (e.sense > 0) {
                lo = std::max(lo, -e.q);
            } else if (e.sense < 0) {
                hi = std::min(hi, e.q + 1);
            } else if (e.level < 0) {
                hi = lo;
            }
            e.level += e.dy;
            if (e.sense == 0) continue;  // a level edge has no bound along the row to step
            e.q += e.dq;
            e.r += e.dr;
            if (e.r >= e.divisor) {
                e.r -= e.divisor;
                ++e.q;
            }
        }
        if (lo < hi) shader.Span(y, static_cast<int>(lo), static_cast<int>(hi), target.Row(y));
    }
}

bool Near(float a, float b) {
    return std::fabs(a - b) <= 1e-5f * (1 + std::fabs(a) + std::fabs(b));
}

// The attributes that are interpolated, as one row of numbers.
struct Attributes {
    float v[8];
    static Attributes Of(const UiVertex& u) {
        return {{u.color.r, u.color.g, u.color.b, u.color.a, u.uv.x, u.uv.y, u.local.x, u.local.y}};
    }
};

// Two triangles that together cover an axis-aligned rectangle, each exactly once, with attributes
// that one plane describes: filled row by row as one shape. False (and nothing drawn) otherwise.
bool DrawRectanglePair(const Target& target, const UiVertex* six, const FontAtlas* font) {
    const UiVertex& first = six[0];
    for (int i = 0; i < 6; ++i) {
        if (!Finite(six[i])) return false;
        if (six[i].fillKind != first.fillKind || six[i].fillAmount != first.fillAmount) return false;
    }
    float left = first.position.x, right = left, top = first.position.y, bottom = top;
    for (int i = 1; i < 6; ++i) {
        left = std::min(left, six[i].position.x);
        right = std::max(right, six[i].position.x);
        top = std::min(top, six[i].position.y);
        bottom = std::max(bottom, six[i].position.y);
    }
    if (!(left < right && top < bottom)) return false;
    // Corners numbered 0 top left, 1 top right, 2 bottom left, 3 bottom right.
    int corner[6];
    for (int i = 0; i < 6; ++i) {
        const Vec2 q = six[i].position;
        if ((q.x != left && q.x != right) || (q.y != top && q.y != bottom)) return false;
        corner[i] = (q.x == right ? 1 : 0) + (q.y == bottom ? 2 : 0);
    }
    int missing[2];
    for (int t = 0; t < 2; ++t) {
        const int* c = corner + 3 * t;
        if (c[0] == c[1] || c[1] == c[2] || c[0] == c[2]) return false;
        missing[t] = 6 - c[0] - c[1] - c[2];
    }
    // Each triangle leaves out the corner the other one has alone: they meet on a diagonal.
    if (missing[0] + missing[1] != 3) return false;
    Attributes at[4];
    for (int i = 0; i < 3; ++i) at[corner[i]] = Attributes::Of(six[i]);
    for (int i = 3; i < 6; ++i) {
        const Attributes mine = Attributes::Of(six[i]);
        if (corner[i] == missing[0]) {
            at[corner[i]] = mine;
            continue;
        }
        for (int k = 0; k < 8; ++k)
            if (mine.v[k] != at[corner[i]].v[k]) return false;
    }
    for (int k = 0; k < 8; ++k)
        if (!Near(at[0].v[k] + at[3].v[k], at[1].v[k] + at[2].v[k])) return false;

    int x0, x1, y0, y1;
    CentresWithin(ToFixed(left), ToFixed(right), target.width, x0, x1);
    CentresWithin(ToFixed(top), ToFixed(bottom), target.height, y0, y1);
    target.ClipRows(y0, y1);
    if (x0 >= x1 || y0 >= y1) return true;
    Shader shader;
    if (shader.Make(six[0], six[1], six[2], font))
        for (int y = y0; y < y1; ++y) shader.Span(y, x0, x1, target.Row(y));
    return true;
}

}  // namespace

void CpuUiRenderer::Draw(const UiFrame& frame, uint32_t* pixels, int width, int height, int pitch,
                         CpuRenderPool* pool) const {
    if (pixels == nullptr || width <= 0 || height <= 0 || pitch < width) return;
    const int bands = pool != nullptr && pool->Threads() > 1 ? std::clamp(height / 32, 1, pool->Threads() * 2) : 1;
    auto drawBand = [&](int band) {
        DrawRows(frame, pixels, width, height, pitch, static_cast<int>(static_cast<int64_t>(height) * band / bands),
                 static_cast<int>(static_cast<int64_t>(height) * (band + 1) / bands));
    };
    if (bands == 1) {
        drawBand(0);
        return;
    }
    pool->Run(bands, drawBand);
}

void CpuUiRenderer::DrawRows(const UiFrame& frame, uint32_t* pixels, int width, int height, int pitch, int rowBegin,
                             int rowEnd) const {
    if (pixels == nullptr || width <= 0 || height <= 0 || pitch < width) return;
    const std::vector<UiVertex>& v = frame.vertices;
    const size_t count = v.size() - v.size() % 3;
    // Every band walks the whole frame (its triangles are few beside its pixels) and fills its rows;
    // each band cuts the frame into rectangles and triangles the same way, so they meet exactly.
    const Target target{pixels, width, height, pitch, std::max(rowBegin, 0), std::min(rowEnd, height)};
    if (target.rowBegin >= target.rowEnd) return;
    size_t i = 0;
    while (i < count) {
        if (i + 6 <= count && DrawRectanglePair(target, &v[i], font)) {
            i += 6;
            continue;
        }
        DrawTriangle(target, v[i], v[i + 1], v[i + 2], font);
        i += 3;
    }
}

}  // namespace nb::sdl
