// The application's files: the persistent data folder (the save file lives there) and the
// read-only packaged assets (the level files). Paths in the data folder are absolute.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

namespace nb {

using Bytes = std::vector<uint8_t>;

class Files {
public:
    virtual ~Files() = default;
    virtual std::string PersistentDataPath() const = 0;
    // Whether a plain file is there; false also when it cannot be told (see Look).
    virtual bool Exists(const std::string& path) const = 0;
    // What is at a name: true for a plain file, false only when nothing is there at all. Any other
    // finding (a failed look, a folder, a link, a pipe) is an error saying so: such a name is never
    // to be taken for free, nor written over.
    virtual Result<bool> Look(const std::string& path) const { return Exists(path); }
    virtual Result<Bytes> ReadAll(const std::string& path) const = 0;
    // Replaces the file whole and safely: a temporary file in the same folder, flushed to the disk,
    // then renamed over the old one, so a failure leaves the old file as it was.
    virtual Status WriteAll(const std::string& path, std::span<const uint8_t> bytes) = 0;
    virtual Status Rename(const std::string& from, const std::string& to) = 0;

    // WriteAll, made off the game's frame where the platform can: the call hands the record over
    // and returns, a later record of the same file replaces one whose write has not begun, and a
    // failure is told later by TakeWriteFailures. Where writes are made at once (the default) the
    // result is the write's own.
    virtual Status WriteSoon(const std::string& path, Bytes bytes) { return WriteAll(path, bytes); }
    // Whether a record handed over is still to be written.
    virtual bool WritesPending() const { return false; }
    // Returns once every record handed over is written (at quit, and before the app is suspended).
    virtual void Flush() {}
    // The failures of writes handed over, since the last call; each names its file.
    virtual std::vector<Error> TakeWriteFailures() { return {}; }
};

// ReadAll, tried again a few times when it fails: a failure to read is a passing one (a busy disk,
// an interrupted call, too many open files) until it has happened every time.
Result<Bytes> ReadAllRetrying(const Files& files, const std::string& path);

class Assets {
public:
    virtual ~Assets() = default;
    virtual void Initialise() = 0;
    // The relative paths of the files directly in the root folder whose names end in `extension`
    // (".dat"), in ordinal order after case folding; files in sub-folders are not listed.
    virtual std::vector<std::string> ListRoot(std::string_view extension) const = 0;
    virtual Result<Bytes> Open(const std::string& relativePath) const = 0;
};

// Moves a file that could not be read out of the way, to `path` + ".unreadable", or to
// `path` + ".unreadable.N" with the smallest N from 1 where nothing is (no file, no folder, no link),
// so that an earlier one is never replaced. Returns the new path.
Result<std::string> MoveAside(Files& files, const std::string& path);

// Ordinal comparison after case folding (to upper case), as the asset listing orders names:
// "L10.dat" before "L2.dat", "A.dat" before "b.dat".
bool OrdinalIgnoreCaseLess(std::string_view a, std::string_view b);

// The name as text that can be shown and written anywhere: itself when it is UTF-8, else with every
// byte outside a well-formed sequence written as \xNN.
std::string PrintableName(std::string_view name);

}  // namespace nb
