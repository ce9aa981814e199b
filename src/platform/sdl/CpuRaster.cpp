// Edge functions in 64-bit fixed point decide coverage exactly, one row's span at a time; colours
// and depth are planes over the triangle, set up in double and stepped across each span.
#include "platform/sdl/CpuRaster.h"

#include <algorithm>
#include <cmath>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nb::sdl {

namespace {

constexpr int SubBits = 8;
constexpr int64_t SubScale = int64_t{1} << SubBits;
constexpr int64_t SubHalf = SubScale / 2;  // a pixel's centre
constexpr double FixedOne = 65536.0;       // colours step in 16.16
constexpr double ColorTop = 255.0;

constexpr int64_t DoubleExact = int64_t{1} << 52;

int64_t FloorDiv(int64_t n, int64_t d) {  // d > 0
    // Below 2^52 a double's quotient is within half of 1/d of the true one, so truncating it and
    // stepping down once where it overshot is exact, and much cheaper than a 64-bit division.
    if (n > -DoubleExact && n < DoubleExact && d < DoubleExact) {
        int64_t q = static_cast<int64_t>(static_cast<double>(n) / static_cast<double>(d));
        if (q * d > n) --q;
        return q;
    }
    const int64_t q = n / d;
    return (n % d != 0 && n < 0) ? q - 1 : q;
}
int64_t CeilDiv(int64_t n, int64_t d) {
    return -FloorDiv(-n, d);
}

// E(P) = a (Px - x) + b (Py - y) + bias; a pixel centre is covered when every edge gives >= 0.
struct Edge {
    int64_t a = 0, b = 0, x = 0, y = 0, bias = 0;
};

// floor(m / d) for m = m0 + k dm in row k, kept exact without a division per row: the quotient and
// the remainder (0 <= r < d) step together.
struct RowBound {
    int64_t q = 0, r = 0, dq = 0, dr = 0, d = 1;

