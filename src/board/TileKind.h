// The kind of a tile, as every rule reads and writes it. The scene's tile objects carry it as their
// tag string, and the state dump writes that string; everything between works with the kind.
#pragma once

#include <cstdint>
#include <string_view>

namespace nb {

enum class TileKind : std::uint8_t {
    None,  // no tile, a cell off the board, or a tag outside the vocabulary
    Water,
    Grass,
    Rock,
    Start,
    Target,
    Pad,
    Log,
    LogX,  // a fallen log's bridge, walked along x
    LogY,  // a fallen log's bridge, walked along y
    Block,
    Boulder,
};

// The tag a tile object carries for a kind; "" for None.
std::string_view TagOfKind(TileKind kind);
// The kind a tag names; None for "" and for a tag outside the vocabulary.
TileKind KindOfTag(std::string_view tag);

inline bool IsBridge(TileKind kind) {
    return kind == TileKind::LogX || kind == TileKind::LogY;
}

}  // namespace nb
