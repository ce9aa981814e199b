// The level files are the root's "*.dat" files, in ordinal order after case folding; nothing in a
// sub-folder is listed and no path climbs out of the root.
#include "platform/desktop/FolderAssets.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/headless/MemoryAssets.h"
#include "platform/headless/TempFolder.h"

namespace nb {
namespace {

TEST(FolderAssetsTest, ListsRootDatFilesInOrdinalOrderAfterCaseFolding) {
    test::TempFolder root;
    for (const char* name : {"L2.dat", "b.dat", "L10.dat", "A.dat", "_x.dat", "l3.dat", "notes.txt", "L1.dat.bak",
                             "sub/L0.dat", "deeper/still/L00.dat"}) {
        root.Write(name, "level");
    }
    std::filesystem::create_directory(root / "D.dat");  // a folder with a level's name is no level
    const FolderAssets assets(root.Path());
    // Folded to upper case: "A.DAT" < "B.DAT" < "L10.DAT" < "L2.DAT" < "L3.DAT" < "_X.DAT" ('_' is after 'Z').
    EXPECT_EQ(assets.ListRoot(".dat"),
              (std::vector<std::string>{"A.dat", "b.dat", "L10.dat", "L2.dat", "l3.dat", "_x.dat"}));
}

TEST(FolderAssetsTest, AMissingOrEmptyRootListsNothing) {
    test::TempFolder root;
    EXPECT_TRUE(FolderAssets(root / "absent").ListRoot(".dat").empty());
    EXPECT_TRUE(FolderAssets("").ListRoot(".dat").empty());
    EXPECT_FALSE(FolderAssets("").Open("L1.dat").Ok());
}

TEST(FolderAssetsTest, OpensFilesUnderTheRootOnly) {
    test::TempFolder outside;
    outside.Write("secret.dat", "not an asset");
    outside.Write("assets/L1.dat", "one");
    outside.Write("assets/fonts/face.ttf", "font");
    const FolderAssets assets(outside / "assets");

    const Result<Bytes> level = assets.Open("L1.dat");
    ASSERT_TRUE(level.Ok()) << level.ErrorMessage();
    EXPECT_EQ(std::string(level->begin(), level->end()), "one");
    EXPECT_TRUE(assets.Open("fonts/face.ttf").Ok());

    struct Case {
        const char* path;
        const char* why;
    };
    const Case refused[] = {
        {"../secret.dat", "climbs out"},
        {"fonts/../../secret.dat", "climbs out through a sub-folder"},
        {"", "empty"},
        {"/etc/passwd", "absolute"},
        {"fonts//face.ttf", "empty step"},
        {"./L1.dat", "a '.' step"},
        {"fonts", "a folder"},
        {"L9.dat", "missing"},
    };
    for (const Case& c : refused) {
        const Result<Bytes> opened = assets.Open(c.path);
        EXPECT_FALSE(opened.Ok()) << c.path << " (" << c.why << ")";
        if (!opened.Ok()) {
            EXPECT_NE(opened.ErrorMessage().find(c.path), std::string::npos) << opened.ErrorMessage();
        }
    }
}

TEST(MemoryAssetsTest, ListsAndOpensLikeTheFolder) {
    MemoryAssets assets;
    for (const char* name : {"L2.dat", "L10.dat", "sub/L0.dat", "x.txt"}) assets.files[name] = {1};
    EXPECT_EQ(assets.ListRoot(".dat"), (std::vector<std::string>{"L10.dat", "L2.dat"}));
    EXPECT_TRUE(assets.Open("L2.dat").Ok());
    EXPECT_FALSE(assets.Open("L3.dat").Ok());
}

}  // namespace
}  // namespace nb
