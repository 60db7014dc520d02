// The get command against the stand-in server and its repository: file lists, bundles of
// get-file requests, files moved into place with their time and read-only state, the hidden
// file of a working directory, copies found current, files removed on the server, and the
// names and paths from the server that must not reach the local file system.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "commands/CSCMCLIFileBundle.h"
#include "commands/CSCMCLIGet.h"
#include "commands/workdir/CSCMClientHiddenFile.h"
#include "core/io/Crc32.h"
#include "core/io/LocalFileSystem.h"
#include "core/net/BodyBlocks.h"
#include "core/protocol/StatusCodes.h"
#include "core/time/COVDateTime.h"
#include "messages/BundleMessages.h"
#include "messages/GetFileMessages.h"
#include "tests/e2e/StandInFixture.h"
#include "testserver/FaultScript.h"
#include "testserver/TestServerRepository.h"

namespace {

constexpr double kCheckin = COVDateTime::kUnixEpoch + 1700000000.0;
constexpr double kModified = kCheckin - 7200.0;

using namespace e2e;

// The client's own settings.
const char* const kClientKey = "Software\\Orvanta Software\\Velmarin SCM\\SCM Client";

// Bytes no two stretches of which agree, so a block sent twice, left out or crypted out of its
// place in the keystream shows.
std::string Ragged(size_t n) {
    std::string bytes(n, '\0');
    uint32_t x = 7;
    for (char& c : bytes) {
        x = x * 1103515245u + 12345u;
        c = char(x >> 16);
    }
    return bytes;
}

class GetE2E : public StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        repository.AddVersion("Main", "Main/src", "a.c", "int a = 1;\n", kCheckin - 100);
        repository.AddVersion("Main", "Main/src", "a.c", "int a = 2;\n", kCheckin, kModified);
        repository.AddVersion("Main", "Main/src", "b.h", "#pragma once\n", kCheckin);
        repository.Label("Main", "Main/src", "a.c", 1, "REL1");
    }

    // Runs "get" with the arguments as user ann; the result of ExecuteCommand (-1 when the
    // arguments were refused). The command's texts stay in get; its flushed output in output.
    int Get(CSCMCLIGet& get, const std::vector<std::string>& arguments) {
        return RunCommand(get, "get", arguments);
    }
    int Get(const std::vector<std::string>& arguments) {
        CSCMCLIGet get;
        return Get(get, arguments);
    }
    // The names in a folder, sorted.
    static std::vector<std::string> NamesIn(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder)) {
            names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // The get-file requests of every bundle received, one list per bundle.
    std::vector<std::vector<const CSCMRequestGetFile*>> Bundles() {
        received = server.GetReceived();
        std::vector<std::vector<const CSCMRequestGetFile*>> out;
        for (const ReceivedMessage& m : received) {
            if (m.typeId != CSCMRequestBundledRequests::kTypeId) continue;
            out.emplace_back();
            for (const ReceivedMessage& sub : m.subRequests) {
                out.back().push_back(dynamic_cast<const CSCMRequestGetFile*>(sub.message.get()));
            }
        }
        return out;
    }

    std::vector<ReceivedMessage> received;
};

TEST_F(GetE2E, NewestFilesIntoALocalDirectoryThenFoundCurrentByContent) {
    const std::string out = dir / "out";
    ASSERT_EQ(Get({"/", "-pMain/src", "-d" + out, "-tmodify", "-j"}), 0) << errors;
    EXPECT_EQ(ReadAll(out + "/a.c"), "int a = 2;\n");
    EXPECT_EQ(ReadAll(out + "/b.h"), "#pragma once\n");
    EXPECT_TRUE(IsReadOnly(out + "/a.c"));
    COVDateTime time;
    ASSERT_TRUE(GetFileModificationTime((out + "/a.c").c_str(), time));
    EXPECT_EQ(time.ToTimeT(), int64_t(kModified - COVDateTime::kUnixEpoch));
    EXPECT_EQ(output, "get from Main/src:\r\n  " + out + "/a.c v2\r\n  " + out + "/b.h v1\r\n");
    const auto bundles = Bundles();
    ASSERT_EQ(bundles.size(), 1u);
    ASSERT_EQ(bundles[0].size(), 2u);
    ASSERT_NE(bundles[0][0], nullptr);
    EXPECT_STREQ(bundles[0][0]->filePath.GetText(), "Main/src/a.c");
    EXPECT_STREQ(bundles[0][0]->branch.GetText(), "Main");
    EXPECT_STREQ(bundles[0][0]->version.GetText(), "");  // the newest
    EXPECT_EQ(bundles[0][0]->useProxy, 1);
    // -d outside the working directory writes no hidden file.
    EXPECT_FALSE(CSCMClientHiddenFile(out.c_str()).Exists());

    // The same again: both copies match the listed checksums, so nothing is fetched.
    output.clear();
    ASSERT_EQ(Get({"/", "-pMain/src", "-d" + out}), 0) << errors;
    EXPECT_TRUE(Bundles().empty());
    EXPECT_EQ(output, "get from Main/src:\r\n  " + out + "/a.c - [current]\r\n  " + out +
                          "/b.h - [current]\r\n");
}

