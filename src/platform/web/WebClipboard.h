// The browser's clipboard, through the page's script (web/page/clipboard.js): a copy goes to
// navigator.clipboard (or the editing command where that is missing), a paste's text comes from
// navigator.clipboard.readText some frames later. Both need the player's gesture where the browser
// asks for one: the script holds a request made without it until the page's next key or touch.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Clipboard.h"

namespace nb::web {

class WebClipboard : public Clipboard {
public:
    bool Copy(std::string_view text) override;
    void RequestPaste() override;
    std::optional<std::string> TakePasted() override;

private:
    bool pasteAsked = false;  // the script is asked each frame only while a paste is on its way
};

}  // namespace nb::web
