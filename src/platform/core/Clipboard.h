// The system clipboard: text the game copies out (a level's share code) and text the player pastes
// in. A copy is handed over at once; a paste is asked for and its text arrives later, because a
// browser gives the clipboard's text only when the player allows it, and only some time after.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nb {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Puts the text on the clipboard; false when the platform refused it there and then (a refusal
    // that comes later, as a browser's can, is not seen).
    virtual bool Copy(std::string_view text) = 0;
    // Asks for the clipboard's text; TakePasted gives it once it has arrived.
    virtual void RequestPaste() = 0;
    // The text of the paste asked for last, once, after it has arrived: "" when the clipboard held
    // no text or the platform refused. Nothing while it is still on its way, or when none was asked.
    virtual std::optional<std::string> TakePasted() = 0;
};

}  // namespace nb
