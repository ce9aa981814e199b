// The widgets' behaviour: number labels, presses, and the values of sliders and toggles.
#include "platform/core/Ui.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "platform/core/GameObject.h"

namespace nb {

void Text::SetNumber(int value) {
    std::array<char, 16> digits{};
    const auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    const std::string_view number(digits.data(), ec == std::errc{} ? static_cast<size_t>(end - digits.data()) : 0);
    // Built in place, so a label that changes every frame keeps its buffer.
    text.clear();
    const std::string_view f = format;
    size_t from = 0;
    for (size_t at = f.find("{0}"); at != std::string_view::npos; at = f.find("{0}", from)) {
        text.append(f.substr(from, at - from));
        text.append(number);
        from = at + 3;
    }
    text.append(f.substr(from));
}

void Button::Press() {
    if (!interactable || !Enabled() || !Object().ActiveInHierarchy()) return;
    if (onClick) onClick();
}

namespace {
float Settle(float v, float minValue, float maxValue, bool wholeNumbers) {
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (!wholeNumbers) return v;
    // A range whose ends are not whole keeps its rounded values inside it.
    float r = std::round(v);
    if (r > hi) r = std::floor(hi);
    if (r < lo) r = std::ceil(lo);
    return r >= lo && r <= hi ? r : v;
}
}  // namespace

void Slider::SetValue(float v) {
    if (std::isnan(v)) return;
    const float settled = Settle(v, minValue, maxValue, wholeNumbers);
    if (settled == value) return;
    value = settled;
    if (onValueChanged) onValueChanged(value);
}

void Slider::SetValueWithoutNotify(float v) {
    if (std::isnan(v)) return;
    value = Settle(v, minValue, maxValue, wholeNumbers);
}

void Toggle::SetIsOn(bool v) {
    if (isOn == v) return;
    isOn = v;
    if (onValueChanged) onValueChanged(isOn);
}

}  // namespace nb
