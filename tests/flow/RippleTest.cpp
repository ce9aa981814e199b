// Ripples and splashes: where a ripple sits at each size, the target cell that gets none, the pools
// that are reused in turn, the lifetimes that switch an entry off again, and the random ripples.
#include <gtest/gtest.h>

#include <cmath>

#include "scene/GameFixture.h"

namespace nb::flowtest {
namespace {

// The nest at (3, 0); a rock to hop onto.
const std::string Pond = Level({"S#~N"});

class RippleTest : public GameFixture {};

TEST_F(RippleTest, ARippleStaysCentredOnItsCellWhateverItsSize) {
    PlayLevel(Pond);
    struct Case {
        int x, y;
        float size;
        Vec3 position;
    };
    // Each expected coordinate is cell · 16 + (1 − size) · 7.5. For cell 2 at size 0.5 that is 32
    // + 3.75 = 35.75; a size above 1 shifts the other way, so cell 5 at 1.5 gives 80 − 3.75 =
    // 76.25. None of these cells is the nest's, which would get no ripple.
    const Case cases[] = {
        {2, 3, 0.5f, {35.75f, 0, 51.75f}},
        {0, 0, 1.0f, {0, 0, 0}},
        {9, 9, 0.1f, {150.75f, 0, 150.75f}},
        {5, 1, 1.5f, {76.25f, 0, 12.25f}},
    };
    for (const Case& c : cases) {
        // Read before the call, because Ripple fills the entry at the current index and then moves
        // the index on.
        const int index = gm().ripplePoolIndex;
        gm().Ripple(c.x, c.y, c.size);
        const GameObject& ripple = *gm().ripplePool[static_cast<size_t>(index)];
        const Vec3 p = ripple.LocalPosition();
        EXPECT_NEAR(p.x, c.position.x, 1e-4) << c.x << "," << c.y << " size " << c.size;
        EXPECT_EQ(p.y, 0);
        EXPECT_NEAR(p.z, c.position.z, 1e-4) << c.x << "," << c.y << " size " << c.size;
        EXPECT_EQ(ripple.LocalScale(), (Vec3{c.size, 1, c.size}));
        EXPECT_TRUE(ripple.ActiveSelf());
        EXPECT_EQ(gm().ripplePoolIndex, index + 1);
    }
}

TEST_F(RippleTest, TheTargetCellGetsNoRippleAndTheIndexStays) {
    PlayLevel(Pond);
    const int index = gm().ripplePoolIndex;
    // (3, 0) is the nest's cell in Pond. A skipped ripple must not use up a pool entry either, so
    // the index is compared as well as the entries.
    gm().Ripple(3, 0, 1);
    EXPECT_EQ(gm().ripplePoolIndex, index);
    for (const GameObject* ripple : gm().ripplePool) EXPECT_FALSE(ripple->ActiveSelf());
}

TEST_F(RippleTest, ThePoolIsMadeOnceAndThe33rdRippleReusesTheFirstEntry) {
    PlayLevel(Pond);
    ASSERT_EQ(gm().ripplePool.size(), 32u);
    ASSERT_EQ(gm().boomPool.size(), 3u);
    const int objects = scene.ObjectCount();
    // Starting from entry 0 makes the wrap predictable: 32 ripples fill entries 0 to 31 and bring
    // the index back to 0, so the next one lands in entry 0 at (4 · 16, 5 · 16) = (64, 80).
    gm().ripplePoolIndex = 0;
    for (int i = 0; i < 32; ++i) gm().Ripple(1, 1, 1);
    EXPECT_EQ(gm().ripplePoolIndex, 0);
    gm().Ripple(4, 5, 1);
    EXPECT_EQ(gm().ripplePoolIndex, 1);
    EXPECT_EQ(gm().ripplePool[0]->LocalPosition(), (Vec3{64, 0, 80}));
    Frames(2);
    EXPECT_EQ(scene.ObjectCount(), objects);
}

TEST_F(RippleTest, ARippleGoesOffAfterItsLifetimeAndReuseDoesNotLengthenIt) {
    PlayLevel(Pond);
    gm().ripplePoolIndex = 0;
    gm().Ripple(1, 1, 1);
    GameObject& first = *gm().ripplePool[0];
    Seconds(1.0f);
    // Reused while still showing: moved and rescaled at once, but its first lifetime still counts.
    gm().ripplePoolIndex = 0;
    // The entry is now 1.0 s into its first lifetime. It is still on at 1.35 s and off by 1.45 s;
    // a lifetime counted anew from here would keep it on past 2.3 s.
    gm().Ripple(2, 2, 0.5f);
    EXPECT_EQ(first.LocalScale(), (Vec3{0.5f, 1, 0.5f}));
    Seconds(0.35f);
    EXPECT_TRUE(first.ActiveSelf());
    Seconds(0.1f);
    EXPECT_FALSE(first.ActiveSelf());
}

TEST_F(RippleTest, ASplashSitsUnderTheBirdsModelAndTheFourthReusesTheFirst) {
    PlayLevel(Pond);
    GameObject& model = *pc().playerModelTrans;
    // A turn other than zero shows that the splash takes over the model's rotation as well as its
    // position.
    model.SetLocalEulerAngles({0, 90, 0});
    gm().boomPoolIndex = 0;
    gm().Boom();
    GameObject& first = *gm().boomPool[0];
    EXPECT_TRUE(first.ActiveSelf());
    const Vec3 at = first.WorldPosition();
    const Vec3 want = model.WorldPosition();
    EXPECT_NEAR(at.x, want.x, 1e-4);
    EXPECT_NEAR(at.y, want.y, 1e-4);
    EXPECT_NEAR(at.z, want.z, 1e-4);
    EXPECT_NEAR(first.LocalEulerAngles().y, 90, 1e-3);

    // With three entries in the pool, these two calls bring the index round to 0. The first splash
    // is still on at 0.45 s and off by 0.55 s, so the fourth call has to switch the same entry on
    // again.
    gm().Boom();
    gm().Boom();
    EXPECT_EQ(gm().boomPoolIndex, 0);
    Seconds(0.45f);
    EXPECT_TRUE(first.ActiveSelf());
    Seconds(0.1f);
    EXPECT_FALSE(first.ActiveSelf());
    gm().Boom();
    EXPECT_TRUE(first.ActiveSelf());
    EXPECT_EQ(gm().boomPoolIndex, 1);
}

TEST_F(RippleTest, RandomRipplesFallOnTheBoardTenTimesASecondUntilStopped) {
    PlayLevel(Pond);
    // A ripple drawn on the target cell would leave the index where it was, and the counts below
    // would then depend on chance.
    gm().targetX = -1;  // no cell is left out
    gm().ripplePoolIndex = 0;
    SequenceHandle ripples = gm().StartSequence(gm().RandomRipples());
    EXPECT_EQ(gm().ripplePoolIndex, 1);  // the first at once
    // Nine more follow at 0.1 s to 0.9 s, making ten; stopping at 0.95 s keeps clear of the one
    // due at 1.0 s.
    Seconds(0.95f);
    EXPECT_EQ(gm().ripplePoolIndex, 10);
    for (int i = 0; i < 10; ++i) {
        const GameObject& ripple = *gm().ripplePool[static_cast<size_t>(i)];
        const float size = ripple.LocalScale().x;
        EXPECT_GE(size, 0.1f);
        EXPECT_LE(size, 0.3f);
        // Cell x · 16 plus the centring offset of a small ripple.
        const float d = (1 - size) * 7.5f;
        // Undoing the offset must give a whole cell from 0 to 9: at size 0.2 the offset is 6, so a
        // position of 38 means cell 2.
        const float cellX = (ripple.LocalPosition().x - d) / 16;
        const float cellY = (ripple.LocalPosition().z - d) / 16;
        EXPECT_NEAR(cellX, std::round(cellX), 1e-3);
        EXPECT_NEAR(cellY, std::round(cellY), 1e-3);
        EXPECT_GE(cellX, -1e-3);
        EXPECT_LE(cellX, 9 + 1e-3);
        EXPECT_GE(cellY, -1e-3);
        EXPECT_LE(cellY, 9 + 1e-3);
    }
    ripples.Stop();
    const int index = gm().ripplePoolIndex;
    // Long enough for about five more ripples if the sequence were still running.
    Seconds(0.5f);
    EXPECT_EQ(gm().ripplePoolIndex, index);
}

}  // namespace
}  // namespace nb::flowtest
