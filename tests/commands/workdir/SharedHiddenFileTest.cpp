// Processes that write the hidden file of one directory at the same time: each keeps what the
// others wrote, a record one removed stays removed, and a directory another process keeps
// locked past the wait fails the write with a text that names the directory.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "commands/workdir/CSCMCachedClientHiddenFile.h"
#include "commands/workdir/CSCMClientHiddenFile.h"
#include "tests/core/io/TestFiles.h"

namespace {

using test_files::ReadFile;
using test_files::WriteFile;

const std::string kHeader =
    "SCMBranch=main\r\nSCMRepository=proj\r\nSCMMainlineUUID={0A1B}\r\nSCMBranchRepositoryID="
    "42\r\n";

COVDateTime AtSeconds(int64_t seconds) {
    COVDateTime time;
    time.SetFromTimeT(seconds);
    return time;
}

// One command's write of one record: set (with that checksum) or removed.
using WriteRecord = bool (*)(const CQMString& directory, const std::string& name, bool remove,
                             uint32_t checksum);

bool WriteHeld(const CQMString& directory, const std::string& name, bool remove,
               uint32_t checksum) {
    CSCMCachedClientHiddenFile cache(directory);
    cache.HoldWrites();
    const bool held = remove ? cache.RemoveFileEntry(name.c_str())
                             : cache.SetFileEntry(name.c_str(), checksum, AtSeconds(60), "1", "");
    return held && cache.Flush();
}

bool WriteThroughCache(const CQMString& directory, const std::string& name, bool remove,
                       uint32_t checksum) {
    CSCMCachedClientHiddenFile cache(directory);
    return remove ? cache.RemoveFileEntry(name.c_str())
                  : cache.SetFileEntry(name.c_str(), checksum, AtSeconds(60), "1", "");
}

bool WriteDirectly(const CQMString& directory, const std::string& name, bool remove,
                   uint32_t checksum) {
    CSCMClientHiddenFile file(directory);
    return remove ? file.RemoveFileEntry(name.c_str())
                  : file.SetFileEntry(name.c_str(), checksum, AtSeconds(60), "1", "");
}

class SharedHiddenFileTest : public ::testing::Test {
protected:
    std::string FilePath() const { return dir / ".ZeDERUzedirAdiv"; }
    CQMString Directory() const { return CQMString(dir.path.c_str()); }
    void Present(const std::string& name) const { WriteFile(dir / name, "content"); }

