// Well-formed UTF-8: whole texts, with the eight-byte ASCII runs, and the sequence at one place.
#include "platform/core/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace nb {
namespace {

TEST(Utf8Test, WholeTexts) {
    const struct {
        std::string_view text;
        bool valid;
    } cases[] = {
        {"", true},
        {"plain ASCII, longer than eight bytes", true},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\xA6", true},  // é € 🐦
        {"\xEF\xBF\xBF\xF4\x8F\xBF\xBF", true},          // U+FFFF, U+10FFFF
        {"\xC2", false},                                 // cut short
        {"\xE0\x9F\xBF", false},                         // overlong 3 bytes
        {"\xF0\x8F\xBF\xBF", false},                     // overlong 4 bytes
        {"\xED\xBF\xBF", false},                         // surrogate
        {"abcdefgh\xFF", false},                         // after a fast ASCII run
        {"abcdefgh\xC3\xA9ijklmnop", true},              // a sequence between two runs
        {"\xF8\x88\x80\x80\x80", false},                 // five-byte form
        {"\xF4\x90\x80\x80", false},                     // past U+10FFFF
        {"\xC0\xAF", false},                             // overlong 2 bytes
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsUtf8(c.text), c.valid) << testing::PrintToString(std::string(c.text));
    }
}

TEST(Utf8Test, TheSequenceAtOnePlace) {
    const struct {
        std::string_view text;
        size_t at;
        size_t length;
    } cases[] = {
        {"a\xC3\xA9", 0, 1},         // ASCII
        {"a\xC3\xA9", 1, 2},         // é
        {"\xE2\x82\xAC!", 0, 3},     // €
        {"\xF0\x9F\x90\xA6", 0, 4},  // 🐦
        {"\xF0\x9F\x90", 0, 0},      // cut short by the end of the text
        {"\xC3\xA9", 1, 0},          // a continuation byte starts nothing
        {"\xE2\x28\xAC", 0, 0},      // a broken second byte
        {"\xE2\x82\x28", 0, 0},      // a broken third byte
        {"\xED\xA0\x80", 0, 0},      // surrogate
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8SequenceAt(c.text, c.at), c.length)
            << testing::PrintToString(std::string(c.text)) << " at " << c.at;
    }
}

}  // namespace
}  // namespace nb
