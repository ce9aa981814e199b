// What a page's script may ask the program: the game's state as JSON, for the page's tests and for
// a look from the browser's console (Module.nbState()), and a copy or a paste through the game's
// clipboard (Module.nbAskCopy(text), Module.nbAskPaste()), for the page's tests of the clipboard.
// Neither gives the page more than its own script has: it reads the browser's clipboard itself.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/Clipboard.h"

namespace nb::web {

class PageHooks {
public:
    static void SetStateSource(std::function<std::string()> source);
    // The state now; empty before the game is up. Stays valid until the next call.
    static const std::string& State();

    // A copy or a paste asked for by the page; carried out by Serve in the game's next frame, as a
    // control of the game would, and not inside the page's call.
    static void AskCopy(std::string text);
    static void AskPaste();
    // Once a frame, before the game's step: the requests asked for, and the paste's text collected.
    static void Serve(Clipboard& clipboard);
    // What the last copy asked for gave: -1 before it was made, else Copy's answer (0 or 1).
    static int Copied() { return copied; }
    // The text of the paste asked for last, once it has arrived; null before.
    static const char* Pasted() { return pasted ? pasted->c_str() : nullptr; }

private:
    static std::function<std::string()> stateSource;
    static std::string lastState;
    static std::optional<std::string> copyAsked;
    static int copied;
    static bool pasteAsked;    // not yet handed to the clipboard
    static bool pasteWaiting;  // handed over, its text not yet come
    static std::optional<std::string> pasted;
};

}  // namespace nb::web
