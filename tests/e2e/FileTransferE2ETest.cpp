// File bodies, bundles and the proxy hop against the stand-in server on loopback, encrypted,
// with and without compression.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "core/io/CQMFile.h"
#include "core/io/Crc32.h"
#include "core/net/CQMSocket.h"
#include "core/protocol/CQMMessageFactory.h"
#include "core/protocol/CQMRequestArchiveFile.h"
#include "core/protocol/CQMRequestBundledRequest.h"
#include "core/protocol/CQMRequestBundledRequestResponse.h"
#include "core/protocol/CQMRequestConnect.h"
#include "core/protocol/CQMRequestRetrieveArchivedFile.h"
#include "core/protocol/StatusCodes.h"
#include "messages/GetFileMessages.h"
#include "tests/core/io/TestFiles.h"
#include "testserver/TestServer.h"
#include "testserver/TestServerFiles.h"
#include "testserver/TestServerRepository.h"

namespace {

using test_files::TempDirectory;

// Runs a CQMSocket client against a TestServer in the same process and checks that a body arrives
// whole or leaves no file. Most tests go through Exchange; Upload, Download and Get park the
// answer in lastAnswer, and the pointers the last two return are good until the next such call.
// Record, the status callback, writes to the file-scope seen and cancels through cancelOn, both
// reset by SetUp. After a broken transfer ExpectInStep fetches a small file to show that the same
// connection still works. The derived fixtures add body sizes, a proxy server and bundles.
constexpr uint32_t kAnswerSeconds = 120;
// A bundle class pair for the core alone (the catalogue's bundle has an id of its own).
constexpr MessageTypeId kBundleId = 0x7F41;
// The id needs both entries: the request class for the end that receives the bundle and the
// response class for the end that receives its answer. One table serves both, as client and server
// share the process.
const MessageFactoryEntry kBundle[] = {
    {kBundleId, false, "CQMRequestBundledRequest", &ConstructMessage<CQMRequestBundledRequest>},
    {kBundleId, true, "CQMRequestBundledRequestResponse",
     &ConstructMessage<CQMRequestBundledRequestResponse>},
};

// Writes n bytes in chunks (text that compresses, or bytes that do not) and returns their CRC.
uint32_t MakeFile(const std::string& path, uint64_t n, bool compressible) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::string chunk;
    uint32_t crc = 0;
    uint32_t x = 12345;
    // With n = 0 the loop never runs: the file is still created, empty, and the CRC returned is 0.
    for (uint64_t done = 0, line = 0; done < n;) {
        chunk.clear();
        while (chunk.size() < 65536) {
            if (compressible) {
                chunk += "line " + std::to_string(line++) + " of a text file\n";
            } else {
                // The seed is fixed, so the same n gives the same bytes in every run. The unsigned
                // product wraps as intended, and the byte is taken from bit 16 up because the low
                // bits of such a generator repeat after few steps.
                x = x * 1103515245u + 12345u;
                chunk.push_back(char(x >> 16));
            }
        }
        // The last chunk is cut to what is left. For n = 300000 without compression, four chunks
        // of 65536 make 262144 and the fifth gives 37856.
        const size_t take = size_t(std::min<uint64_t>(chunk.size(), n - done));
        out.write(chunk.data(), std::streamsize(take));
        // The CRC runs on from chunk to chunk and covers the bytes written, not the part of the
        // chunk cut off.
        crc = UpdateCrc32(chunk.data(), uint32_t(take), crc);
        done += take;
    }
    return crc;
}

bool SameFiles(const std::string& a, const std::string& b) {
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    // A file that cannot be opened counts as different, so a name the store does not hold fails
    // the comparison instead of passing as empty.
    if (!fa || !fb) return false;
    std::vector<char> ba(1 << 16), bb(1 << 16);
    for (;;) {
        fa.read(ba.data(), std::streamsize(ba.size()));
        fb.read(bb.data(), std::streamsize(bb.size()));
        if (fa.gcount() != fb.gcount()) return false;
        if (!std::equal(ba.begin(), ba.begin() + fa.gcount(), bb.begin())) return false;
        // Both reads gave nothing, so both files ended together. Two equal files of 100000 bytes
        // take three rounds: 65536, 34464 and 0.
        if (fa.gcount() == 0) return true;
    }
}

