// Items: taken as the bird sets off onto their cell (seeds 5, an apple 10, the crown unlimited),
// gone for the rest of the try and back with every reset; an entry that names no template is skipped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pieces/ItemManager.h"
#include "platform/core/Animator.h"
#include "platform/core/Ui.h"
#include "scene/GameFixture.h"

namespace nb {
namespace {

using A = Action;

// Slot's index is the number written after "item" in the level text, so the second entry of a
// level that lists items 0 and 3 is Slot(3), not Slot(1). The returned reference is to the
// manager's own entry, so each read shows the state after the latest step or reset.
class ItemTest : public GameFixture {
protected:
    const Item& Slot(int i) { return im().lvlItmArray[static_cast<size_t>(i)]; }
};

struct PickupCase {
    const char* name;
    const char* items;  // item lines on the board "S###"
    // The bird starts in column 0, so this is also the last column it reaches.
    int steps;          // hops to the right
    int seeds;
    const char* seedsText;
    // Compared both with the bird's own counter and with the number of "bonus" sounds, so one
    // sound is expected per item even when a single hop takes two.
    int itemsTaken;
    friend void PrintTo(const PickupCase& c, std::ostream* os) { *os << c.name; }
};

class ItemPickupTest : public ItemTest, public ::testing::WithParamInterface<PickupCase> {};

// Amounts add up over the walk: with seeds at x=1 and an apple at x=2, two hops give 5 + 10 = 15
// and two items taken. The crown sets the count to 999, but the counter's text is "+".
TEST_P(ItemPickupTest, AnItemGivesSeedsByItsKind) {
    const PickupCase& c = GetParam();
    PlayLevel(std::string("board: 4x1\nS###\n") + c.items);
    // Empties the sound record, so that the count below covers the hops alone.
    Sounds();
    for (int i = 0; i < c.steps; ++i) Step(A::RIGHT);
    EXPECT_EQ(pc().seeds, c.seeds);
    EXPECT_EQ(gm().seedsTMP->text, c.seedsText);
    EXPECT_EQ(pc().itemsCounter, c.itemsTaken);
    const std::vector<std::string> sounds = Sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "bonus"), c.itemsTaken);
    for (int i = 0; i < 4; ++i) {
        const Item& item = Slot(i);
        const bool placed = GameManager::levelData.itemData[static_cast<size_t>(i)].active;
        // Skips inactive entries, entries whose template is unknown and which have no object, and
        // items beyond the last column reached. The null test also protects the ActiveSelf call
        // below.
        if (!placed || item.itemObject == nullptr || item.x > c.steps) continue;
        EXPECT_TRUE(item.found) << "slot " << i;
        EXPECT_FALSE(item.itemObject->ActiveSelf()) << "slot " << i;
    }
}

// In UnknownTemplate the first hop meets ids 7 and -1, one on each side of the valid ids, and
// gives nothing; the 5 seeds come from the second hop.
INSTANTIATE_TEST_SUITE_P(
    Pickups, ItemPickupTest,
    ::testing::Values(PickupCase{"Seeds", "item 0: id=0 x=1 y=0\n", 1, 5, "5", 1},
                      PickupCase{"SeedsThenApple", "item 0: id=0 x=1 y=0\nitem 1: id=1 x=2 y=0\n", 2, 15, "15", 2},
                      PickupCase{"Crown", "item 0: id=2 x=1 y=0\n", 1, 999, "+", 1},
                      PickupCase{"TwoOnOneCell", "item 0: id=0 x=1 y=0\nitem 3: id=1 x=1 y=0\n", 1, 15, "15", 2},
                      // An entry that names no item template makes no object and gives nothing.
                      PickupCase{"UnknownTemplate",
                                 "item 0: id=7 x=1 y=0\nitem 1: id=-1 x=1 y=0\nitem 2: id=0 x=2 y=0\n", 2, 5, "5", 1},
                      PickupCase{"InactiveEntry", "item 0: id=1 x=1 y=0 active=false\n", 1, 0, "0", 0}),
    CaseName());

