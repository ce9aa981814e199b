// Scene objects: hierarchy, activation and transforms.
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Scene.h"

namespace nb {

namespace {
constexpr size_t SmallListCapacity = 4;
}  // namespace

GameObject::GameObject(Scene& s, std::string objectName) : name(std::move(objectName)), scene(s) {}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent) {
        if (!o->activeSelf) return false;
    }
    return true;
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) return;
    // Must be read before the flag changes. Under an inactive parent it is false both before and
    // after, so PropagateActive returns without running a callback.
    const bool wasActive = ActiveInHierarchy();
    activeSelf = value;
    PropagateActive(wasActive);
}

void GameObject::PropagateActive(bool wasActive) {
    const bool nowActive = ActiveInHierarchy();
    if (wasActive == nowActive) return;
    // Callbacks may add components and so move the list's storage, hence the index and the size
    // read anew each time. The reference stays good because the list holds pointers.
    for (size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (c.destroyed) continue;
        if (nowActive) {
            // Awake waits for the first activation and runs for disabled components too; OnEnable
            // below also needs the enabled flag.
            if (!c.awoken) {
                c.awoken = true;
                c.Awake();
            }
            // activeSelf is looked at again because Awake may just have switched this object off.
            if (c.enabled && !c.enabledState && activeSelf) {
                c.enabledState = true;
                c.OnEnable();
                scene.QueueStart(c);
            }
        } else {
            // OnDisable goes only to components whose OnEnable has run, but the sequences below
            // are stopped for disabled components too, since those can start them as well.
            if (c.enabledState) {
                c.enabledState = false;
                c.OnDisable();
            }
            // Sequences end with their object's activity.
            scene.Sequences().StopAllOwnedBy(&c);
        }
    }
    // Children that are inactive themselves do not change; the others follow.
    for (size_t i = 0; i < children.size(); ++i) {
        GameObject& child = *children[i];
        // A child with its own flag set shared this object's earlier state, so wasActive holds for
        // it too.
        if (child.activeSelf) child.PropagateActive(wasActive);
    }
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* node = this;
    // Takes one name per turn: "a/b" looks for "a" here, then for "b" under it. An empty path
    // gives this object itself. The first child that matches is final: if two are named "a" and
    // only the second holds "b", the result is null.
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : node->children) {
            if (child->name == part) {
                next = child.get();
                break;
            }
        }
        if (next == nullptr) return nullptr;
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(node);
}

int GameObject::SiblingIndex() const {
    if (parent == nullptr) return 0;
    for (size_t i = 0; i < parent->children.size(); ++i) {
        if (parent->children[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

Vec3 GameObject::LocalEulerAngles() const {
    return {Repeat360(localEuler.x), Repeat360(localEuler.y), Repeat360(localEuler.z)};
}

Vec3 GameObject::TransformPoint(Vec3 p) const {
    for (const GameObject* o = this; o != nullptr; o = o->parent) {
        // Scale first, then rotation, then position, from this object up to the root. Under an
        // unrotated root at x = 10 with scale 2, a point at x = 1 becomes 2, then 12.
        p = o->LocalRotation().Rotate(p * o->localScale) + o->localPosition;
    }
    return p;
}

Vec3 GameObject::WorldPosition() const {
    // localPosition is already in the parent's space, so the conversion starts at the parent;
    // starting here would apply this object's own transform to it.
    return parent == nullptr ? localPosition : parent->TransformPoint(localPosition);
}

Quat GameObject::WorldRotation() const {
    Quat q = LocalRotation();
    // Each ancestor goes on the left, so that the child's rotation applies before its parent's.
    for (const GameObject* o = parent; o != nullptr; o = o->parent) q = o->LocalRotation() * q;
    return q;
}

Vec3 GameObject::WorldScale() const {
    Vec3 s = localScale;
    for (const GameObject* o = parent; o != nullptr; o = o->parent) s = s * o->localScale;
    return s;
}

void GameObject::SetWorldPosition(Vec3 p) {
    if (parent == nullptr) {
        localPosition = p;
        return;
    }
    SetWorldPositionUnder(p, parent->WorldRotation());
}

void GameObject::SetWorldPositionUnder(Vec3 p, Quat parentRotation) {
    // Undoes TransformPoint in reverse order: position, rotation, then scale. With the parent at x
    // = 10 and scale 2, world x = 12 gives 2, then 1. The parent must not be null, which
    // SetWorldPosition checks first.
    const Vec3 local = parentRotation.Inverse().Rotate(p - parent->WorldPosition());
    const Vec3 s = parent->WorldScale();
    // An axis scaled to zero has no inverse, so its local coordinate becomes 0 instead of a
    // division by zero.
    localPosition = {s.x != 0 ? local.x / s.x : 0, s.y != 0 ? local.y / s.y : 0, s.z != 0 ? local.z / s.z : 0};
}

void GameObject::Attach(std::unique_ptr<Component> component, bool updates) {
    component->owner = this;
    component->updates = updates;
    // Taken before the move below leaves the pointer empty; Register needs it once the owner is
    // set.
    Component& c = *component;
    // Most objects carry a few components and have a few children: one allocation for the list
    // rather than one per doubling.
    if (components.empty()) components.reserve(SmallListCapacity);
    components.push_back(std::move(component));
    scene.Register(c);
}

void GameObject::AddChild(std::unique_ptr<GameObject> child) {
    child->parent = this;
    if (children.empty()) children.reserve(SmallListCapacity);
    children.push_back(std::move(child));
}

void GameObject::TakeRemovedChildren(std::vector<std::unique_ptr<GameObject>>& removed) {
    size_t kept = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        std::unique_ptr<GameObject>& child = children[i];
        const uint32_t index = child->removalIndex;
        // NotBeingRemoved is the largest uint32_t, so staying children fail this test. `removed`
        // must already have its full size. With A, B, C and only B leaving at index 0, B goes to
        // removed[0], C moves to slot 1, and the erase drops the emptied slot 2.
        if (index < removed.size()) {
            child->parent = nullptr;
            removed[index] = std::move(child);
        } else {
            if (kept != i) children[kept] = std::move(child);
            ++kept;
        }
    }
    children.erase(children.begin() + static_cast<std::ptrdiff_t>(kept), children.end());
}

bool GameObject::SendMessage(std::string_view operation, const CallArg& arg) {
    bool handled = false;
    for (size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        // There is no early exit: components after the first that handles the operation are called
        // as well.
        if (!c.destroyed && c.Call(operation, arg)) handled = true;
    }
    return handled;
}

void GameObject::Destroy() {
    if (destroyPending) return;
    scene.QueueDestroy(*this);
}

}  // namespace nb