// What the status callback saw; a progress line that matches cancelOn gets cmdStat 76.
std::vector<std::string> seen;
// Must equal the whole line to cancel; empty means no cancelling.
std::string cancelOn;
void Record(CQMRequestResponse* m) {
    seen.push_back(m ? m->messageText.GetText() : "<tick>");
    // The test for an empty cancelOn matters: without it a message with an empty text would match
    // and cancel the transfer. A tick has no message to set the status on.
    if (m && !cancelOn.empty() && seen.back() == cancelOn) m->cmdStat = 76;
}

class Transfer : public ::testing::Test {
protected:
    // Runs once for each suite built on this fixture, so one process may register the same table
    // several times.
    static void SetUpTestSuite() { CQMMessageFactory::Register(kBundle); }
    void SetUp() override {
        // These are globals, so lines and a cancel text of the test before would otherwise still
        // be there when tests share a process.
        seen.clear();
        cancelOn.clear();
        server.options.frameSeconds = 60;
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(Connect(client, server.GetPort(), CQMRequestConnect::kProductLibrary));
        // Received bodies go to a folder of their own, so a test can check that a failed transfer
        // left nothing in it.
        receive.temporaryDirectory.SetFromUtf8Text(received.path.c_str());
    }
    static bool Connect(CQMSocket& connection, uint16_t port, uint16_t product) {
        // Open reports success as 1; any other result ends the attempt.
        if (connection.Open("127.0.0.1", port) != 1) return false;
        CQMRequestConnect connect;
        connect.productId = product;
        connect.MarkPrepared();
        std::unique_ptr<CQMRequest> answer;
        // The encryption flag is looked at last, once the connect exchange is complete. A
        // connection that works but is not encrypted counts as failed.
        return connection.SendRequest(&connect, nullptr) &&
               connection.ReceiveRequest(&answer, kAnswerSeconds, true, nullptr) &&
               connection.HasConnectionFlag(ConnectionFlags::Encrypted);
    }
    // Sends the request and takes its answer; the road's result.
    bool Exchange(CQMRequest& request, std::unique_ptr<CQMRequest>& answer,
                  StatusCallback callback = nullptr) {
        // Marks the outer request only; whoever builds a bundle marks its sub-requests.
        request.MarkPrepared();
        if (!client.SendRequest(&request, callback)) return false;
        // False does not mean that there is no answer: in DownloadFaults a body with a wrong CRC
        // gives false and still an answer object without a file.
        return client.ReceiveRequest(&answer, kAnswerSeconds, true, callback, &request, receive);
    }
    // Uploads the file under the name; the server's answer text ("CRC size"), or empty.
    std::string Upload(const std::string& name, const std::string& path,
                       StatusCallback callback = nullptr) {
        CQMRequestArchiveFile upload;
        upload.name.SetFromUtf8Text(name.c_str());
        upload.localPath.SetFromUtf8Text(path.c_str());
        std::unique_ptr<CQMRequest> answer;
        EXPECT_TRUE(Exchange(upload, answer, callback)) << client.GetErrorText().GetText();
        // Kept in the fixture because the request, which holds the flag after the send, ends with
        // this method.
        lastUploadCompressed = upload.compressed;
        lastAnswer = std::move(answer);
        auto* stored = dynamic_cast<CQMRequestArchiveFileResp*>(lastAnswer.get());
        // An answer of another class, such as a refusal, gives the empty string; the test can
        // still look at it in lastAnswer.
        return stored ? stored->text.GetText() : "";
    }
    // expectOk is the expected result of the exchange, not of the request: a file the server
    // refuses still makes a good exchange, with the Error flag in the answer. The pointer belongs
    // to lastAnswer, so finish with it before the next Upload or Download, the one inside
    // ExpectInStep included.
    CQMRequestRetrieveArchivedFileResp* Download(const std::string& name, bool expectOk = true) {
        CQMRequestRetrieveArchivedFile request;
        request.name.SetFromUtf8Text(name.c_str());
        std::unique_ptr<CQMRequest> answer;
        EXPECT_EQ(Exchange(request, answer, Record), expectOk) << client.GetErrorText().GetText();
        lastAnswer = std::move(answer);
        return dynamic_cast<CQMRequestRetrieveArchivedFileResp*>(lastAnswer.get());
    }
    // The connection is still in step: a small file comes back whole.
    void ExpectInStep() {
        // A failed body leaves its error on the socket; it is cleared so that the probe is judged
        // by itself.
        client.ClearError();
        server.GetFiles().PutBytes("probe", "probe bytes");
        // Bytes left over from the transfer before would be read as the start of this answer, so a
        // whole probe shows that none were.
        auto* answer = Download("probe");
        ASSERT_NE(answer, nullptr);
        EXPECT_FALSE(answer->HasFlag(MessageFlags::Error));
        EXPECT_EQ(test_files::ReadFile(answer->GetReceivedFilePath().GetText()), "probe bytes");
        // Deleted so that the received folder is empty again: DownloadFaults checks for that after
        // each of its cases. The file can be missing here, since the checks above do not stop the
        // method.
        if (answer->GetFile()) answer->GetFile()->Delete();
    }
    static std::string Hex(uint32_t crc, uint64_t size) {
        char text[64];
        // Matches the text the server answers an upload with: eight upper-case hex digits, a blank
        // and the decimal size. An empty file gives "00000000 0".
        std::snprintf(text, sizeof text, "%08X %llu", unsigned(crc),
                      static_cast<unsigned long long>(size));
        return text;
    }

