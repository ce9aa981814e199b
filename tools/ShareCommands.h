// nestbound-tool encode and decode: a level file or source to its share code, and a code back to a
// level file or its text form, the same codes the game copies and pastes.
#pragma once

#include "Tool.h"

namespace nb {

int RunEncode(ToolArgs args, ToolStreams& io);  // encode FILE (.dat or .txt)
int RunDecode(ToolArgs args, ToolStreams& io);  // decode CODE [OUT.dat]

}  // namespace nb
