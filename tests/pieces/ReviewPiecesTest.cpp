// The pieces' sounds at their own volumes, and the pieces where their timings cross or their boards
// follow each other: an egg that a felled log is about to land on may go under with its sinking tile
// first, and is lost once only; a board without a nest has no nest to ready when an egg is picked up.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "board/LevelText.h"
#include "persistence/EditorManager.h"
#include "pieces/PieceFixture.h"
#include "pieces/TileBehaviour.h"
#include "platform/core/Ui.h"

namespace nb {
namespace {

using A = Action;

class ReviewPiecesTest : public PieceFixture {
protected:
    TileBehaviour* Grass(int x, int y) { return gm().tileBe[static_cast<size_t>(x)][static_cast<size_t>(y)]; }
};

// The flash of the eggs, an egg picked up out of order, a pad that dips and comes back up, and a
// boulder pushed onto a waiting egg, which splashes.
TEST_F(ReviewPiecesTest, EveryPieceSoundPlaysAtItsOwnVolume) {
    const std::map<std::string, float> volumes = {
        {"eggOctave0", 0.5f}, {"eggOctave2", 0.5f}, {"pickup", 1}, {"dip", 1}, {"timber", 1}, {"plop", 0.5f},
    };
    platform.audio.played.clear();
    PlayLevel("board: 7x1\nS#o#B~#\negg 0: x=5 y=0\negg 1: x=1 y=0\n");
    Seconds(1.2f);
    Steps({A::RIGHT, A::RIGHT, A::RIGHT});
    ASSERT_EQ(em().heldEggID, 1);
    pc().seeds = 1;
    Step(A::RIGHT);
    ASSERT_TRUE(Egg(0).isLost);
    Seconds(1.5f);

    std::map<std::string, int> heard;
    for (const SoundRecord& sound : platform.audio.played) {
        ++heard[sound.clip];
        const auto expected = volumes.find(sound.clip);
        if (expected == volumes.end()) continue;
        EXPECT_FLOAT_EQ(sound.volume, expected->second) << sound.clip;
        EXPECT_EQ(sound.source, "effects") << sound.clip;
    }
    for (const auto& [clip, volume] : volumes) EXPECT_GT(heard[clip], 0) << clip << " was not played";
}

// Egg 0 is given up on the visited grass at (2, 0) in exchange for egg 1; the bird goes round to
// (2, 2) and fells the log at (2, 1) onto the grass just before it sinks. The sinking takes egg 0
// down; the trunk lands on it a moment later, and the try goes on with egg 1 still carried.
TEST_F(ReviewPiecesTest, AnEggThatSankBeforeTheLogLandedIsLostOnce) {
    PlayLevel("board: 4x3\n~~##\n~~1#\nS#.#\negg 0: x=1 y=0\negg 1: x=3 y=0\n");
    Steps({A::RIGHT, A::RIGHT, A::RIGHT});
    ASSERT_TRUE(pc().hasEgg);
    ASSERT_EQ(em().heldEggID, 1);
    ASSERT_EQ(Egg(0).x, 2);
    Steps({A::UP, A::UP, A::LEFT});
    ASSERT_TRUE(pc().x == 2 && pc().y == 2);

    TileBehaviour* grass = Grass(2, 0);
    ASSERT_NE(grass, nullptr);
    ASSERT_TRUE(RunUntil([grass] { return grass->tileScale < 0.1f; }, 240));
    ASSERT_FALSE(grass->tileSunk);
    pc().seeds = 1;
    Press({A::DOWN});
    ASSERT_EQ(Tag(2, 0), "LogY") << "the log fell across the grass";

    ASSERT_TRUE(RunUntil([this] { return !pc().movingParts; }, 120));
    EXPECT_TRUE(grass->tileSunk);
    EXPECT_TRUE(Egg(0).isLost);
    EXPECT_EQ(em().eggsLost, 1);
    EXPECT_TRUE(gm().playing) << "egg 1 is still in play";
    EXPECT_NE(gm().statusTMP->text, "Try Again!");
}

// The nest's controller belongs to the board that placed it. A board without a nest, loaded after one
// with a nest, has none to ready: picking an egg up there touches nothing of the old board.
TEST_F(ReviewPiecesTest, AnEggPickedUpOnABoardWithoutANestReadiesNoNest) {
    PlayLevel("board: 3x1\nS#N\n");
    ASSERT_NE(gm().targetAnimator, nullptr);
    Result<LevelData> next = ReadLevelText("board: 3x1\nS##\negg 0: x=1 y=0\n");
    ASSERT_TRUE(next.Ok()) << next.ErrorMessage();
    refs.ed->PlayLevelRecord(std::move(next).Value(), "noNest");
    ASSERT_TRUE(RunUntil([this] { return gm().playing; }, 60));
    Frames(2);  // the old board's tiles are gone

    Step(A::RIGHT);
    EXPECT_TRUE(pc().hasEgg);
    EXPECT_EQ(em().heldEggID, 0);
}

}  // namespace
}  // namespace nb
