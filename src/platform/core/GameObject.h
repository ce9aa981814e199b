// A scene object: name, tag, active flag, parent and ordered children, a local transform, and the
// components it carries. Objects are owned by their parent; destruction takes effect at the end of
// the frame, so a destroyed object stays in its parent's child list until then.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace nb {

class Scene;

class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::string name;
    std::string tag;

    Scene& GetScene() const { return scene; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool value);

    GameObject* Parent() const { return parent; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    GameObject& Child(int index) const { return *children[static_cast<size_t>(index)]; }
    GameObject* LastChild() const { return children.empty() ? nullptr : children.back().get(); }
    // The first direct child of that name, or a path of names separated by '/'.
    GameObject* Find(std::string_view path) const;
    int SiblingIndex() const;

    // Local transform. Rotation is kept as the Euler angles it was set from; read back, each angle
    // lies in [0, 360).
    Vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vec3 p) { localPosition = p; }
    Vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(Vec3 degrees) { localEuler = degrees; }
    Quat LocalRotation() const { return Quat::FromEuler(localEuler); }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(Vec3 s) { localScale = s; }

    Vec3 WorldPosition() const;
    Quat WorldRotation() const;
    Vec3 WorldScale() const;
    void SetWorldPosition(Vec3 p);
    // A point in this object's local space, in world space.
    Vec3 TransformPoint(Vec3 p) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        // Only classes with a per-frame step of their own join the per-frame list.
        const bool updates = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        Attach(std::move(component), updates);
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }

    // This object's component of that type, or the first found under it, depth first.
    template <class T>
    T* GetComponentInChildren() const {
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children) {
            if (T* t = child->GetComponentInChildren<T>()) return t;
        }
        return nullptr;
    }

    int ComponentCount() const { return static_cast<int>(components.size()); }
    Component& ComponentAt(int i) const { return *components[static_cast<size_t>(i)]; }

    // Calls the named operation on every component of this object; true when one had it.
    bool SendMessage(std::string_view operation, const CallArg& arg = {});

    // Marks this object and everything under it for removal at the end of the frame; their animation
    // controllers are switched off at once.
    void Destroy();
    bool IsDestroyed() const { return destroyPending; }

private:
    friend class Scene;

    void Attach(std::unique_ptr<Component> component, bool updates);
    void AddChild(std::unique_ptr<GameObject> child);
    // Takes every child that leaves in this removal out of the child list in one pass (the others
    // keep their order) and hands each to its place in `removed`, at its removalIndex.
    void TakeRemovedChildren(std::vector<std::unique_ptr<GameObject>>& removed);
    // The world position `p` as a local position under a parent of that world rotation.
    void SetWorldPositionUnder(Vec3 p, Quat parentRotation);
    // Runs the activation changes of this subtree after an active flag changed.
    void PropagateActive(bool wasActive);

    Scene& scene;
    GameObject* parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    Vec3 localPosition;
    Vec3 localEuler;
    Vec3 localScale{1, 1, 1};
    bool activeSelf = true;
    bool destroyPending = false;
    bool tornDown = false;
    // Set when an animator of this object registers with the scene, so that a removal looks for
    // animators only where there are some.
    bool carriesAnimator = false;
    // Its place in the scene's list of objects being removed, while a removal runs.
    uint32_t removalIndex = NotBeingRemoved;
    static constexpr uint32_t NotBeingRemoved = UINT32_MAX;
};

}  // namespace nb
