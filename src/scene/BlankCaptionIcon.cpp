/*
 * Each frame, shows the icon only while the caption is empty or holds nothing but spaces.
 */
#include "scene/BlankCaptionIcon.h"

#include "platform/core/Ui.h"

namespace nb {

void BlankCaptionIcon::Update() {
    if (caption == nullptr || icon == nullptr) return;
    const bool blank = caption->text.find_first_not_of(' ') == std::string::npos;
    if (icon->Enabled() != blank) icon->SetEnabled(blank);
}

}  // namespace nb