    RowBound() = default;
    RowBound(int64_t m, int64_t dm, int64_t divisor) : d(divisor) {
        q = FloorDiv(m, d);
        r = m - q * d;
        dq = FloorDiv(dm, d);
        dr = dm - dq * d;
    }
    void Step() {
        // Without a branch: the carry is as likely as not.
        r += dr;
        const int64_t carry = r >= d ? 1 : 0;
        q += dq + carry;
        r -= d & -carry;
    }
};

// A value over the triangle: at its first corner, and its change per pixel right and down.
struct Plane {
    double at0 = 0, dx = 0, dy = 0;
    double At(double cx, double cy) const { return at0 + dx * cx + dy * cy; }
};

// Into 0..255; a value that is not a number is taken as 0.
inline double ToChannel(double v) {
    return std::fmin(std::fmax(v, 0.0), ColorTop);
}

// 0..255 scaled by 255 back to 0..255, rounded: exact for every product of two channels.
inline uint32_t Div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// The fixed-point start and step of a colour channel over a span of n pixels. The ends are clamped,
// and the step never overshoots them, so no pixel leaves 0..255 however thin the triangle.
inline void ChannelSpan(const Plane& p, double cx, double cy, int n, int32_t& start, int32_t& step) {
    const double first = ToChannel(p.At(cx, cy));
    start = static_cast<int32_t>(first * FixedOne + FixedOne / 2);
    if (n <= 1) {
        step = 0;
        return;
    }
    const double last = ToChannel(p.At(cx + n - 1, cy));
    const auto end = static_cast<int32_t>(last * FixedOne + FixedOne / 2);
    step = static_cast<int32_t>(std::trunc(static_cast<double>(end - start) / (n - 1)));
}

inline uint32_t Pack(int32_t r, int32_t g, int32_t b) {
    return (static_cast<uint32_t>(r) & 0xFF0000u) | ((static_cast<uint32_t>(g) >> 8) & 0xFF00u) |
           (static_cast<uint32_t>(b) >> 16);
}

inline uint32_t BlendPixel(uint32_t dst, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    const uint32_t keep = 255 - a;
    const uint32_t dr = (dst >> 16) & 0xFF, dg = (dst >> 8) & 0xFF, db = dst & 0xFF;
    return (Div255(r * a + dr * keep) << 16) | (Div255(g * a + dg * keep) << 8) | Div255(b * a + db * keep);
}

// One colour over a span, depth tested and written. Depth is the plane at each pixel (start plus i
// steps), the same with or without vector instructions.
void FlatOpaqueSpan(uint32_t* color, float* depth, int n, float z, float zStep, uint32_t value) {
    int i = 0;
#if defined(__SSE2__)
    const __m128 steps = _mm_mul_ps(_mm_set1_ps(zStep), _mm_setr_ps(0, 1, 2, 3));
    const __m128i fill = _mm_set1_epi32(static_cast<int>(value));
    for (; i + 4 <= n; i += 4) {
        const __m128 zs = _mm_add_ps(_mm_set1_ps(z + zStep * static_cast<float>(i)), steps);
        const __m128 old = _mm_loadu_ps(depth + i);
        const __m128 pass = _mm_cmple_ps(zs, old);
        _mm_storeu_ps(depth + i, _mm_or_ps(_mm_and_ps(pass, zs), _mm_andnot_ps(pass, old)));
        const __m128i mask = _mm_castps_si128(pass);
        const __m128i was = _mm_loadu_si128(reinterpret_cast<const __m128i*>(color + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(color + i),
                         _mm_or_si128(_mm_and_si128(mask, fill), _mm_andnot_si128(mask, was)));
    }
#endif
    for (; i < n; ++i) {
        const float at = z + zStep * static_cast<float>(i);
        if (at <= depth[i]) {
            depth[i] = at;
            color[i] = value;
        }
    }
}

// One colour of alpha a over a span, depth tested only: dst = (src a + dst (255 - a)) / 255, rounded.
void FlatBlendSpan(uint32_t* color, const float* depth, int n, float z, float zStep, uint32_t r, uint32_t g, uint32_t b,
                   uint32_t a) {
    int i = 0;
#if defined(__SSE2__)
    const __m128 steps = _mm_mul_ps(_mm_set1_ps(zStep), _mm_setr_ps(0, 1, 2, 3));
    // Per 16-bit lane (b, g, r, x of each pixel): the source's share plus the rounding term.
    const auto lane = [](uint32_t v) { return static_cast<short>(v); };
    const __m128i source = _mm_setr_epi16(lane(b * a + 128), lane(g * a + 128), lane(r * a + 128), 0, lane(b * a + 128),
                                          lane(g * a + 128), lane(r * a + 128), 0);
    const __m128i keep = _mm_set1_epi16(static_cast<short>(255 - a));
    const __m128i zero = _mm_setzero_si128();
    const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
    auto blendTwo = [&](__m128i pixels) {
        __m128i t = _mm_add_epi16(_mm_mullo_epi16(pixels, keep), source);
        t = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
        return t;
    };
    for (; i + 4 <= n; i += 4) {
        const __m128 zs = _mm_add_ps(_mm_set1_ps(z + zStep * static_cast<float>(i)), steps);
        const __m128i mask = _mm_castps_si128(_mm_cmple_ps(zs, _mm_loadu_ps(depth + i)));
        const __m128i was = _mm_loadu_si128(reinterpret_cast<const __m128i*>(color + i));
        const __m128i low = blendTwo(_mm_unpacklo_epi8(was, zero));
        const __m128i high = blendTwo(_mm_unpackhi_epi8(was, zero));
        const __m128i blended = _mm_and_si128(_mm_packus_epi16(low, high), rgb);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(color + i),
                         _mm_or_si128(_mm_and_si128(mask, blended), _mm_andnot_si128(mask, was)));
    }
#endif
    for (; i < n; ++i) {
        if (z + zStep * static_cast<float>(i) <= depth[i]) color[i] = BlendPixel(color[i], r, g, b, a);
    }
}

inline uint32_t Channel(uint32_t c, int shift) {
    return (c >> shift) & 0xFF;
}

inline uint32_t Differs(uint32_t a, uint32_t b, uint32_t threshold) {
    for (const int shift : {0, 8, 16}) {
        const uint32_t x = Channel(a, shift), y = Channel(b, shift);
        if ((x > y ? x - y : y - x) > threshold) return 1;
    }
    return 0;
}

// (2 a + b + c) / 4 per channel, rounded the way two averages of pairs round (as the vector path).
inline uint32_t Soften(uint32_t a, uint32_t b, uint32_t c) {
    uint32_t out = 0;
    for (const int shift : {0, 8, 16}) {
        const uint32_t bc = (Channel(b, shift) + Channel(c, shift) + 1) >> 1;
        out |= ((Channel(a, shift) + bc + 1) >> 1) << shift;
    }
    return out;
}

}  // namespace

