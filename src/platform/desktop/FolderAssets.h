// The packaged assets in a real folder: the level files are the "*.dat" files directly in its root.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Files.h"

namespace nb {

class FolderAssets : public Assets {
public:
    // An empty root has no assets.
    explicit FolderAssets(std::string root);

    void Initialise() override {}
    // Regular files (or links to them) directly in the root whose names end in `extension`, in
    // ordinal order after case folding; sub-folders and their files are never listed. A missing
    // root lists nothing.
    std::vector<std::string> ListRoot(std::string_view extension) const override;
    // A path relative to the root; "..", absolute paths and empty steps are refused.
    Result<Bytes> Open(const std::string& relativePath) const override;

    const std::string& Root() const { return root; }

private:
    std::string root;
};

// Sorts asset names as ListRoot returns them; names equal after folding keep a fixed order.
void SortAssetNames(std::vector<std::string>& names);

}  // namespace nb
