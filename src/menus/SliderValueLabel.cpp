// The slider's value in its label, rewritten only when it changes.
#include "menus/SliderValueLabel.h"

#include <cmath>

#include "platform/core/Ui.h"

namespace nb {

void SliderValueLabel::Update() {
    if (slider == nullptr || label == nullptr) return;
    const int percent = static_cast<int>(std::lround(slider->Value() * percentPerStep));
    std::string text = name + " " + std::to_string(percent) + "%";
    if (label->text != text) label->SetText(text);
}

}  // namespace nb