TEST_F(GetE2E, WorkingDirectoryIsRecordedAndChangedFilesAreNotOverwritten) {
    const std::string work = dir / "work";
    repository.SetWorkingDirectory("Main", "Main/src", work, "ann");
    ASSERT_EQ(Get({"/", "-pMain/src", "-bMain"}), 0) << errors;
    CSCMClientHiddenFile hidden(work.c_str());
    CQMString branch, repo, uuid;
    uint32_t id = 0;
    ASSERT_TRUE(hidden.ReadHeader(branch, repo, uuid, id));
    EXPECT_STREQ(repo.GetText(), "Main/src");
    EXPECT_STREQ(uuid.GetText(), repository.GetMainlineUuid("Main").c_str());
    EXPECT_EQ(id, repository.GetRepositoryId("Main", "Main/src"));
    uint32_t crc = 0;
    CQMString version;
    ASSERT_TRUE(hidden.GetFileEntry("a.c", crc, nullptr, &version, nullptr));
    EXPECT_EQ(crc, UpdateCrc32("int a = 2;\n", 11, 0));
    EXPECT_STREQ(version.GetText(), "2");
    EXPECT_TRUE(IsReadOnly(work + "/b.h"));

    // The user changes a.c; a new version of it and of b.h arrive on the server.
    ChangeLocally(work + "/a.c", "my own work\n");
    repository.AddVersion("Main", "Main/src", "a.c", "int a = 3;\n");
    repository.AddVersion("Main", "Main/src", "b.h", "#pragma once // 2\n");
    // No console input: the question is answered no, so the changed file stays.
    ASSERT_EQ(Get({"/", "-pMain/src", "-bMain"}), 0) << errors;
    EXPECT_EQ(ReadAll(work + "/a.c"), "my own work\n");
    EXPECT_EQ(ReadAll(work + "/b.h"), "#pragma once // 2\n") << output << errors;
    ASSERT_EQ(Get({"/", "-pMain/src", "-bMain", "-wskip"}), 0) << errors;
    EXPECT_EQ(ReadAll(work + "/a.c"), "my own work\n");
    ASSERT_EQ(Get({"a.c", "-pMain/src", "-bMain", "-wreplace", "-e"}), 0) << errors;
    EXPECT_EQ(ReadAll(work + "/a.c"), "int a = 3;\n");
    EXPECT_FALSE(IsReadOnly(work + "/a.c"));  // -e
    ASSERT_TRUE(
        CSCMClientHiddenFile(work.c_str()).GetFileEntry("a.c", crc, nullptr, &version, nullptr));
    EXPECT_STREQ(version.GetText(), "3");
}

// The road of a get with neither repository nor branch: the current directory's hidden file
// names them, and the server confirms it is the user's working directory.
TEST_F(GetE2E, RepositoryAndBranchFromTheCurrentWorkingDirectory) {
    const std::string work = dir / "work";
    repository.SetWorkingDirectory("Main", "Main/src", work, "ann");
    services.AddRepository("Main", "Main/src", work);
    ASSERT_EQ(Get({"/", "-pMain/src", "-bMain"}), 0) << errors;
    repository.AddVersion("Main", "Main/src", "b.h", "#pragma once // 2\n");
    char previous[4096] = {};
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(work.c_str()), 0);
    output.clear();
    const int rc = Get({"b.h"});
    ASSERT_EQ(chdir(previous), 0);
    ASSERT_EQ(rc, 0) << errors;
    EXPECT_EQ(ReadAll(work + "/b.h"), "#pragma once // 2\n");
    EXPECT_EQ(output, "get from Main/src:\r\n  " + work + "/b.h\r\n");
}

