// Packaged assets held in memory, for tests: names with '/' are in sub-folders.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Files.h"

namespace nb {

class MemoryAssets : public Assets {
public:
    void Initialise() override {}
    std::vector<std::string> ListRoot(std::string_view extension) const override;
    Result<Bytes> Open(const std::string& relativePath) const override;

    std::map<std::string, Bytes> files;  // by path relative to the root
};

}  // namespace nb
