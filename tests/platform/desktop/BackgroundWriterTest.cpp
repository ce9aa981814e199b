// The writer thread: records are written in the order handed over, a record waiting is replaced by
// a later one of the same file, a flush waits for every write, failures are told, and nothing
// handed over is lost at the end.
#include "platform/desktop/BackgroundWriter.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "platform/desktop/DiskFiles.h"
#include "platform/headless/TempFolder.h"

namespace nb {
namespace {

Bytes Text(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

// A write that records what it wrote and can be held at its start until released.
class Recorder {
public:
    BackgroundWriter::WriteFunction Function() {
        return [this](const std::string& path, std::span<const uint8_t> bytes) -> Status {
            std::unique_lock lock(mutex);
            started = true;
            changed.notify_all();
            changed.wait(lock, [this] { return !holding; });
            written.push_back(path + "=" + std::string(bytes.begin(), bytes.end()));
            if (path == "bad") return Error{"cannot write 'bad': No space left on device"};
            return Success();
        };
    }
    // Holds the next write at its start.
    void Hold() {
        const std::lock_guard lock(mutex);
        holding = true;
        started = false;
    }
    void WaitUntilStarted() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return started; });
    }
    void Release() {
        {
            const std::lock_guard lock(mutex);
            holding = false;
        }
        changed.notify_all();
    }
    std::vector<std::string> Written() {
        const std::lock_guard lock(mutex);
        return written;
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool holding = false;
    bool started = false;
    std::vector<std::string> written;
};

TEST(BackgroundWriterTest, ARecordWaitingIsReplacedByTheNewestOfItsFile) {
    if (!BackgroundWriter::Threaded) GTEST_SKIP() << "this build writes at once";
    Recorder recorder;
    BackgroundWriter writer(recorder.Function());
    recorder.Hold();
    writer.Put("save", Text("1"));
    recorder.WaitUntilStarted();  // the first is being written: it is not replaced
    writer.Put("save", Text("2"));
    writer.Put("scores", Text("a"));
    writer.Put("save", Text("3"));
    EXPECT_TRUE(writer.Pending());
    EXPECT_TRUE(writer.Pending("scores"));
    EXPECT_FALSE(writer.Pending("other"));
    recorder.Release();
    writer.Flush();
    EXPECT_FALSE(writer.Pending());
    EXPECT_EQ(recorder.Written(), (std::vector<std::string>{"save=1", "save=3", "scores=a"}));
}

TEST(BackgroundWriterTest, FailuresAreToldOnceAndTheEndWritesWhatIsWaiting) {
    Recorder recorder;
    {
        BackgroundWriter writer(recorder.Function());
        writer.Put("bad", Text("x"));
        writer.Flush();
        const std::vector<Error> failures = writer.TakeFailures();
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0].message, "cannot write 'bad': No space left on device");
        EXPECT_TRUE(writer.TakeFailures().empty());
        recorder.Hold();
        writer.Put("save", Text("1"));
        recorder.WaitUntilStarted();
        writer.Put("save", Text("2"));
        recorder.Release();
    }
    EXPECT_EQ(recorder.Written(), (std::vector<std::string>{"bad=x", "save=1", "save=2"}));
}

// On the disk: a file handed over is what the next read sees, and what the end leaves behind.
TEST(BackgroundWriterTest, DiskFilesReadWhatWasHandedOverAndWriteItAllBeforeTheEnd) {
    const test::TempFolder folder;
    {
        DiskFiles files(folder.Path());
        ASSERT_TRUE(files.WriteSoon("save.dat", Text("one")).Ok());
        ASSERT_TRUE(files.WriteSoon("save.dat", Text("two")).Ok());
        const Result<Bytes> read = files.ReadAll("save.dat");
        ASSERT_TRUE(read.Ok()) << read.ErrorMessage();
        EXPECT_EQ(read.Value(), Text("two"));
        EXPECT_FALSE(files.WriteSoon("../elsewhere.dat", Text("x")).Ok());
        ASSERT_TRUE(files.WriteSoon("services.dat", Text("three")).Ok());
    }
    EXPECT_EQ(folder.Read("services.dat"), "three");
}

}  // namespace
}  // namespace nb
