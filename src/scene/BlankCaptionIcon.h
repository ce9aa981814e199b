// A button's picture that stands in for its caption while the caption is blank, and steps aside
// when the game writes a word there (the erase button's bin gives way to its "X" and "RESET").
#pragma once

#include "platform/core/Component.h"

namespace nb {

class Image;
class Text;

class BlankCaptionIcon : public Component {
public:
    Text* caption = nullptr;
    Image* icon = nullptr;

    void Update() override;
};

}  // namespace nb
