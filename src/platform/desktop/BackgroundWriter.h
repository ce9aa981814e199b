// Whole-file writes made off the game's thread: the game hands over the newest record of a file and
// goes on with its frame; one writer thread makes the writes in the order they were handed over,
// and a record handed over while an earlier one of the same file is still waiting replaces it.
// Where threads are not built (the browser without its thread support) every write is made at once.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Files.h"

namespace nb {

class BackgroundWriter {
public:
    // The write itself (a safe whole-file write), run on the writer thread.
    using WriteFunction = std::function<Status(const std::string& path, std::span<const uint8_t> bytes)>;

    // Whether writes are made on a thread of their own in this build.
    static const bool Threaded;

    explicit BackgroundWriter(WriteFunction write);
    // Makes every write still waiting, then stops the thread.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    void Put(const std::string& path, Bytes bytes);
    // Whether a write handed over is waiting or being made; for one file, or for any.
    bool Pending() const;
    bool Pending(const std::string& path) const;
    // Returns once every write handed over before the call is made.
    void Flush();
    // The failures of writes since the last call, each naming its file.
    std::vector<Error> TakeFailures();

private:
    void Run();

    const WriteFunction write;
    mutable std::mutex mutex;
    std::condition_variable wake;                        // work to do, or the end
    std::condition_variable done;                        // a write made
    std::vector<std::pair<std::string, Bytes>> waiting;  // at most one per file, in the order handed over
    std::string writing;                                 // the file being written, "" when none
    std::vector<Error> failures;
    bool stopping = false;
    std::thread thread;  // last: it starts once everything it reads is made
};

}  // namespace nb
