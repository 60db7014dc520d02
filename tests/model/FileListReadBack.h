#pragma once
// A file list read back from its own wire form: decoded, or held as a walking command reads a
// listing (the entries left in their wire form, each in a block of its own unless told).

#include <memory>

#include "core/protocol/CQMReqBuffer.h"
#include "model/CSCMFileList.h"
#include "model/HeldFileList.h"

inline void WriteForReading(const CSCMFileList& list, CQMReqBuffer& b) {
    CSCMFileList::Write(&list, b);
    b.SetCursor(MessageHeader::kSize);
}

inline std::unique_ptr<CSCMFileList> ReadBack(const CSCMFileList& list) {
    CQMReqBuffer b;
    WriteForReading(list, b);
    auto back = std::make_unique<CSCMFileList>();
    CSCMFileList::Read(b, *back);
    return back;
}

inline std::unique_ptr<HeldFileList> ReadBackHeld(const CSCMFileList& list,
                                                  uint32_t pieceBytes = 1) {
    CQMReqBuffer b;
    WriteForReading(list, b);
    auto back = std::make_unique<HeldFileList>();
    HeldFileList::Read(b, *back, pieceBytes);
    return back;
}
