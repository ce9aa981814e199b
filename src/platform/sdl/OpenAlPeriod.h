// The mixer's period for OpenAL Soft versions that read it only from their configuration: while
// one of these lives, ALSOFT_CONF names a private file that sets the period and then repeats the
// player's own ALSOFT_CONF file, if there was one, so that any setting of theirs (a period
// included) still wins. OpenAL Soft reads its configuration once, when the first device opens;
// the file and the variable are put back as they were when this goes.
#pragma once

#include <optional>
#include <string>

namespace nb::sdl {

class OpenAlPeriod {
public:
    explicit OpenAlPeriod(int frames);
    OpenAlPeriod(const OpenAlPeriod&) = delete;
    OpenAlPeriod& operator=(const OpenAlPeriod&) = delete;
    ~OpenAlPeriod();

    // The text of the file: the period first, then the player's own configuration.
    static std::string ConfigText(int frames, const std::string& playersOwn);

private:
    std::string path;                  // the private file, empty when none could be made
    std::optional<std::string> given;  // ALSOFT_CONF as it was
};

}  // namespace nb::sdl
