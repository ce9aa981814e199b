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
    if (tag.empty()) return TileKind::None;
    for (size_t k = 1; k < Tags.size(); ++k) {
        if (Tags[k] == tag) return static_cast<TileKind>(k);
    }
    return TileKind::None;
}

}  // namespace nb
