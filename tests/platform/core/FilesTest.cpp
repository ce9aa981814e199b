// The order of asset names: ordinal after folding to upper case.
#include "platform/core/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace nb {
namespace {

TEST(FilesTest, OrdinalIgnoreCaseLess) {
    struct Case {
        const char* a;
        const char* b;
        bool less;
    };
    const Case cases[] = {
        {"L10.dat", "L2.dat", true},  // digits compare one by one, not as numbers
        {"L2.dat", "L10.dat", false},
        {"A.dat", "b.dat", true},  // case is folded before comparing
        {"a.dat", "B.dat", true},
        {"b.dat", "A.dat", false},
        {"abc", "ABC", false},  // equal after folding: neither is less
        {"ABC", "abc", false},
        {"ab", "abc", true},  // a prefix comes first
        {"abc", "ab", false},
        {"a", "_", true},  // folded to upper case: 'A' (0x41) before '_' (0x5F)
        {"Z", "[", true},
        {"", "a", true},
        {"\xC3\xA9", "z", false},  // bytes beyond ASCII are compared as they are
    };
    for (const Case& c : cases) EXPECT_EQ(OrdinalIgnoreCaseLess(c.a, c.b), c.less) << c.a << " < " << c.b;
}

TEST(FilesTest, SortsALevelListAsTheAssetListingDoes) {
    std::vector<std::string> names = {"L2.dat", "b.dat", "L10.dat", "A.dat", "l1.dat"};
    std::sort(names.begin(), names.end(),
              [](const std::string& x, const std::string& y) { return OrdinalIgnoreCaseLess(x, y); });
    EXPECT_EQ(names, (std::vector<std::string>{"A.dat", "b.dat", "l1.dat", "L10.dat", "L2.dat"}));
}

}  // namespace
}  // namespace nb
