// nestbound-tool encode and decode, in-process: a level source to its code and the code back to the
// same level file, and a refused code told with the game's message and, for a board that cannot be
// played, its problems.
#include "ShareCommands.h"

#include "board/BrushTable.h"

#include <gtest/gtest.h>

#include <sstream>

#include "Tool.h"
#include "ToolRun.h"
#include "ToolTestFolder.h"
#include "board/LevelText.h"
#include "board/ShareCode.h"
#include "persistence/RecordCodec.h"

namespace nb {
namespace {

// Runs encode and decode through Tool() and judges them by exit code, output and error text. The
// first test follows one shipped level from its source to a code, then from the code to a file and
// to printed text. The second feeds in codes and a board that must be refused, and checks that no
// file or code comes out.
const std::string Source = NB_SOURCE_DIR "/levels/L064.txt";

TEST(ShareCommandsTest, ASourceEncodesAndItsCodeDecodesToTheSameLevel) {
    const ToolRun encoded = Tool({"encode", Source});
    ASSERT_EQ(encoded.code, ExitOk) << encoded.err;
    ASSERT_TRUE(encoded.out.ends_with("\n"));
    // Only the closing line break is cut, so what is left can be passed as an argument and
    // compared whole.
    const std::string code = encoded.out.substr(0, encoded.out.size() - 1);

    ToolTestFolder folder;
    const ToolRun decoded = Tool({"decode", code, folder.Path("mine.dat")});
    ASSERT_EQ(decoded.code, ExitOk) << decoded.err;
    const std::string bytes = folder.Read("mine.dat");
    // The span only points into bytes, so that string must outlive the read.
    Result<LevelData> level = ReadLevelData(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(level.Ok()) << level.ErrorMessage();
    EXPECT_EQ(level->levelName, "Crown of the Marsh");
    EXPECT_EQ(EncodeShareCode(level.Value()).Value(), code) << "the file's level has the same code";

    // Without an output path, decode prints the level as text instead of writing a file.
    const ToolRun text = Tool({"decode", code});
    ASSERT_EQ(text.code, ExitOk) << text.err;
    EXPECT_EQ(text.out, WriteLevelText(level.Value()));
}

TEST(ShareCommandsTest, RefusalsAreToldAndWriteNothing) {
    LevelData noStart;
    noStart.eggData[0].active = true;
    // This covers the blank level's Start tile. With an egg made active above, the missing Start
    // is the one problem the expected text lists.
    noStart.tileData.At(0, 0) = WaterBrush;
    const struct {
        std::string code;
        std::string err;
    } cases[] = {
        {"hello", "code: That is not a level code.\n"},
        {"NB1abc", "code: This code is damaged. Copy it again, whole.\n"},
        {WriteShareCode(noStart),
         "code: This code's board cannot be played.\ncode: no Start tile (brush 1): the bird would start at (4, 4)\n"},
    };
    for (const auto& c : cases) {
        // A new folder for each case keeps a file left by one from deciding the check of another.
        ToolTestFolder folder;
        const ToolRun run = Tool({"decode", c.code, folder.Path("out.dat")});
        EXPECT_EQ(run.code, ExitFailed) << c.code;
        EXPECT_EQ(run.err, c.err) << c.code;
        EXPECT_FALSE(std::filesystem::exists(folder.Path("out.dat"))) << c.code;
    }

    ToolTestFolder folder;
    // The small board reads without error and is refused only by the check for play, so the
    // message must also say which size was expected.
    const ToolRun unplayable = Tool({"encode", folder.Write("bad.txt", "board: 3x3\n...\n...\n...\n")});
    EXPECT_EQ(unplayable.code, ExitFailed);
    EXPECT_NE(unplayable.err.find("Only a board that can be played can be shared."), std::string::npos)
        << unplayable.err;
    EXPECT_NE(unplayable.err.find("tileData is 3 x 3, expected 10 x 10"), std::string::npos) << unplayable.err;
    EXPECT_EQ(unplayable.out, "");
}

}  // namespace
}  // namespace nb