void SoftenEdges(uint32_t* color, int width, int height, int threshold) {
    SoftenEdgeRows(color, width, height, threshold, 0, height, nullptr);
}

void SoftenEdgeRows(uint32_t* color, int width, int height, int threshold, int rowBegin, int rowEnd,
                    const uint32_t* belowLast) {
    if (width < 2 || height < 2) return;
    const auto limit = static_cast<uint32_t>(std::clamp(threshold, 0, 255));
    const auto w = static_cast<size_t>(width);
    const int last = std::min(rowEnd, height - 1);
    for (int y = std::max(rowBegin, 0); y < last; ++y) {
        uint32_t* const row = color + static_cast<size_t>(y) * w;
        const uint32_t* const below = (y + 1 == rowEnd && belowLast != nullptr) ? belowLast : row + w;
        int x = 0;
#if defined(__SSE2__)
        const __m128i over = _mm_set1_epi8(static_cast<char>(limit));
        const __m128i zero = _mm_setzero_si128();
        const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
        auto farApart = [&](__m128i a, __m128i b) {
            const __m128i distance = _mm_or_si128(_mm_subs_epu8(a, b), _mm_subs_epu8(b, a));
            // Some channel beyond the threshold: a non-zero byte left after taking it off.
            const __m128i beyond = _mm_and_si128(_mm_subs_epu8(distance, over), rgb);
            return _mm_xor_si128(_mm_cmpeq_epi32(beyond, zero), _mm_set1_epi32(-1));
        };
        for (; x + 5 <= width; x += 4) {
            const __m128i self = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            const __m128i right = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x + 1));
            const __m128i lower = _mm_loadu_si128(reinterpret_cast<const __m128i*>(below + x));
            const __m128i edge = _mm_or_si128(farApart(self, right), farApart(self, lower));
            const __m128i soft = _mm_and_si128(_mm_avg_epu8(self, _mm_avg_epu8(right, lower)), rgb);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x),
                             _mm_or_si128(_mm_and_si128(edge, soft), _mm_andnot_si128(edge, self)));
        }
#endif
        for (; x + 1 < width; ++x) {
            const uint32_t self = row[x], right = row[x + 1], lower = below[x];
            if (Differs(self, right, limit) != 0 || Differs(self, lower, limit) != 0)
                row[x] = Soften(self, right, lower);
        }
    }
}

