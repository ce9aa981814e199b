// Writes every interop case with our writer into the folder given, for BinaryFormatter to read back.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "../InteropCases.h"

// Turns each interop case into a stream with the writer for its record type and saves it as
// NAME.dat in the given folder, stopping with status 1 at the first file that fails.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    for (const nb::InteropCase& c : nb::InteropCases()) {
        const nb::Bytes bytes = std::holds_alternative<nb::LevelData>(c.record)
                                    ? nb::WriteLevelData(std::get<nb::LevelData>(c.record))
                                    : nb::WritePlayerData(std::get<nb::PlayerData>(c.record));
        std::ofstream out(dir / (c.name + ".dat"), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A file that could not be opened is caught here too, since writing to it leaves the
        // stream failed.
        if (!out) {
            std::fprintf(stderr, "%s: could not write %s.dat\n", dir.c_str(), c.name.c_str());
            return 1;
        }
    }
    return 0;
}
