// A file list answer has two readers: the one that decodes every entry at once and the one that
// keeps the entries in their wire form and decodes each as a walk takes it. Whatever the bytes,
// both must give the same entries, the same counts and leave the cursor in the same place.
// Input: a byte that picks the block size of the held reader and the string encoding, then the
// body of the message.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/protocol/CQMReqBuffer.h"
#include "model/CSCMFileList.h"
#include "model/HeldFileList.h"

namespace {

// Blocks of one entry each, of a few entries, and of the whole answer.
constexpr uint32_t kPieceBytes[] = {1, 80, 200, 1000, HeldFileList::kPieceBytes};

void Load(CQMReqBuffer& buffer, uint32_t flags, const uint8_t* body, size_t size) {
    buffer.SetHeader(0, 0x616, flags);
    buffer.SetCursor(MessageHeader::kSize);
    buffer.WriteReqBytes(body, uint32_t(size));
    buffer.SetCursor(MessageHeader::kSize);
}

void Write(const CSCMFileListObj& entry, CQMReqBuffer& out) {
    out.ResetReqHeader();
    entry.Write(out);
}

bool Same(const CQMReqBuffer& a, const CQMReqBuffer& b) {
    return a.GetEnd() == b.GetEnd() && std::memcmp(a.Data(), b.Data(), a.GetEnd()) == 0;
}

void Require(bool agreed) {
    if (!agreed) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > (1u << 20)) return 0;
    const uint8_t mode = data[0];
    const uint32_t pieceBytes = kPieceBytes[(mode & 0x7F) % std::size(kPieceBytes)];
    const uint32_t flags = (mode & 0x80) ? MessageFlags::Response : MessageFlags::Utf8;
    CQMReqBuffer fullBytes, heldBytes;
    Load(fullBytes, flags, data + 1, size - 1);
    Load(heldBytes, flags, data + 1, size - 1);

    CSCMFileList full;
    HeldFileList held;
    Require(HeldFileList::Read(heldBytes, held, pieceBytes) == CSCMFileList::Read(fullBytes, full));
    Require(held.GetCount() == full.GetCount());
    Require(held.caseSensitive == full.caseSensitive);
    Require(heldBytes.GetCursor() == fullBytes.GetCursor());
    Require(held.CountFiles() == full.CountFiles());
    Require(held.CountSubRepositories() == full.CountSubRepositories());

    CQMReqBuffer expected, got;
    CSCMFileListObj scratch;
    for (uint32_t k = 1; k <= full.GetCount(); ++k) {
        Write(*full.Entry(k), expected);
        const CSCMFileListObj* peeked = held.Peek(k, scratch);
        Require(peeked != nullptr);
        Write(*peeked, got);
        Require(Same(got, expected));
        const std::unique_ptr<CSCMFileListObj> taken = held.Take(k);
        Require(taken != nullptr);
        Write(*taken, got);
        Require(Same(got, expected));
    }
    return 0;
}
