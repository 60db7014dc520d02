/*
 * Appends values at a cursor in one growing block and reads them back from the same block after a
 * raw message is loaded. The typed writes go through GrowFor, which makes room, and PutBytes,
 * which copies and moves cursor and end together. Loading sets end to the byte count and puts the
 * cursor behind the header, and the free read functions then advance it. Both directions look up
 * the UTF-8 flag in the header bytes for each string, so the header must be in place before the
 * first string.
 */
#include "core/protocol/CQMReqBuffer.h"

#include <bit>
#include <cstring>
#include <new>
#include <string>

#include "core/text/CQMString.h"

static_assert(std::endian::native == std::endian::little,
              "the wire is little-endian and values are copied as held in memory");

namespace {

// Copies instead of casting, because a header field or value in the byte block need not be aligned
// for uint32_t.
uint32_t LoadU32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

}  // namespace

const AnswerReading CQMReqBuffer::kPlainReading{};

CQMReqBuffer::CQMReqBuffer() : CQMReqBuffer(kDefaultCapacity) {}

// The lower limit 12 is the 11-byte header plus the spare byte, so n = 11 falls back to 512. The
// reset call is qualified because an override in a derived class cannot run during construction.
CQMReqBuffer::CQMReqBuffer(uint32_t n) {
    SetSize(n >= 12 && n <= 2147483646u ? n : kDefaultCapacity);
    CQMReqBuffer::ResetReqHeader();
}

CQMReqBuffer::~CQMReqBuffer() = default;

void CQMReqBuffer::ResetReqHeader() {
    if (size < MessageHeader::kSize) SetSize(MessageHeader::kSize);
    // Clears the whole capacity, so it has to come before the header fields and the marker are
    // written.
    std::memset(data, 0, size);
    SetHeader(0, 0, MessageFlags::Utf8);
    data[MessageHeader::kMarkerOffset] = MessageHeader::kMarker;
    cursor = end = MessageHeader::kSize;
}

// The sum is 64-bit, so a large n cannot wrap. With size 512, step 1024, cursor 15 and n 600,
// needed is 616, one step covers the missing 104 bytes and the block becomes 1536.
void CQMReqBuffer::GrowFor(uint64_t n) {
    const uint64_t needed = uint64_t(cursor) + n + 1;  // one spare byte stays behind the data
    if (needed <= size) return;
    const uint64_t steps = (needed - size + step - 1) / step;
    const uint64_t grown = size + steps * step;
    if (grown > UINT32_MAX) throw std::bad_alloc();
    SetSize(uint32_t(grown));
}

// Does not check the capacity: callers run GrowFor first. Since end follows the cursor, a write at
// an earlier position drops whatever lay behind it.
void CQMReqBuffer::PutBytes(const void* bytes, uint32_t n) {
    if (n) std::memcpy(data + cursor, bytes, n);
    cursor += n;
    end = cursor;
}

void CQMReqBuffer::WriteReqBytes(const void* bytes, uint32_t n) {
    GrowFor(n);
    PutBytes(bytes, n);
}

void CQMReqBuffer::WriteReqBlob(const void* bytes, uint32_t n) {
    // Makes room for count and bytes together, in 64 bits so that n + 4 cannot overflow; the two
    // copies below rely on it.
    GrowFor(uint64_t(n) + 4);
    PutBytes(&n, 4);
    PutBytes(bytes, n);
}

void CQMReqBuffer::WriteReqBufferAsBlob(const CQMBuffer& b) {
    WriteReqBlob(b.Data(), b.GetSize());
}

void CQMReqBuffer::WriteReqString(const CQMString& s) {
    if (HasUtf8Strings()) {
        WriteReqBufferAsBlob(s);
        return;
    }
    const char* ansi = s.ToAnsi();
    if (!ansi) throw std::bad_alloc();
    // The length is that of the converted text, which can differ from the UTF-8 length, and it
    // ends at the first zero byte.
    WriteReqBlob(ansi, uint32_t(std::strlen(ansi)));
}

// Text without a CR takes the direct path and is not copied. Otherwise only a CR directly before
// an LF is dropped: "a\r\nb" goes out as the 3 bytes "a\nb", while a lone CR or one at the very
// end stays.
void CQMReqBuffer::WriteReqStringNormalized(const CQMString& s, bool normalize) {
    const char* text = s.GetText();
    const uint32_t n = s.GetLength();
    if (!normalize || !std::memchr(text, '\r', n)) {
        WriteReqString(s);
        return;
    }
    std::string lf;
    lf.reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
        if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') continue;
        lf.push_back(text[i]);
    }
    CQMString copy;
    copy.SetFromUtf8(lf.data(), uint32_t(lf.size()));
    WriteReqString(copy);
}

void CQMReqBuffer::AppendReqBody(const CQMReqBuffer& other) {
    // Limits the source to its block, since end can lie beyond a block that was shrunk.
    const uint32_t otherEnd = other.end < other.size ? other.end : other.size;
    if (otherEnd <= MessageHeader::kSize) return;
    const uint32_t n = otherEnd - MessageHeader::kSize;
    if (uint64_t(size) + n > UINT32_MAX) throw std::bad_alloc();
    // Adds exactly n bytes, so the write below needs no further step while the cursor was below
    // the old size.
    SetSize(size + n);
    WriteReqBytes(other.Data() + MessageHeader::kSize, n);
}

