// A baked font atlas as a file, so that the game reads its text's atlas at start instead of baking it
// (a few dozen milliseconds of every core): the build bakes it beside the font. The file names the
// font it was baked from by size and hash, and one that does not match, or does not read, is
// refused; the game then bakes the atlas itself.
#pragma once

#include "platform/core/Files.h"
#include "platform/core/Result.h"
#include "platform/sdl/FontAtlas.h"

namespace nb::sdl {

struct FontAtlasFile {
    // The file's bytes for an atlas baked from `ttf`.
    static Bytes Save(const FontAtlas& atlas, const Bytes& ttf);
    // The atlas in `file`, when it was baked from `ttf` by this version of the game.
    static Result<FontAtlas> Load(const Bytes& file, const Bytes& ttf);
    // The atlas file kept beside a font: its name with ".atlas" for the extension.
    static std::string PathFor(const std::string& fontPath);
};

}  // namespace nb::sdl
