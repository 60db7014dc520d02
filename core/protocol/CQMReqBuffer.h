#pragma once
// The serialization buffer: every message, record and list is written into one and read back
// from one. A message buffer starts with the 11-byte header (MessageHeader.h); the header's
// UTF-8 flag decides how strings are encoded. Values are little-endian by width, strings and
// blobs a u32 byte count and the bytes. Reads never fail: a value past the end reads as zero.

#include <cstdint>

#include "core/io/CQMBuffer.h"
#include "core/protocol/MessageHeader.h"
#include "core/protocol/ReceiveOptions.h"

class CQMString;

class CQMReqBuffer : public CQMBuffer {
public:
    static constexpr uint32_t kDefaultCapacity = 512;
    static constexpr uint32_t kDefaultStep = 1024;

    CQMReqBuffer();
    // Capacity n when 12 <= n <= 2,147,483,646, otherwise the default.
    explicit CQMReqBuffer(uint32_t n);
    ~CQMReqBuffer() override;

    // An empty message header with the UTF-8 flag: capacity at least 11, every byte zeroed,
    // cursor and end 11.
    virtual void ResetReqHeader();
    void ZeroFill() override { ResetReqHeader(); }
    // The bytes in use (end), not the capacity.
    uint32_t GetSize() const override { return end; }

    // Appends another buffer's body (its bytes after the header).
    virtual void AppendReqBody(const CQMReqBuffer& other);
    // Every write puts its bytes at the cursor, advances it and sets end to it. The block grows
    // by whole steps while cursor + n would reach the capacity, so one spare byte remains.
    virtual void WriteReqBytes(const void* bytes, uint32_t n);
    virtual void WriteReqBufferAsBlob(const CQMBuffer& b);
    virtual void WriteReqBlob(const void* bytes, uint32_t n);

    void WriteReqU8(uint8_t v) { WriteReqBytes(&v, 1); }
    void WriteReqBool(bool v) { WriteReqU8(v ? 1 : 0); }
    void WriteReqU16(uint16_t v) { WriteReqBytes(&v, 2); }
    void WriteReqI16(int16_t v) { WriteReqBytes(&v, 2); }
    void WriteReqU32(uint32_t v) { WriteReqBytes(&v, 4); }
    void WriteReqI32(int32_t v) { WriteReqBytes(&v, 4); }
    void WriteReqDouble(double v) { WriteReqBytes(&v, 8); }
    // u32 byte count and the bytes, no terminator: UTF-8 when the header has the UTF-8 flag,
    // else the local code page ('@' for what it cannot hold).
    void WriteReqString(const CQMString& s);
    // With normalize set, every CR LF of the text goes out as LF.
    void WriteReqStringNormalized(const CQMString& s, bool normalize);

    // Loads a received message: fewer than 11 bytes (or no memory) gives 0 and leaves this
    // buffer as it was; otherwise the bytes are copied, end is their count, the cursor 11, and
    // the result is that count when the first byte is the marker, else 0.
    uint32_t LoadReqBufferFromRaw(const CQMBuffer& raw);
    // As LoadReqBufferFromRaw, but the block of raw becomes this buffer's (raw is left empty)
    // instead of being copied: a received frame is then held once, not twice. Fewer than 11
    // bytes gives 0 and leaves both buffers as they were.
    uint32_t TakeReqBufferFromRaw(CQMBuffer& raw);

    // Header fields; a block smaller than the header reads them as 0.
    uint32_t GetHeaderEcho() const;
    MessageTypeId GetHeaderTypeId() const;
    uint32_t GetHeaderFlags() const;
    bool HasUtf8Strings() const { return (GetHeaderFlags() & MessageFlags::Utf8) != 0; }
    // Writes the three header fields in place (the block is made 11 bytes at least).
    void SetHeader(uint32_t echo, MessageTypeId typeId, uint32_t flags);

    uint32_t GetCursor() const { return cursor; }
    // Positions the next read or write; a position past end is taken as end.
    void SetCursor(uint32_t position) { cursor = position < end ? position : end; }
    uint32_t GetEnd() const { return end; }
    // Bytes a read can still take from the cursor.
    uint32_t GetRemaining() const;
    uint32_t GetStep() const { return step; }
    void SetStep(uint32_t bytes) { step = bytes ? bytes : kDefaultStep; }

    // How the readers of this buffer read its listings: every member false unless the receive
    // road gave the call's reading (which must outlive the reads).
    const AnswerReading& Reading() const { return *reading; }
    void SetReading(const AnswerReading& how) { reading = &how; }

protected:
    uint32_t cursor = MessageHeader::kSize;
    uint32_t end = MessageHeader::kSize;
    uint32_t step = kDefaultStep;

private:
    static const AnswerReading kPlainReading;
    const AnswerReading* reading = &kPlainReading;

    // A loaded message of n bytes: end n, the cursor after the header; n when the first byte
    // is the marker, else 0.
    uint32_t StartLoaded(uint32_t n);
    // Grows the block by whole steps until cursor + n < capacity.
    void GrowFor(uint64_t n);
    void PutBytes(const void* bytes, uint32_t n);
};

// Reads at the cursor. When fewer bytes remain than the value needs, the value is 0 (the
// destination zero-filled) and the cursor stays where it was.
void ReadReqBytes(CQMReqBuffer& buffer, void* destination, uint32_t n);
void ReadReqU8(CQMReqBuffer& buffer, uint8_t& out);
void ReadReqBool(CQMReqBuffer& buffer, bool& out);
void ReadReqU16(CQMReqBuffer& buffer, uint16_t& out);
void ReadReqI16(CQMReqBuffer& buffer, int16_t& out);
void ReadReqU32(CQMReqBuffer& buffer, uint32_t& out);
void ReadReqI32(CQMReqBuffer& buffer, int32_t& out);
void ReadReq8Bytes(CQMReqBuffer& buffer, uint64_t& out);
void ReadReqDouble(CQMReqBuffer& buffer, double& out);
// A u32 byte count and the bytes, decoded by the header's UTF-8 flag (UTF-8 is taken as it is).
// Fewer than 4 bytes left: empty, cursor unchanged; a count larger than what is left: empty,
// cursor just after the count.
void ReadReqString(CQMReqBuffer& buffer, CQMString& out);
