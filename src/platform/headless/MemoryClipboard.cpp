// The in-memory clipboard.
#include "platform/headless/MemoryClipboard.h"

#include <utility>

namespace nb {

// Pasting takes two steps: RequestPaste snapshots the text, then TakePasted hands that snapshot
// over once and leaves nothing behind.
bool MemoryClipboard::Copy(const std::string_view copied) {
    if (refuseCopy) return false;
    text.assign(copied);
    ++copies;
    return true;
}

void MemoryClipboard::RequestPaste() {
    pasted = text;
}

std::optional<std::string> MemoryClipboard::TakePasted() {
    return std::exchange(pasted, std::nullopt);
}

}  // namespace nb
