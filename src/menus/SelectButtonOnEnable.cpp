// The slider comes first; a panel with neither control keeps the focus it had.
#include "menus/SelectButtonOnEnable.h"

#include "menus/MenuFocus.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ui.h"

namespace nb {

void SelectButtonOnEnable::OnEnable() {
    if (focus == nullptr) return;
    if (startOnThisSlider != nullptr) {
        focus->Select(&startOnThisSlider->Object());
    } else if (startOnThisButton != nullptr) {
        focus->Select(&startOnThisButton->Object());
    }
}

}  // namespace nb
