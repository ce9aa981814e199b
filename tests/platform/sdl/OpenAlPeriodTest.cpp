// The private OpenAL Soft configuration that sets the mixer's period: the player's own file is kept
// after it (so their settings win), and the variable and the file are put back as they were.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/sdl/OpenAlPeriod.h"

namespace nb::sdl {
namespace {

// A file that can't be opened gives an empty string, so a search in the result then finds nothing.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(OpenAlPeriod, SetsThePeriodBeforeThePlayersOwnSettingsAndPutsEverythingBack) {
    const std::filesystem::path own = std::filesystem::temp_directory_path() / "nb-openal-period-test.conf";
    // The unnamed stream closes at the end of this statement, so the text is on disk before
    // anything reads it.
    std::ofstream(own) << "[general]\nperiod_size=2048\ndrivers=wave\n";
    for (const bool playerHasOne : {false, true}) {
        if (playerHasOne)
            setenv("ALSOFT_CONF", own.c_str(), 1);
        else
            unsetenv("ALSOFT_CONF");
        std::string made;
        {
            // The inner block ends this object's life, and its destructor does the putting back
            // that is checked below.
            const OpenAlPeriod period(256);
            const char* conf = std::getenv("ALSOFT_CONF");
            ASSERT_NE(conf, nullptr);
            // Copied, because the pointer from getenv may not outlive the next change to the
            // environment.
            made = conf;
            const std::string text = ReadAll(made);
            // This can't match the player's line: "256" and "2048" part at their second digit.
            const size_t ours = text.find("period_size=256");
            ASSERT_NE(ours, std::string::npos) << text;
            if (playerHasOne) {
                EXPECT_GT(text.find("period_size=2048"), ours) << "the player's own period comes later and wins";
                EXPECT_NE(text.find("drivers=wave"), std::string::npos);
            }
        }
        EXPECT_FALSE(std::filesystem::exists(made)) << "the private file is left behind";
        const char* after = std::getenv("ALSOFT_CONF");
        if (playerHasOne) {
            ASSERT_NE(after, nullptr);
            EXPECT_EQ(std::string(after), own.string());
        } else {
            // Null, not empty: a variable that was unset must be unset again.
            EXPECT_EQ(after, nullptr);
        }
    }
    // The last pass leaves the variable naming the file removed next, and the environment is
    // shared by the whole process.
    unsetenv("ALSOFT_CONF");
    std::filesystem::remove(own);
}

TEST(OpenAlPeriod, APlayersConfigurationThatNeverEndsIsLeftAlone) {
    // Reading this device never reaches an end, so a constructor that copied until end of file
    // would hang here.
    setenv("ALSOFT_CONF", "/dev/zero", 1);
    {
        const OpenAlPeriod period(256);
        EXPECT_STREQ(std::getenv("ALSOFT_CONF"), "/dev/zero");
    }
    // The destructor must also leave the variable as it was when no private file took its place.
    EXPECT_STREQ(std::getenv("ALSOFT_CONF"), "/dev/zero");
    unsetenv("ALSOFT_CONF");
}

}  // namespace
}  // namespace nb::sdl
