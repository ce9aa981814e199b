// The bird's hop arc over its straight slide.
#include "scene/HopArc.h"

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "player/PlayerController.h"

namespace nb {

float HopArc::Height(float t, float height) {
    if (t <= 0 || t >= 1) return 0;
    return 4 * height * t * (1 - t);
}

void HopArc::Update() {
    if (lift == nullptr) return;
    float height = 0;
    if (pc != nullptr && pc->moving) {
        // How far along the slide the bird stands, from its position between the two cells.
        const Vec3 span = pc->targetPos - pc->startPos;
        const float spanSquared = span.x * span.x + span.y * span.y + span.z * span.z;
        if (spanSquared > 0) {
            const Vec3 done = Object().LocalPosition() - pc->startPos;
            const float t = (done.x * span.x + done.y * span.y + done.z * span.z) / spanSquared;
            height = Height(t, pc->dashing ? dashHeight : hopHeight);
        }
    }
    lift->SetLocalPosition({0, height, 0});
}

}  // namespace nb