TEST_F(GetE2E, ARepositoryWithoutWorkingDirectory) {
    repository.AddVersion("Main", "Main/nowd", "n.txt", "n");
    // Without -r the item ends quietly.
    EXPECT_EQ(Get({"/", "-pMain/nowd", "-bMain"}), 0) << errors;
    EXPECT_TRUE(Bundles().empty());
    CSCMCLIGet recursive;
    EXPECT_EQ(Get(recursive, {"/", "-pMain/nowd", "-bMain", "-r"}), 1);
    EXPECT_NE(std::string(recursive.errorText.GetText())
                  .find("get error: No working directory specified [Main/nowd]"),
              std::string::npos)
        << recursive.errorText.GetText();
}

TEST_F(GetE2E, FilesRemovedOnTheServerAreDeletedUnlessChangedLocally) {
    const std::string work = dir / "work";
    repository.SetWorkingDirectory("Main", "Main/src", work);
    ASSERT_EQ(Get({"/", "-pMain/src", "-bMain"}), 0) << errors;
    // b.h stays as it came (read-only); a.c is made writable and changed by the user.
    ChangeLocally(work + "/a.c", "changed\n");
    repository.Remove("Main", "Main/src", "a.c");
    repository.Remove("Main", "Main/src", "b.h");
    output.clear();
    ASSERT_EQ(Get({"/", "-pMain/src", "-bMain", "-wskip"}), 0) << errors;
    EXPECT_EQ(ReadAll(work + "/a.c"), "changed\n");
    EXPECT_FALSE(GetPathStat((work + "/b.h").c_str(), 'f', nullptr));
    EXPECT_EQ(output, "get from Main/src:\r\n  " + work + "/a.c not deleted locally\r\n  " + work +
                          "/b.h deleted locally\r\n");
    // Even a forced get asks before deleting a changed copy.
    ASSERT_EQ(Get({"/", "-pMain/src", "-bMain", "-f"}), 0) << errors;
    EXPECT_EQ(ReadAll(work + "/a.c"), "changed\n");
}

TEST_F(GetE2E, LabelVersionAndFailedFiles) {
    const std::string out = dir / "out";
    ASSERT_EQ(Get({"a.c", "-pMain/src", "-bMain", "-d" + out, "-lREL1"}), 0) << errors;
    EXPECT_EQ(ReadAll(out + "/a.c"), "int a = 1;\n");
    auto bundles = Bundles();
    ASSERT_EQ(bundles.size(), 1u);
    EXPECT_STREQ(bundles[0][0]->version.GetText(), "1");

    // A version the server does not have fails that file with the server's text.
    CSCMCLIGet get;
    EXPECT_EQ(Get(get, {"b.h", "-pMain/src", "-bMain", "-d" + out, "-v9", "-f", "-wreplace"}), 1);
    EXPECT_NE(std::string(get.errorText.GetText()).find("No version 9 of Main/src/b.h"),
              std::string::npos);
    EXPECT_EQ(get.errorCode, cmdstat::kInvalidVersion);
    EXPECT_EQ(ReadAll(out + "/a.c"), "int a = 1;\n");

    // A bundle answered short: the unanswered file is reported, the answered one placed.
    const std::string other = dir / "other";
    server.GetFaults().Add({FaultKind::BundleShort, 1, CSCMRequestBundledRequests::kTypeId});
    CSCMCLIGet shortAnswer;
    EXPECT_EQ(Get(shortAnswer, {"/", "-pMain/src", "-bMain", "-d" + other}), 1);
    EXPECT_EQ(ReadAll(other + "/a.c"), "int a = 2;\n");
    EXPECT_FALSE(GetPathStat((other + "/b.h").c_str(), 'f', nullptr));
    EXPECT_NE(std::string(shortAnswer.errorText.GetText()).find("No answer came"),
              std::string::npos);
}