    // Members are destroyed in reverse order: the last answer and the client go before the server,
    // and the folders go last, after whatever may still use files in them.
    TempDirectory local;
    TempDirectory received;
    TestServer server;
    CQMSocket client;
    ReceiveOptions receive;  // what Exchange asks of the receive road
    std::unique_ptr<CQMRequest> lastAnswer;
    bool lastUploadCompressed = false;
};

// Every size both ways, with and without compression: content and CRC compared. One test per
// size and form, so that the large ones run beside the rest.
class TransferOfSize : public Transfer,
                       public ::testing::WithParamInterface<std::tuple<bool, uint64_t>> {};

TEST_P(TransferOfSize, UploadsAndDownloads) {
    const auto [compress, size] = GetParam();
    client.SetConnectionFlag(ConnectionFlags::Compress, compress);
    const std::string name = std::to_string(size) + (compress ? "z" : "p");
    const std::string path = local / name;
    const uint32_t crc = MakeFile(path, size, compress);
    // Fatal on failure, since without the stored file the download below has nothing to compare.
    ASSERT_EQ(Upload(name, path), Hex(crc, size));
    // The Compress flag alone is not enough: of the sizes tested, 0 and 1 travel plain even with
    // it on, and 8191 and above are compressed.
    EXPECT_EQ(lastUploadCompressed, compress && size > 512);
    EXPECT_TRUE(SameFiles(server.GetFiles().Find(name), path));

    auto* answer = Download(name);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->compressed != 0, compress && size > 512);
    // Size and checksum describe the original content even when the body travelled compressed.
    EXPECT_EQ(answer->size, size);
    EXPECT_EQ(answer->checksum, crc);
    const std::string got = answer->GetReceivedFilePath().GetText();
    // rfind from position 0 is a prefix test: the file must lie in the folder given in SetUp and
    // its name must begin with QMf.
    EXPECT_EQ(got.rfind(received.path + "/QMf", 0), 0u) << got;
    EXPECT_TRUE(SameFiles(got, path));
    answer->GetFile()->Delete();
    std::remove(path.c_str());
}

