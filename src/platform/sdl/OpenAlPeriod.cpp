// A private configuration file for OpenAL Soft, made with mkstemp (a fresh name that nobody else
// can have made before us) in the temporary folder, and removed again.
#include "platform/sdl/OpenAlPeriod.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

namespace nb::sdl {

std::string OpenAlPeriod::ConfigText(int frames, const std::string& playersOwn) {
    std::string text = "[general]\nperiod_size=" + std::to_string(frames) + "\nperiods=3\n";
    if (!playersOwn.empty()) text += "\n[general]\n" + playersOwn + "\n";
    return text;
}

namespace {
// A configuration file is a few lines; anything larger (or a device that never ends) is left alone.
constexpr std::streamsize LargestConfig = 1 << 20;
}  // namespace

OpenAlPeriod::OpenAlPeriod(int frames) {
    if (const char* conf = std::getenv("ALSOFT_CONF")) given = conf;
    std::string playersOwn;
    if (given) {
        std::ifstream in(*given, std::ios::binary);
        std::string text(static_cast<size_t>(LargestConfig) + 1, '\0');
        in.read(text.data(), LargestConfig + 1);
        if (in.gcount() > LargestConfig) return;  // theirs stands as it is, our period with it unset
        text.resize(static_cast<size_t>(in.gcount()));
        playersOwn = std::move(text);
    }
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
    if (ec) return;
    std::string name = (folder / "nestbound-openal-XXXXXX").string();
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back('\0');
    const int fd = mkstemp(buffer.data());
    if (fd < 0) return;
    const std::string text = ConfigText(frames, playersOwn);
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    path = buffer.data();
    if (!written) return;
    setenv("ALSOFT_CONF", path.c_str(), 1);
}

OpenAlPeriod::~OpenAlPeriod() {
    if (path.empty()) return;
    if (given)
        setenv("ALSOFT_CONF", given->c_str(), 1);
    else
        unsetenv("ALSOFT_CONF");
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

}  // namespace nb::sdl