// A received file that cannot be moved into place is reported and fails the command; the
// local entry stays, the other files come, and the received copy does not linger.
TEST_F(GetE2E, AFailedMoveLosesNothingAndLeavesNoLitter) {
    const std::string out = dir / "out";
    ASSERT_EQ(mkdir(out.c_str(), 0755), 0);
    ASSERT_EQ(mkdir((out + "/a.c").c_str(), 0755), 0);  // in the way of the file
    test_files::WriteFile(out + "/a.c/keep", "mine");
    CSCMCLIGet get;
    EXPECT_EQ(Get(get, {"/", "-pMain/src", "-bMain", "-d" + out, "-f", "-wreplace"}), 1);
    EXPECT_NE(std::string(get.errorText.GetText())
                  .find("get error: Could not rename local file: " + out +
                        "/a.c: Failed to remove target before rename: Is a directory"),
              std::string::npos)
        << get.errorText.GetText();
    EXPECT_EQ(ReadAll(out + "/a.c/keep"), "mine");
    EXPECT_EQ(ReadAll(out + "/b.h"), "#pragma once\n");
    EXPECT_EQ(NamesIn(out), (std::vector<std::string>{"a.c", "b.h"}));
}

// A body that the disk refuses fails its own file with the system's reason and leaves nothing;
// the other files of the batch come. A body held in memory is refused when it is
// written (in a get of one bundle by the caller's thread, in one of two by a link thread
// first); a larger one as it arrives, its rest still read, from 1 MiB on by the disk's thread.
TEST_F(GetE2E, ABodyTheDiskRefusesFailsItsFileWithTheReason) {
    const struct {
        const char* what;
        size_t size;
    } bodies[] = {
        {"held", 5000},
        {"received into its file", kHeldBodyLimit + 8000},
        {"received beside the disk's thread", kThreadedBodyFrom + 8000},
    };
    int row = 0;
    for (const auto& body : bodies) {
        for (const int more : {0, 50}) {
            SCOPED_TRACE(std::string(body.what) + ", " + std::to_string(more) + " more");
            const std::string folder = "Main/refused" + std::to_string(++row);
            repository.AddVersion("Main", folder, "a.c", "int a = 2;\n", kCheckin);
            repository.AddVersion("Main", folder, "big.bin", Ragged(body.size), kCheckin);
            repository.AddVersion("Main", folder, "c.h", "#pragma once\n", kCheckin);
            for (int k = 0; k < more; ++k) {
                repository.AddVersion("Main", folder, "z" + std::to_string(k), std::to_string(k));
            }
            const std::string out = dir / ("out" + std::to_string(row));
            CSCMCLIGet get;
            {
                // Writes past 4 KiB are refused (EFBIG), as a full disk would refuse them.
                test_files::FileSizeLimit limit(4096);
                ASSERT_TRUE(limit.IsSet());
                EXPECT_EQ(Get(get, {"/", "-p" + folder, "-bMain", "-d" + out}), 1);
            }
            EXPECT_EQ(
                std::string(get.errorText.GetText()),
                "get error: Could not rename local file: " + out + "/big.bin: File too large\r\n");
            EXPECT_EQ(ReadAll(out + "/a.c"), "int a = 2;\n");
            EXPECT_EQ(ReadAll(out + "/c.h"), "#pragma once\n");
            if (more) {
                EXPECT_EQ(ReadAll(out + "/z" + std::to_string(more - 1)), std::to_string(more - 1));
            }
            std::vector<std::string> names = NamesIn(out);
            EXPECT_EQ(names.size(), size_t(2 + more));
            EXPECT_EQ(std::count(names.begin(), names.end(), "big.bin"), 0);
        }
    }
}

