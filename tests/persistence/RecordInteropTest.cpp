// Our codec against the files Mono's BinaryFormatter wrote at build time: each reads to the values of
// its case, and our writer gives the same bytes for those values. (That BinaryFormatter reads our
// files back is the test persistence.mono_reads_our_files.)
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "InteropCases.h"
#include "persistence/NrbfCanonicalReader.h"
#include "persistence/RecordCodec.h"

namespace nb {
namespace {

Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes Write(const AnyRecord& record) {
    return std::holds_alternative<LevelData>(record) ? WriteLevelData(std::get<LevelData>(record))
                                                     : WritePlayerData(std::get<PlayerData>(record));
}

// Where two byte strings first differ, with a few bytes of each around it.
std::string FirstByteDifference(const Bytes& expected, const Bytes& found) {
    size_t i = 0;
    while (i < expected.size() && i < found.size() && expected[i] == found[i]) ++i;
    if (i == expected.size() && i == found.size()) return "";
    const auto around = [i](const Bytes& bytes) {
        std::string text;
        for (size_t k = i; k < bytes.size() && k < i + 12; ++k) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02x ", bytes[k]);
            text += hex;
        }
        return text.empty() ? std::string("(end)") : text;
    };
    return "first difference at offset " + std::to_string(i) + " of " + std::to_string(expected.size()) +
           " expected bytes (" + std::to_string(found.size()) + " written): expected " + around(expected) + "found " +
           around(found);
}

class RecordInteropTest : public ::testing::TestWithParam<InteropCase> {
protected:
    // The reference file, or a failure that says why it is not there.
    Bytes Reference() {
        const std::filesystem::path path = std::filesystem::path(MonoReferenceDir()) / (GetParam().name + ".dat");
        if (!std::filesystem::exists(path)) {
            ADD_FAILURE() << path
                          << " is missing: the build writes it with Mono's BinaryFormatter, which needs the "
                             "packages mono-mcs and mono-runtime (scripts/packages.sh installs them)";
            return {};
        }
        return ReadFile(path);
    }
};

TEST_P(RecordInteropTest, ReadsTheReferenceFileToTheCaseValues) {
    const Bytes reference = Reference();
    if (reference.empty()) return;
    const Result<AnyRecord> read = ReadAnyRecord(reference);
    ASSERT_TRUE(read.Ok()) << read.ErrorMessage();
    EXPECT_EQ(FirstDifference(GetParam().record, read.Value()), "");
}

TEST_P(RecordInteropTest, BothReadersGiveTheCaseValues) {
    // BinaryFormatter's layout is what the one-pass reader is for: it must take every such file, and
    // agree with the general parser.
    const Bytes reference = Reference();
    if (reference.empty()) return;
    const std::optional<AnyRecord> quick = nrbf::ReadCanonical(reference);
    ASSERT_TRUE(quick.has_value());
    EXPECT_EQ(FirstDifference(GetParam().record, *quick), "");
    const Result<AnyRecord> general = ReadAnyRecordGeneral(reference);
    ASSERT_TRUE(general.Ok()) << general.ErrorMessage();
    EXPECT_EQ(FirstDifference(GetParam().record, general.Value()), "");
}

TEST_P(RecordInteropTest, WritesTheReferenceBytes) {
    const Bytes reference = Reference();
    if (reference.empty()) return;
    EXPECT_EQ(FirstByteDifference(reference, Write(GetParam().record)), "");
}

TEST_P(RecordInteropTest, TypedReaderAcceptsOnlyItsClass) {
    const Bytes bytes = Write(GetParam().record);
    const bool isLevel = std::holds_alternative<LevelData>(GetParam().record);
    const Result<LevelData> level = ReadLevelData(bytes);
    const Result<PlayerData> player = ReadPlayerData(bytes);
    EXPECT_EQ(level.Ok(), isLevel);
    EXPECT_EQ(player.Ok(), !isLevel);
    const std::string& refusal = isLevel ? player.ErrorMessage() : level.ErrorMessage();
    EXPECT_EQ(refusal, isLevel ? "offset 87: expected the root to be a PlayerData record, found class `LevelData`"
                               : "offset 87: expected the root to be a LevelData record, found class `PlayerData`");
}

INSTANTIATE_TEST_SUITE_P(MonoCases, RecordInteropTest, ::testing::ValuesIn(InteropCases()),
                         [](const ::testing::TestParamInfo<InteropCase>& param) {
                             std::string name = param.param.name;
                             for (char& c : name) {
                                 if (c == '-') c = '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace nb

namespace nb {
namespace {

// Records whose strings come from a small pool, in every member: BinaryFormatter's id for each string
// and each reference depends on what came just before, and our writer must hand out the same.
TEST(RecordInteropShuffledTest, RewritingEachFileGivesItsBytes) {
    const std::filesystem::path dir = std::filesystem::path(MonoReferenceDir()) / "shuffled";
    ASSERT_TRUE(std::filesystem::is_directory(dir))
        << dir << " is missing: the build writes it with Mono (mono-mcs, mono-runtime)";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        SCOPED_TRACE(entry.path().filename().string());
        const Bytes reference = ReadFile(entry.path());
        const Result<AnyRecord> read = ReadAnyRecord(reference);
        ASSERT_TRUE(read.Ok()) << read.ErrorMessage();
        EXPECT_EQ(FirstByteDifference(reference, Write(read.Value())), "");
        ++files;
    }
    EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace nb
