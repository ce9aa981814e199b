// Listing and opening the packaged assets of a folder.
#include "platform/desktop/FolderAssets.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "platform/desktop/FolderPaths.h"

namespace nb {

namespace fs = std::filesystem;

// Names that differ only in case are put in byte order, so "A.dat" comes before "a.dat" whatever
// order the folder gave them in.
void SortAssetNames(std::vector<std::string>& names) {
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        if (OrdinalIgnoreCaseLess(a, b)) return true;
        if (OrdinalIgnoreCaseLess(b, a)) return false;
        return a < b;
    });
}

FolderAssets::FolderAssets(std::string r) : root(std::move(r)) {}

std::vector<std::string> FolderAssets::ListRoot(std::string_view extension) const {
    std::vector<std::string> names;
    if (root.empty()) return names;
    std::error_code ec;
    fs::directory_iterator it(root, ec);
    if (ec) return names;
    // The increment reports errors through `ec` instead of throwing; a failure part-way ends the
    // listing and keeps the names found so far.
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        std::error_code typeError;
        // The type test follows links, so a link to a regular file is listed and a broken one is
        // skipped.
        if (!it->is_regular_file(typeError)) continue;
        std::string name = it->path().filename().string();
        if (name.size() >= extension.size() && name.ends_with(extension)) names.push_back(std::move(name));
    }
    SortAssetNames(names);
    return names;
}

Result<Bytes> FolderAssets::Open(const std::string& relativePath) const {
    // Without this test an empty root would turn "a.dat" into "/a.dat", a file at the top of the
    // file system.
    if (root.empty()) return Error{"cannot open asset '" + relativePath + "': no assets folder"};
    Result<std::string> path = PathUnderRoot(root, relativePath);
    if (!path) return path.GetError();
    return ReadWholeFile(*path);
}

}  // namespace nb
