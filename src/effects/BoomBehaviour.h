// A pooled splash under a dash: it switches itself off again after half a second.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace nb {

class BoomBehaviour : public Component {
public:
    static constexpr float Lifetime = 0.5f;

    void OnEnable() override;

private:
    Sequence LiveThenHide();
};

}  // namespace nb
