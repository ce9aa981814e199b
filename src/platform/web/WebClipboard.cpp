// The calls into the page's clipboard script. The pasted text crosses as its UTF-8 length first, then
// its bytes into a string of that size: no allocation of the program's is handed to the script.
#include "platform/web/WebClipboard.h"

#include <emscripten.h>

namespace nb::web {

// JavaScript inside: clang-format would split its operators (=== into == =).
// clang-format off

bool WebClipboard::Copy(const std::string_view text) {
    return EM_ASM_INT(
               {
                   if (!Module.nbClipboard) return 0;
                   return Module.nbClipboard.copy(UTF8ToString($0, $1)) ? 1 : 0;
               },
               text.data(), text.size()) != 0;
}

void WebClipboard::RequestPaste() {
    pasteAsked = true;
    EM_ASM({
        if (Module.nbClipboard) Module.nbClipboard.requestPaste();
    });
}

std::optional<std::string> WebClipboard::TakePasted() {
    if (!pasteAsked) return std::nullopt;
    // -1 while the text is on its way; without the script a paste can never arrive, so it is "".
    const int bytes = EM_ASM_INT({
        if (!Module.nbClipboard) return 0;
        var text = Module.nbClipboard.pasted();
        return text === null ? -1 : lengthBytesUTF8(text);
    });
    if (bytes < 0) return std::nullopt;
    pasteAsked = false;
    std::string text(static_cast<size_t>(bytes), '\0');
    // stringToUTF8 ends the text with a 0, which lands on the string's own terminator.
    EM_ASM(
        {
            var text = Module.nbClipboard ? Module.nbClipboard.takePasted() : null;
            stringToUTF8(text === null ? "" : text, $0, $1 + 1);
        },
        text.data(), bytes);
    return text;
}

// clang-format on

}  // namespace nb::web
