// File bodies through the stand-in server on loopback, encrypted: upload and download of a
// 256 MiB file, compressible and random, with and without compression, beside the limits
// measured in the same run (raw loopback TCP, zlib level-9 deflate alone, inflate alone, RC4
// alone). The peak resident size after downloads of growing files shows that bodies stream:
// it must not grow with the file.

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/compress/COVCompressor.h"
#include "core/compress/COVDecompressor.h"
#include "core/crypto/COVCrypt.h"
#include "core/io/CQMBuffer.h"
#include "core/io/CQMFile.h"
#include "core/net/CQMSocket.h"
#include "core/protocol/CQMRequestArchiveFile.h"
#include "core/protocol/CQMRequestConnect.h"
#include "core/protocol/CQMRequestRetrieveArchivedFile.h"
#include "platform/StreamSocket.h"
#include "testserver/TestServer.h"
#include "testserver/TestServerFiles.h"

namespace {

// The shift is done in 32 bits before widening: 256u << 20 is 268435456 and fits, but 4096u << 20
// would wrap to 0.
constexpr uint64_t kFile = 256u << 20;
// The in-memory limits run over this much.
constexpr uint32_t kBlock = 32u << 20;

// Text lines (about 6:1 under zlib) or bytes that do not compress.
std::string Chunk(bool text, uint32_t n, uint32_t& state) {
    std::string s;
    // The last text line can run past n by at most 46 characters (a line has up to 47), so 64
    // spare bytes avoid a reallocation; the resize below cuts back to exactly n. The caller's
    // state carries on from chunk to chunk, so line numbers and random bytes do not start over.
    s.reserve(n + 64);
    while (s.size() < n) {
        if (text) {
            s += "line " + std::to_string(state++) + " of a text file that compresses\n";
        } else {
            state = state * 1103515245u + 12345u;
            s.push_back(char(state >> 16));
        }
    }
    s.resize(n);
    return s;
}

std::string Folder() {
    // The static runs this once, on first use, so all later calls name the same folder. mkdtemp
    // writes the final name over the X's in place, which is why it gets the string's own buffer.
    static const std::string folder = [] {
        std::string pattern =
            std::filesystem::temp_directory_path().string() + "/vlmx-bench-XXXXXX";
        return std::string(mkdtemp(pattern.data()) ? pattern : "/tmp");
    }();
    return folder;
}

// The file of the content kind and size, written once.
std::string SourceFile(bool text, uint64_t size) {
    // The name carries the size in MiB: 256 MiB of text is "/text256". Sizes should be whole MiB,
    // since two that differ by less could share a name and the loop below writes full 1 MiB
    // chunks.
    const std::string path = Folder() + (text ? "/text" : "/random") + std::to_string(size >> 20);
    // Uploads and downloads of the same kind and size share one file, so it is generated only
    // once.
    if (std::filesystem::exists(path)) return path;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    uint32_t state = 1;
    for (uint64_t done = 0; done < size; done += 1u << 20) out << Chunk(text, 1u << 20, state);
    return path;
}

double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in KiB, hence the division. It is the highest value the process has
    // ever reached and never falls, which decides the order of the benchmarks below.
    return double(usage.ru_maxrss) / 1024.0;
}

