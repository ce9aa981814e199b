// The atlas file: a header (magic, version, the font's size and hash, the bake's sizes and metrics),
// then the glyphs, the kerning table and the atlas's pixels, all little-endian.
#include "platform/sdl/FontAtlasFile.h"

#include <cmath>
#include <cstring>
#include <string>

namespace nb::sdl {

namespace {

// Turns a baked atlas into bytes and back. Array lengths are not stored but follow from CharCount
// and the atlas size, so Save and Load must visit the same fields in the same order. Writer
// appends and Reader walks forward, with no seeking in either. Load checks the header, the total
// length and the font's identity before it fills the arrays, and any failure returns an Error
// rather than a partly filled atlas.
constexpr char Magic[4] = {'N', 'B', 'F', 'A'};
constexpr uint32_t Version = 1;

// The result is stored in files, so other constants or another order of steps would make Load
// refuse the atlases already baked.
uint64_t Fnv1a(const Bytes& bytes) {
    uint64_t h = 1469598103934665603ull;
    for (const uint8_t b : bytes) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}

class Writer {
public:
    explicit Writer(Bytes& to) : out(to) {}
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void U64(uint64_t v) {
        for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void F32(float v) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        U32(bits);
    }

private:
    Bytes& out;
};

class Reader {
public:
    explicit Reader(const Bytes& from) : in(from) {}
    // Fails without moving when fewer than 4 bytes are left. The subtraction cannot wrap, because
    // `at` advances only after such a check and never passes the size.
    bool U32(uint32_t& v) {
        if (in.size() - at < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(in[at + static_cast<size_t>(i)]) << (8 * i);
        at += 4;
        return true;
    }
    bool U64(uint64_t& v) {
        // Low half first, as Writer::U64 puts it.
        uint32_t lo = 0, hi = 0;
        if (!U32(lo) || !U32(hi)) return false;
        v = static_cast<uint64_t>(hi) << 32 | lo;
        return true;
    }
    // Only finite values: a damaged file must not put NaNs into the text's layout.
    bool F32(float& v) {
        uint32_t bits = 0;
        if (!U32(bits)) return false;
        std::memcpy(&v, &bits, sizeof v);
        return std::isfinite(v);
    }
    bool Raw(uint8_t* to, size_t n) {
        if (in.size() - at < n) return false;
        std::memcpy(to, in.data() + at, n);
        at += n;
        return true;
    }
    bool AtEnd() const { return at == in.size(); }

private:
    const Bytes& in;
    size_t at = 0;
};

}  // namespace

Bytes FontAtlasFile::Save(const FontAtlas& atlas, const Bytes& ttf) {
    Bytes out(std::begin(Magic), std::end(Magic));
    Writer w(out);
    w.U32(Version);
    w.U64(ttf.size());
    w.U64(Fnv1a(ttf));
    w.F32(atlas.bakeSize);
    w.U32(static_cast<uint32_t>(atlas.atlasSize));
    w.F32(atlas.ascent);
    w.F32(atlas.descent);
    for (const FontAtlas::Glyph& g : atlas.glyphs) {
        for (const float v : {g.x0, g.y0, g.x1, g.y1, g.u0, g.v0, g.u1, g.v1, g.advance}) w.F32(v);
    }
    for (const float k : atlas.kerning) w.F32(k);
    out.insert(out.end(), atlas.pixels.begin(), atlas.pixels.end());
    return out;
}

Result<FontAtlas> FontAtlasFile::Load(const Bytes& file, const Bytes& ttf) {
    Reader r(file);
    char magic[4] = {};
    uint32_t version = 0, size = 0;
    uint64_t ttfSize = 0, ttfHash = 0;
    FontAtlas a;
    if (!r.Raw(reinterpret_cast<uint8_t*>(magic), 4) || std::memcmp(magic, Magic, 4) != 0)
        return Error{"not a font atlas file"};
    if (!r.U32(version) || version != Version) return Error{"a font atlas of another version"};
    // Fields are read in file order, up to the first failure. The limit of 4096 keeps size * size
    // at 16777216 bytes or less.
    if (!r.U64(ttfSize) || !r.U64(ttfHash) || !r.F32(a.bakeSize) || !r.U32(size) || !r.F32(a.ascent) ||
        !r.F32(a.descent) || a.bakeSize <= 0 || size == 0 || size > 4096)
        return Error{"the font atlas's header is damaged"};
    // The cheap checks first: the length the header promises, then the font it names.
    constexpr size_t HeaderBytes = 40;
    constexpr size_t GlyphBytes = FontAtlas::CharCount * 9 * 4;
    constexpr size_t KerningBytes = FontAtlas::CharCount * FontAtlas::CharCount * 4;
    // For a 512 pixel atlas this is 40 + 3420 + 36100 + 262144 = 301704 bytes. The resizes below
    // are then matched by bytes the file really has.
    if (file.size() != HeaderBytes + GlyphBytes + KerningBytes + static_cast<size_t>(size) * size)
        return Error{"the font atlas has the wrong length"};
    // The sizes are compared first, so the whole font is hashed only when they agree.
    if (ttfSize != ttf.size() || ttfHash != Fnv1a(ttf)) return Error{"the font atlas was baked from another font"};
    a.atlasSize = static_cast<int>(size);
    for (FontAtlas::Glyph& g : a.glyphs) {
        for (float* v : {&g.x0, &g.y0, &g.x1, &g.y1, &g.u0, &g.v0, &g.u1, &g.v1, &g.advance}) {
            if (!r.F32(*v)) return Error{"the font atlas's glyphs are damaged"};
        }
        // Together with the ordering, these tests keep both corners within 0 to 1. Offsets and
        // advance need only be finite.
        if (g.u0 < 0 || g.v0 < 0 || g.u1 > 1 || g.v1 > 1 || g.u0 > g.u1 || g.v0 > g.v1)
            return Error{"the font atlas's glyphs are damaged"};
    }
    a.kerning.resize(static_cast<size_t>(FontAtlas::CharCount) * FontAtlas::CharCount);
    for (float& k : a.kerning) {
        if (!r.F32(k)) return Error{"the font atlas's kerning is damaged"};
    }
    a.pixels.resize(static_cast<size_t>(size) * size);
    if (!r.Raw(a.pixels.data(), a.pixels.size()) || !r.AtEnd()) return Error{"the font atlas has the wrong length"};
    return a;
}

// A dot counts only after the last '/': "ui/a.ttf" gives "ui/a.atlas", while "ui.v2/a" gives
// "ui.v2/a.atlas".
std::string FontAtlasFile::PathFor(const std::string& fontPath) {
    const size_t slash = fontPath.find_last_of('/');
    const size_t dot = fontPath.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? fontPath.substr(0, dot) : fontPath) + ".atlas";
}

}  // namespace nb::sdl
