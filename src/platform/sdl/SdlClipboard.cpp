// SDL's clipboard. SDL needs its video subsystem for it, which the window has opened.
#include "platform/sdl/SdlClipboard.h"

#include <SDL.h>

#include <utility>

namespace nb {

bool SdlClipboard::Copy(const std::string_view text) {
    const std::string copy(text);  // SDL takes a terminated string
    return SDL_SetClipboardText(copy.c_str()) == 0;
}

void SdlClipboard::RequestPaste() {
    char* text = SDL_GetClipboardText();  // "" (never null) when there is none or it fails
    pasted = text != nullptr ? std::string(text) : std::string();
    SDL_free(text);
}

std::optional<std::string> SdlClipboard::TakePasted() {
    return std::exchange(pasted, std::nullopt);
}

}  // namespace nb
