// Arbitrary received bytes through the message factory and through a second registered class's
// Read, then written back: nothing may read past the end, crash or leak. The second class is the
// one the header's echo field picks, so that over a corpus every class reads every kind of body
// while one input costs two reads: running all classes on each input made the fuzzer too slow
// to grow its inputs past a few dozen bytes.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/protocol/CQMMessageFactory.h"
#include "core/text/CQMString.h"
#include "messages/RegisterAllMessages.h"

namespace {

void WriteBack(CQMRequest& message) {
    std::unique_ptr<CQMReqBuffer> out;
    RequestToBuffer(message, &out);
}

// Reads of every kind in an order the bytes choose, each value written again into a buffer of
// the same string encoding.
void ReadPrimitives(CQMReqBuffer& in, const uint8_t* ops, size_t n) {
    CQMReqBuffer out;
    out.SetHeader(0, 0, in.GetHeaderFlags());
    CQMString text;
    for (size_t i = 0; i < n && i < 64; ++i) {
        switch (ops[i] % 6) {
            case 0: {
                uint8_t v;
                ReadReqU8(in, v);
                out.WriteReqU8(v);
                break;
            }
            case 1: {
                uint16_t v;
                ReadReqU16(in, v);
                out.WriteReqU16(v);
                break;
            }
            case 2: {
                uint32_t v;
                ReadReqU32(in, v);
                out.WriteReqU32(v);
                break;
            }
            case 3: {
                double v;
                ReadReqDouble(in, v);
                out.WriteReqDouble(v);
                break;
            }
            case 4:
                ReadReqString(in, text);
                out.WriteReqString(text);
                break;
            case 5:
                ReadReqString(in, text);
                out.WriteReqStringNormalized(text, true);
                break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = RegisterAllMessages();
    (void)registered;
    if (size > (1u << 20)) return 0;

    CQMBuffer raw;
    CQMBuffer::Append(raw, data, uint32_t(size));
    CQMReqBuffer buffer;
    if (buffer.LoadReqBufferFromRaw(raw) == 0 && size < MessageHeader::kSize) {
        // Too short to load: a block shorter than the header must read as zeros too.
        buffer.SetSize(uint32_t(size));
        if (size) std::memcpy(buffer.Data(), data, size);
    }

    buffer.SetCursor(MessageHeader::kSize);
    ReadPrimitives(buffer, data, size);

    if (std::unique_ptr<CQMRequest> message = CreateMessageFromBuffer(buffer)) WriteBack(*message);

    // Any class may be handed these bytes, whatever id the header names. The table is the
    // same for the whole run, so it is listed once.
    static const std::vector<MessageFactoryEntry> entries = CQMMessageFactory::List();
    if (entries.empty()) return 0;
    const MessageFactoryEntry& entry = entries[buffer.GetHeaderEcho() % entries.size()];
    if (std::unique_ptr<CQMRequest> message = entry.construct()) {
        RequestFromBuffer(*message, buffer);
        WriteBack(*message);
    }
    return 0;
}
