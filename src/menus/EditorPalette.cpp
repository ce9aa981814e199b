// The palette's entries, brushes first in the order of the brush table.
#include "menus/EditorPalette.h"

#include <array>

namespace nb {
namespace {

// Holds the palette as one fixed table, handed out whole or searched by tool. An entry's position
// is the index the editor panel uses to choose, colour and step through tools, so reordering
// entries moves them there too.
constexpr std::array<PaletteEntry, 20> Palette{{
    {{EditorToolKind::Brush, 0}, "Water"}, {{EditorToolKind::Brush, 1}, "Start"},
    {{EditorToolKind::Brush, 2}, "Nest"},  {{EditorToolKind::Brush, 3}, "Grass"},
    {{EditorToolKind::Brush, 4}, "Rock"},  {{EditorToolKind::Brush, 5}, "Pad"},
    {{EditorToolKind::Brush, 6}, "Log 1"}, {{EditorToolKind::Brush, 7}, "Log 2"},
    {{EditorToolKind::Brush, 8}, "Log 3"}, {{EditorToolKind::Brush, 9}, "Boulder"},
    {{EditorToolKind::Brush, 10}, "Tree"}, {{EditorToolKind::Brush, 11}, "Flowers"},
    {{EditorToolKind::Egg, 0}, "Egg 1"},   {{EditorToolKind::Egg, 1}, "Egg 2"},
    {{EditorToolKind::Egg, 2}, "Egg 3"},   {{EditorToolKind::Egg, 3}, "Egg 4"},
    {{EditorToolKind::Item, 0}, "Seeds"},  {{EditorToolKind::Item, 1}, "Apple"},
    {{EditorToolKind::Item, 2}, "Crown"},  {{EditorToolKind::Remove, 0}, "Take off"},
}};

}  // namespace

std::span<const PaletteEntry> EditorPalette() {
    // The view points into static storage, so it never dangles.
    return Palette;
}

int PaletteIndex(const EditorTool& tool) {
    for (size_t i = 0; i < Palette.size(); ++i) {
        if (Palette[i].tool == tool) return static_cast<int>(i);
    }
    // NextTool adds 1 and wraps, so an unlisted tool leads to entry 0.
    return -1;
}

}  // namespace nb