void DrawTriangle(const RasterTarget& target, const RasterVertex& v0, const RasterVertex& v1, const RasterVertex& v2,
                  RasterBlend blend) {
    const RasterVertex* v[3] = {&v0, &v1, &v2};
    for (const RasterVertex* p : v) {
        if (!(std::fabs(p->x) <= RasterCoordinateLimit && std::fabs(p->y) <= RasterCoordinateLimit) ||
            !std::isfinite(p->z))
            return;
    }
    if ((v0.z > 1 && v1.z > 1 && v2.z > 1) || (v0.z < -1 && v1.z < -1 && v2.z < -1)) return;

    int64_t X[3], Y[3];
    for (int i = 0; i < 3; ++i) {
        X[i] = std::llrint(static_cast<double>(v[i]->x) * SubScale);
        Y[i] = std::llrint(static_cast<double>(v[i]->y) * SubScale);
    }
    int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
    if (area == 0) return;
    if (area < 0) {
        std::swap(v[1], v[2]);
        std::swap(X[1], X[2]);
        std::swap(Y[1], Y[2]);
        area = -area;
    }

    // The rows and columns whose centres lie between the corners, inside the buffer.
    const int64_t minX = std::min({X[0], X[1], X[2]}), maxX = std::max({X[0], X[1], X[2]});
    const int64_t minY = std::min({Y[0], Y[1], Y[2]}), maxY = std::max({Y[0], Y[1], Y[2]});
    const int64_t rowFirst = std::max<int64_t>(std::max(target.rowBegin, 0), CeilDiv(minY - SubHalf, SubScale));
    const int64_t rowLast =
        std::min<int64_t>(std::min(target.rowEnd, target.height) - 1, FloorDiv(maxY - SubHalf, SubScale));
    const int64_t colFirst = std::max<int64_t>(0, CeilDiv(minX - SubHalf, SubScale));
    const int64_t colLast = std::min<int64_t>(target.width - 1, FloorDiv(maxX - SubHalf, SubScale));
    if (rowFirst > rowLast || colFirst > colLast) return;

    // With the corners in this order the inside is where every edge function is positive. Pixels on
    // an edge belong to the triangle only on its top and left edges, so a shared edge is drawn once.
    Edge edges[3];
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        Edge& e = edges[i];
        e.a = -(Y[j] - Y[i]);
        e.b = X[j] - X[i];
        e.x = X[i];
        e.y = Y[i];
        const bool topLeft = e.a > 0 || (e.a == 0 && e.b > 0);
        e.bias = topLeft ? 0 : -1;
    }

    // Planes through the snapped corners, so that every covered centre is a mix of the corners.
    const double x0 = static_cast<double>(X[0]) / SubScale, y0 = static_cast<double>(Y[0]) / SubScale;
    const double ex1 = static_cast<double>(X[1] - X[0]) / SubScale, ey1 = static_cast<double>(Y[1] - Y[0]) / SubScale;
    const double ex2 = static_cast<double>(X[2] - X[0]) / SubScale, ey2 = static_cast<double>(Y[2] - Y[0]) / SubScale;
    const double inverse = 1.0 / (ex1 * ey2 - ex2 * ey1);
    auto plane = [&](float a0, float a1, float a2) {
        const double base = a0;
        const double d1 = static_cast<double>(a1) - base, d2 = static_cast<double>(a2) - base;
        return Plane{base, (d1 * ey2 - d2 * ey1) * inverse, (d2 * ex1 - d1 * ex2) * inverse};
    };
    const Plane z = plane(v[0]->z, v[1]->z, v[2]->z);
    const bool flat = v[0]->r == v[1]->r && v[0]->r == v[2]->r && v[0]->g == v[1]->g && v[0]->g == v[2]->g &&
                      v[0]->b == v[1]->b && v[0]->b == v[2]->b && v[0]->a == v[1]->a && v[0]->a == v[2]->a;
    Plane r, g, b, a;
    if (!flat) {
        r = plane(v[0]->r, v[1]->r, v[2]->r);
        g = plane(v[0]->g, v[1]->g, v[2]->g);
        b = plane(v[0]->b, v[1]->b, v[2]->b);
        a = plane(v[0]->a, v[1]->a, v[2]->a);
    }
    // Non-negative: adding a half and truncating rounds as lround does, without its call.
    auto channel = [](float value) { return static_cast<uint32_t>(ToChannel(value) + 0.5); };
    const uint32_t flatR = channel(v[0]->r), flatG = channel(v[0]->g), flatB = channel(v[0]->b),
                   flatA = channel(v[0]->a);
    const uint32_t flatColor = (flatR << 16) | (flatG << 8) | flatB;
    const auto zStep = static_cast<float>(z.dx);
    const auto width = static_cast<size_t>(target.width);

    // Along a row the edge function is A * column + R, and R grows by B from row to row. An edge
    // with A > 0 bounds the span from the left (column >= ceil(-R / A)), one with A < 0 from the right
    // (column <= floor(R / -A)); a level edge takes a row whole or not at all.
    RowBound left[3], right[3];
    int64_t levelRest[3] = {}, levelStep[3] = {};
    int lefts = 0, rights = 0, levels = 0;
    const int64_t firstCentre = rowFirst * SubScale + SubHalf;
    for (const Edge& e : edges) {
        const int64_t stepA = e.a * SubScale, stepB = e.b * SubScale;
        const int64_t rest = e.a * (SubHalf - e.x) + e.b * (firstCentre - e.y) + e.bias;
        if (stepA > 0) {
            left[lefts++] = RowBound(-rest + stepA - 1, -stepB, stepA);
        } else if (stepA < 0) {
            right[rights++] = RowBound(rest, stepB, -stepA);
        } else {
            levelRest[levels] = rest;
            levelStep[levels++] = stepB;
        }
    }

    for (int64_t row = rowFirst; row <= rowLast; ++row) {
        int64_t lo = colFirst, hi = colLast;
        bool empty = false;
        for (int i = 0; i < lefts; ++i) {
            lo = std::max(lo, left[i].q);
            left[i].Step();
        }
        for (int i = 0; i < rights; ++i) {
            hi = std::min(hi, right[i].q);
            right[i].Step();
        }
        for (int i = 0; i < levels; ++i) {
            empty = empty || levelRest[i] < 0;
            levelRest[i] += levelStep[i];
        }
        if (empty || lo > hi) continue;

        const int n = static_cast<int>(hi - lo + 1);
        const double cx = static_cast<double>(lo) + 0.5 - x0, cy = static_cast<double>(row) + 0.5 - y0;
        float depth = static_cast<float>(z.At(cx, cy));
        const size_t offset = static_cast<size_t>(row) * width + static_cast<size_t>(lo);
        float* const zRow = target.depth + offset;
        uint32_t* const cRow = target.color + offset;
        if (flat) {
            if (blend == RasterBlend::Opaque) {
                FlatOpaqueSpan(cRow, zRow, n, depth, zStep, flatColor);
            } else {
                FlatBlendSpan(cRow, zRow, n, depth, zStep, flatR, flatG, flatB, flatA);
            }
            continue;
        }
        int32_t cr = 0, sr = 0, cg = 0, sg = 0, cb = 0, sb = 0;
        ChannelSpan(r, cx, cy, n, cr, sr);
        ChannelSpan(g, cx, cy, n, cg, sg);
        ChannelSpan(b, cx, cy, n, cb, sb);
        if (blend == RasterBlend::Opaque) {
            for (int i = 0; i < n; ++i, depth += zStep, cr += sr, cg += sg, cb += sb) {
                if (depth <= zRow[i]) {
                    zRow[i] = depth;
                    cRow[i] = Pack(cr, cg, cb);
                }
            }
        } else {
            int32_t ca = 0, sa = 0;
            ChannelSpan(a, cx, cy, n, ca, sa);
            for (int i = 0; i < n; ++i, depth += zStep, cr += sr, cg += sg, cb += sb, ca += sa) {
                if (depth <= zRow[i]) {
                    cRow[i] = BlendPixel(cRow[i], static_cast<uint32_t>(cr) >> 16, static_cast<uint32_t>(cg) >> 16,
                                         static_cast<uint32_t>(cb) >> 16, static_cast<uint32_t>(ca) >> 16);
                }
            }
        }
    }
}

}  // namespace nb::sdl
