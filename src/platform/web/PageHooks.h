// What a page's script may ask the program: the game's state as JSON, for the page's tests and for
// a look from the browser's console (Module.nbState()).
#pragma once

#include <functional>
#include <string>

namespace nb::web {

class PageHooks {
public:
    static void SetStateSource(std::function<std::string()> source);
    // The state now; empty before the game is up. Stays valid until the next call.
    static const std::string& State();

private:
    static std::function<std::string()> stateSource;
    static std::string lastState;
};

}  // namespace nb::web
