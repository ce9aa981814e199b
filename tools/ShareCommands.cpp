// Share codes on the command line. A refused code is reported with the game's own message; for a
// board that cannot be played, the problems follow, one per line, as check reports them.
#include "ShareCommands.h"

#include "ToolFiles.h"
#include "board/LevelCheck.h"
#include "board/LevelText.h"
#include "board/ShareCode.h"
#include "persistence/RecordCodec.h"

namespace nb {

int RunEncode(ToolArgs args, ToolStreams& io) {
    const std::string& path = args[0];
    Result<LevelData> level = ReadLevelFileOrSource(path);
    if (!level) {
        io.err << path << ": " << level.ErrorMessage() << "\n";
        return ExitFailed;
    }
    Result<std::string> code = EncodeShareCode(level.Value());
    if (!code) {
        io.err << path << ": " << code.ErrorMessage() << "\n";
        for (const std::string& problem : CheckLevel(level.Value())) io.err << path << ": " << problem << "\n";
        return ExitFailed;
    }
    io.out << code.Value() << "\n";
    return ExitOk;
}

int RunDecode(ToolArgs args, ToolStreams& io) {
    const std::string& code = args[0];
    Result<LevelData> level = DecodeShareCode(code);
    if (!level) {
        io.err << "code: " << level.ErrorMessage() << "\n";
        if (Result<LevelData> record = ReadShareCode(code)) {
            for (const std::string& problem : CheckLevel(record.Value())) io.err << "code: " << problem << "\n";
        }
        return ExitFailed;
    }
    if (args.size() < 2) {
        io.out << WriteLevelText(level.Value());
        return ExitOk;
    }
    const std::string& out = args[1];
    Status written = WriteFileAtomically(out, WriteLevelData(level.Value()));
    if (!written) {
        io.err << out << ": " << written.ErrorMessage() << "\n";
        return ExitFailed;
    }
    return ExitOk;
}

}  // namespace nb