TEST_F(GetE2E, BundlesEndAtFortyFiveRequestsOrSixMillionBytes) {
    for (int k = 0; k < 46; ++k) {
        repository.AddVersion("Main", "Main/many", "f" + std::to_string(k), std::to_string(k));
    }
    const std::string out = dir / "many";
    ASSERT_EQ(Get({"/", "-pMain/many", "-bMain", "-d" + out, "-q"}), 0) << errors;
    auto bundles = Bundles();
    ASSERT_EQ(bundles.size(), 2u);
    EXPECT_EQ(bundles[0].size(), 45u);
    EXPECT_EQ(bundles[1].size(), 1u);
    EXPECT_EQ(ReadAll(out + "/f45"), "45");
    EXPECT_EQ(output, "");  // quiet

    // A file above the byte limit goes as soon as it is added.
    repository.AddVersion("Main", "Main/big", "a.bin", std::string(6000001, 'x'));
    repository.AddVersion("Main", "Main/big", "b.txt", "small");
    ASSERT_EQ(Get({"/", "-pMain/big", "-bMain", "-d" + out, "-q"}), 0) << errors;
    bundles = Bundles();
    ASSERT_EQ(bundles.size(), 2u);
    EXPECT_EQ(bundles[0].size(), 1u);
    EXPECT_EQ(ReadAll(out + "/a.bin").size(), 6000001u);
}

TEST_F(GetE2E, ProxySettingsGoIntoEveryRequest) {
    const std::string out = dir / "out";
    struct Case {
        const char* option;  // nullptr: no setting
        uint8_t useProxy;
        const char* name;
    } cases[] = {{nullptr, 1, ""}, {"2", 0, ""}, {"1", 1, "near-proxy"}, {"0", 1, ""}};
    ASSERT_TRUE(settings.CreateKey(SettingsRoot::CurrentUser, kClientKey));
    ASSERT_TRUE(settings.SetValue(SettingsRoot::CurrentUser, kClientKey,
                                  SettingsValue::String("ProxySpecificName", "near-proxy")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option ? c.option : "none");
        if (c.option) {
            ASSERT_TRUE(settings.SetValue(SettingsRoot::CurrentUser, kClientKey,
                                          SettingsValue::String("ProxyUserOption", c.option)));
        }
        ASSERT_EQ(Get({"a.c", "-pMain/src", "-bMain", "-d" + out, "-f", "-wreplace"}), 0) << errors;
        const auto bundles = Bundles();
        ASSERT_EQ(bundles.size(), 1u);
        EXPECT_EQ(bundles[0][0]->useProxy, c.useProxy);
        EXPECT_STREQ(bundles[0][0]->proxyName.GetText(), c.name);
    }
}

TEST_F(GetE2E, NamesAndPathsFromTheServerNeverLeaveTheTarget) {
    const std::string out = dir / "out";
    repository.AddVersion("Main", "Main/src", "..", "x");
    repository.AddVersion("Main", "Main/src", "a\\..\\..\\evil", "x");
    CSCMCLIGet get;
    EXPECT_EQ(Get(get, {"/", "-pMain/src", "-bMain", "-d" + out}), 1);
    const std::string errorText = get.errorText.GetText();
    EXPECT_NE(errorText.find("not a single local name"), std::string::npos) << errorText;
    // The other files still came.
    EXPECT_EQ(ReadAll(out + "/a.c"), "int a = 2;\n");
    EXPECT_EQ(ReadAll(out + "/b.h"), "#pragma once\n");
    EXPECT_FALSE(GetPathStat((dir.path + "/evil").c_str(), 'f', nullptr));

    // A working directory the server records that climbs out is not written into.
    repository.SetWorkingDirectory("Main", "Main/other", dir.path + "/w/../../escape");
    repository.AddVersion("Main", "Main/other", "o.txt", "o");
    CSCMCLIGet climb;
    EXPECT_EQ(Get(climb, {"/", "-pMain/other", "-bMain"}), 1);
    EXPECT_NE(std::string(climb.errorText.GetText()).find("not an absolute local path"),
              std::string::npos);
    EXPECT_TRUE(Bundles().empty());

    // Nor one reached through a linked parent directory, nor a repository's directory below
    // the local directory that is a link: a link anywhere on the way is refused.
    const std::string real = dir / "real";
    ASSERT_EQ(mkdir(real.c_str(), 0755), 0);
    ASSERT_EQ(symlink(real.c_str(), (dir.path + "/linked").c_str()), 0);
    repository.SetWorkingDirectory("Main", "Main/other", dir.path + "/linked/work");
    CSCMCLIGet linked;
    EXPECT_EQ(Get(linked, {"/", "-pMain/other", "-bMain"}), 1);
    EXPECT_NE(std::string(linked.errorText.GetText()).find("a symbolic link is on the way"),
              std::string::npos)
        << linked.errorText.GetText();
    repository.AddVersion("Main", "Main/src/sub/deep", "s.txt", "s");
    const std::string below = dir / "below";
    ASSERT_EQ(mkdir(below.c_str(), 0755), 0);
    ASSERT_EQ(symlink(real.c_str(), (below + "/sub").c_str()), 0);
    CSCMCLIGet through;
    EXPECT_EQ(Get(through, {"/", "-r", "-pMain/src", "-bMain", "-d" + below}), 1);
    EXPECT_NE(std::string(through.errorText.GetText()).find("a symbolic link is on the way"),
              std::string::npos)
        << through.errorText.GetText();
    EXPECT_EQ(ReadAll(below + "/a.c"), "int a = 2;\n");
    EXPECT_TRUE(std::filesystem::is_empty(real));
}

