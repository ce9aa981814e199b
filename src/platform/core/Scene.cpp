// The frame step and the life of objects and components.
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Animator.h"

namespace nb {

Scene::Scene(Platform& p) : platform(p), root(std::make_unique<GameObject>(*this, "Scene")) {
    components.reserve(1024);
    updaters.reserve(256);
    pendingAwake.reserve(256);
    pendingStart.reserve(256);
    animators.reserve(128);
    pendingDestroy.reserve(256);
    removed.reserve(256);
    objectCount = 1;
}

Scene::~Scene() {
    // Sequences go first: their frames may refer to the components.
    for (Component* c : components) scheduler.Forget(c);
    root.reset();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *obj;
    (parent != nullptr ? *parent : *root).AddChild(std::move(obj));
    ++objectCount;
    ++hierarchyVersion;
    return ref;
}

GameObject& Scene::Instantiate(const Template& t, GameObject& parent, Vec3 position, Vec3 euler) {
    GameObject& obj = CreateObject(t.name, &parent);
    obj.tag = t.tag;
    const Quat parentRotation = parent.WorldRotation();
    obj.SetWorldPositionUnder(position, parentRotation);
    if (parentRotation.x == 0 && parentRotation.y == 0 && parentRotation.z == 0) {
        obj.SetLocalEulerAngles(euler);
    } else {
        obj.SetLocalEulerAngles((parentRotation.Inverse() * Quat::FromEuler(euler)).ToEuler());
    }
    if (t.build) t.build(obj);
    AwakePending();
    return obj;
}

void Scene::Register(Component& c) {
    components.push_back(&c);
    if (c.updates) updaters.push_back(&c);
    pendingAwake.push_back(&c);
}

void Scene::QueueStart(Component& c) {
    if (c.started || c.startQueued) return;
    c.startQueued = true;
    pendingStart.push_back(&c);
}

void Scene::RegisterAnimator(Animator& a) {
    // Each animator registers once, in its creation step.
    animators.push_back(&a);
    a.Object().carriesAnimator = true;
}

void Scene::AwakePending() {
    // Creation steps may add components; those are handled in the same call.
    for (size_t i = 0; i < pendingAwake.size(); ++i) {
        Component* c = pendingAwake[i];
        if (c->destroyed || c->awoken || !c->owner->ActiveInHierarchy()) continue;
        c->awoken = true;
        c->Awake();
        if (c->enabled && !c->enabledState && !c->destroyed && c->owner->ActiveInHierarchy()) {
            c->enabledState = true;
            c->OnEnable();
            QueueStart(*c);
        }
    }
    // A component under an inactive object leaves the list too: its object's activation wakes it
    // (GameObject::PropagateActive), so keeping it here would only walk its parents again on every
    // call, and a scene keeps many such objects (menus, the editor) for its whole life.
    std::erase_if(pendingAwake,
                  [](const Component* c) { return c->destroyed || c->awoken || !c->owner->ActiveInHierarchy(); });
}

void Scene::Step(float realDelta, Drawer* drawer) {
    time.unscaledDeltaTime = realDelta;
    time.deltaTime = realDelta * time.timeScale;
    time.time += static_cast<double>(time.deltaTime);
    time.realtimeSinceStartup += static_cast<double>(realDelta);
    ++time.frameCount;
    scheduler.SetClock(time.time, time.realtimeSinceStartup, time.frameCount);

    // Before-first-frame steps of the components made since the last frame, in creation order.
    AwakePending();
    const size_t startCount = pendingStart.size();
    for (size_t i = 0; i < startCount; ++i) {
        Component* c = pendingStart[i];
        if (c->destroyed || c->started || !c->enabledState) continue;
        c->started = true;
        c->Start();
    }
    std::erase_if(pendingStart, [](Component* c) {
        if (c->destroyed || c->started) return true;
        if (!c->enabledState) {
            c->startQueued = false;  // queued again when it is next enabled
            return true;
        }
        return false;
    });

    // Per-frame steps, in creation order; components made during this step start next frame.
    const size_t updateCount = updaters.size();
    for (size_t i = 0; i < updateCount; ++i) {
        Component* c = updaters[i];
        if (!c->destroyed && c->started && c->enabledState) c->Update();
    }

    scheduler.ResumeDue();

    // An animator on an object marked for removal stays still until it goes, even one that woke
    // after the mark.
    const size_t animatorCount = animators.size();
    for (size_t i = 0; i < animatorCount; ++i) {
        Animator* a = animators[i];
        if (!a->destroyed && a->enabledState && !a->Object().destroyPending) a->Advance(time.deltaTime);
    }

    if (drawer != nullptr) drawer->Draw(*this);

    scheduler.ResumeEndOfFrame();

    if (!pendingDestroy.empty()) RemoveDestroyed();
}

void Scene::QueueDestroy(GameObject& obj) {
    // The whole subtree is marked so that each part knows it is going. Its animation controllers are
    // switched off at once: removal waits for the end of the frame, and until then a doomed piece's
    // animation events must not act on what replaces it.
    if (&obj == root.get()) return;
    pendingDestroy.push_back(&obj);
    struct Marker {
        static void Mark(GameObject& o) {
            o.destroyPending = true;
            if (o.carriesAnimator) {
                for (auto& c : o.components) {
                    if (auto* animator = dynamic_cast<Animator*>(c.get())) animator->SetEnabled(false);
                }
            }
            for (auto& child : o.children) Mark(*child);
        }
    };
    Marker::Mark(obj);
}

void Scene::Teardown(GameObject& obj) {
    if (obj.tornDown) return;
    obj.tornDown = true;
    obj.destroyPending = true;
    for (size_t i = 0; i < obj.components.size(); ++i) {
        Component& c = *obj.components[i];
        if (c.destroyed) continue;
        if (c.enabledState) {
            c.enabledState = false;
            c.OnDisable();
        }
        if (c.awoken) c.OnDestroy();
        c.destroyed = true;
        scheduler.Forget(&c);
    }
    for (size_t i = 0; i < obj.children.size(); ++i) Teardown(*obj.children[i]);
    --objectCount;
}

void Scene::RemoveDestroyed() {
    // First every part of every doomed subtree says goodbye (which may doom more objects), then the
    // lists forget the dead components, and only then is any memory freed.
    for (size_t i = 0; i < pendingDestroy.size(); ++i) Teardown(*pendingDestroy[i]);
    auto dead = [](const Component* c) { return c->destroyed; };
    std::erase_if(components, dead);
    std::erase_if(updaters, dead);
    std::erase_if(pendingAwake, dead);
    std::erase_if(pendingStart, dead);
    std::erase_if(animators, [](const Animator* a) { return a->destroyed; });

    // An object whose parent also goes is freed with it; the others leave their parents here, each
    // parent's list compacted once however many of its children go. The objects are freed in the
    // order in which they were destroyed.
    std::erase_if(pendingDestroy,
                  [](const GameObject* obj) { return obj->parent != nullptr && obj->parent->destroyPending; });
    for (size_t i = 0; i < pendingDestroy.size(); ++i) pendingDestroy[i]->removalIndex = static_cast<uint32_t>(i);
    removed.resize(pendingDestroy.size());
    for (GameObject* obj : pendingDestroy) {
        // After the first child of a parent, the parent's other leaving children are already out.
        if (obj->parent != nullptr) obj->parent->TakeRemovedChildren(removed);
    }
    for (GameObject* obj : pendingDestroy) obj->removalIndex = GameObject::NotBeingRemoved;
    for (std::unique_ptr<GameObject>& obj : removed) obj.reset();
    removed.clear();
    pendingDestroy.clear();
    ++hierarchyVersion;
}

bool Scene::Contains(const GameObject* obj) const {
    if (obj == nullptr) return false;
    struct Walker {
        static bool Has(const GameObject& node, const GameObject* wanted) {
            if (&node == wanted) return true;
            for (const auto& child : node.children) {
                if (Has(*child, wanted)) return true;
            }
            return false;
        }
    };
    return Walker::Has(*root, obj);
}

}  // namespace nb