// Two forms times seven sizes make 14 tests.
INSTANTIATE_TEST_SUITE_P(EverySize, TransferOfSize,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Values(0u, 1u, 8191u, 8192u, 8193u, 1u << 20,
                                                              100u << 20)),
                         [](const ::testing::TestParamInfo<std::tuple<bool, uint64_t>>& sized) {
                             // Test names must be unique and hold no blanks or punctuation, hence
                             // names like "Compressed8192Bytes".
                             return std::string(std::get<0>(sized.param) ? "Compressed" : "Plain") +
                                    std::to_string(std::get<1>(sized.param)) + "Bytes";
                         });

TEST_F(Transfer, ProgressLinesReachTheCallback) {
    MakeFile(local / "big", 1u << 20, false);
    server.GetFiles().PutFile("big", local / "big");
    ASSERT_NE(Download("big"), nullptr);
    // The name comes first, then a line for every 128 KB: 1024 / 128 = 8 lines, 9 in all. The
    // whole list is compared, so an extra or repeated line fails too.
    std::vector<std::string> expected = {"big"};
    for (int kb = 128; kb <= 1024; kb += 128)
        expected.push_back(std::to_string(kb) + " of 1024 KB");
    EXPECT_EQ(seen, expected);
}

TEST_F(Transfer, UploadCancelledOnAProgressLine) {
    MakeFile(local / "big", 1u << 20, false);
    // This is the second progress line, so the cancel falls in the middle of the body, after some
    // of it has been sent.
    cancelOn = "256 of 1024 KB";
    Upload("big", local / "big", Record);
    // Cast to the common response class, because a cancelled upload need not be answered with the
    // upload's own response.
    auto* answer = dynamic_cast<CQMRequestResponse*>(lastAnswer.get());
    ASSERT_NE(answer, nullptr);
    EXPECT_TRUE(answer->HasFlag(MessageFlags::Error));
    EXPECT_EQ(answer->cmdStat, 76);
    const std::vector<ReceivedMessage> got = server.GetReceived();
    // The upload is the last message the server recorded; its body record shows that the server
    // saw the abort and not just a short file.
    ASSERT_NE(got.back().body, nullptr);
    EXPECT_TRUE(got.back().body->aborted);
    EXPECT_TRUE(server.GetFiles().Find("big").empty());
    ExpectInStep();
}

TEST_F(Transfer, DownloadAbortedByTheServer) {
    MakeFile(local / "big", 1u << 20, false);
    server.GetFiles().PutFile("big", local / "big");
    server.GetFaults().Add({FaultKind::BodyAbortAfter, 3, CQMRequestRetrieveArchivedFile::kTypeId});
    auto* answer = Download("big");
    ASSERT_NE(answer, nullptr);
    EXPECT_TRUE(answer->HasFlag(MessageFlags::Error));
    EXPECT_EQ(answer->cmdStat, 76);
    EXPECT_EQ(answer->GetFile(), nullptr);
    // An abort is a regular end of a body: it shows in the answer's status, while the exchange
    // succeeds and the socket has no error.
    EXPECT_FALSE(client.HasError());
    ExpectInStep();
}

// A name the store does not hold is refused as a missing item, naming it.
TEST_F(Transfer, AFileTheStoreDoesNotHoldIsRefusedAsMissing) {
    // Expects a successful exchange: the refusal is carried by the answer.
    auto* answer = Download("never-stored");
    ASSERT_NE(answer, nullptr);
    EXPECT_TRUE(answer->HasFlag(MessageFlags::Error));
    EXPECT_EQ(answer->cmdStat, cmdstat::kRecordNotFound);
    EXPECT_STREQ(answer->messageText.GetText(), "No such file: never-stored");
    EXPECT_EQ(answer->GetFile(), nullptr);
    ExpectInStep();
}

