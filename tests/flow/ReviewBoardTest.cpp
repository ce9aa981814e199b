// Board construction's further corners: two nests, the boulder registry of a mirrored board, the
// camera holder at the board's middle, and a board without a nest built after one with a nest.
#include <gtest/gtest.h>

#include <string>

#include "FlowFixture.h"
#include "pieces/BoulderBehaviour.h"
#include "pieces/BoulderManager.h"
#include "platform/core/Animator.h"

namespace nb::flowtest {
namespace {

class ReviewBoardTest : public FlowTest {
protected:
    GameObject* TileAt(int x, int y) { return gm().tiles[static_cast<size_t>(x)][static_cast<size_t>(y)]; }
};

TEST_F(ReviewBoardTest, OfTwoNestsTheOnePlacedLastIsTheTarget) {
    // Columns first, rows within a column: (1, 0) comes after (0, 2).
    PlayLevel(Level({"N..", "S..", "#N#"}));
    EXPECT_EQ(gm().targetX, 1);
    EXPECT_EQ(gm().targetY, 0);
    EXPECT_EQ(gm().targetAnimator, TileAt(1, 0)->GetComponent<Animator>());
    // Every nest keeps its tag; only the last one is the target of the ripples.
    EXPECT_EQ(Tag(0, 2), "Target");
    EXPECT_EQ(Tag(1, 0), "Target");
}

TEST_F(ReviewBoardTest, AMirroredBoardRegistersItsBouldersByDescendingX) {
    PlayerData progress;
    progress.flipX = true;
    PlayLevel(Level({"B#B#", "S..N"}), &progress);
    const std::vector<BoulderBehaviour*>& boulders = bm().boulderBeList;
    ASSERT_EQ(boulders.size(), 2u);
    EXPECT_EQ(boulders[0]->x, 9);
    EXPECT_EQ(boulders[1]->x, 7);
    for (const BoulderBehaviour* b : boulders) {
        EXPECT_EQ(b->y, 1);
        EXPECT_EQ(b->startX, b->x);
        EXPECT_EQ(b->boulderGO->LocalPosition(), (Vec3{16.0f * static_cast<float>(b->x), 0, 16}));
        EXPECT_EQ(Tag(b->x, 1), "Block");
    }
}

TEST_F(ReviewBoardTest, TheCameraHolderAtTheBoardsMiddleStaysThereOnAMirroredBoard) {
    struct Case {
        bool flipX;
        int camNudgeX;
        float x;
    };
    const Case cases[] = {{false, 80, 80}, {true, 80, 80}, {false, 30, 30}, {true, 30, 130}};
    PlayLevel(Level({"S.#N"}));
    for (const Case& c : cases) {
        gm().playerData.flipX = c.flipX;
        Load(Level({"S.#N"}, "", "camNudgeX: " + std::to_string(c.camNudgeX) + "\n"));
        EXPECT_FLOAT_EQ(gm().camHandle->LocalPosition().x, c.x) << "flipX " << c.flipX << " camNudgeX " << c.camNudgeX;
    }
}

TEST_F(ReviewBoardTest, ABoardWithoutANestKeepsTheEarlierTargetCellForTheRipples) {
    PlayLevel(Level({"S.#N"}));
    ASSERT_EQ(gm().targetX, 3);
    Load(Level({"S.##"}));
    Frames(2);  // the old nest is gone
    EXPECT_EQ(gm().targetX, 3);
    EXPECT_EQ(gm().targetY, 0);
    // The old nest's controller went with its tile: the registry no longer points at it.
    EXPECT_EQ(gm().targetAnimator, nullptr);
    const int index = gm().ripplePoolIndex;
    gm().Ripple(3, 0, 1);
    EXPECT_EQ(gm().ripplePoolIndex, index);
    // Restarts on the new board touch no controller of the old one.
    for (const char* shown : {"2", "3"}) {
        ASSERT_TRUE(RunUntil([this] { return gm().playing; }, 60));
        PastCoolDown();
        Press({Action::A});
        EXPECT_EQ(Tries().text, shown);
    }
}

}  // namespace
}  // namespace nb::flowtest
