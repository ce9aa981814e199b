// Board construction: every brush gives its tile, tag and registry entry; the mirrored board; the
// percentage step; the camera's framing; records the board cannot use as they are; a rebuild; two
// nests, the boulder registry of a mirrored board, the camera holder at the board's middle, and a
// board without a nest built after one with a nest.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "board/BrushTable.h"
#include "flow/GameManager.h"
#include "persistence/EditorManager.h"
#include "pieces/BoulderBehaviour.h"
#include "pieces/BoulderManager.h"
#include "pieces/ItemManager.h"
#include "pieces/LogBehaviour.h"
#include "pieces/PadBehaviour.h"
#include "pieces/TileBehaviour.h"
#include "platform/core/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Renderer.h"
#include "platform/core/Ui.h"
#include "player/PlayerController.h"
#include "scene/GameFixture.h"

namespace nb {
namespace {

// Every brush once, on row y = 8 and y = 7, inside a moat.
constexpr std::string_view EveryBrush =
    "board:\n"
    "~~~~~~~~~~\n"
    "~S.N#o123~\n"
    "~B.T*....~\n"
    "~........~\n"
    "~........~\n"
    "~........~\n"
    "~........~\n"
    "~........~\n"
    "~........~\n"
    "~~~~~~~~~~\n";

class BoardConstructionTest : public GameFixture {
protected:
    std::string_view MapTag(int x, int y) { return TagOfKind(gm().board.tagMap.At(x, y)); }
    int GridChildren() {
        int live = 0;
        for (int i = 0; i < gm().gridHandle->ChildCount(); ++i) live += gm().gridHandle->Child(i).IsDestroyed() ? 0 : 1;
        return live;
    }
};

TEST_F(BoardConstructionTest, EveryBrushGivesItsTagAndItsComponents) {
    PlayLevel(EveryBrush);
    struct Case {
        int x, y;
        std::string_view liveTag;  // after the reset
        std::string_view mapTag;
    };
    const Case cases[] = {
        {0, 0, TileTag::Water, TileTag::Water},   {1, 8, TileTag::Start, TileTag::Start},
        {3, 8, TileTag::Target, TileTag::Target}, {2, 8, TileTag::Grass, TileTag::Grass},
        {4, 8, TileTag::Rock, TileTag::Rock},     {5, 8, TileTag::Pad, TileTag::Pad},
        {6, 8, TileTag::Log, TileTag::Log},       {7, 8, TileTag::Log, TileTag::Log},
        {8, 8, TileTag::Log, TileTag::Log},       {1, 7, TileTag::Block, TileTag::Block},
        {3, 7, TileTag::Rock, TileTag::Rock},     {4, 7, TileTag::Rock, TileTag::Rock},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.x << "," << c.y);
        ASSERT_NE(Tile(c.x, c.y), nullptr);
        EXPECT_EQ(Tag(c.x, c.y), c.liveTag);
        EXPECT_EQ(MapTag(c.x, c.y), c.mapTag);
        const bool grass = c.mapTag == TileTag::Grass;
        EXPECT_EQ(gm().board.tileBe.At(c.x, c.y) != nullptr, grass);
    }

    // Registries and the cells their components were given.
    TileBehaviour* grass = gm().board.tileBe.At(2, 8);
    ASSERT_NE(grass, nullptr);
    EXPECT_EQ(grass->x, 2);
    EXPECT_EQ(grass->y, 8);
    EXPECT_FLOAT_EQ(grass->tileScaleSpeed, 0.5f);
    PadBehaviour* pad = Tile(5, 8)->GetComponent<PadBehaviour>();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->x, 5);
    EXPECT_EQ(pad->y, 8);
    EXPECT_EQ(gm().targetX, 3);
    EXPECT_EQ(gm().targetY, 8);
    EXPECT_EQ(gm().targetAnimator, Tile(3, 8)->GetComponent<Animator>());
    EXPECT_NE(gm().targetAnimator, nullptr);
    EXPECT_EQ(pc().startX, 1);
    EXPECT_EQ(pc().startY, 8);
    EXPECT_TRUE(gm().startTileFound);

