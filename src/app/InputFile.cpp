// Bounded reads of the files named on the command line.
#include "app/InputFile.h"

#include "platform/desktop/FolderPaths.h"

namespace nb {

namespace {

constexpr std::string_view Prefix = "cannot read '";

// ReadWholeFile's message without the path it puts in front: the callers name the file themselves.
std::string Reason(const std::string& path, const std::string& message) {
    const std::string front = std::string(Prefix) + path + "': ";
    return message.starts_with(front) ? message.substr(front.size()) : message;
}

}  // namespace

Result<std::string> ReadInputFile(const std::string& path) {
    Result<Bytes> bytes = ReadWholeFile(path, ReadRules{MaxInputBytes, true});
    if (!bytes) return Error{Reason(path, bytes.ErrorMessage())};
    return std::string(bytes->begin(), bytes->end());
}

Result<std::string> ReadInputStream(std::istream& in) {
    std::string text;
    char buffer[1 << 14];
    while (in.read(buffer, sizeof(buffer)) || in.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(in.gcount()));
        if (text.size() > MaxInputBytes) return Error{"more than " + std::to_string(MaxInputBytes) + " bytes"};
    }
    if (in.bad()) return Error{"the stream failed"};
    return text;
}

}  // namespace nb
