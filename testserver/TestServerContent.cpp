/*
 * Keeps file contents as shared immutable bytes and serves them through the CQMFile interface.
 * Make builds the bytes and their CRC together, and copies of a StoredContent share that one
 * block. StoredContentFile adds a read position and an end-of-file flag of its own, so several
 * files can read one content independently.
 */
#include "testserver/TestServerContent.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ostream>

#include "core/io/CQMBuffer.h"
#include "core/io/Crc32.h"

namespace {

// A name of the shape a staged temporary copy gets ("QMf" and six characters), so an answer's
// local path field reads as it would for a file on disk.
std::string StagedName() {
    // Atomic, so names made on different threads take different numbers.
    static std::atomic<uint32_t> next{0};
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    uint32_t n = next++;
    // The loop fills all seven places and the last is then overwritten by the terminator. Digits
    // run lowest first: 37 gives "110000". Names repeat after 36^6 numbers.
    char tail[7];
    for (char& c : tail) {
        c = kDigits[n % 36];
        n /= 36;
    }
    tail[6] = '\0';
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = tmp && *tmp ? tmp : "/tmp";
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder + "/QMf" + tail;
}

}  // namespace

std::shared_ptr<const StoredContent::Held> StoredContent::Make(std::string bytes) {
    auto made = std::make_shared<Held>();
    made->bytes = std::move(bytes);
    // Listings name every version's CRC and bodies end with it: worked out once, here.
    const char* at = made->bytes.data();
    // The length goes in as 32 bits, so large content is fed in steps of at most 2^30 bytes, each
    // continuing from the last CRC. Empty content keeps CRC 0.
    for (size_t left = made->bytes.size(); left > 0;) {
        const uint32_t n = uint32_t(std::min<size_t>(left, 1u << 30));
        made->crc = UpdateCrc32(at, n, made->crc);
        at += n;
        left -= n;
    }
    return made;
}

// Even empty content gets a block, because the accessors follow held without a null test.
StoredContent::StoredContent() : held(Make(std::string())) {}

StoredContent::StoredContent(std::string bytes) : held(Make(std::move(bytes))) {}

StoredContent& StoredContent::operator=(std::string bytes) {
    // Replaces the block instead of changing it, so other holders keep the old bytes.
    held = Make(std::move(bytes));
    return *this;
}

std::ostream& operator<<(std::ostream& out, const StoredContent& content) {
    return out << content.Bytes();
}

StoredContentFile::StoredContentFile(StoredContent stored) : content(std::move(stored)) {
    path.SetFromUtf8Text(StagedName().c_str());
}

void StoredContentFile::SetPath(const CQMString*) {
    Rewind();
}

void StoredContentFile::Close() {
    Rewind();
}

bool StoredContentFile::OpenPath(const CQMString*, uint32_t mode) {
    return Open(mode);
}

bool StoredContentFile::Open(uint32_t mode) {
    if (mode & FileWrite) return false;
    return Rewind();
}

bool StoredContentFile::OpenPathReadWrite(const CQMString*) {
    return false;
}

bool StoredContentFile::OpenReadWrite() {
    return false;
}

bool StoredContentFile::CreateShared() {
    return false;
}

bool StoredContentFile::CreateOrTruncate() {
    return false;
}

bool StoredContentFile::OpenForRead() {
    return Rewind();
}

bool StoredContentFile::Rewind() {
    position = 0;
    endOfFile = false;
    return true;
}

bool StoredContentFile::Rename(const CQMString*, bool) {
    return false;
}

bool StoredContentFile::Seek(uint32_t to) {
    // Clamped to the size: Read subtracts position from it, and a larger position would wrap
    // around.
    position = std::min<size_t>(to, content.size());
    endOfFile = false;
    return true;
}

bool StoredContentFile::SeekFromEnd(int32_t offset) {
    // Widened to 64 bits so the sum can go negative: with 100 bytes, -30 moves to 70, while -101
    // is refused and the position stays.
    if (offset > 0 || int64_t(content.size()) + offset < 0) return false;
    position = size_t(int64_t(content.size()) + offset);
    endOfFile = false;
    return true;
}

int32_t StoredContentFile::ReadIntoBuffer(CQMBuffer& buffer, uint32_t n) {
    if (!buffer.EnsureSize(n, false) || (n > 0 && !buffer.Data())) {
        // The 0 returned here looks like end of file; the error text tells them apart.
        SetErrorText("Memory allocation error.");
        return 0;
    }
    return Read(buffer.Data(), n);
}

int32_t StoredContentFile::Read(void* destination, uint32_t n) {
    // Also capped at INT32_MAX, as the count is returned signed. With 10 bytes and position 8,
    // asking for 4 copies 2 and sets endOfFile at once, not on the next read.
    const size_t count = std::min<size_t>({n, content.size() - position, size_t(INT32_MAX)});
    if (count > 0) std::memcpy(destination, content.data() + position, count);
    position += count;
    if (position >= content.size()) endOfFile = true;
    return int32_t(count);
}
