#pragma once
// Listing status and file version messages, which the client knows only as classes the
// message factory builds when they arrive: the status answer a filtered listing may send
// before its final answer (0x654, handed to the status callback and otherwise discarded),
// the file list by event time range (0x67D) and the difference of two file versions (0x692,
// whose answer carries the compared result as its file).

#include <cstdint>

#include "core/protocol/COVUser.h"
#include "core/protocol/CQMRequestFileTransferResponse.h"
#include "core/protocol/CQMRequestStatusResponse.h"
#include "core/text/CQMString.h"
#include "core/time/COVDateTime.h"
#include "messages/OptionalMember.h"
#include "model/CSCMEvent.h"
#include "model/CSCMFileList.h"
#include "model/CSCMNamedFilter.h"

class CQMRequestAdvancedFilterStatusResponse : public CQMRequestStatusResponse {
public:
    static constexpr MessageTypeId kTypeId = 0x654;

    CQMRequestAdvancedFilterStatusResponse() : CQMRequestStatusResponse(kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    // Only a presence byte of 1 counts as present; any other reads nothing more for it.
    bool Read(CQMReqBuffer& buffer) override;

    OptionalMember<CSCMFileList> fileList;   // the files found so far
    uint32_t value = 0;                      // carried
    OptionalMember<CSCMNamedFilter> filter;  // the listing's filter
};

class CSCMRequestGetFileListByEventTimeStampRange : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x67D;

    CSCMRequestGetFileListByEventTimeStampRange() : CQMRequest(kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint8_t firstFlag = 0;
    CQMString firstText;
    CQMString secondText;
    uint8_t secondFlag = 0;
    CQMString thirdText;
    COVDateTime rangeStart;
    COVDateTime rangeEnd;
};

class CSCMRequestGetFileListByEventTimeStampRangeResp : public CQMRequestResponse {
public:
    // Room reserved per file entry before a large list is written.
    static constexpr uint32_t kBytesPerFileEntry = 155;
    static constexpr uint32_t kWriteStep = 4096;

    CSCMRequestGetFileListByEventTimeStampRangeResp()
        : CQMRequestResponse(CSCMRequestGetFileListByEventTimeStampRange::kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    OptionalMember<CSCMFileList> fileList;
    OptionalMember<COVUserList> users;
    OptionalMember<CSCMEventList> events;
};

class CSCMRequestGetFileVersionDiff : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x692;

    CSCMRequestGetFileVersionDiff() : CQMRequest(kTypeId) {
        CSCMRequestGetFileVersionDiff::Reset();
    }
    // The numbers back to their defaults; the texts stay.
    bool Reset() override;
    // The mode goes out as its low byte.
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString texts[5];
    uint32_t mode = 0;
    uint8_t flags[4] = {0, 0, 0, 0};
    uint32_t value = 3;
    uint8_t lastFlag = 1;
};

class CSCMRequestGetFileVersionDiffResp : public CQMRequestFileTransferResponse {
public:
    CSCMRequestGetFileVersionDiffResp()
        : CQMRequestFileTransferResponse(CSCMRequestGetFileVersionDiff::kTypeId) {}
    // The file fields, then the text.
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString text;
};

// Adds the listing status and file version family to the message factory.
bool RegisterListingStatusMessages();