// Bodies that must never become files; the connection stays in step after each.
TEST_F(Transfer, DownloadFaults) {
    // The column result is what the exchange returns. The first three faults fail it with a socket
    // error; the body that does not inflate leaves it true and puts status 16 and the text into
    // the answer.
    const struct {
        const char* what;
        FaultKind fault;
        bool compress;
        bool result;
        uint8_t cmdStat;
    } cases[] = {
        {"wrong CRC", FaultKind::BodyWrongCrc, false, false, 0},
        {"CRC 0", FaultKind::BodyCrcZero, false, false, 0},
        {"short sender", FaultKind::BodyShort, false, false, 0},
        {"does not inflate", FaultKind::BodyGarbled, true, true, 16},
    };
    MakeFile(local / "f", 200000, true);
    server.GetFiles().PutFile("f", local / "f");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set anew for each case because all of them use one connection; the body has to travel
        // compressed for inflating to fail.
        client.SetConnectionFlag(ConnectionFlags::Compress, c.compress);
        server.GetFaults().Add({c.fault, 8192, CQMRequestRetrieveArchivedFile::kTypeId});
        auto* answer = Download("f", c.result);
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->GetFile(), nullptr);
        if (c.result) {
            EXPECT_TRUE(answer->HasFlag(MessageFlags::Error));
            EXPECT_EQ(answer->cmdStat, c.cmdStat);
            EXPECT_STREQ(answer->messageText.GetText(), "Compression/Decompression Error.");
        } else {
            EXPECT_EQ(client.GetErrorCode(), uint32_t(kSocketFileTransferError));
        }
        // The part received before the fault must be gone from the disk too, not merely missing
        // from the answer.
        EXPECT_TRUE(std::filesystem::is_empty(received.path));
        ExpectInStep();
    }
}

// A client gone in the middle of a large body the stand-in holds: the stand-in gives the body
// up, serves the next connection and still stops.
TEST_F(Transfer, AClientGoneInTheMiddleOfALargeStoredBody) {
    TestServerRepository repository;
    server.SetHandler(CSCMRequestGetFile::kTypeId,
                      [&repository](TestServerSession& session, CQMRequest& request) {
                          repository.AnswerGetFile(session, request, nullptr);
                      });
    // 64 MB against the 4096 bytes the client reads below: the connection closes while the server
    // still has most of the body to send.
    repository.AddVersion("Main", "Main/big", "huge.bin", std::string(64u << 20, 'h'));
    repository.AddVersion("Main", "Main/big", "small.txt", "small");
    CSCMRequestGetFile huge;
    huge.filePath.SetFromUtf8Text("Main/big/huge.bin");
    huge.MarkPrepared();
    ASSERT_TRUE(client.SendRequest(&huge, nullptr));
    uint8_t begun[4096];
    // Reads raw bytes past the message layer, which proves that the answer has begun but leaves
    // the stream in the middle of it. This connection can serve no further request, so it is
    // closed and opened anew.
    ASSERT_EQ(client.ReceiveUntil(begun, sizeof begun, 0, client.GetAnswerDeadline()),
              int32_t(sizeof begun));
    client.Close();

    ASSERT_TRUE(Connect(client, server.GetPort(), CQMRequestConnect::kProductLibrary));
    CSCMRequestGetFile small;
    small.filePath.SetFromUtf8Text("Main/big/small.txt");
    std::unique_ptr<CQMRequest> answer;
    ASSERT_TRUE(Exchange(small, answer)) << client.GetErrorText().GetText();
    auto* got = dynamic_cast<CSCMRequestGetFileResp*>(answer.get());
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(test_files::ReadFile(got->GetReceivedFilePath().GetText()), "small");
    got->GetFile()->Delete();
}

class ProxyHop : public Transfer {
protected:
    void SetUp() override {
        // The base comes first: it starts the main server, which then starts the proxy and hands
        // out the pointer kept here.
        Transfer::SetUp();
        ASSERT_TRUE(server.StartProxy());
        proxy = server.GetProxy();
    }
    CSCMRequestGetFileResp* Get(const std::string& name, bool useProxy) {
        CSCMRequestGetFile request;
        request.filePath.SetFromUtf8Text(name.c_str());
        request.useProxy = useProxy;
        // A value that can be recognised: TheBodyComesFromTheProxy looks for this 7 in the bytes
        // the proxy received.
        request.transferOption = 7;
        std::unique_ptr<CQMRequest> answer;
        EXPECT_TRUE(Exchange(request, answer, Record)) << client.GetErrorText().GetText();
        lastAnswer = std::move(answer);
        return dynamic_cast<CSCMRequestGetFileResp*>(lastAnswer.get());
    }
    static constexpr const char* kAdvice =
        "\nPlease ensure that the proxy server configuration is correct and that the proxy "
        "server is running.";
    TestServer* proxy = nullptr;
};

