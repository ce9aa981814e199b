// A clipboard of the process's own, for tests and the headless runner: what is copied is what a
// paste gives, and a paste arrives at once.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Clipboard.h"

namespace nb {

class MemoryClipboard : public Clipboard {
public:
    std::string text;         // what the clipboard holds
    int copies = 0;           // how many copies were made
    bool refuseCopy = false;  // a platform that refuses every copy

    bool Copy(std::string_view copied) override;
    void RequestPaste() override;
    std::optional<std::string> TakePasted() override;

private:
    std::optional<std::string> pasted;
};

}  // namespace nb
