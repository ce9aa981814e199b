// The component's links to its object, its scene and the scheduler.
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace nb {

bool Component::Call(std::string_view, const CallArg&) {
    return false;
}

Scene& Component::GetScene() const {
    return owner->GetScene();
}

const GameTime& Component::Time() const {
    return owner->GetScene().Time();
}

Platform& Component::GetPlatform() const {
    return owner->GetScene().GetPlatform();
}

bool Component::IsActiveAndEnabled() const {
    // Reads the state that SetEnabled and PropagateActive maintain instead of walking up the
    // parents. It turns true just before OnEnable runs and false just before OnDisable does.
    return enabledState;
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // While the object is inactive or the component has not awoken, only the flag changes;
    // PropagateActive reads it when the object becomes active and runs OnEnable then.
    if (destroyed || !awoken || !owner->ActiveInHierarchy()) return;
    Scene& scene = owner->GetScene();
    if (value && !enabledState) {
        // Set before the callback, so that a SetEnabled(false) made inside OnEnable still gets its
        // matching OnDisable.
        enabledState = true;
        OnEnable();
        scene.QueueStart(*this);
    } else if (!value && enabledState) {
        enabledState = false;
        OnDisable();
    }
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    // Only the object's activity counts here, not the enabled flag: a disabled component on an
    // active object can still start sequences.
    if (destroyed || !owner->ActiveInHierarchy()) return {};
    return owner->GetScene().Sequences().Start(this, std::move(sequence));
}

void Component::RunSequence(Sequence sequence) {
    SequenceHandle ignored = StartSequence(std::move(sequence));
    static_cast<void>(ignored);
}

void Component::StopAllSequences() {
    owner->GetScene().Sequences().StopAllOwnedBy(this);
}

void Component::Invoke(std::string_view operation, float delay) {
    // Unlike StartSequence, this accepts a call while the object is inactive.
    if (destroyed) return;
    owner->GetScene().Sequences().Invoke(this, operation, delay);
}

void Component::CancelInvoke(std::string_view operation) {
    owner->GetScene().Sequences().CancelInvoke(this, operation);
}

void Component::CancelInvoke() {
    owner->GetScene().Sequences().CancelInvoke(this, {});
}

bool Component::IsInvoking(std::string_view operation) const {
    return owner->GetScene().Sequences().IsInvoking(this, operation);
}

}  // namespace nb
