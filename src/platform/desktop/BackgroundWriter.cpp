// The writer thread: it sleeps until a record is handed over, writes the records one at a time in
// the order they came, and wakes those waiting for a flush after each.
#include "platform/desktop/BackgroundWriter.h"

#include <algorithm>

namespace nb {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
const bool BackgroundWriter::Threaded = false;
#else
const bool BackgroundWriter::Threaded = true;
#endif

BackgroundWriter::BackgroundWriter(WriteFunction w) : write(std::move(w)) {
    if (Threaded) thread = std::thread([this] { Run(); });
}

BackgroundWriter::~BackgroundWriter() {
    {
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    if (thread.joinable()) thread.join();
}

void BackgroundWriter::Put(const std::string& path, Bytes bytes) {
    if (!Threaded) {
        if (Status written = write(path, bytes); !written) failures.push_back(written.GetError());
        return;
    }
    {
        const std::lock_guard lock(mutex);
        const auto same = std::find_if(waiting.begin(), waiting.end(), [&](const auto& w) { return w.first == path; });
        if (same != waiting.end()) {
            same->second = std::move(bytes);  // the older record was never begun: it is not needed
        } else {
            waiting.emplace_back(path, std::move(bytes));
        }
    }
    wake.notify_one();
}

bool BackgroundWriter::Pending() const {
    const std::lock_guard lock(mutex);
    return !waiting.empty() || !writing.empty();
}

bool BackgroundWriter::Pending(const std::string& path) const {
    const std::lock_guard lock(mutex);
    return writing == path ||
           std::any_of(waiting.begin(), waiting.end(), [&](const auto& w) { return w.first == path; });
}

void BackgroundWriter::Flush() {
    std::unique_lock lock(mutex);
    done.wait(lock, [this] { return waiting.empty() && writing.empty(); });
}

std::vector<Error> BackgroundWriter::TakeFailures() {
    std::vector<Error> taken;
    const std::lock_guard lock(mutex);
    taken.swap(failures);
    return taken;
}

void BackgroundWriter::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || !waiting.empty(); });
        // At the end every record still waiting is written first: nothing handed over is lost.
        if (waiting.empty()) return;
        auto [path, bytes] = std::move(waiting.front());
        waiting.erase(waiting.begin());
        writing = path;
        lock.unlock();
        const Status written = write(path, bytes);
        lock.lock();
        writing.clear();
        if (!written) failures.push_back(written.GetError());
        done.notify_all();
    }
}

}  // namespace nb