    ASSERT_EQ(gm().logBe.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const LogBehaviour& log = *gm().logBe[static_cast<size_t>(i)];
        EXPECT_EQ(log.x, 6 + i);
        EXPECT_EQ(log.y, 8);
        EXPECT_EQ(log.height, i + 1);
        EXPECT_EQ(log.animator, Tile(6 + i, 8)->GetComponent<Animator>());
        ASSERT_NE(log.basePivot, nullptr);
        EXPECT_EQ(log.basePivot, &Tile(6 + i, 8)->Child(0).Child(0));
        EXPECT_EQ(log.modelPivot, &log.basePivot->Child(0).Child(0));
    }

    ASSERT_EQ(bm().boulderBeList.size(), 1u);
    const BoulderBehaviour& boulder = *bm().boulderBeList[0];
    EXPECT_EQ(boulder.x, 1);
    EXPECT_EQ(boulder.y, 7);
    EXPECT_EQ(boulder.startX, 1);
    EXPECT_EQ(boulder.startY, 7);
    EXPECT_EQ(TagOfKind(boulder.oldTag), "Rock");
    ASSERT_NE(boulder.boulderGO, nullptr);
    EXPECT_EQ(boulder.boulderGO->Parent(), gm().gridHandle);
    EXPECT_EQ(boulder.boulderGO->LocalPosition(), (Vec3{16, 0, 112}));
    EXPECT_FALSE(Tile(1, 7)->Child(1).ActiveSelf()) << "the boulder cell's own boulder is hidden under the real one";
}

TEST_F(BoardConstructionTest, TilesAreNamedAndPlacedAfterTheirCells) {
    PlayLevel(EveryBrush);
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            const GameObject* tile = Tile(x, y);
            ASSERT_NE(tile, nullptr);
            char expected[16];
            std::snprintf(expected, sizeof expected, "tile_%02d_%02d", x, y);
            EXPECT_EQ(tile->name, expected);
            EXPECT_EQ(tile->Parent(), gm().gridHandle);
            EXPECT_EQ(tile->LocalPosition(), (Vec3{16.0f * static_cast<float>(x), 0, 16.0f * static_cast<float>(y)}));
        }
    }
    // 100 tiles and one boulder; no item is active, but every entry has its object.
    EXPECT_EQ(GridChildren(), 100 + 1 + 4);
}

TEST_F(BoardConstructionTest, AMirroredBoardTurnsRecordColumnsAround) {
    PlayerData progress;
    progress.flipX = true;
    PlayLevel(std::string("camNudgeX: 30\n") + std::string(EveryBrush), &progress);
    // Record column 1 (start, boulder) is board column 8; record column 6..8 (logs) is 3..1.
    EXPECT_EQ(Tag(8, 8), TileTag::Start);
    EXPECT_EQ(pc().startX, 8);
    EXPECT_EQ(Tag(8, 7), TileTag::Block);
    EXPECT_EQ(Tile(9, 0)->name, "tile_09_00");
    EXPECT_EQ(MapTag(6, 8), TileTag::Target);
    EXPECT_EQ(gm().targetX, 6);
    ASSERT_EQ(gm().logBe.size(), 3u);
    // Placement follows the record's columns, so the registry runs in descending board x.
    EXPECT_EQ(gm().logBe[0]->x, 3);
    EXPECT_EQ(gm().logBe[1]->x, 2);
    EXPECT_EQ(gm().logBe[2]->x, 1);
    EXPECT_EQ(gm().logBe[2]->height, 3);
    EXPECT_EQ(bm().boulderBeList.at(0)->x, 8);
    EXPECT_FLOAT_EQ(gm().camHandle->LocalPosition().x, 130);
    EXPECT_EQ(gm().FlipX(2), 7);
    EXPECT_EQ(gm().FlipBirdX(90), 270);
    EXPECT_EQ(gm().flipCameraX(30), 130);
}

