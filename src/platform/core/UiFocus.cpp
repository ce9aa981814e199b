// Gamepad and keyboard focus: the nearest control in the pressed direction, submit, and the slider's
// steps. The selected object is checked against the scene after objects were removed, so a focus
// never reaches an object that is gone.
#include "platform/core/UiFocus.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Ui.h"

namespace nb {

namespace {
Selectable* Usable(const GameObject& obj) {
    if (!obj.ActiveInHierarchy() || obj.IsDestroyed()) return nullptr;
    Selectable* s = obj.GetComponent<Selectable>();
    return s != nullptr && s->interactable && s->Enabled() ? s : nullptr;
}

bool IsUnder(const GameObject& obj, const GameObject& root) {
    for (const GameObject* o = &obj; o != nullptr; o = o->Parent()) {
        if (o == &root) return true;
    }
    return false;
}

// Visits the usable controls under `node` in tree order.
template <class F>
void ForEachUsable(GameObject& node, F&& visit) {
    if (Usable(node) != nullptr) visit(node);
    for (int i = 0; i < node.ChildCount(); ++i) ForEachUsable(node.Child(i), visit);
}

GameObject* FirstUsable(GameObject& root) {
    GameObject* first = nullptr;
    ForEachUsable(root, [&](GameObject& o) {
        if (first == nullptr) first = &o;
    });
    return first;
}
}  // namespace

GameObject* UiFocus::Live() const {
    if (selected == nullptr || scene == nullptr) return nullptr;
    if (scene->HierarchyVersion() != checkedVersion) {
        checkedVersion = scene->HierarchyVersion();
        if (!scene->Contains(selected)) selected = nullptr;
    }
    return selected;
}

Selectable* UiFocus::Selected() const {
    GameObject* obj = Live();
    return obj != nullptr ? obj->GetComponent<Selectable>() : nullptr;
}

void UiFocus::Select(GameObject* control) {
    selected = control;
    scene = control != nullptr ? &control->GetScene() : nullptr;
    checkedVersion = scene != nullptr ? scene->HierarchyVersion() : 0;
}

void UiFocus::Apply(UiCommand command, GameObject& root) {
    GameObject* current = Live();
    Selectable* control = current != nullptr && IsUnder(*current, root) ? Usable(*current) : nullptr;

    if (command == UiCommand::Cancel) return;
    if (command == UiCommand::Submit) {
        if (auto* button = dynamic_cast<Button*>(control)) {
            NotePress();
            button->Press();
        } else if (auto* toggle = dynamic_cast<Toggle*>(control)) {
            NotePress();
            toggle->Press();
        }
        return;
    }
    if (control == nullptr) {
        // Nothing usable is selected on this panel: any direction picks its first control.
        if (GameObject* first = FirstUsable(root)) Select(first);
        return;
    }
    if (auto* slider = dynamic_cast<Slider*>(control);
        slider != nullptr && (command == UiCommand::Left || command == UiCommand::Right)) {
        const float step = slider->wholeNumbers ? 1.0f : (slider->maxValue - slider->minValue) / 10.0f;
        slider->SetValue(slider->Value() + (command == UiCommand::Right ? step : -step));
        return;
    }

    Vec2 direction;
    switch (command) {
        case UiCommand::Up:
            direction = {0, 1};
            break;
        case UiCommand::Down:
            direction = {0, -1};
            break;
        case UiCommand::Left:
            direction = {-1, 0};
            break;
        case UiCommand::Right:
            direction = {1, 0};
            break;
        default:
            return;
    }
    // The best candidate lies on the pressed side, near and in line: the largest projection onto
    // the direction divided by the squared distance.
    const Vec3 from = current->WorldPosition();
    GameObject* best = nullptr;
    float bestScore = 0;
    ForEachUsable(root, [&](GameObject& o) {
        if (&o == current) return;
        const Vec3 p = o.WorldPosition();
        const float dx = p.x - from.x, dy = p.y - from.y;
        const float along = dx * direction.x + dy * direction.y;
        if (along <= 0) return;
        const float score = along / (dx * dx + dy * dy);
        if (score > bestScore) {
            bestScore = score;
            best = &o;
        }
    });
    if (best != nullptr) Select(best);
}

}  // namespace nb