uint32_t CQMReqBuffer::LoadReqBufferFromRaw(const CQMBuffer& raw) {
    const uint32_t n = raw.GetSize();
    if (n < MessageHeader::kSize || !raw.Data()) return 0;
    // Loading a buffer from itself skips the copy and only sets end and cursor anew.
    if (&raw != this) {
        try {
            SetSize(n);
        } catch (const std::bad_alloc&) {
            return 0;
        }
        std::memcpy(data, raw.Data(), n);
    }
    return StartLoaded(n);
}

uint32_t CQMReqBuffer::TakeReqBufferFromRaw(CQMBuffer& raw) {
    // The count is read before TakeOver, because raw is empty afterwards.
    const uint32_t n = raw.GetSize();
    if (n < MessageHeader::kSize || !raw.Data()) return 0;
    TakeOver(*this, raw);
    return StartLoaded(n);
}

// Both callers have checked that n is at least 11, so the marker byte exists. A wrong marker gives
// 0, but the bytes stay loaded.
uint32_t CQMReqBuffer::StartLoaded(uint32_t n) {
    end = n;
    cursor = MessageHeader::kSize;
    return data[MessageHeader::kMarkerOffset] == MessageHeader::kMarker ? n : 0;
}

uint32_t CQMReqBuffer::GetHeaderEcho() const {
    return size >= MessageHeader::kSize ? LoadU32(data + MessageHeader::kEchoOffset) : 0;
}

MessageTypeId CQMReqBuffer::GetHeaderTypeId() const {
    if (size < MessageHeader::kSize) return 0;
    MessageTypeId id;
    std::memcpy(&id, data + MessageHeader::kTypeIdOffset, sizeof id);
    return id;
}

uint32_t CQMReqBuffer::GetHeaderFlags() const {
    return size >= MessageHeader::kSize ? LoadU32(data + MessageHeader::kFlagsOffset) : 0;
}

// Leaves cursor and end alone, so the fields can be changed after a body has been written.
void CQMReqBuffer::SetHeader(uint32_t echo, MessageTypeId typeId, uint32_t flags) {
    EnsureSize(MessageHeader::kSize, true);
    std::memcpy(data + MessageHeader::kEchoOffset, &echo, 4);
    std::memcpy(data + MessageHeader::kTypeIdOffset, &typeId, 2);
    std::memcpy(data + MessageHeader::kFlagsOffset, &flags, 4);
}

uint32_t CQMReqBuffer::GetRemaining() const {
    // A block that shrank below end (SetSize, TakeOver) is never read past.
    const uint32_t limit = end < size ? end : size;
    // The comparison keeps the unsigned subtraction from wrapping: with end 100 and size 64,
    // cursor 60 leaves 4 bytes and cursor 70 leaves 0.
    return cursor < limit ? limit - cursor : 0;
}

void ReadReqBytes(CQMReqBuffer& buffer, void* destination, uint32_t n) {
    if (n == 0) return;
    // A short read consumes nothing, so with 3 bytes left a u32 reads as 0 and a following u8
    // still gets the first of those 3.
    if (buffer.GetRemaining() < n) {
        std::memset(destination, 0, n);
        return;
    }
    std::memcpy(destination, buffer.Data() + buffer.GetCursor(), n);
    buffer.SetCursor(buffer.GetCursor() + n);
}

void ReadReqU8(CQMReqBuffer& buffer, uint8_t& out) {
    ReadReqBytes(buffer, &out, 1);
}
void ReadReqU16(CQMReqBuffer& buffer, uint16_t& out) {
    ReadReqBytes(buffer, &out, 2);
}
void ReadReqI16(CQMReqBuffer& buffer, int16_t& out) {
    ReadReqBytes(buffer, &out, 2);
}
void ReadReqU32(CQMReqBuffer& buffer, uint32_t& out) {
    ReadReqBytes(buffer, &out, 4);
}
void ReadReqI32(CQMReqBuffer& buffer, int32_t& out) {
    ReadReqBytes(buffer, &out, 4);
}
void ReadReq8Bytes(CQMReqBuffer& buffer, uint64_t& out) {
    ReadReqBytes(buffer, &out, 8);
}
void ReadReqDouble(CQMReqBuffer& buffer, double& out) {
    ReadReqBytes(buffer, &out, 8);
}

// Goes through a byte because a bool may not hold a raw value other than 0 or 1; here 2 or 255
// reads as true.
void ReadReqBool(CQMReqBuffer& buffer, bool& out) {
    uint8_t v;
    ReadReqU8(buffer, v);
    out = v != 0;
}

void ReadReqString(CQMReqBuffer& buffer, CQMString& out) {
    if (buffer.GetRemaining() < 4) {
        out.Clear();
        return;
    }
    uint32_t n;
    ReadReqU32(buffer, n);
    // The count is already consumed here. With 10 bytes left and a count of 50, the string is
    // empty and the next read starts at the remaining 6 bytes.
    if (n == 0 || buffer.GetRemaining() < n) {
        out.Clear();
        return;
    }
    const char* bytes = reinterpret_cast<const char*>(buffer.Data() + buffer.GetCursor());
    if (buffer.HasUtf8Strings()) {
        out.SetFromUtf8(bytes, n);
    } else {
        out.SetFromAnsi(bytes, n);
    }
    buffer.SetCursor(buffer.GetCursor() + n);
}