TEST_F(BoardConstructionTest, TheCameraIsFramedByTheRecord) {
    PlayLevel(std::string("camNudgeX: 30\ncamNudgeZ: 64\ncameraZoom: 55\nfloorMatID: 2\n") + std::string(EveryBrush));
    EXPECT_EQ(gm().camHandle->LocalPosition(), (Vec3{30, 0, 64}));
    EXPECT_FLOAT_EQ(gm().mainCamera->orthographicSize, 55);
    EXPECT_EQ(refs.ed->floorRndr->material.name, refs.ed->floorMaterials.at(2).name);
    EXPECT_EQ(gm().FlipX(2), 2);
    EXPECT_EQ(gm().flipCameraX(30), 30);
}

struct PercentCase {
    std::string_view board;
    int bonusSeeds;
    float percentStep;
    bool labelShown;
    friend void PrintTo(const PercentCase& c, std::ostream* os) { *os << c.bonusSeeds << " grass"; }
};

class PercentStepTest : public BoardConstructionTest, public testing::WithParamInterface<PercentCase> {};

TEST_P(PercentStepTest, IsTheShareOfOneGrassCell) {
    const PercentCase& c = GetParam();
    PlayLevel(c.board);
    EXPECT_EQ(gm().bonusSeeds, c.bonusSeeds);
    EXPECT_FLOAT_EQ(gm().percentStep, c.percentStep);
    EXPECT_EQ(gm().percentTMP->Enabled(), c.labelShown);
}

INSTANTIATE_TEST_SUITE_P(Boards, PercentStepTest,
                         testing::Values(PercentCase{"board: 3x1\n...\n", 3, 100.0f / 3.0f, true},
                                         PercentCase{"board: 2x1\n.S\n", 1, 100.0f, true},
                                         PercentCase{"board: 2x1\n#S\n", 0, 0.0f, false}));

TEST_F(BoardConstructionTest, StartCellsWithoutAStartAndWithTwo) {
    PlayLevel("board: 3x1\n#.#\n");
    EXPECT_FALSE(gm().startTileFound);
    EXPECT_EQ(pc().startX, 4);
    EXPECT_EQ(pc().startY, 4);
    EXPECT_EQ(pc().x, 4);

    // Placement runs over columns, then rows: the last start placed is (2, 1).
    gm().levelData.tileData = TileGrid(3, 2);
    gm().levelData.tileData.At(0, 1) = StartBrush;
    gm().levelData.tileData.At(2, 0) = StartBrush;
    gm().levelData.tileData.At(2, 1) = StartBrush;
    gm().BuildLevel();
    EXPECT_EQ(pc().startX, 2);
    EXPECT_EQ(pc().startY, 1);
}

TEST_F(BoardConstructionTest, ABoulderCellReadsBlockInTheMapBeforeTheReset) {
    PlayLevel(EveryBrush);
    gm().DestroyOldLevel();
    gm().PopulateTileArray();
    EXPECT_EQ(Tile(1, 7)->tag, TileTag::Boulder);
    EXPECT_EQ(MapTag(1, 7), TileTag::Block);
    gm().BuildLevel();
    EXPECT_EQ(Tag(1, 7), TileTag::Block);
}

TEST_F(BoardConstructionTest, RecordsTheBoardCannotUseAsTheyAreStillGiveAWholeBoard) {
    // A grid of 3 x 2, a brush number no template has, and an item whose template does not exist.
    PlayLevel(
        "board: 3x2\n"
        "S?.\n"
        "#..\n"
        "cell x=1 y=1 brush=57\n"
        "item 0: id=9 x=2 y=0\n");
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) ASSERT_NE(Tile(x, y), nullptr) << x << "," << y;
    }
    EXPECT_EQ(Tag(1, 1), TileTag::Water) << "an unknown brush is open water";
    EXPECT_EQ(Tag(5, 5), TileTag::Water) << "a cell beyond the record's grid is open water";
    EXPECT_EQ(Tag(0, 1), TileTag::Start);
    EXPECT_EQ(Tag(2, 0), TileTag::Grass);
    EXPECT_EQ(gm().bonusSeeds, 3);
    Frames(30);
    EXPECT_TRUE(gm().playing);
}

