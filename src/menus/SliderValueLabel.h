// A slider's label that also shows its value, so that the speed reads "Speed 50%" rather than a
// knob's place on a track.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace nb {

class Slider;
class Text;

class SliderValueLabel : public Component {
public:
    const Slider* slider = nullptr;
    Text* label = nullptr;
    std::string name;           // the words before the value
    float percentPerStep = 10;  // the value shown per unit of the slider

    void Update() override;
};

}  // namespace nb
