// libFuzzer target for the record reader. Any input must end in a record or an error, never a crash,
// a leak or a hang. Besides: the one-pass reader of BinaryFormatter's layout accepts nothing that the
// general parser refuses and reads nothing to other values; and a record read from any input survives
// a round trip through the writer (read back, and written again to the same bytes).
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <variant>

#include "persistence/NrbfCanonicalReader.h"
#include "persistence/RecordCodec.h"

namespace {

nb::Bytes Write(const nb::AnyRecord& record) {
    return std::holds_alternative<nb::LevelData>(record) ? nb::WriteLevelData(std::get<nb::LevelData>(record))
                                                         : nb::WritePlayerData(std::get<nb::PlayerData>(record));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const std::optional<nb::AnyRecord> quick = nb::nrbf::ReadCanonical(bytes);
    const nb::Result<nb::AnyRecord> general = nb::ReadAnyRecordGeneral(bytes);
    // Records are compared through their bytes, which compares floats bit for bit.
    if (quick && (!general.Ok() || Write(*quick) != Write(general.Value()))) {
        std::abort();
    }
    if (!general.Ok()) {
        return 0;
    }
    const nb::Bytes written = Write(general.Value());
    const nb::Result<nb::AnyRecord> again = nb::ReadAnyRecord(written);
    if (!again.Ok() || Write(again.Value()) != written) {
        std::abort();
    }
    return 0;
}
