// The in-memory assets list and open as the folder does.
#include "platform/headless/MemoryAssets.h"

#include "platform/desktop/FolderAssets.h"

namespace nb {

// Serves assets from a map keyed by relative path: listing filters and sorts the keys, while
// opening needs an exact key.
std::vector<std::string> MemoryAssets::ListRoot(std::string_view extension) const {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files) {
        // For ".txt", "a.txt" is listed but "sub/a.txt" is not; an empty extension matches every
        // root name.
        if (name.find('/') == std::string::npos && name.ends_with(extension)) names.push_back(name);
    }
    SortAssetNames(names);
    return names;
}

Result<Bytes> MemoryAssets::Open(const std::string& relativePath) const {
    const auto found = files.find(relativePath);
    if (found == files.end()) return Error{"cannot open asset '" + relativePath + "': no such asset"};
    return found->second;
}

}  // namespace nb
