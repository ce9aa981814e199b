// The brush numbers of a level's tileData, the item templates its itemIDs select, and the tag
// vocabulary that every rule keys on. Brushes are only ever added after the last one, never renumbered.
#pragma once

#include <span>
#include <string_view>

namespace nb {

// The tags that tile objects carry. Rules compare against these, never against a spelled-out string.
namespace TileTag {
inline constexpr std::string_view Water = "Water";
inline constexpr std::string_view Grass = "Grass";
inline constexpr std::string_view Rock = "Rock";
inline constexpr std::string_view Start = "Start";
inline constexpr std::string_view Target = "Target";
inline constexpr std::string_view Pad = "Pad";
inline constexpr std::string_view Log = "Log";
inline constexpr std::string_view LogX = "LogX";
inline constexpr std::string_view LogY = "LogY";
inline constexpr std::string_view Block = "Block";
inline constexpr std::string_view Boulder = "Boulder";
}  // namespace TileTag

// The tags of the item templates; they say what a pickup gives.
namespace ItemTag {
inline constexpr std::string_view Seeds = "Seeds";
inline constexpr std::string_view Apple = "Apple";
inline constexpr std::string_view Crown = "Crown";
}  // namespace ItemTag

enum class Decoration { None, Tree, Flowers };

struct BrushInfo {
    int number;
    std::string_view tag;
    std::string_view description;
    int logHeight;  // 1 to 3 for a standing log, 0 for every other brush
    Decoration decoration;
    char symbol;  // the brush's character in the level text
};

struct ItemTemplateInfo {
    int id;
    std::string_view tag;
    std::string_view description;
};

// The brushes that a blank or random level uses.
inline constexpr int WaterBrush = 0;
inline constexpr int StartBrush = 1;
inline constexpr int TargetBrush = 2;
inline constexpr int GrassBrush = 3;

// Every brush, indexed by its number.
std::span<const BrushInfo> Brushes();
// Every item template, indexed by its itemID.
std::span<const ItemTemplateInfo> ItemTemplates();

// Null when the number is not a known brush.
const BrushInfo* FindBrush(int number);
const BrushInfo* FindBrushBySymbol(char symbol);
const ItemTemplateInfo* FindItemTemplate(int id);

}  // namespace nb
