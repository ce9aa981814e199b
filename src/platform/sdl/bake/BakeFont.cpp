// The build's font baker: nb_bake_font FONT.ttf OUT.atlas bakes the interface's atlas once, so that
// the game reads it at start. The file is written beside and renamed over, never half-written.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "platform/sdl/FontAtlas.h"
#include "platform/sdl/FontAtlasFile.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: nb_bake_font FONT.ttf OUT.atlas\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "nb_bake_font: cannot read " << argv[1] << "\n";
        return 1;
    }
    const nb::Bytes ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    nb::Result<nb::sdl::FontAtlas> atlas = nb::sdl::FontAtlas::Bake(ttf);
    if (!atlas) {
        std::cerr << "nb_bake_font: " << argv[1] << ": " << atlas.ErrorMessage() << "\n";
        return 1;
    }
    const nb::Bytes file = nb::sdl::FontAtlasFile::Save(*atlas, ttf);
    const std::string temp = std::string(argv[2]) + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        if (!out.flush()) {
            std::cerr << "nb_bake_font: cannot write " << temp << "\n";
            return 1;
        }
    }
    if (std::rename(temp.c_str(), argv[2]) != 0) {
        std::cerr << "nb_bake_font: cannot rename " << temp << " to " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
