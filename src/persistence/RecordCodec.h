// Level files and the save file in and out of MS-NRBF, the stream format of .NET's BinaryFormatter.
// Reading is hardened for files from anywhere; writing gives the bytes BinaryFormatter gives.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "board/LevelRecords.h"
#include "persistence/PlayerRecords.h"
#include "platform/core/Result.h"

namespace nb {

using Bytes = std::vector<uint8_t>;

// The full library name our record classes carry.
inline constexpr const char* RecordLibraryName = "Nestbound, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Errors read "offset N: what was expected, what was found".
Result<LevelData> ReadLevelData(std::span<const uint8_t> bytes);
Result<PlayerData> ReadPlayerData(std::span<const uint8_t> bytes);

// Either record, whichever class the stream's root is.
using AnyRecord = std::variant<LevelData, PlayerData>;
Result<AnyRecord> ReadAnyRecord(std::span<const uint8_t> bytes);

Bytes WriteLevelData(const LevelData& level);
Bytes WritePlayerData(const PlayerData& player);

// The readers above first try a one-pass reader of the layout BinaryFormatter writes, then the
// general parser. This is the general parser alone; the tests and the fuzz target check that both
// ways give the same record.
Result<AnyRecord> ReadAnyRecordGeneral(std::span<const uint8_t> bytes);

}  // namespace nb
