// Queued presses become the frame's presses at the start of the frame and are gone after it.
#include "platform/headless/HeadlessInput.h"

#include <algorithm>

namespace nb {

bool HeadlessInput::GetButtonDown(Action action) const {
    return down[static_cast<size_t>(action)];
}

bool HeadlessInput::GetUiDown(UiCommand command) const {
    return uiDown[static_cast<size_t>(command)];
}

void HeadlessInput::PressNextFrame(Action action) {
    queued[static_cast<size_t>(action)] = true;
}

void HeadlessInput::PressUiNextFrame(UiCommand command) {
    uiQueued[static_cast<size_t>(command)] = true;
}

void HeadlessInput::SetGamepadCount(int count) {
    gamepadCount = std::max(count, 0);
}

void HeadlessInput::TypeNextFrame(std::string_view text) {
    typedQueued.append(text);
}

void HeadlessInput::BeginFrame() {
    typed = typing ? typedQueued : std::string();
    typedQueued.clear();
    down = queued;
    queued.fill(false);
    uiDown = uiQueued;
    uiQueued.fill(false);
}

}  // namespace nb
