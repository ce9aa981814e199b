// A data folder held in memory, for tests and for runs that must leave the disk alone. Names follow
// the same rules as on the disk; a test can make every write fail, or make calls on one name fail
// with the system errors a disk gives.
#pragma once

#include <deque>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Files.h"

namespace nb {

class MemoryFiles : public Files {
public:
    explicit MemoryFiles(std::string folder = "/memory");

    std::string PersistentDataPath() const override { return folder; }
    bool Exists(const std::string& path) const override;
    Result<bool> Look(const std::string& path) const override;
    Result<Bytes> ReadAll(const std::string& path) const override;
    Status WriteAll(const std::string& path, std::span<const uint8_t> bytes) override;
    Status Rename(const std::string& from, const std::string& to) override;
    // At once, unless writes are held: then the record waits (a later one of the same file
    // replacing it) until ReleaseWrites or Flush, as on a writer thread that has not got to it yet.
    Status WriteSoon(const std::string& path, Bytes bytes) override;
    bool WritesPending() const override { return !held.empty(); }
    void Flush() override { ReleaseWrites(); }
    std::vector<Error> TakeWriteFailures() override;
    // Makes the writes held, in the order they were handed over.
    void ReleaseWrites();

    bool failWrites = false;             // WriteAll and Rename fail and change nothing
    bool holdWrites = false;             // WriteSoon's records wait for ReleaseWrites
    int writeCount = 0;                  // successful writes
    std::map<std::string, Bytes> files;  // by plain file name
    // Failures to come, by plain file name: each look, read or write (WriteAll, or Rename from the
    // name) takes the first error number off its list and fails with that system error.
    mutable std::map<std::string, std::deque<int>> lookFaults;
    mutable std::map<std::string, std::deque<int>> readFaults;
    std::map<std::string, std::deque<int>> writeFaults;

private:
    std::string folder;
    std::vector<std::pair<std::string, Bytes>> held;
    std::vector<Error> failures;
};

}  // namespace nb
