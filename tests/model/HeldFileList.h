#pragma once
// A file list read back from its own wire form, as a walking command reads a listing: held
// (the entries left in their wire form, each in a block of its own unless told) or decoded.

#include <memory>

#include "model/CSCMFileList.h"

inline std::unique_ptr<CSCMFileList> ReadBack(const CSCMFileList& list, bool held,
                                              uint32_t pieceBytes = 1) {
    CQMReqBuffer b;
    CSCMFileList::Write(&list, b);
    b.SetCursor(MessageHeader::kSize);
    auto back = std::make_unique<CSCMFileList>();
    if (held) {
        CSCMFileList::ReadHeld(b, *back, pieceBytes);
    } else {
        CSCMFileList::Read(b, *back);
    }
    return back;
}
