// The file road against the cipher's ceiling, in one run: one core's RC4 over the same bytes
// through the library's cipher (libcrypto) and through a plain byte loop, then one large file
// got through the C interface from the whole stand-in server on loopback. It prints each rate
// in MB/s (10^6 bytes a second) and the transfer's ratio to the cipher's rate; the best of
// several runs of each stands for it.
//
//   bench_road_speed [file MiB, default 256] [runs, default 3]

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "api/c/vlmx.h"
#include "core/crypto/COVCrypt.h"
#include "platform/SettingsStore.h"
#include "testserver/TestServerStandIn.h"

namespace {

// The cipher runs over this many bytes, in the wire's 8 KiB pieces, in place.
constexpr size_t kCipherBytes = 64u << 20;
constexpr size_t kPiece = 8192;

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double MegabytesPerSecond(double bytes, double seconds) {
    return bytes / seconds / 1e6;
}

// The byte loop the library used before it took libcrypto's RC4: the yardstick.
struct ByteLoopRc4 {
    uint8_t s[256];
    uint8_t i = 0;
    uint8_t j = 0;
    ByteLoopRc4(const uint8_t* key, size_t n) {
        for (int k = 0; k < 256; ++k) s[k] = uint8_t(k);
        uint8_t t = 0;
        for (int k = 0; k < 256; ++k) {
            t = uint8_t(t + s[k] + key[k % n]);
            std::swap(s[k], s[t]);
        }
    }
    void Crypt(uint8_t* bytes, size_t n) {
        uint8_t x = i, y = j;
        for (size_t b = 0; b < n; ++b) {
            x = uint8_t(x + 1);
            y = uint8_t(y + s[x]);
            std::swap(s[x], s[y]);
            bytes[b] ^= s[uint8_t(s[x] + s[y])];
        }
        i = x;
        j = y;
    }
};

template <typename Crypt>
double BestCipherRate(std::vector<uint8_t>& bytes, int runs, Crypt crypt) {
    double best = 0;
    for (int r = 0; r < runs; ++r) {
        const auto start = std::chrono::steady_clock::now();
        for (size_t at = 0; at < bytes.size(); at += kPiece) crypt(bytes.data() + at, kPiece);
        best = std::max(best, MegabytesPerSecond(double(bytes.size()), Seconds(start)));
    }
    return best;
}

double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Bytes that do not compress, so the transfer pays the whole body.
std::string RandomContent(size_t n) {
    std::string s(n, '\0');
    uint32_t state = 1;
    for (char& c : s) {
        state = state * 1103515245u + 12345u;
        c = char(state >> 16);
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    const size_t fileMiB = argc > 1 ? size_t(std::strtoul(argv[1], nullptr, 10)) : 256;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    if (fileMiB == 0 || fileMiB >= 4096) {
        std::fprintf(stderr, "the file size is 1 to 4095 MiB\n");
        return 2;
    }

    // The cipher, both ways over the same bytes, which must come out alike.
    const uint8_t key[4] = {0x12, 0x34, 0x56, 0x78};
    std::vector<uint8_t> viaLibrary(kCipherBytes, 'x');
    std::vector<uint8_t> viaLoop(kCipherBytes, 'x');
    COVCrypt crypt;
    crypt.Rc4KeySchedule(key, sizeof key);
    ByteLoopRc4 loop(key, sizeof key);
    const double libraryRate = BestCipherRate(
        viaLibrary, runs, [&](uint8_t* p, size_t n) { crypt.Rc4CryptBytes(p, uint32_t(n)); });
    const double loopRate =
        BestCipherRate(viaLoop, runs, [&](uint8_t* p, size_t n) { loop.Crypt(p, n); });
    if (viaLibrary != viaLoop) {
        std::fprintf(stderr, "the two RC4 keystreams differ\n");
        return 1;
    }
    std::printf("RC4, one core, 8 KiB pieces in place:\n");
    std::printf("  library (libcrypto)   %8.0f MB/s\n", libraryRate);
    std::printf("  byte loop             %8.0f MB/s\n", loopRate);
    std::printf("  library / byte loop   %8.2f\n", libraryRate / loopRate);

    // One large file through vlmx_get_file from the stand-in.
    SettingsStore settings;
    SettingsStore* previous = SettingsStore::SetCurrent(&settings);
    TestServerStandIn standIn;
    standIn.server.options.recordBytes = false;
    standIn.server.options.frameSeconds = 600;
    standIn.login.AddUser({"ann", "pw-ann", false});
    const size_t fileBytes = fileMiB << 20;
    standIn.repository.AddVersion("Main", "Main/big", "big.bin", RandomContent(fileBytes));
    if (!standIn.server.Start()) {
        std::fprintf(stderr, "the stand-in did not start\n");
        return 1;
    }
    std::string pattern = std::filesystem::temp_directory_path().string() + "/vlmx-road-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "no scratch folder\n");
        return 1;
    }
    const std::string local = pattern + "/big.bin";  // the get's folder is pattern
    VLMXContext context{};
    context.size = sizeof context;
    context.cookie = -1;
    int rc = vlmx_connect("127.0.0.1", standIn.server.GetPort(), "ann", "pw-ann", &context);
    context.mainline = "Main";
    context.branch = "Main";
    double best = 0;
    for (int r = 0; r < runs && rc == VLMX_OK; ++r) {
        const auto start = std::chrono::steady_clock::now();
        rc = vlmx_get_file(&context, "Main/big", "big.bin", pattern.c_str(), VLMX_TIMESTAMP_CURRENT,
                           nullptr, 1);
        const double seconds = Seconds(start);
        std::error_code missing;
        if (rc == VLMX_OK && std::filesystem::file_size(local, missing) != fileBytes) rc = -1;
        if (rc == VLMX_OK) best = std::max(best, MegabytesPerSecond(double(fileBytes), seconds));
    }
    if (rc != VLMX_OK) {
        char* text = vlmx_get_last_error(rc);
        std::fprintf(stderr, "the get failed (%d): %s\n", rc, text ? text : "");
        vlmx_free_string(text);
    }
    vlmx_disconnect(&context);
    standIn.server.Stop();
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
    SettingsStore::SetCurrent(previous);
    if (rc != VLMX_OK) return 1;

    std::printf("vlmx_get_file of one %zu MiB file from the stand-in on loopback:\n", fileMiB);
    std::printf("  transfer              %8.0f MB/s\n", best);
    std::printf("  transfer / RC4        %8.2f\n", best / libraryRate);
    std::printf("  peak resident size    %8.0f MiB (the stand-in holds the file in memory)\n",
                PeakMiB());
    return 0;
}
