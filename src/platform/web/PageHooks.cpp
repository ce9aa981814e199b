// The page's calls into the program, exported under C names for the page's script.
#include "platform/web/PageHooks.h"

#include <emscripten.h>

#include <utility>

namespace nb::web {

// The exported functions leave requests in these static fields and read the answers back, while
// Serve carries the requests to the clipboard once a frame. The page therefore asks first and
// polls for the result in later calls.
std::function<std::string()> PageHooks::stateSource;
std::string PageHooks::lastState;
std::optional<std::string> PageHooks::copyAsked;
int PageHooks::copied = -1;
bool PageHooks::pasteAsked = false;
bool PageHooks::pasteWaiting = false;
std::optional<std::string> PageHooks::pasted;

void PageHooks::SetStateSource(std::function<std::string()> source) {
    stateSource = std::move(source);
}

const std::string& PageHooks::State() {
    // Kept in a static so that the pointer nb_page_state returns outlives the call.
    lastState = stateSource ? stateSource() : std::string();
    return lastState;
}

void PageHooks::AskCopy(std::string text) {
    copyAsked = std::move(text);
    // Clears the previous answer, so the page cannot take it for this copy's.
    copied = -1;
}

void PageHooks::AskPaste() {
    pasteAsked = true;
    pasted.reset();
}

void PageHooks::Serve(Clipboard& clipboard) {
    if (copyAsked) {
        copied = clipboard.Copy(*copyAsked) ? 1 : 0;
        copyAsked.reset();
    }
    if (pasteAsked) {
        clipboard.RequestPaste();
        pasteAsked = false;
        pasteWaiting = true;
    }
    // Tried in the same frame as the request and again each frame until the text comes.
    if (pasteWaiting) {
        if (std::optional<std::string> text = clipboard.TakePasted()) {
            pasted = std::move(text);
            pasteWaiting = false;
        }
    }
}

}  // namespace nb::web

extern "C" EMSCRIPTEN_KEEPALIVE const char* nb_page_state() {
    return nb::web::PageHooks::State().c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE void nb_page_ask_copy(const char* text) {
    // A null pointer becomes an empty text, which is still a copy request.
    nb::web::PageHooks::AskCopy(text != nullptr ? text : "");
}

extern "C" EMSCRIPTEN_KEEPALIVE void nb_page_ask_paste() {
    nb::web::PageHooks::AskPaste();
}

extern "C" EMSCRIPTEN_KEEPALIVE int nb_page_copied() {
    return nb::web::PageHooks::Copied();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* nb_page_pasted() {
    // The pointer leads into the stored text, so the page must read it before asking for another
    // paste.
    return nb::web::PageHooks::Pasted();
}
