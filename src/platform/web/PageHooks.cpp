// The page's calls into the program, exported under C names for the page's script.
#include "platform/web/PageHooks.h"

#include <emscripten.h>

#include <utility>

namespace nb::web {

std::function<std::string()> PageHooks::stateSource;
std::string PageHooks::lastState;

void PageHooks::SetStateSource(std::function<std::string()> source) {
    stateSource = std::move(source);
}

const std::string& PageHooks::State() {
    lastState = stateSource ? stateSource() : std::string();
    return lastState;
}

}  // namespace nb::web

extern "C" EMSCRIPTEN_KEEPALIVE const char* nb_page_state() {
    return nb::web::PageHooks::State().c_str();
}
