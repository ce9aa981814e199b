// Scene objects: child order, paths, activity in the hierarchy, components by type, and transforms.
#include "platform/core/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakePlatform.h"

namespace nb {
namespace {

// Builds small object trees in a fresh scene for each test, changes them, and reads the result
// back through the child, path, component and transform queries. A destroyed object keeps its
// place among its siblings until a frame has been stepped, so the test that destroys children
// calls Frames before it looks at what is left. Positions and angles are compared with a
// tolerance, because turning a vector brings rounding with it.
class GameObjectTest : public ::testing::Test {
protected:
    test::SceneHarness h;

    // Walks the public count and index, so a comparison with the result checks the order of the
    // children and their number together.
    static std::vector<std::string> Names(const GameObject& o) {
        std::vector<std::string> names;
        for (int i = 0; i < o.ChildCount(); ++i) names.push_back(o.Child(i).name);
        return names;
    }
};

void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3) << what;
}

TEST_F(GameObjectTest, ChildOrderAfterAddingAndDestroying) {
    GameObject& panel = h.scene.CreateObject("panel");
    for (const char* n : {"a", "b", "c", "d"}) h.scene.CreateObject(n, &panel);
    EXPECT_EQ(Names(panel), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(panel.LastChild()->name, "d");
    EXPECT_EQ(panel.Child(2).SiblingIndex(), 2);
    panel.Child(1).Destroy();
    // Index 3 still means "d": "b" leaves the list only at the end of the frame, so the indexes do
    // not shift between the two calls.
    panel.Child(3).Destroy();
    h.Frames(1);
    h.scene.CreateObject("e", &panel);
    EXPECT_EQ(Names(panel), (std::vector<std::string>{"a", "c", "e"}));
    EXPECT_EQ(panel.LastChild()->name, "e");
    // "c" was at index 2 and has moved down to 1, so its own index must follow the list.
    EXPECT_EQ(panel.Child(1).SiblingIndex(), 1);
    panel.Child(0).Destroy();
    panel.Child(1).Destroy();
    panel.Child(2).Destroy();
    h.Frames(1);
    EXPECT_EQ(panel.LastChild(), nullptr);
}

TEST_F(GameObjectTest, FindFollowsPathsOfNames) {
    GameObject& root = h.scene.CreateObject("bird");
    GameObject& body = h.scene.CreateObject("body", &root);
    GameObject& head = h.scene.CreateObject("head", &body);
    h.scene.CreateObject("head", &root);  // the same name elsewhere
    EXPECT_EQ(root.Find("body/head"), &head);
    EXPECT_EQ(root.Find("body"), &body);
    EXPECT_EQ(root.Find(""), &root);
    // A depth-first search would meet the head under the body first; the parent tells the two
    // apart.
    EXPECT_EQ(root.Find("head")->Parent(), &root);
    EXPECT_EQ(root.Find("body/tail"), nullptr);
    EXPECT_EQ(root.Find("nothing/head"), nullptr);
}

TEST_F(GameObjectTest, ActivityInTheHierarchy) {
    GameObject& a = h.scene.CreateObject("a");
    GameObject& b = h.scene.CreateObject("b", &a);
    GameObject& c = h.scene.CreateObject("c", &b);
    c.SetActive(false);
    a.SetActive(false);
    EXPECT_FALSE(b.ActiveInHierarchy());
    // Switching a parent off leaves the child's own flag alone, which is why switching the parent
    // on again is enough to bring "b" back.
    EXPECT_TRUE(b.ActiveSelf());
    a.SetActive(true);
    EXPECT_TRUE(b.ActiveInHierarchy());
    EXPECT_FALSE(c.ActiveInHierarchy());  // off by its own flag
}

TEST_F(GameObjectTest, ComponentsByType) {
    struct Base : Component {};
    struct Derived : Base {};
    struct Other : Component {};
    GameObject& a = h.scene.CreateObject("a");
    GameObject& b = h.scene.CreateObject("b", &a);
    GameObject& c = h.scene.CreateObject("c", &b);
    Derived& d = c.AddComponent<Derived>();
    Other& o = b.AddComponent<Other>();
    // A lookup by base type finds a component of a derived type.
    EXPECT_EQ(c.GetComponent<Base>(), &d);
    EXPECT_EQ(c.GetComponent<Other>(), nullptr);
    EXPECT_EQ(a.GetComponentInChildren<Base>(), &d);
    EXPECT_EQ(a.GetComponentInChildren<Other>(), &o);
    EXPECT_EQ(a.GetComponent<Other>(), nullptr);
}

TEST_F(GameObjectTest, WorldTransforms) {
    GameObject& holder = h.scene.CreateObject("camHandle");
    holder.SetLocalPosition({10, 0, 0});
    holder.SetLocalEulerAngles({0, 90, 0});  // +z turns to +x
    holder.SetLocalScale({2, 2, 2});
    GameObject& child = h.scene.CreateObject("cam", &holder);
    child.SetLocalPosition({0, 1, 3});
    // The local point (0, 1, 3) is scaled to (0, 2, 6), turned to (6, 2, 0) and then moved by (10,
    // 0, 0).
    ExpectNear(child.WorldPosition(), {16, 2, 0}, "rotated and scaled");
    ExpectNear(child.WorldScale(), {2, 2, 2}, "scale");
    ExpectNear(holder.TransformPoint({1, 0, 0}), {10, 0, -2}, "+x turns to -z");
    EXPECT_NEAR(child.WorldRotation().ToEuler().y, 90, 1e-3);

    child.SetWorldPosition({12, 4, -6});
    ExpectNear(child.WorldPosition(), {12, 4, -6}, "set in world space");
    // The same steps undone: less the holder's position the point is (2, 4, -6), turned back it is
    // (6, 4, 2), and halved it is (3, 2, 1).
    ExpectNear(child.LocalPosition(), {3, 2, 1}, "the same point locally");
}

TEST_F(GameObjectTest, EulerAnglesReadBackIn0To360) {
    struct Case {
        float set;
        float read;
    };
    // Whole turns are added or taken away: -90 gains one and reads 270, 450 loses one and reads
    // 90. 360 reads 0 because the range excludes its upper end.
    const Case cases[] = {{0, 0}, {90, 90}, {-90, 270}, {360, 0}, {450, 90}, {-720, 0}, {359.5f, 359.5f}, {-0.0f, 0}};
    GameObject& bird = h.scene.CreateObject("bird");
    for (const Case& c : cases) {
        bird.SetLocalEulerAngles({0, c.set, 0});
        const float yaw = bird.LocalEulerAngles().y;
        EXPECT_NEAR(yaw, c.read, 1e-3) << c.set;
        EXPECT_GE(yaw, 0) << c.set;
        EXPECT_LT(yaw, 360) << c.set;
        const float fromRotation = bird.LocalRotation().ToEuler().y;
        // An angle worked out from the rotation may land just across the seam, such as 359.999 for
        // 0, so the difference is moved to the middle of the circle: 359.999 - 0 + 540 is 899.999,
        // which leaves 179.999 after whole turns.
        EXPECT_NEAR(std::fmod(fromRotation - c.read + 540.0f, 360.0f), 180, 1e-2) << c.set;
        EXPECT_GE(fromRotation, 0) << c.set;
        EXPECT_LT(fromRotation, 360) << c.set;
    }
}

}  // namespace
}  // namespace nb
