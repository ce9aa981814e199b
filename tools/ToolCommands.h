// The subcommands of nestbound-tool. Each reports its errors as "FILE: reason" on the error stream
// and returns an exit code; none leaves a half-written output file behind.
#pragma once

#include "Tool.h"

namespace nb {

int RunDump(ToolArgs args, ToolStreams& io);       // dump FILE.dat
int RunWrite(ToolArgs args, ToolStreams& io);      // write IN.json OUT.dat
int RunCompile(ToolArgs args, ToolStreams& io);    // compile IN.txt OUT.dat
int RunDecompile(ToolArgs args, ToolStreams& io);  // decompile IN.dat
int RunRandom(ToolArgs args, ToolStreams& io);     // random [--seed N] OUT.dat
int RunCheck(ToolArgs args, ToolStreams& io);      // check FILE... (.dat, .txt or a folder of them)

}  // namespace nb
