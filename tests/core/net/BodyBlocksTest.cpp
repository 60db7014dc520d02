#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <string>

#include "core/io/CQMBuffer.h"
#include "core/io/CQMFile.h"
#include "core/net/BodyBlocks.h"
#include "core/net/FileBodyTransfer.h"
#include "tests/core/io/TestFiles.h"
#include "tests/core/net/ScriptedSocket.h"
#include "tests/core/net/WireBytes.h"

namespace {

using namespace wire_bytes;
using test_files::TempDirectory;
using test_files::WriteFile;

// A file that runs out of memory once `allowed` bytes have gone through it, as the text of a
// failure it would set may.
class ThrowingFile : public CQMFile {
public:
    explicit ThrowingFile(uint32_t bytes) : allowed(bytes) {}
    int32_t Write(const void* source, uint32_t n) override {
        Use(n);
        return CQMFile::Write(source, n);
    }
    int32_t Read(void* destination, uint32_t n) override {
        Use(n);
        return CQMFile::Read(destination, n);
    }

private:
    void Use(uint32_t n) {
        if (n > allowed) throw std::bad_alloc();
        allowed -= n;
    }
    uint32_t allowed;
};

// A large body's disk thread that throws fails that body, never the process: a received body
// is still read to its end (the connection stays in step) and its file goes; a sent one ends
// short, so the caller pads it and fails the transfer.
TEST(BodyBlocks, AThreadThatThrowsFailsTheTransfer) {
    const std::string content = Pattern(kThreadedBodyFrom + 20 * 8192, 5);
    const uint32_t size = uint32_t(content.size());
    for (bool encrypted : {false, true}) {
        for (uint32_t allowed : {0u, 256u * 1024}) {
            SCOPED_TRACE(std::string(encrypted ? "encrypted" : "plain") + ", throws after " +
                         std::to_string(allowed));
            TempDirectory dir;
            ScriptedSocket socket;
            CQMBuffer key;
            if (encrypted) {
                key.SetSize(4);
                for (uint32_t k = 0; k < 4; ++k) key.Data()[k] = uint8_t(0x51 + k);
                socket.GetCrypt().SetCryptKeyMaterial(&key);
                socket.SetConnectionFlag(ConnectionFlags::Encrypted, true);
            }

            ThrowingFile received(allowed);
            ASSERT_TRUE(received.CreateOpenTempFile(CQMString(dir.path.c_str())));
            socket.Feed(BodyOf(content, CrcOf(content), encrypted ? &key : nullptr));
            uint32_t crc = 0;
            EXPECT_LT(ReceiveFileData(socket, &received, size, crc, nullptr), size);
            EXPECT_FALSE(socket.HasError());
            EXPECT_EQ(socket.Pending(), 4u) << "only the trailer is left";
            EXPECT_TRUE(std::filesystem::is_empty(dir.path));

            WriteFile(dir / "up", content);
            const CQMString path((dir / "up").c_str());
            ThrowingFile sent(allowed);
            sent.SetPath(&path);
            EXPECT_LT(SendFileData(socket, &sent, 0, size, crc, nullptr), size);
        }
    }
}

}  // namespace
