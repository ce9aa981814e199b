// A one-pass reader for streams laid out exactly as BinaryFormatter lays out our records (which is
// also how our writer lays them out): every level the game ships and every save it writes. It checks
// each byte as it goes and builds no tables, so it is many times faster than the general parser.
#pragma once

#include <optional>
#include <span>

#include "persistence/RecordCodec.h"

namespace nb::nrbf {

// The record, or nullopt for a stream in any other layout (another library name, another order,
// a library record between values, a reference to something not yet read, anything broken); the
// general parser then decides, and gives the error if there is one. For every stream this accepts,
// the general parser gives the same record.
std::optional<AnyRecord> ReadCanonical(std::span<const uint8_t> bytes);
// The same into a record of the class wanted (false also for a stream of the other class); on false
// the record holds whatever was read before the reader gave up.
bool ReadCanonical(std::span<const uint8_t> bytes, LevelData& level);
bool ReadCanonical(std::span<const uint8_t> bytes, PlayerData& player);

}  // namespace nb::nrbf
