// The runner's --level after the level is finished: the one-level list is done, so the game goes on
// as at the end of its list (completion panel, crown, mirrored board), and the level it plays next
// is the file given again, whatever the assets folder holds under the same name.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "../platform/headless/TempFolder.h"
#include "app/HeadlessRunner.h"
#include "app/SceneHooks.h"
#include "board/LevelText.h"
#include "persistence/RecordCodec.h"

namespace nb {
namespace {

// Start at (3, 4), grass to the right, the egg on (5, 4), the nest on (6, 4): three hops finish it.
constexpr const char* Corridor =
    "board:\n"
    "~~~~~~~~~~\n~~~~~~~~~~\n~~~~~~~~~~\n~~~~~~~~~~\n~~~~~~~~~~\n"
    "~~~S..N~~~\n"
    "~~~~~~~~~~\n~~~~~~~~~~\n~~~~~~~~~~\n~~~~~~~~~~\n"
    "egg 0: x=5 y=4\n";
// Another level under the same name: start and nest on the bottom row.
constexpr const char* Decoy =
    "board:\n"
    "~~~~~~~~~~\n~~~~~~~~~~\n~~~~~~~~~~\n~~~~~~~~~~\n~~~~~~~~~~\n"
    "~~~~~~~~~~\n~~~~~~~~~~\n~~~~~~~~~~\n~~~~~~~~~~\n"
    "S..N~~~~~~\n";
constexpr const char* FinishAndWait =
    "wait 15\npress RIGHT\nwait 12\npress RIGHT\nwait 12\npress RIGHT\n"
    "wait 200\n";  // the end message, then the next level and its first reset

std::string Record(const char* text) {
    const Bytes bytes = WriteLevelData(ReadLevelText(text).Value());
    return std::string(bytes.begin(), bytes.end());
}

struct LevelRunCase {
    std::string name;
    std::string file;  // the --level file's name; ".dat" is a record, anything else level text
    bool decoyInAssets;
    friend void PrintTo(const LevelRunCase& c, std::ostream* os) { *os << c.name; }
};

class LevelRunTest : public ::testing::TestWithParam<LevelRunCase> {};

TEST_P(LevelRunTest, TheLevelAfterAFinishedLevelRunIsTheSameFileMirrored) {
    const LevelRunCase& c = GetParam();
    const test::TempFolder work;
    const test::TempFolder assets;
    work.Write(c.file, c.file.ends_with(".dat") ? Record(Corridor) : std::string(Corridor));
    work.Write("run.txt", FinishAndWait);
    std::vector<std::string> args{"--headless", "--level", work / c.file, "--script", work / "run.txt"};
    if (c.decoyInAssets) {
        assets.Write("corridor.dat", Record(Decoy));
        args.insert(args.end(), {"--assets", assets.Path()});
    }
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunHeadless(args, out, err, GameHooks()), 0) << err.str();
    const nlohmann::json state = nlohmann::json::parse(out.str());

    EXPECT_TRUE(state["playerData"]["gameCompleted"].get<bool>());
    EXPECT_TRUE(state["playerData"]["flipX"].get<bool>());
    EXPECT_EQ(state["levelFileNames"], nlohmann::json::array({"corridor"}));
    EXPECT_EQ(state["gm"]["curLevelNum"], 0);
    // The corridor again, mirrored along x: the start on (6, 4), the nest on (3, 4).
    EXPECT_EQ(state["tagMap"][6][4], "Start");
    EXPECT_EQ(state["tagMap"][3][4], "Target");
    EXPECT_EQ(state["tagMap"][0][0], "Water") << "nothing of the other level";
    EXPECT_EQ(state["pc"]["x"], 6);
    EXPECT_EQ(state["pc"]["y"], 4);
    EXPECT_TRUE(state["gm"]["playing"].get<bool>()) << "the replay's first attempt has begun";
}

// A level run starts as the game does right after its start-up: the stored settings are applied,
// and the music has a game's gain (volume / 10 x 0.05), not the title's.
TEST(LevelRunSettingsTest, TheSavesSettingsAreAppliedAsTheGameAppliesThem) {
    const test::TempFolder work;
    const test::TempFolder data;
    PlayerData stored;
    stored.speedSliderPosition = 5;
    stored.volumeSliderPosition = 8;
    stored.muteMusic = true;
    stored.visualQuality = 2;
    const Bytes save = WritePlayerData(stored);
    data.Write("save.dat", std::string(save.begin(), save.end()));
    work.Write("corridor.txt", Corridor);
    work.Write("run.txt", "wait 30\n");
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunHeadless({"--headless", "--level", work / "corridor.txt", "--data-dir", data.Path(), "--script",
                           work / "run.txt"},
                          out, err, GameHooks()),
              0)
        << err.str();
    const nlohmann::json state = nlohmann::json::parse(out.str());

    EXPECT_FLOAT_EQ(state["gameSpeed"].get<float>(), 0.5f);
    EXPECT_FLOAT_EQ(state["effectsVolume"].get<float>(), 0.8f);
    EXPECT_FLOAT_EQ(state["musicVolume"].get<float>(), 0.8f * 0.05f);
    EXPECT_TRUE(state["musicMuted"].get<bool>());
    EXPECT_EQ(state["qualityLevel"], 2);
    EXPECT_TRUE(state["gm"]["inGame"].get<bool>());
}

INSTANTIATE_TEST_SUITE_P(Files, LevelRunTest,
                         testing::Values(LevelRunCase{"TextWithADecoyInTheAssets", "corridor.txt", true},
                                         LevelRunCase{"RecordWithoutAssets", "corridor.dat", false}),
                         [](const testing::TestParamInfo<LevelRunCase>& p) { return p.param.name; });

}  // namespace
}  // namespace nb
