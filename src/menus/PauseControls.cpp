// The pause panel's controls shown with the options while a game is in progress.
#include "menus/PauseControls.h"

#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ui.h"

namespace nb {

void PauseControls::OnEnable() {
    const bool inGame = gm != nullptr && gm->inGame;
    if (row != nullptr) row->SetActive(inGame);
    if (doneCaption != nullptr) doneCaption->SetText(inGame ? "Resume" : "Done");
}

}  // namespace nb
