// The letters of a share code: bytes written in base 58 (digits and letters without 0, O, I and l,
// which read alike), so a code survives a chat, a clipboard and a person copying it by hand; and
// the CRC-32 that tells a damaged code from a good one.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nb::sharecode {

std::string ToBase58(std::span<const uint8_t> bytes);
// Empty when a character is not one of the 58.
std::optional<std::vector<uint8_t>> FromBase58(std::string_view text);

uint32_t Crc32(std::span<const uint8_t> bytes, uint32_t crc = 0);

}  // namespace nb::sharecode