    test_files::TempDirectory dir;
};

// Two processes each set records of their own files in one directory, one command a record,
// and remove every third one again a round later: the file ends with every record either set,
// and none that was removed.
TEST_F(SharedHiddenFileTest, TwoProcessesKeepEachOthersRecordsAndRemovals) {
    constexpr int kNames = 40;
    const auto name = [](int child, int i) {
        return "p" + std::to_string(child) + "-" + std::to_string(i) + ".c";
    };
    const auto removed = [](int i) { return i % 3 == 0 && i + 1 < kNames; };
    const struct {
        const char* what;
        WriteRecord write;
    } writers[] = {
        {"held-cache", &WriteHeld},
        {"cache", &WriteThroughCache},
        {"direct", &WriteDirectly},
    };
    for (const auto& writer : writers) {
        SCOPED_TRACE(writer.what);
        const std::string where = dir / writer.what;
        ASSERT_EQ(mkdir(where.c_str(), 0700), 0);
        const CQMString directory(where.c_str());
        ASSERT_TRUE(CSCMClientHiddenFile(directory).Create("main", "proj", "{0A1B}", 42));
        for (int child = 0; child < 2; ++child) {
            for (int i = 0; i < kNames; ++i) WriteFile(where + "/" + name(child, i), "content");
        }
        const std::vector<bool> done = test_files::RunInChildren(2, [&](int child) {
            for (int i = 0; i < kNames; ++i) {
                if (!writer.write(directory, name(child, i), false, uint32_t(i + 1))) return false;
                if (i % 3 == 1 && !writer.write(directory, name(child, i - 1), true, 0))
                    return false;
            }
            return true;
        });
        EXPECT_TRUE(done[0] && done[1]);
        std::string wrong;
        CSCMClientHiddenFile reader(directory);
        for (int child = 0; child < 2; ++child) {
            for (int i = 0; i < kNames; ++i) {
                uint32_t checksum = 0;
                const bool found = reader.GetFileEntry(name(child, i).c_str(), checksum, nullptr,
                                                       nullptr, nullptr);
                if (found == removed(i) || (found && checksum != uint32_t(i + 1)))
                    wrong += " " + name(child, i) + (found ? " found" : " missing");
            }
        }
        EXPECT_EQ(wrong, "");
    }
}

// What another writer did after the cache was loaded survives the cache's flush: its new
// record and its changed one are kept, its removal is not undone by the cache's old copy, and
// the cache's own change and removal are applied over them.
TEST_F(SharedHiddenFileTest, AFlushAppliesItsChangesOverTheFileAsItIsThen) {
    for (const char* name : {"a.c", "b.c", "c.c", "d.c", "x.c"}) Present(name);
    WriteFile(FilePath(), kHeader + "a.c;1;1;1;\r\nb.c;2;2;2;\r\nc.c;3;3;3;\r\nd.c;4;4;4;\r\n");
    CSCMCachedClientHiddenFile cache(Directory());
    cache.HoldWrites();

    CSCMClientHiddenFile other(Directory());
    ASSERT_TRUE(other.SetFileEntry("x.c", 9, AtSeconds(9), "9", ""));
    ASSERT_TRUE(other.RemoveFileEntry("c.c"));
    ASSERT_TRUE(other.SetFileEntry("d.c", 40, AtSeconds(40), "40", ""));
    ASSERT_TRUE(other.SetMainlineInfo("{FFFF}", 7));

    ASSERT_TRUE(cache.SetFileEntry("a.c", 10, AtSeconds(10), "10", ""));
    ASSERT_TRUE(cache.RemoveFileEntry("b.c"));
    ASSERT_TRUE(cache.Flush());
    EXPECT_EQ(ReadFile(FilePath()),
              "SCMBranch=main\r\nSCMRepository=proj\r\nSCMMainlineUUID={FFFF}\r\n"
              "SCMBranchRepositoryID=7\r\nx.c;9;9;9;\r\nd.c;40;40;40;\r\na.c;10;10;10;\r\n");

    // Once written, the cache's changes are the file's: a later flush of another change does
    // not write them again over what the other writer did since.
    ASSERT_TRUE(other.SetFileEntry("a.c", 11, AtSeconds(11), "11", ""));
    ASSERT_TRUE(other.SetFileEntry("b.c", 12, AtSeconds(12), "12", ""));
    ASSERT_TRUE(cache.SetFileEntry("c.c", 13, AtSeconds(13), "13", ""));
    ASSERT_TRUE(cache.Flush());
    EXPECT_EQ(ReadFile(FilePath()),
              "SCMBranch=main\r\nSCMRepository=proj\r\nSCMMainlineUUID={FFFF}\r\n"
              "SCMBranchRepositoryID=7\r\nx.c;9;9;9;\r\nd.c;40;40;40;\r\na.c;11;11;11;\r\n"
              "b.c;12;12;12;\r\nc.c;13;13;13;\r\n");
}

// Another process holds the directory's lock (here a second open file description of it, as
// another process has): every writer waits the time it is given and then fails, naming the
// directory, with the file as it was; one that is let in before its wait ends writes.
TEST_F(SharedHiddenFileTest, ALockHeldPastTheWaitFailsTheWriteNamingTheDirectory) {
    Present("a.c");
    const std::string original = kHeader + "a.c;1;1;1;\r\n";
    WriteFile(FilePath(), original);
    const int held = open(dir.path.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);

    using Write = std::function<bool(CSCMClientHiddenFile&)>;
    const struct {
        const char* what;
        bool cached;  // the writer is a cached copy of the file
        Write write;
    } writers[] = {
        {"set", false,
         [](CSCMClientHiddenFile& f) { return f.SetFileEntry("a.c", 2, AtSeconds(2), "2", ""); }},
        {"remove", false, [](CSCMClientHiddenFile& f) { return f.RemoveFileEntry("a.c"); }},
        {"header", false, [](CSCMClientHiddenFile& f) { return f.SetMainlineInfo("{1}", 1); }},
        {"create", false, [](CSCMClientHiddenFile& f) { return f.Create("main", "proj", "", 1); }},
        {"create if absent", false,
         [](CSCMClientHiddenFile& f) { return f.CreateIfAbsent("main", "proj", "", 1); }},
        {"delete", false, [](CSCMClientHiddenFile& f) { return f.Delete(); }},
        {"mark", false, [](CSCMClientHiddenFile& f) { return f.MarkChangelistFile("a.c", 5); }},
        {"held flush", true,
         [](CSCMClientHiddenFile& f) {
             auto& cache = static_cast<CSCMCachedClientHiddenFile&>(f);
             cache.HoldWrites();
             return cache.SetFileEntry("a.c", 2, AtSeconds(2), "2", "") && cache.Flush();
         }},
        {"cached removal", true, [](CSCMClientHiddenFile& f) { return f.RemoveFileEntry("a.c"); }},
    };
    for (const auto& writer : writers) {
        SCOPED_TRACE(writer.what);
        std::unique_ptr<CSCMClientHiddenFile> file =
            writer.cached ? std::make_unique<CSCMCachedClientHiddenFile>(Directory())
                          : std::make_unique<CSCMClientHiddenFile>(Directory());
        file->SetLockWait(50);
        EXPECT_FALSE(writer.write(*file));
        EXPECT_NE(std::string(file->GetErrorText()).find(dir.path), std::string::npos)
            << file->GetErrorText();
        file.reset();
        EXPECT_EQ(ReadFile(FilePath()), original);
    }

    // Let go a little later, the lock is had within the ordinary wait.
    std::thread release([held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        flock(held, LOCK_UN);
    });
    CSCMClientHiddenFile file(Directory());
    EXPECT_TRUE(file.SetFileEntry("a.c", 2, AtSeconds(2), "2", "")) << file.GetErrorText();
    release.join();
    close(held);
    EXPECT_EQ(ReadFile(FilePath()), kHeader + "a.c;2;2;2;\r\n");
}

// Of two processes that both found no file, the second to create it keeps what the first
// wrote; in a directory without one, the header is written.
TEST_F(SharedHiddenFileTest, CreateIfAbsentKeepsAFileAnotherProcessMade) {
    CSCMClientHiddenFile file(Directory());
    ASSERT_TRUE(file.CreateIfAbsent("main", "proj", "{0A1B}", 42));
    EXPECT_EQ(ReadFile(FilePath()), kHeader);
    Present("a.c");
    ASSERT_TRUE(file.SetFileEntry("a.c", 1, AtSeconds(1), "1", ""));
    ASSERT_TRUE(CSCMClientHiddenFile(Directory()).CreateIfAbsent("main", "proj", "{0A1B}", 42));
    EXPECT_EQ(ReadFile(FilePath()), kHeader + "a.c;1;1;1;\r\n");
}

}  // namespace
