// The fixed clock and the choice of stores.
#include "platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/core/Scene.h"

namespace nb {
namespace {

TEST(HeadlessPlatformTest, SixtyFramesAreOneRealSecondAndGameTimeFollowsTheSpeed) {
    HeadlessPlatform platform;
    Scene scene(platform.Get());
    // At half speed the two clocks part: sixty steps of FrameSeconds add up to 1.0 s of real time
    // but only 0.5 s of game time. The sums are compared with a tolerance because sixty rounded
    // additions need not land exactly on the total.
    scene.SetTimeScale(0.5f);
    for (int i = 0; i < 60; ++i) platform.Step(scene);
    EXPECT_EQ(scene.Time().frameCount, 60u);
    EXPECT_NEAR(scene.Time().realtimeSinceStartup, 1.0, 1e-5);
    EXPECT_NEAR(scene.Time().time, 0.5, 1e-5);
    EXPECT_FLOAT_EQ(scene.Time().unscaledDeltaTime, HeadlessPlatform::FrameSeconds);
    EXPECT_FLOAT_EQ(scene.Time().deltaTime, HeadlessPlatform::FrameSeconds * 0.5f);
}

TEST(HeadlessPlatformTest, TheSeedGivesTheSameNumbers) {
    HeadlessPlatform a({.seed = 42});
    HeadlessPlatform b({.seed = 42});
    // Each platform must own its generator. All three are drawn once a round, so they stay in
    // step; if a and b shared one, b would get the number after a's.
    Random expected(42);
    for (int i = 0; i < 5; ++i) {
        const int n = expected.Range(0, 1000);
        EXPECT_EQ(a.random.Range(0, 1000), n);
        EXPECT_EQ(b.random.Range(0, 1000), n);
    }
}

TEST(HeadlessPlatformTest, EmptyFoldersMeanMemoryStoresAndGivenOnesTheDisk) {
    HeadlessPlatform memory;
    ASSERT_NE(memory.memoryFiles(), nullptr);
    ASSERT_NE(memory.memoryAssets(), nullptr);
    // The same address, not just an equal store: what the game writes through Get() is what a test
    // finds in memoryFiles().
    EXPECT_EQ(&memory.Get().files, memory.memoryFiles());
    EXPECT_EQ(memory.app.platform, RuntimePlatform::Headless);

    // Both folders are declared before the platform that uses them, so they are destroyed after
    // it.
    test::TempFolder data;
    test::TempFolder assets;
    assets.Write("L1.dat", "x");
    HeadlessPlatform disk({.dataDir = data.Path(), .assetsDir = assets.Path()});
    EXPECT_EQ(disk.memoryFiles(), nullptr);
    EXPECT_EQ(disk.memoryAssets(), nullptr);
    EXPECT_EQ(disk.files().PersistentDataPath(), data.Path());
    EXPECT_EQ(disk.assets().ListRoot(".dat"), (std::vector<std::string>{"L1.dat"}));
}

}  // namespace
}  // namespace nb