TEST_F(ProxyHop, TheBodyComesFromTheProxy) {
    const uint32_t crc = MakeFile(local / "p", 300000, false);
    // Stored at the proxy alone, so a body that arrives can have come from nowhere else.
    proxy->GetFiles().PutFile("a/p", local / "p");
    for (int round = 0; round < 2; ++round) {
        auto* answer = Get("a/p", true);
        ASSERT_NE(answer, nullptr);
        EXPECT_FALSE(answer->HasFlag(MessageFlags::Error));
        EXPECT_EQ(answer->checksum, crc);
        EXPECT_TRUE(SameFiles(answer->GetReceivedFilePath().GetText(), local / "p"));
        answer->GetFile()->Delete();
    }
    EXPECT_EQ(proxy->GetConnectionCount(), 1u) << "one proxy connection serves both";
    const std::vector<ReceivedMessage> got = proxy->GetReceived();
    // One connect and two retrieves: the second round sends no connect of its own.
    ASSERT_EQ(got.size(), 3u);
    auto* connect = dynamic_cast<CQMRequestConnect*>(got[0].message.get());
    ASSERT_NE(connect, nullptr);
    EXPECT_EQ(connect->productId, 14);
    EXPECT_EQ(got[1].typeId, 0x6BB);
    EXPECT_EQ(got[1].bytes.back(), 0) << "u16 transfer option, high byte";
    // The option is the last field, low byte first, so 7 ends the message as the bytes 7 and 0.
    EXPECT_EQ(got[1].bytes[got[1].bytes.size() - 2], 7) << "the get-file request's option";
    EXPECT_TRUE(client.GetProxyErrorText().IsEmpty());
}

TEST_F(ProxyHop, AnotherProxyGetsAConnectionOfItsOwn) {
    proxy->GetFiles().PutBytes("p", "from the first proxy");
    auto* answer = Get("p", true);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(test_files::ReadFile(answer->GetReceivedFilePath().GetText()),
              "from the first proxy");
    answer->GetFile()->Delete();

    TestServer other;
    ASSERT_TRUE(other.Start());
    other.GetFiles().PutBytes("p", "from the second proxy");
    // From here the main server names another address. The client must notice the change, as its
    // open connection leads to the first proxy, which holds different bytes under the same name.
    server.GetFiles().SetProxy("127.0.0.1", other.GetPort());
    answer = Get("p", true);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(test_files::ReadFile(answer->GetReceivedFilePath().GetText()),
              "from the second proxy");
    answer->GetFile()->Delete();
    // The first proxy was told goodbye before its connection closed (its session records the
    // message on a thread of its own).
    std::vector<ReceivedMessage> first = proxy->GetReceived();
    // Waits at most 500 times 10 ms, 5 seconds, and stops as soon as the third message is there:
    // connect, retrieve and goodbye.
    for (int wait = 0; wait < 500 && first.size() < 3; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        first = proxy->GetReceived();
    }
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first.back().typeId, 2);
    EXPECT_EQ(other.GetConnectionCount(), 1u);
}

TEST_F(ProxyHop, AnAbortOnTheProxyReachesTheAnswer) {
    MakeFile(local / "p", 300000, false);
    proxy->GetFiles().PutFile("p", local / "p");
    // The fault is set on the proxy and for the type of the client's request to it; the main
    // server answers normally.
    proxy->GetFaults().Add({FaultKind::BodyAbortAfter, 2, 0x6BB});
    auto* answer = Get("p", true);
    ASSERT_NE(answer, nullptr);
    EXPECT_TRUE(answer->HasFlag(MessageFlags::Error));
    EXPECT_EQ(answer->cmdStat, 76);
    // An aborted body is not a failure of the proxy itself, so the connection is not barred from
    // using it.
    EXPECT_FALSE(client.HasProxyFailed());
}

