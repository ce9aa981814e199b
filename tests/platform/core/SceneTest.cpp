// The life of components on a scene (creation, activation, first frame, per frame, deactivation,
// destruction), destruction at the end of the frame, and copies made from templates.
#include "platform/core/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakePlatform.h"

namespace nb {
namespace {

using Log = std::vector<std::string>;

// Writes each life-cycle call to a log under its own name. Several components can share one log,
// so a single comparison checks the order of calls across objects as well as within one.
class Life : public Component {
public:
    Life(Log& l, std::string n) : log(l), name(std::move(n)) {}
    Log& log;
    std::string name;
    // Work for the next Update only; it lets a test change the scene in the middle of a frame.
    std::function<void()> onUpdate;

    void Awake() override { log.push_back(name + " Awake"); }
    void OnEnable() override { log.push_back(name + " OnEnable"); }
    void Start() override { log.push_back(name + " Start"); }
    void Update() override {
        log.push_back(name + " Update");
        // The member is emptied before the call, so the work runs once, and it could set new work
        // for the following frame without having it wiped afterwards.
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
    void OnDisable() override { log.push_back(name + " OnDisable"); }
    void OnDestroy() override { log.push_back(name + " OnDestroy"); }
};

class SceneTest : public ::testing::Test {
protected:
    test::SceneHarness h;
    Log log;
};

TEST_F(SceneTest, StepsRunInCreationOrder) {
    GameObject& a = h.scene.CreateObject("a");
    GameObject& b = h.scene.CreateObject("b");
    // The component on "b" is made first although "a" is the older object, which shows that the
    // order follows the components and not their objects.
    b.AddComponent<Life>(log, "b1");
    a.AddComponent<Life>(log, "a1");
    // Runs the creation steps without a frame; Start still waits for the first frame.
    h.scene.AwakePending();
    EXPECT_EQ(log, (Log{"b1 Awake", "b1 OnEnable", "a1 Awake", "a1 OnEnable"}));
    log.clear();
    h.Frames(2);
    // Every Start comes before the first Update, and the second frame does not repeat it.
    EXPECT_EQ(log, (Log{"b1 Start", "a1 Start", "b1 Update", "a1 Update", "b1 Update", "a1 Update"}));
}

TEST_F(SceneTest, AComponentMadeDuringAFrameStartsInTheNext) {
    GameObject& a = h.scene.CreateObject("a");
    Life& first = a.AddComponent<Life>(log, "first");
    h.Frames(1);
    first.onUpdate = [&] { h.scene.CreateObject("late").AddComponent<Life>(log, "late"); };
    log.clear();
    h.Frames(2);
    // The second "first Update" opens the updates of the second frame. The late component
    // therefore has no Update in the frame that made it, and its Start comes before any Update of
    // the next.
    EXPECT_EQ(log, (Log{"first Update", "late Awake", "late OnEnable", "late Start", "first Update", "late Update"}));
}

TEST_F(SceneTest, InactiveObjectsWaitForTheirCreationStep) {
    GameObject& parent = h.scene.CreateObject("parent");
    GameObject& child = h.scene.CreateObject("child", &parent);
    Life& life = child.AddComponent<Life>(log, "c");
    parent.SetActive(false);
    h.Frames(2);
    EXPECT_TRUE(log.empty());
    parent.SetActive(true);
    // The creation steps held back by the inactive parent run inside SetActive, with no frame
    // between.
    EXPECT_EQ(log, (Log{"c Awake", "c OnEnable"}));
    h.Frames(1);
    // Going off and on again repeats OnDisable and OnEnable, but not Awake or Start.
    parent.SetActive(false);
    parent.SetActive(true);
    life.SetEnabled(false);
    h.Frames(1);  // disabled: no per-frame step
    life.SetEnabled(true);
    EXPECT_EQ(log, (Log{"c Awake", "c OnEnable", "c Start", "c Update", "c OnDisable", "c OnEnable", "c OnDisable",
                        "c OnEnable"}));
}

TEST_F(SceneTest, DestroyRemovesTheWholeSubtreeAtTheEndOfTheFrame) {
    GameObject& board = h.scene.CreateObject("board");
    GameObject& tile = h.scene.CreateObject("tile", &board);
    GameObject& model = h.scene.CreateObject("model", &tile);
    GameObject& keep = h.scene.CreateObject("keep", &board);
    Life& driver = keep.AddComponent<Life>(log, "keep");
    tile.AddComponent<Life>(log, "tile");
    model.AddComponent<Life>(log, "model");
    h.Frames(1);
    const int objects = h.scene.ObjectCount();
    log.clear();
    // Runs inside Update, the only place from which the state between Destroy and the end of the
    // frame can be seen here.
    driver.onUpdate = [&] {
        tile.Destroy();
        // Until the end of the frame the objects are still there, marked as going.
        EXPECT_EQ(board.ChildCount(), 2);
        // The mark reaches the descendants at once, not just the object that was destroyed.
        EXPECT_TRUE(model.IsDestroyed());
        EXPECT_EQ(board.Find("tile/model"), &model);
    };
    h.Frames(1);
    // The destroyed objects still get their Update in this frame. Teardown then goes from parent
    // to child, and each component finishes both of its steps before the next one begins.
    EXPECT_EQ(log, (Log{"keep Update", "tile Update", "model Update", "tile OnDisable", "tile OnDestroy",
                        "model OnDisable", "model OnDestroy"}));
    EXPECT_EQ(board.ChildCount(), 1);
    EXPECT_EQ(&board.Child(0), &keep);
    EXPECT_EQ(board.Find("tile"), nullptr);
    // Two fewer: the tile and the model under it.
    EXPECT_EQ(h.scene.ObjectCount(), objects - 2);
    log.clear();
    h.Frames(1);
    EXPECT_EQ(log, (Log{"keep Update"}));
}

TEST_F(SceneTest, SiblingsDestroyedInOneFrameGoInTheOrderDestroyedAndTheOthersKeepTheirOrder) {
    // Says goodbye as it is freed, so that the order of freeing shows. The log outlives the scene,
    // which frees the rest when the test ends.
    struct Farewell : Component {
        Farewell(std::shared_ptr<Log> l, std::string n) : log(std::move(l)), name(std::move(n)) {}
        ~Farewell() override { log->push_back(name + " freed"); }
        std::shared_ptr<Log> log;
        std::string name;
    };
    // Shared ownership keeps this log alive until the last component has written to it, even after
    // the test body has returned.
    const auto freed = std::make_shared<Log>();
    GameObject& board = h.scene.CreateObject("board");
    std::vector<GameObject*> tiles;
    for (int i = 0; i < 7; ++i) {
        GameObject& tile = h.scene.CreateObject("t" + std::to_string(i), &board);
        tile.AddComponent<Farewell>(freed, tile.name);
        tiles.push_back(&tile);
    }
    GameObject& piece = h.scene.CreateObject("piece", tiles[3]);  // under a tile that stays
    piece.AddComponent<Farewell>(freed, "piece");
    GameObject& model = h.scene.CreateObject("model", tiles[5]);  // goes with its tile
    model.AddComponent<Farewell>(freed, "model");
    h.Frames(1);
    const int objects = h.scene.ObjectCount();
    // Asked for before its tile, yet expected after it below: once the tile goes too, the model is
    // freed as part of the tile's subtree, parent first.
    model.Destroy();
    tiles[5]->Destroy();
    tiles[1]->Destroy();
    piece.Destroy();
    tiles[6]->Destroy();
    tiles[2]->Destroy();
    h.Frames(1);
    // Apart from the model, the order is that of the Destroy calls, not that of the children in
    // the list.
    EXPECT_EQ(*freed, (Log{"t5 freed", "model freed", "t1 freed", "piece freed", "t6 freed", "t2 freed"}));
    std::vector<std::string> left;
    for (int i = 0; i < board.ChildCount(); ++i) left.push_back(board.Child(i).name);
    // The tiles removed include neighbours (t1 and t2) and the end of the list (t5 and t6), so
    // closing the gaps must work in both places.
    EXPECT_EQ(left, (std::vector<std::string>{"t0", "t3", "t4"}));
    EXPECT_EQ(tiles[3]->ChildCount(), 0);
    // Four tiles, the piece and the model.
    EXPECT_EQ(h.scene.ObjectCount(), objects - 6);
    // The board's list is whole: a new tile goes to its end and every survivor can go later.
    h.scene.CreateObject("t7", &board);
    EXPECT_EQ(board.LastChild()->name, "t7");
    // "t3" has moved from index 3 to 1, now that two tiles before it are gone.
    EXPECT_EQ(board.Child(1).SiblingIndex(), 1);
    board.Child(0).Destroy();
    // The list is t0, t3, t4, t7 and stays so until the frame ends, so index 2 is "t4".
    board.Child(2).Destroy();
    h.Frames(1);
    EXPECT_EQ(board.ChildCount(), 2);
    EXPECT_EQ(board.Child(0).name, "t3");
    EXPECT_EQ(board.Child(1).name, "t7");
}

TEST_F(SceneTest, DestroyingDuringTeardownAndTwiceIsSafe) {
    struct Chain : Component {
        GameObject* next = nullptr;
        void OnDestroy() override {
            // Asks for another destruction while one is being carried out; "b" must still go in
            // the same frame.
            if (next != nullptr) next->Destroy();
        }
    };
    GameObject& a = h.scene.CreateObject("a");
    GameObject& b = h.scene.CreateObject("b");
    GameObject& child = h.scene.CreateObject("child", &a);
    a.AddComponent<Chain>().next = &b;
    a.Destroy();
    a.Destroy();
    // Already going as part of its parent's subtree, so this request must not free it a second
    // time.
    child.Destroy();
    h.Frames(1);
    EXPECT_EQ(h.scene.Root().ChildCount(), 0);
    // The root counts as an object and is the one that remains.
    EXPECT_EQ(h.scene.ObjectCount(), 1);
}

TEST_F(SceneTest, TemplatesGiveTheirTagBeforeACopyAndPlaceCopies) {
    const Template logTemplate{"Log", "Log", [this](GameObject& o) {
                                   h.scene.CreateObject("basePivot", &o);
                                   o.AddComponent<Life>(log, "log");
                               }};
    // The tag can be read without running the build function, so no copy has to be made to learn
    // it.
    EXPECT_EQ(logTemplate.tag, "Log");
    GameObject& grid = h.scene.CreateObject("gridHandle");
    grid.SetLocalPosition({100, 0, 0});
    grid.SetLocalEulerAngles({0, 90, 0});
    // The position and angles are in world space although the copy goes under the grid. Read as
    // local values, they would put it at (116, 0, -32).
    GameObject& copy = h.scene.Instantiate(logTemplate, grid, {32, 0, 16}, {0, 180, 0});
    EXPECT_EQ(log, (Log{"log Awake", "log OnEnable"}));  // created when Instantiate returns
    EXPECT_EQ(copy.tag, "Log");
    EXPECT_EQ(copy.Parent(), &grid);
    EXPECT_NE(copy.Find("basePivot"), nullptr);
    const Vec3 p = copy.WorldPosition();
    EXPECT_NEAR(p.x, 32, 1e-3);
    EXPECT_NEAR(p.z, 16, 1e-3);
    EXPECT_NEAR(copy.WorldRotation().ToEuler().y, 180, 1e-2);
    // The grid is already turned by 90, so a world yaw of 180 leaves 90 for the copy itself.
    EXPECT_NEAR(copy.LocalEulerAngles().y, 90, 1e-2);
}

TEST_F(SceneTest, TheClockAddsScaledFrameTimes) {
    h.scene.SetTimeScale(0.5f);
    h.Frames(60);
    // Sixty frames of 1/60 second at half speed add up to 0.5 of game time, while real time
    // reaches 1. The tolerance allows for rounding in the sum.
    EXPECT_NEAR(h.scene.Time().time, 0.5, 1e-5);
    EXPECT_NEAR(h.scene.Time().realtimeSinceStartup, 1.0, 1e-5);
    EXPECT_FLOAT_EQ(h.scene.Time().deltaTime, 0.5f / 60.0f);
    EXPECT_FLOAT_EQ(h.scene.Time().unscaledDeltaTime, 1.0f / 60.0f);
    // Frames are counted per step, whatever the time scale.
    EXPECT_EQ(h.scene.Time().frameCount, 60u);
}

}  // namespace
}  // namespace nb
