// A pooled ripple on the water: it switches itself off again after its lifetime.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace nb {

class RippleBehaviour : public Component {
public:
    WaitForSeconds rippleLife{1.4f};

    void OnEnable() override;

private:
    Sequence LiveThenHide();
};

}  // namespace nb
