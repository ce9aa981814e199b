// The desktop's clipboard through SDL: a copy and a paste both happen at once.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Clipboard.h"

namespace nb {

class SdlClipboard : public Clipboard {
public:
    bool Copy(std::string_view text) override;
    void RequestPaste() override;
    std::optional<std::string> TakePasted() override;

private:
    std::optional<std::string> pasted;
};

}  // namespace nb