// A large body the stand-in holds goes out whole, encrypted a block at a time beside the socket:
// it arrives byte for byte, encrypted or plain, at a ragged size and at the size where that
// starts. One whose trailer or bytes are wrong never becomes the file, and the session goes on.
TEST_F(GetE2E, LargeBodiesArriveByteForByteAndFaultyOnesNever) {
    const std::string ragged = Ragged(3 * kThreadedBodyFrom + 5 * 8192 + 77);
    const std::string edge = Ragged(kThreadedBodyFrom);
    repository.AddVersion("Main", "Main/big", "ragged.bin", ragged);
    repository.AddVersion("Main", "Main/big", "edge.bin", edge);
    ASSERT_TRUE(settings.CreateKey(SettingsRoot::CurrentUser, kClientKey));
    ASSERT_TRUE(settings.SetValue(SettingsRoot::CurrentUser, kClientKey,
                                  SettingsValue::Dword("AllowUnencryptedLogin", 1)));
    const auto fault = [](FaultKind kind, uint32_t value = 0) {
        return Fault{kind, value, CSCMRequestGetFile::kTypeId};
    };
    const struct {
        const char* what;
        bool encrypt;
        const char* name;
        std::optional<Fault> fault;
    } cases[] = {
        {"encrypted", true, "ragged.bin", {}},
        {"plain", false, "ragged.bin", {}},
        {"encrypted, at the threshold", true, "edge.bin", {}},
        {"plain, at the threshold", false, "edge.bin", {}},
        {"wrong CRC", true, "ragged.bin", fault(FaultKind::BodyWrongCrc)},
        {"CRC 0", true, "ragged.bin", fault(FaultKind::BodyCrcZero)},
        {"plain, wrong CRC", false, "ragged.bin", fault(FaultKind::BodyWrongCrc)},
        {"short sender", true, "ragged.bin", fault(FaultKind::BodyShort, kThreadedBodyFrom + 100)},
        {"aborted", true, "ragged.bin", fault(FaultKind::BodyAbortAfter, 200)},
    };
    int k = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.options.encrypt = c.encrypt;
        VLMXContext& context = Connect();
        ASSERT_EQ(connectResult, VLMX_OK) << LastError(connectResult);
        const std::string out = dir / ("out" + std::to_string(k++));
        const std::string file = out + "/" + c.name;
        const std::string& content = file.find("ragged") != std::string::npos ? ragged : edge;
        if (c.fault) {
            server.GetFaults().Add(*c.fault);
            EXPECT_NE(vlmx_get_file(&context, "Main/big", c.name, out.c_str(),
                                    VLMX_TIMESTAMP_CURRENT, nullptr, 0),
                      VLMX_OK);
            EXPECT_FALSE(Exists(file));
        }
        const int rc = vlmx_get_file(&context, "Main/big", c.name, out.c_str(),
                                     VLMX_TIMESTAMP_CURRENT, nullptr, 0);
        ASSERT_EQ(rc, VLMX_OK) << LastError(rc);
        EXPECT_TRUE(ReadAll(file) == content);
        vlmx_disconnect(&context);  // the next case connects afresh
    }
}

}  // namespace
