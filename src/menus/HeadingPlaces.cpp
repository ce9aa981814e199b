// The heading's buttons in the screen's shape.
#include "menus/HeadingPlaces.h"

#include "platform/core/GameObject.h"
#include "platform/core/Ui.h"

namespace nb {

// Runs its work on the first pass and again when the canvas changes shape; the flag for the first
// pass matters because a wide screen equals the stored default. Children not found are skipped.
void HeadingPlaces::Update() {
    if (canvas == nullptr || heading == nullptr) return;
    const bool portrait = canvas->portraitLayout;
    if (placed && portrait == placedPortrait) return;
    heading->SetText(portrait ? "" : word);
    for (const Place& place : places) {
        if (GameObject* child = heading->Object().Find(place.child)) {
            child->SetLocalPosition(portrait ? place.upright : place.wide);
        }
    }
    placed = true;
    placedPortrait = portrait;
}

}  // namespace nb
