// The persistent data folder on the disk: a given folder, else $XDG_DATA_HOME/nestbound, else
// ~/.local/share/nestbound. Files are plain names directly in the folder; the folder is created on
// the first write; a write replaces the file whole or not at all, and the game's writes are made on
// a thread of their own.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Files.h"
#include "platform/desktop/BackgroundWriter.h"

namespace nb {

class DiskFiles : public Files {
public:
    // An empty folder means the default folder of this user (DefaultFolder()). Temporary files
    // that killed writes left in the folder are removed.
    explicit DiskFiles(std::string folder = {});
    // The writer thread holds on to this object.
    DiskFiles(const DiskFiles&) = delete;
    DiskFiles& operator=(const DiskFiles&) = delete;

    // The folder chosen from a given one and the environment's values (null when unset): the given
    // folder when not empty; else XDG_DATA_HOME/nestbound when that is an absolute path; else
    // HOME/.local/share/nestbound; else the user's home from the password database.
    static std::string ChooseFolder(std::string_view given, const char* xdgDataHome, const char* home);
    static std::string DefaultFolder();

    std::string PersistentDataPath() const override { return folder; }
    bool Exists(const std::string& path) const override;
    // Links are not followed: a link at the name is an error, as is anything but a plain file.
    Result<bool> Look(const std::string& path) const override;
    // A plain file only: a link at the name is refused, not followed.
    Result<Bytes> ReadAll(const std::string& path) const override;
    // A temporary file in the same folder, written, flushed to the disk, then renamed over the
    // target; on any failure the temporary file is removed and the old file is as it was. A target
    // that is a link, a folder or anything but a plain file, or a read-only file, is refused.
    Status WriteAll(const std::string& path, std::span<const uint8_t> bytes) override;
    Status Rename(const std::string& from, const std::string& to) override;

    // WriteAll on a writer thread of its own (made at the first call), so that no frame waits for
    // the disk; a look, read or rename of a file with a write still to come waits for that write.
    // A name that can never be written is refused at once. Without threads the write is made at once.
    Status WriteSoon(const std::string& path, Bytes bytes) override;
    bool WritesPending() const override;
    void Flush() override;
    std::vector<Error> TakeWriteFailures() override;

    // Called after each write or rename that succeeded, once the change is on the disk, on the thread
    // that made it (the writer's, for WriteSoon where threads are built): a page, where writes are
    // made at once, copies the folder to the browser's lasting store there. Unset: nothing. Set it
    // before the first write.
    void SetWrittenHook(std::function<void()> hook) { written = std::move(hook); }

private:
    Status CreateFolder() const;
    void RemoveLeftoverTemporaries() const;

    // What is handed over for a file is written before the file is looked at or read again.
    void FlushIfPending(const std::string& path) const;

    std::string folder;  // absolute, without a trailing '/'
    std::function<void()> written;
    // Last: destroyed first, it makes every write still waiting while the folder is known.
    std::unique_ptr<BackgroundWriter> writer;
};

}  // namespace nb
