// Our records from a stream that the general MS-NRBF parser has read: classes found by name, members
// by name in any order, each checked against its stream type. Errors read "offset N: ...".
#pragma once

#include <memory_resource>

#include "persistence/NrbfReader.h"
#include "persistence/RecordCodec.h"

namespace nb::nrbf {

// `memory` holds the mapping's working tables; the parse's arena serves.
Result<LevelData> MapLevelData(const Stream& stream, std::pmr::memory_resource* memory);
Result<PlayerData> MapPlayerData(const Stream& stream, std::pmr::memory_resource* memory);
// Either record, whichever class the root is.
Result<AnyRecord> MapAnyRecord(const Stream& stream, std::pmr::memory_resource* memory);

}  // namespace nb::nrbf
