#pragma once
// The server's report on one item of a committed changelist. When the get flag is set, the
// committing command fetches the file back afterwards (named by the second-to-last text) and
// records the last value in the working directory; the rest is carried for the caller.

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

    // str, str, u16, u8, str, u8 get flag, two dates, str, str getText, u32. True.
    bool Write(CQMReqBuffer& buffer) const;
    bool Read(CQMReqBuffer& buffer);
    // Through the wire form.
    void CopyFrom(const CSCMCommitChangelistResult& other);

    CQMString firstText;
    CQMString secondText;
    uint16_t firstNumber = 0;
    uint8_t firstFlag = 0;
    CQMString thirdText;
    uint8_t getFlag = 0;  // the command fetches the file back
    COVDateTime firstDate;
    COVDateTime secondDate;
    CQMString fourthText;
    CQMString getText;  // the last text of the fetch that follows
    uint32_t lastValue = 0xFFFFFFFFu;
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
