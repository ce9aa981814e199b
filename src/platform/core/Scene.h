// The scene: the tree of objects, the components in creation order, the sequences, the animation
// controllers and the clock, and the one frame step that runs them in the fixed order:
//   events read (by the caller) → first-frame steps → per-frame steps → sequences and delayed calls
//   → animation → drawing → end-of-frame waits → removal of destroyed objects.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/GameTime.h"
#include "platform/core/Platform.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Template.h"

namespace nb {

class Animator;

// Draws the scene between the animation step and the end-of-frame waits (nothing, headless).
class Drawer {
public:
    virtual ~Drawer() = default;
    virtual void Draw(const class Scene& scene) = 0;
};

class Scene {
public:
    explicit Scene(Platform& platform);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    Platform& GetPlatform() const { return platform; }
    const GameTime& Time() const { return time; }
    // The game speed: game time runs at this multiple of real time.
    void SetTimeScale(float scale) { time.timeScale = scale; }
    Scheduler& Sequences() { return scheduler; }
    const Scheduler& Sequences() const { return scheduler; }

    GameObject& Root() { return *root; }
    const GameObject& Root() const { return *root; }
    // A new empty object under `parent` (the root when null).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // A copy of the template under `parent` at a world position and rotation (Euler degrees); its
    // components have had their creation step when this returns.
    GameObject& Instantiate(const Template& t, GameObject& parent, Vec3 position = {}, Vec3 euler = {});
    // Runs the creation step of components added since, in creation order (objects that are not
    // active wait until they are).
    void AwakePending();

    // One frame of `realDelta` seconds of real time.
    void Step(float realDelta, Drawer* drawer = nullptr);

    int ObjectCount() const { return objectCount; }
    // Changes whenever objects are made or removed, so that holders of object pointers and of
    // paths know when to look again.
    uint64_t HierarchyVersion() const { return hierarchyVersion; }
    // Whether the object is still in the scene (not yet removed). Walks the tree.
    bool Contains(const GameObject* obj) const;
    size_t ComponentCount() const { return components.size(); }
    // How many times a trigger, flag or state was asked of an animator whose controller has no such
    // name (a misspelt name; builds with checks stop at the first instead).
    int UnknownAnimatorNames() const { return unknownAnimatorNames; }

private:
    friend class GameObject;
    friend class Component;
    friend class Animator;

    void Register(Component& c);
    void QueueStart(Component& c);
    void RegisterAnimator(Animator& a);
    void QueueDestroy(GameObject& obj);
    void RemoveDestroyed();
    void Teardown(GameObject& obj);

    Platform& platform;
    GameTime time;
    Scheduler scheduler;
    std::unique_ptr<GameObject> root;
    std::vector<Component*> components;  // creation order
    std::vector<Component*> updaters;    // those with a per-frame step, creation order
    std::vector<Component*> pendingAwake;
    std::vector<Component*> pendingStart;
    std::vector<Animator*> animators;
    std::vector<GameObject*> pendingDestroy;
    std::vector<std::unique_ptr<GameObject>> removed;  // the objects a removal frees, in destruction order
    int objectCount = 0;
    int unknownAnimatorNames = 0;
    bool anyRemoved = false;
    uint64_t hierarchyVersion = 0;
};

}  // namespace nb