TEST_F(BoardConstructionTest, ARebuildRemovesTheOldBoard) {
    PlayLevel(EveryBrush);
    GameObject* oldTile = Tile(6, 8);
    ASSERT_NE(oldTile, nullptr);
    gm().levelData.tileData = TileGrid(2, 1);
    gm().levelData.tileData.At(0, 0) = StartBrush;
    gm().levelData.tileData.At(1, 0) = 6;  // a log of height 1
    gm().BuildLevel();
    // The old pieces' animations stop at once, and the pieces are gone at the end of the frame.
    EXPECT_FALSE(oldTile->GetComponent<Animator>()->IsActiveAndEnabled());
    EXPECT_TRUE(oldTile->IsDestroyed());
    ASSERT_EQ(gm().logBe.size(), 1u);
    EXPECT_EQ(gm().logBe[0]->x, 1);
    EXPECT_TRUE(bm().boulderBeList.empty());
    Frames(1);
    EXPECT_EQ(gm().gridHandle->ChildCount(), 100 + 4);
    EXPECT_EQ(Tag(1, 0), TileTag::Log);
    EXPECT_EQ(Tag(1, 7), TileTag::Water);
}

class TryCounterTest : public BoardConstructionTest, public testing::WithParamInterface<int> {};

// The first counted reset shows the stored try count, or 1 for none, and counts on from there.
TEST_P(TryCounterTest, StartsFromTheStoredCount) {
    const int stored = GetParam();
    const int shown = stored != 0 ? stored : 1;
    PlayerData progress;
    progress.levelInfo[0].tries = stored;
    PlayLevel("board: 2x1\nS.\n", &progress);
    EXPECT_EQ(gm().triesTMP->text, std::to_string(shown));
    EXPECT_EQ(gm().tries, shown + 1);
    EXPECT_EQ(gm().playerData.levelInfo[0].tries, shown);
}

INSTANTIATE_TEST_SUITE_P(StoredCounts, TryCounterTest, testing::Values(0, 6));

TEST_F(BoardConstructionTest, OfTwoNestsTheOnePlacedLastIsTheTarget) {
    // Columns first, rows within a column: (1, 0) comes after (0, 2).
    PlayLevel(Level({"N..", "S..", "#N#"}));
    EXPECT_EQ(gm().targetX, 1);
    EXPECT_EQ(gm().targetY, 0);
    EXPECT_EQ(gm().targetAnimator, Tile(1, 0)->GetComponent<Animator>());
    // Every nest keeps its tag; only the last one is the target of the ripples.
    EXPECT_EQ(Tag(0, 2), "Target");
    EXPECT_EQ(Tag(1, 0), "Target");
}

TEST_F(BoardConstructionTest, AMirroredBoardRegistersItsBouldersByDescendingX) {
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

TEST_F(BoardConstructionTest, TheCameraHolderAtTheBoardsMiddleStaysThereOnAMirroredBoard) {
    struct Case {
        bool flipX;
        int camNudgeX;
        float x;
    };
    const Case cases[] = {{false, 80, 80}, {true, 80, 80}, {false, 30, 30}, {true, 30, 130}};
    PlayLevel(Level({"S.#N"}));
    for (const Case& c : cases) {
        gm().playerData.flipX = c.flipX;
        Load(Level({"S.#N"}, {.header = "camNudgeX: " + std::to_string(c.camNudgeX) + "\n"}));
        EXPECT_FLOAT_EQ(gm().camHandle->LocalPosition().x, c.x) << "flipX " << c.flipX << " camNudgeX " << c.camNudgeX;
    }
}

TEST_F(BoardConstructionTest, ABoardWithoutANestKeepsTheEarlierTargetCellForTheRipples) {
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
}  // namespace nb
