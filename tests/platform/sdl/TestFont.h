// The interface font for the interface tests: the copy the build puts in the assets, else Debian's.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/Files.h"

namespace nb::sdl::test {

inline Bytes ReadFont() {
    for (const std::string& path : {std::string(NB_BINARY_DIR) + "/assets/fonts/Comfortaa-Bold.ttf",
                                    std::string("/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf")}) {
        std::ifstream in(path, std::ios::binary);
        if (!in) continue;
        return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    return {};
}

}  // namespace nb::sdl::test
