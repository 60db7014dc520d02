#pragma once
// File query messages: thumbnails of files, the differences between branches, a copy of a
// file, the line-by-line annotation of a file, and the counterpart of a file in a related
// branch. The client never sends them: the message factory builds them when they arrive and
// their bodies are carried unchanged.

#include <cstdint>

#include "core/protocol/COVThumbnail.h"
#include "core/protocol/CQMRequestResponse.h"
#include "core/text/CQMString.h"
#include "core/text/CQMStringList.h"
#include "messages/FourTextRequest.h"
#include "messages/OneEventRequest.h"
#include "messages/OptionalMember.h"
#include "model/CSCMAnnotationLine.h"
#include "model/CSCMAnnotationParameters.h"
#include "model/CSCMBranchDiffResults.h"
#include "model/CSCMChangelistEvent.h"
#include "model/CSCMFileList.h"

class CSCMRequestGetThumbnails : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x68D;
    CSCMRequestGetThumbnails() : CQMRequest(kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString text;
    CQMStringList firstList;
    CQMStringList secondList;
};

class CSCMRequestGetThumbnailsResp : public CQMRequestResponse {
public:
    CSCMRequestGetThumbnailsResp() : CQMRequestResponse(CSCMRequestGetThumbnails::kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString text;
    CQMStringList firstList;
    CQMStringList secondList;
    OptionalMember<COVThumbnailList> thumbnails;
};

class CSCMRequestGetBranchDiff : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x693;
    CSCMRequestGetBranchDiff() : CQMRequest(kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString firstText;
    CQMString secondText;
    CQMString thirdText;
    uint8_t firstFlag = 0;
    uint8_t secondFlag = 0;
    CQMString fourthText;
    uint32_t firstValue = 0;
    uint32_t secondValue = 0;
};

class CSCMRequestGetBranchDiffResp : public CQMRequestResponse {
public:
    CSCMRequestGetBranchDiffResp() : CQMRequestResponse(CSCMRequestGetBranchDiff::kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString text;
    uint32_t firstValue = 0;
    uint32_t secondValue = 0;
    OptionalMember<CSCMBranchDiffResultsList> differences;
};

// The body is the copy event's own wire form.
class CSCMRequestCopyFile : public OneEventRequest<CSCMChangelistCopyFileEvent> {
public:
    static constexpr MessageTypeId kTypeId = 0x694;
    CSCMRequestCopyFile() : OneEventRequest(kTypeId) {}
};

class CSCMRequestCopyFileResp : public CQMRequestResponse {
public:
    CSCMRequestCopyFileResp() : CQMRequestResponse(CSCMRequestCopyFile::kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    OptionalMember<CSCMFileListObj> copy;  // the entry of the new copy
};

class CSCMRequestGetAnnotation : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x6CD;
    CSCMRequestGetAnnotation() : CQMRequest(kTypeId) {}
    // Empties both texts and drops the parameters.
    bool Reset() override;
    // Only with both texts and the parameters: an incomplete request never goes out prepared.
    bool Prepare() override;
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString firstText;
    CQMString secondText;
    OptionalMember<CSCMAnnotationParameters> parameters;
};

class CSCMRequestGetAnnotationResp : public CQMRequestResponse {
public:
    CSCMRequestGetAnnotationResp() : CQMRequestResponse(CSCMRequestGetAnnotation::kTypeId) {}
    // Drops both lists.
    bool Reset() override;
    bool Write(CQMReqBuffer& buffer) override;
    // A list that stopped at an entry it could not rebuild is dropped.
    bool Read(CQMReqBuffer& buffer) override;

    OptionalMember<CSCMAnnotationLineList> lines;
    OptionalMember<CSCMAnnotationEventDataList> events;
};

class CSCMRequestGetFileInRelatedBranch : public FourTextRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x6CE;
    CSCMRequestGetFileInRelatedBranch() : FourTextRequest(kTypeId) {}
    // Empties the four texts.
    bool Reset() override;
    // Only with all four texts.
    bool Prepare() override;
};

class CSCMRequestGetFileInRelatedBranchResp : public CQMRequestResponse {
public:
    CSCMRequestGetFileInRelatedBranchResp()
        : CQMRequestResponse(CSCMRequestGetFileInRelatedBranch::kTypeId) {}
    // Empties both texts and drops the entry.
    bool Reset() override;
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString firstText;
    OptionalMember<CSCMFileListObj> file;
    CQMString secondText;
};

// Adds the file query family to the message factory.
bool RegisterFileQueryMessages();