TEST_F(ProxyHop, FailureTexts) {
    const struct {
        const char* what;
        bool stopProxy;
        const char* text;
    } cases[] = {
        {"the proxy lacks the file", false, "Error retrieving files from proxy server."},
        {"the proxy is down", true, "Error connecting to proxy server."},
    };
    // The order of the cases matters: the second stops the proxy for good, while the first needs
    // it running to be told that the file is missing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new connection for each case, because a proxy failure stays with the connection on
        // which it happened.
        CQMSocket fresh;
        ASSERT_TRUE(Connect(fresh, server.GetPort(), CQMRequestConnect::kProductLibrary));
        if (c.stopProxy) proxy->Stop();
        CSCMRequestGetFile request;
        request.filePath = "missing";
        request.useProxy = 1;
        request.MarkPrepared();
        std::unique_ptr<CQMRequest> answer;
        ASSERT_TRUE(fresh.SendRequest(&request, nullptr));
        EXPECT_TRUE(fresh.ReceiveRequest(&answer, kAnswerSeconds, true, nullptr))
            << "the connection's own latch stays clear";
        EXPECT_TRUE(fresh.HasProxyFailed());
        EXPECT_EQ(std::string(fresh.GetProxyErrorText().GetText()), std::string(c.text) + kAdvice);
        auto* got = dynamic_cast<CSCMRequestGetFileResp*>(answer.get());
        ASSERT_NE(got, nullptr);
        EXPECT_TRUE(got->HasFlag(MessageFlags::Error)) << "no body: the answer must not pass";
        EXPECT_EQ(got->GetFile(), nullptr);
        // No later answer goes to a proxy on that connection.
        ASSERT_TRUE(fresh.SendRequest(&request, nullptr));
        fresh.ReceiveRequest(&answer, kAnswerSeconds, true, nullptr);
        EXPECT_EQ(fresh.GetProxyConnection(), nullptr);
    }
}

TEST_F(ProxyHop, ARedirectThatWasNotAskedForIsNotFollowed) {
    proxy->GetFiles().PutBytes("p", "secret");
    // The last argument makes the server redirect even a request that did not ask for the proxy.
    server.GetFiles().SetProxy("127.0.0.1", proxy->GetPort(), true);
    auto* answer = Get("p", false);
    ASSERT_NE(answer, nullptr);
    EXPECT_TRUE(answer->HasFlag(MessageFlags::Error));
    EXPECT_EQ(answer->GetFile(), nullptr);
    // Checks more than the missing body: the client must not even have connected to the address it
    // was given.
    EXPECT_EQ(proxy->GetConnectionCount(), 0u);
}

class Bundles : public Transfer {
protected:
    // A bundle of n retrieves of the files "b0".."b(n-1)", each holding its own name.
    std::unique_ptr<CQMRequestBundledRequest> Bundle(size_t n) {
        // The id must be the one registered from kBundle, or the receiving end could not build the
        // message.
        auto bundle = std::make_unique<CQMRequestBundledRequest>(kBundleId);
        for (size_t k = 0; k < n; ++k) {
            const std::string name = "b" + std::to_string(k);
            server.GetFiles().PutBytes(name, name + " body");
            auto sub = std::make_unique<CQMRequestRetrieveArchivedFile>();
            sub->name.SetFromUtf8Text(name.c_str());
            // Exchange marks only the bundle, so each sub-request is marked before its ownership
            // passes to the bundle.
            sub->MarkPrepared();
            bundle->AddSubRequest(std::move(sub));
        }
        return bundle;
    }
};

