// A fresh folder under the system's temporary folder for one test, removed with everything in it
// when the test ends.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace nb {

// Construction makes a randomly named directory and destruction deletes it, so paths handed out
// are good only while the object lives. Names given to its methods are relative to that directory:
// Write makes a file and returns its full path for use as a tool argument, and Read, Exists and
// Names look at what is there afterwards.
class ToolTestFolder {
public:
    ToolTestFolder() {
        std::random_device device;
        root = std::filesystem::temp_directory_path() /
               ("nestbound-tool-test-" + std::to_string(device()) + std::to_string(device()));
        std::filesystem::create_directories(root);
    }
    ~ToolTestFolder() {
        // With an error_code, remove_all reports file system errors instead of throwing, which in
        // a destructor would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    // A copy would delete the folder while the other object still used it.
    ToolTestFolder(const ToolTestFolder&) = delete;
    ToolTestFolder& operator=(const ToolTestFolder&) = delete;

    std::string Path(std::string_view name) const { return (root / name).string(); }

    std::string Write(std::string_view name, std::string_view content) const {
        const std::string path = Path(name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // The temporary stream closes at the end of this statement, so the content is written out
        // before the path is returned.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    std::string Read(std::string_view name) const { return ReadFile(Path(name)); }

    static std::string ReadFile(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream content;
        content << file.rdbuf();
        return content.str();
    }

    bool Exists(std::string_view name) const { return std::filesystem::exists(root / name); }

    // Every name directly in the folder, sorted: shows a stray temporary file at once.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(root))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path root;
};

}  // namespace nb
