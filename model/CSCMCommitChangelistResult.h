#pragma once
// The server's report on one item of a committed changelist: the version the item's file now
// has, the local directory the server keeps for it, and the repository's id in the branch,
// which the committing command records in the working directory. When the get-back byte is
// set the command fetches that version of the file afterwards; the rest is carried.

#include <cstdint>

#include "core/text/CQMString.h"
#include "core/time/COVDateTime.h"
#include "model/WireForms.h"

class CQMReqBuffer;

class CSCMCommitChangelistResult {
public:
    static constexpr uint32_t kMinWireBytes = 2 * 4 + 2 + 1 + 4 + 1 + 2 * 9 + 2 * 4 + 4;

    CSCMCommitChangelistResult() = default;
    virtual ~CSCMCommitChangelistResult() = default;

    // str, str, u16, u8, str, u8 get back, two dates, str version, str local directory,
    // u32 branch repository id. True.
    bool Write(CQMReqBuffer& buffer) const;
    bool Read(CQMReqBuffer& buffer);
    // Through the wire form.
    void CopyFrom(const CSCMCommitChangelistResult& other);

    CQMString firstText;
    CQMString secondText;
    uint16_t firstNumber = 0;
    uint8_t firstFlag = 0;
    CQMString thirdText;
    uint8_t getBack = 0;  // the command fetches the file's version back
    COVDateTime firstDate;
    COVDateTime secondDate;
    CQMString versionText;     // decimal; empty when no version was made
    CQMString localDirectory;  // a local path as the server records it
    uint32_t branchRepositoryId = 0xFFFFFFFFu;
};

// Owned results in wire order, then a text and a number of the whole list (carried). On the
// wire: u32 count (0xFFFFFFFF alone for no list), each result, the text, the u32.
class CSCMCommitChangelistResultList : public OwningList<CSCMCommitChangelistResult, LList> {
public:
    static bool Write(CQMReqBuffer& buffer, const CSCMCommitChangelistResultList* list);
    bool Write(CQMReqBuffer& buffer) const { return Write(buffer, this); }
    // Replaces the content; false for the absent count (nothing more is read).
    bool Read(CQMReqBuffer& buffer);

    CSCMCommitChangelistResult* ResultAt(uint32_t position) const { return Entry(position); }

    CQMString listText;
    uint32_t listValue = 0xFFFFFFFFu;
};