TEST_F(Bundles, OneFortyFiveAndFortySix) {
    // 46 shows that the core itself does not stop at 45: the whole bundle comes back in a single
    // response.
    for (size_t n : {size_t(1), size_t(45), size_t(46)}) {
        SCOPED_TRACE(n);
        // Both records grow from round to round, and the counts below are for one bundle.
        seen.clear();
        server.ClearReceived();
        auto bundle = Bundle(n);
        std::unique_ptr<CQMRequest> answer;
        ASSERT_TRUE(Exchange(*bundle, answer, Record)) << client.GetErrorText().GetText();
        auto* got = dynamic_cast<CQMRequestBundledRequestResponse*>(answer.get());
        ASSERT_NE(got, nullptr);
        ASSERT_EQ(got->subResponses.size(), n);
        EXPECT_TRUE(got->PairWithRequests(*bundle));
        for (size_t k = 0; k < n; ++k) {
            auto* file =
                dynamic_cast<CQMRequestRetrieveArchivedFileResp*>(got->subResponses[k].get());
            ASSERT_NE(file, nullptr);
            const std::string name = "b" + std::to_string(k);
            EXPECT_EQ(test_files::ReadFile(file->GetReceivedFilePath().GetText()), name + " body");
            file->GetFile()->Delete();
        }
        // One tick for each sub-response; other lines in seen are not counted.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), "<tick>"), long(n));
        const std::vector<ReceivedMessage> records = server.GetReceived();
        // The n sub-requests and the bundle itself. The sub-requests take the first n places and
        // carry no session id of their own.
        ASSERT_EQ(records.size(), n + 1);
        for (size_t k = 0; k < n; ++k) EXPECT_EQ(records[k].sessionId, kNoSessionId);
    }
}

TEST_F(Bundles, UploadsInABundleAreCompressed) {
    client.SetConnectionFlag(ConnectionFlags::Compress, true);
    auto bundle = std::make_unique<CQMRequestBundledRequest>(kBundleId);
    std::vector<uint32_t> crcs;
    for (int k = 0; k < 3; ++k) {
        const std::string name = "u" + std::to_string(k);
        // Sizes of 50000, 50001 and 50002 make the three answers differ, so answers in the wrong
        // order would be noticed.
        crcs.push_back(MakeFile(local / name, 50000 + k, true));
        auto sub = std::make_unique<CQMRequestArchiveFile>();
        sub->name.SetFromUtf8Text(name.c_str());
        sub->localPath.SetFromUtf8Text((local / name).c_str());
        sub->MarkPrepared();
        bundle->AddSubRequest(std::move(sub));
    }
    std::unique_ptr<CQMRequest> answer;
    ASSERT_TRUE(Exchange(*bundle, answer));
    auto* got = dynamic_cast<CQMRequestBundledRequestResponse*>(answer.get());
    ASSERT_NE(got, nullptr);
    ASSERT_EQ(got->subResponses.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        // The bundle still owns its sub-requests after the send, so the flag the send set can be
        // read from them.
        auto& upload = static_cast<CQMRequestArchiveFile&>(*bundle->subRequests[k]);
        EXPECT_TRUE(upload.compressed);
        auto* stored = dynamic_cast<CQMRequestArchiveFileResp*>(got->subResponses[k].get());
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(std::string(stored->text.GetText()), Hex(crcs[k], 50000 + k));
    }
}

TEST_F(Bundles, TooFewSubResponses) {
    auto bundle = Bundle(5);
    // Leaves out two of the five sub-responses, so three arrive.
    server.GetFaults().Add({FaultKind::BundleShort, 2, kBundleId});
    std::unique_ptr<CQMRequest> answer;
    ASSERT_TRUE(Exchange(*bundle, answer));
    auto* got = dynamic_cast<CQMRequestBundledRequestResponse*>(answer.get());
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->subResponses.size(), 3u);
    // Pairing reports the mismatch and also fills the gap: the list grows from 3 to 5, and places
    // 3 and 4 get error answers, so a caller can go through requests and answers by the same
    // index.
    EXPECT_FALSE(got->PairWithRequests(*bundle));
    ASSERT_EQ(got->subResponses.size(), 5u);
    for (size_t k = 3; k < 5; ++k) {
        EXPECT_TRUE(got->subResponses[k]->HasFlag(MessageFlags::Error));
    }
    // The three that did arrive keep their places and their files.
    for (size_t k = 0; k < 3; ++k) {
        auto* file = dynamic_cast<CQMRequestRetrieveArchivedFileResp*>(got->subResponses[k].get());
        ASSERT_NE(file, nullptr);
        file->GetFile()->Delete();
    }
}

}  // namespace