TEST_F(ItemTest, OnALevelWithoutSeedsTheCounterShowsFromTheFirstSeedUntilTheReset) {
    // The item lies two hops away, so the first hop shows that moving alone does not bring the
    // counter up.
    PlayLevel("hasSeeds: false\nboard: 4x1\nS###\nitem 0: id=0 x=2 y=0\n");
    const GameObject& counter = gm().seedsTMP->Object();
    EXPECT_FALSE(counter.ActiveSelf()) << "no seeds in hand, none in the grass";
    Step(A::RIGHT);
    EXPECT_FALSE(counter.ActiveSelf());
    Step(A::RIGHT);
    EXPECT_EQ(pc().seeds, 5);
    EXPECT_TRUE(counter.ActiveSelf());
    EXPECT_TRUE(gm().seedsTMP->Enabled());
    EXPECT_EQ(gm().seedsTMP->text, "5");
    // The restart key has a cool-down, so some game time must pass before the press.
    Seconds(1.0f);
    Press({Action::A});
    Seconds(1.0f);
    EXPECT_EQ(pc().seeds, 0);
    EXPECT_FALSE(counter.ActiveSelf()) << "the reset takes the seeds, and the counter with them";
}

TEST_F(ItemTest, AnItemIsTakenAsTheHopBegins) {
    PlayLevel("board: 3x1\nS##\nitem 0: id=1 x=1 y=0\n");
    // Press leaves the hop under way, whereas Step would let it end and could not tell taking off
    // from landing.
    Press({A::RIGHT});
    EXPECT_TRUE(pc().moving);
    EXPECT_EQ(pc().seeds, 10);
}

TEST_F(ItemTest, TheCrownGivesUnlimitedSeedsThatOutlastAReset) {
    PlayLevel("board: 3x1\nS##\nitem 0: id=2 x=1 y=0\n");
    ASSERT_FALSE(gm().uiCrownImage->Enabled());
    Step(A::RIGHT);
    EXPECT_TRUE(gm().infiniteSeeds);
    EXPECT_TRUE(gm().uiCrownImage->Enabled());
    EXPECT_TRUE(pc().accessAnimator->GetBool("crown"));
    EXPECT_FALSE(pc().accessAnimator->GetBool("halo"));

    Seconds(1.0f);
    Press({A::A});
    Seconds(0.3f);
    // The checks below mean something only once the new try runs; before that, 999 could be left
    // over from the old one.
    ASSERT_TRUE(gm().playing);
    EXPECT_EQ(pc().seeds, 999);
    EXPECT_TRUE(gm().infiniteSeeds);
    // The crown itself is back on its cell for the new try.
    EXPECT_FALSE(Slot(0).found);
    EXPECT_TRUE(Slot(0).itemObject->ActiveSelf());
}

TEST_F(ItemTest, AResetPutsFoundItemsBack) {
    // Item 1 has a valid template, so its object exists but stays hidden; a reset that showed
    // every object would fail here.
    PlayLevel("board: 3x1\nS##\nitem 0: id=0 x=1 y=0\nitem 1: id=0 x=2 y=0 active=false\n");
    Step(A::RIGHT);
    ASSERT_TRUE(Slot(0).found);
    Seconds(1.0f);
    Press({A::A});
    Seconds(0.3f);
    ASSERT_TRUE(gm().playing);
    EXPECT_FALSE(Slot(0).found);
    EXPECT_TRUE(Slot(0).itemObject->ActiveSelf());
    EXPECT_EQ(Slot(0).itemObject->LocalPosition().x, static_cast<float>(gm().board.spacing));
    EXPECT_FALSE(Slot(1).itemObject->ActiveSelf()) << "an inactive entry is never shown";
    EXPECT_EQ(pc().seeds, 0);
    Step(A::RIGHT);
    EXPECT_EQ(pc().seeds, 5) << "and it can be taken again";
}

// Columns mirror as 9 - x whatever the board's width: on this board of three columns, x=1 becomes
// 8.
TEST_F(ItemTest, OnAMirroredBoardAnItemStandsOnTheMirroredColumn) {
    PlayerData progress;
    progress.flipX = true;
    PlayLevel("board: 3x1\nS##\nitem 0: id=0 x=1 y=0\n", &progress);
    EXPECT_EQ(Slot(0).x, 8);
    EXPECT_EQ(Slot(0).itemObject->LocalPosition().x, static_cast<float>(8 * gm().board.spacing));
}

}  // namespace
}  // namespace nb
