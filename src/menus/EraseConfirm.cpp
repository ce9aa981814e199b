// The erase control's confirmation and its explaining label.
#include "menus/EraseConfirm.h"

#include "persistence/EditorManager.h"
#include "platform/core/Ui.h"

namespace nb {

void EraseConfirm::Press() {
    if (ed == nullptr) return;
    // The game's control alternates between starting and cancelling, and ignores a press within a
    // quarter second of the last; only a press that would start the countdown asks first.
    const bool wouldStart = !ed->takeInput && !ed->toggle;
    if (wouldStart && !armed) {
        armed = true;
        return;
    }
    armed = false;
    ed->StartEraseTimer();
}

void EraseConfirm::Update() {
    if (label == nullptr || ed == nullptr) return;
    const char* words = "Erase progress";
    if (ed->eraseCountdown.Running()) {
        words = "Erasing... X stops it";
    } else if (armed) {
        words = "Sure? Press again";
    }
    if (label->text != words) label->SetText(words);
}

void EraseConfirm::OnDisable() {
    armed = false;
}

}  // namespace nb