struct Fixture {
    TestServer server;
    CQMSocket client;
    ReceiveOptions receive;  // the answers' bodies go to the bench's folder
    Fixture() {
        server.options.recordBytes = false;
        server.options.frameSeconds = 600;
        server.Start();
        client.Open("127.0.0.1", server.GetPort());
        CQMRequestConnect connect;
        connect.productId = CQMRequestConnect::kProductLibrary;
        connect.MarkPrepared();
        client.SendRequest(&connect, nullptr);
        std::unique_ptr<CQMRequest> answer;
        client.ReceiveRequest(&answer, 120, true, nullptr);
        receive.temporaryDirectory.SetFromUtf8Text(Folder().c_str());
    }
    // The steps stop at the first failure, so answer is looked into only after a receive that
    // succeeded. An answer with the Error flag counts as a failure too.
    bool Exchange(CQMRequest& request, std::unique_ptr<CQMRequest>& answer) {
        request.MarkPrepared();
        return client.SendRequest(&request, nullptr) &&
               client.ReceiveRequest(&answer, 600, true, nullptr, nullptr, receive) &&
               !answer->HasFlag(MessageFlags::Error);
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

const char* KindName(bool text) {
    return text ? "text" : "random";
}

// Args: content (1 text, 0 random), compression allowed (1) or not (0).
void BM_Upload(benchmark::State& state) {
    Fixture& f = Shared();
    const bool text = state.range(0) != 0;
    // Set on each run because the shared connection keeps the flag of the benchmark before it.
    f.client.SetConnectionFlag(ConnectionFlags::Compress, state.range(1) != 0);
    // Made before the loop, so generating the file is not timed.
    const std::string path = SourceFile(text, kFile);
    for (auto _ : state) {
        CQMRequestArchiveFile upload;
        upload.name = "up";
        upload.localPath.SetFromUtf8Text(path.c_str());
        std::unique_ptr<CQMRequest> answer;
        if (!f.Exchange(upload, answer)) state.SkipWithError(f.client.GetErrorText().GetText());
    }
    state.SetLabel(KindName(text));
    state.SetBytesProcessed(int64_t(state.iterations() * kFile));
}

void Download(benchmark::State& state, bool text, uint64_t size) {
    Fixture& f = Shared();
    // The served name is the same for each kind and size, so the file is put anew before the loop.
    f.server.GetFiles().PutFile("down", SourceFile(text, size));
    for (auto _ : state) {
        CQMRequestRetrieveArchivedFile request;
        request.name = "down";
        std::unique_ptr<CQMRequest> answer;
        if (!f.Exchange(request, answer)) state.SkipWithError(f.client.GetErrorText().GetText());
        // The cast gives null for any other kind of answer. Deleting the received file in each
        // iteration keeps copies of up to 256 MiB from piling up in the folder.
        auto* file = dynamic_cast<CQMRequestRetrieveArchivedFileResp*>(answer.get());
        if (file && file->GetFile()) file->GetFile()->Delete();
    }
    state.SetLabel(KindName(text));
    // Counts the file's own size, whatever compression made of it on the way.
    state.SetBytesProcessed(int64_t(state.iterations() * size));
    state.counters["peak_MiB"] = PeakMiB();
}

void BM_Download(benchmark::State& state) {
    Shared().client.SetConnectionFlag(ConnectionFlags::Compress, state.range(1) != 0);
    Download(state, state.range(0) != 0, kFile);
}

// Downloads of growing files, compressed: the peak resident size stays where it was.
void BM_DownloadPeakMemory(benchmark::State& state) {
    Shared().client.SetConnectionFlag(ConnectionFlags::Compress, true);
    Download(state, true, uint64_t(state.range(0)) << 20);
}

// Raw loopback TCP: one thread streams the file's size, the other reads it and answers a byte.
void BM_RawLoopback(benchmark::State& state) {
    platform::SocketHandle listener = platform::OpenSocket(platform::kSocketStream);
    platform::SocketHandle sender = platform::OpenSocket(platform::kSocketStream);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    platform::BindSocket(listener, address);
    platform::ListenSocket(listener, 1);
    platform::GetLocalAddress(listener, &address);
    platform::ConnectSocket(sender, address, 5000);
    platform::SocketHandle receiver = platform::AcceptSocket(listener);
    // Moves n bytes in pieces of at most 65536 and reuses the start of the buffer for each, so p
    // needs room for one piece only; the contents do not matter here. The 256 MiB file takes at
    // least 4096 pieces.
    auto move = [](platform::SocketHandle s, uint8_t* p, uint64_t n, bool sending) {
        for (uint64_t done = 0; done < n;) {
            const uint32_t piece = uint32_t(std::min<uint64_t>(n - done, 65536));
            const ssize_t k =
                sending ? platform::SendNow(s, p, piece) : platform::ReceiveNow(s, p, piece, 0);
            if (k > 0) {
                done += uint64_t(k);
            } else if (k == 0 ||
                       platform::WaitForSocket(s, sending, 5000) != platform::WaitResult::Ready) {
                return false;
            }
        }
        return true;
    };
    // The thread uses this function's locals by reference, so it must be joined before they go. It
    // serves one stream after another until a move fails.
    std::thread peer([&] {
        std::vector<uint8_t> buffer(65536);
        while (move(receiver, buffer.data(), kFile, false) &&
               move(receiver, buffer.data(), 1, true)) {
        }
    });
    std::vector<uint8_t> buffer(65536, 'r');
    for (auto _ : state) {
        // The byte comes back only when the receiver has read the whole stream, so the last
        // buffered data is timed too.
        if (!move(sender, buffer.data(), kFile, true) || !move(sender, buffer.data(), 1, false)) {
            state.SkipWithError("raw stream failed");
        }
    }
    // Closing the sender ends the peer's pending read and lets the join return; the receiver stays
    // open until the thread is done with it.
    platform::CloseSocket(sender);
    peer.join();
    platform::CloseSocket(receiver);
    platform::CloseSocket(listener);
    state.SetBytesProcessed(int64_t(state.iterations() * kFile));
}

const std::string& Block(bool text) {
    // The first call builds both blocks, 64 MiB in all, whichever is asked for, and they stay
    // until the process ends. Random is at 0 and text at 1, matching the index below.
    static const std::string blocks[2] = {[] {
                                              uint32_t s = 1;
                                              return Chunk(false, kBlock, s);
                                          }(),
                                          [] {
                                              uint32_t s = 1;
                                              return Chunk(true, kBlock, s);
                                          }()};
    return blocks[text ? 1 : 0];
}

void BM_Deflate9(benchmark::State& state) {
    const std::string& block = Block(state.range(0) != 0);
    COVCompressor compressor;
    for (auto _ : state) {
        CQMBuffer out;
        compressor.CompressBuffer(block.data(), kBlock, out);
        // Keeps the optimizer from dropping work whose result is never read.
        benchmark::DoNotOptimize(out.Data());
    }
    state.SetLabel(KindName(state.range(0) != 0));
    state.SetBytesProcessed(int64_t(state.iterations()) * kBlock);
}

void BM_Inflate(benchmark::State& state) {
    const std::string& block = Block(state.range(0) != 0);
    COVCompressor compressor;
    CQMBuffer packed;
    // Packed once outside the loop, so only inflating is timed.
    compressor.CompressBuffer(block.data(), kBlock, packed);
    COVDecompressor decompressor;
    for (auto _ : state) {
        CQMBuffer out;
        decompressor.DecompressBuffer(packed.Data(), packed.GetSize(), out);
        benchmark::DoNotOptimize(out.Data());
    }
    state.SetLabel(KindName(state.range(0) != 0));
    // Counts the inflated size, the same measure as in BM_Deflate9, so the two rates stand side by
    // side.
    state.SetBytesProcessed(int64_t(state.iterations()) * kBlock);
}

void BM_Rc4(benchmark::State& state) {
    std::vector<uint8_t> bytes(kBlock, 'x');
    COVCrypt crypt;
    const uint8_t key[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // The key is scheduled once and the stream runs on through the iterations. The bytes are
    // encrypted in place and differ each time, but RC4's cost does not depend on them.
    crypt.Rc4KeySchedule(key, sizeof key);
    for (auto _ : state) {
        crypt.Rc4CryptBytes(bytes.data(), kBlock);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kBlock);
}

}  // namespace

// Benchmarks run in the order registered, and this one must stay first with its sizes rising. The
// peak never falls, so the 32 MiB blocks of the later benchmarks, or a larger file before a
// smaller one, would hide any growth.
BENCHMARK(BM_DownloadPeakMemory)
    ->Arg(16)
    ->Arg(64)
    ->Arg(256)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawLoopback)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rc4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Deflate9)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Inflate)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
// The first number picks text (1) or random (0), the second allows compression (1) or not (0). One
// iteration already moves 256 MiB.
BENCHMARK(BM_Upload)
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Download)
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Takes the benchmark flags out of argv, so it has to come before the run that obeys them.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
    return 0;
}
