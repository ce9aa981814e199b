// Share codes: a level as a short line of text that a player copies into a chat and another pastes
// into the game. "NB", a version letter, then base 58 of the level's range-coded fields and a
// CRC-32. The code carries everything the level plays and looks like (its name and author too),
// but not the name of its file: the game names the files it keeps.
#pragma once

#include <string>
#include <string_view>

#include "board/LevelRecords.h"
#include "platform/core/Result.h"

namespace nb {

// The version this game writes; it reads this one and refuses later ones.
inline constexpr int ShareCodeVersion = 1;

// The messages a refused code or level gets, as the game shows them.
namespace ShareCodeMessage {
inline constexpr std::string_view NotACode = "That is not a level code.";
inline constexpr std::string_view Damaged = "This code is damaged. Copy it again, whole.";
inline constexpr std::string_view Newer = "This code is from a newer version of the game.";
inline constexpr std::string_view Unplayable = "This code's board cannot be played.";
inline constexpr std::string_view CannotShare = "Only a board that can be played can be shared.";
}  // namespace ShareCodeMessage

// The code of a level; refused (CannotShare) when the level has a problem of CheckLevel, or names
// and lists longer than a code is read with (1024 bytes a string, 64 entries, 4096 characters in
// all), so that every code given out reads back.
Result<std::string> EncodeShareCode(const LevelData& level);

// The level of a code, with fileName left as a blank level has it. Spaces and line breaks anywhere
// in the text are ignored (a chat may wrap a code). Refused with one of the messages above when the
// code is not one, is damaged (a character changed, added or lost), is from a later version, or
// gives a level with a problem of CheckLevel.
Result<LevelData> DecodeShareCode(std::string_view code);

// The two without the check of the board: the code of any record whose grid is at most 64 x 64,
// and the record of a code, for a tool that shows what the problems are.
std::string WriteShareCode(const LevelData& level);
Result<LevelData> ReadShareCode(std::string_view code);

}  // namespace nb
