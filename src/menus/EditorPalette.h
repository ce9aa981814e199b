// The editor's palette: every tool in the order its buttons stand, with the caption each shows.
#pragma once

#include <span>
#include <string_view>

#include "editor/LevelEditor.h"

namespace nb {

struct PaletteEntry {
    EditorTool tool;
    std::string_view caption;
};

// The twelve brushes, the four eggs, the three items and the tool that takes pieces off.
std::span<const PaletteEntry> EditorPalette();
// The entry of a tool in the palette, or -1.
int PaletteIndex(const EditorTool& tool);

}  // namespace nb
