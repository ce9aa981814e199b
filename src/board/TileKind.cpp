#include "board/TileKind.h"

#include <array>
#include <cstddef>

#include "board/BrushTable.h"

namespace nb {

namespace {

// Indexed by the kind's value.
constexpr std::array<std::string_view, 12> Tags{
    "",           TileTag::Water, TileTag::Grass, TileTag::Rock, TileTag::Start, TileTag::Target,
    TileTag::Pad, TileTag::Log,   TileTag::LogX,  TileTag::LogY, TileTag::Block, TileTag::Boulder,
};
static_assert(Tags.size() == static_cast<size_t>(TileKind::Boulder) + 1, "one tag per kind");

}  // namespace

std::string_view TagOfKind(TileKind kind) {
    const auto index = static_cast<size_t>(kind);
    return index < Tags.size() ? Tags[index] : std::string_view{};
}

TileKind KindOfTag(std::string_view tag) {
    // Every tile placed and every rule's read of a cell comes here, so the kind is guessed from the
    // length and one letter, and the guess is then checked against the whole tag: a tag outside the
    // vocabulary is no kind.
    TileKind guess = TileKind::None;
    switch (tag.size()) {
        case 3:
            guess = tag[0] == 'P' ? TileKind::Pad : TileKind::Log;
            break;
        case 4:
            guess = tag[0] == 'R' ? TileKind::Rock : tag[3] == 'X' ? TileKind::LogX : TileKind::LogY;
            break;
        case 5:
            guess = tag[0] == 'W'   ? TileKind::Water
                    : tag[0] == 'G' ? TileKind::Grass
                    : tag[0] == 'S' ? TileKind::Start
                                    : TileKind::Block;
            break;
        case 6:
            guess = TileKind::Target;
            break;
        case 7:
            guess = TileKind::Boulder;
            break;
        default:
            break;
    }
    return guess != TileKind::None && TagOfKind(guess) == tag ? guess : TileKind::None;
}

}  // namespace nb
