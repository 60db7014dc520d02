#pragma once
// Changing the content or the check-out of one file: add a new file (0x614) and check a
// changed file in (0x629), each with the file's bytes after the message, and undo (0x62A) or
// void (0x62B, never sent) a check-out. The two uploads carry the recorded operation that
// describes them, the same event a command puts into a pending changelist instead of sending
// the request, and that committing the changelist copies back into one. Their answers may
// return the stored file (keywords expanded), whose bytes then follow the answer.

#include <cstdint>

#include "core/protocol/CQMRequestFileTransfer.h"
#include "core/protocol/CQMRequestFileTransferResponse.h"
#include "core/text/CQMString.h"
#include "core/time/COVDateTime.h"
#include "messages/TextRequests.h"
#include "model/CSCMChangelistEvent.h"

// An upload with its event and the attachment fields that follow the event.
template <class Event>
class FileEventRequest : public CQMRequestFileTransfer {
public:
    static constexpr uint32_t kNoAttachments = 0xFFFFFFFFu;

    // Attachments flag 1 and value 0 when the event holds an issue-tracker attach action,
    // else 0 and kNoAttachments.
    void SetAttachmentFields() {
        attachments = event.attachActions.GetCount() ? 1 : 0;
        attachmentValue = attachments ? 0 : kNoAttachments;
    }

    Event event;
    uint8_t leadingByte = 0;  // always 0 from this client
    uint8_t attachments = 0;
    uint32_t attachmentValue = kNoAttachments;

protected:
    explicit FileEventRequest(MessageTypeId type) : CQMRequestFileTransfer(type) {}
    void ResetEventRequest() {
        CQMRequestFileTransfer::Reset();
        leadingByte = 0;
        attachments = 0;
        attachmentValue = kNoAttachments;
    }
    // The file fields, the event, u8 leading byte, u8 attachments, u32 attachment value.
    void WriteEventRequest(CQMReqBuffer& buffer) const {
        WriteFileFields(buffer);
        event.WriteEvent(buffer);
        buffer.WriteReqU8(leadingByte);
        buffer.WriteReqU8(attachments);
        buffer.WriteReqU32(attachmentValue);
    }
    void ReadEventRequest(CQMReqBuffer& buffer) {
        ReadFileFields(buffer);
        event.ReadEvent(buffer);
        ReadReqU8(buffer, leadingByte);
        ReadReqU8(buffer, attachments);
        ReadReqU32(buffer, attachmentValue);
    }
};

// name = the file name on the server, localPath = the file to send; noCompress is 1 for a
// Mac binary file. Prepare (the file-transfer one) opens the file and takes its size.
class CSCMRequestAddFile : public FileEventRequest<CSCMChangelistAddEvent> {
public:
    static constexpr MessageTypeId kTypeId = 0x614;
    CSCMRequestAddFile();
    // The file fields, the trailing fields, and the event's check-out, exclusive, skip-get
    // and option bytes.
    bool Reset() override;
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;
};

class CSCMRequestCheckinFile : public FileEventRequest<CSCMChangelistCheckInEvent> {
public:
    static constexpr MessageTypeId kTypeId = 0x629;
    CSCMRequestCheckinFile();
    // The file fields, the trailing fields, the event's attach actions, and its keep, skip-get,
    // force, update-always and option bytes.
    bool Reset() override;
    // As the add request, then u8 trailing byte.
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint8_t trailingByte = 0;  // always 0 from this client
};

// The answer to an upload. Its received file (when the body was returned) is removed when the
// answer goes, unless the receiver moves it into place and releases it (ReleaseReceivedFile).
class FileEventAnswer : public CQMRequestFileTransferResponse {
public:
    uint8_t bodyReturned = 0;  // 1: the stored file follows; its CRC is the answer's checksum
    CQMString text;            // the server's
    COVDateTime firstDate;     // the server's
    COVDateTime secondDate;    // the server's
    CQMString versionText;     // the new version; empty when none was made

protected:
    explicit FileEventAnswer(MessageTypeId typeId);
    void ResetEventAnswer();
    // The file-transfer answer's body, u8 body returned, str text, two dates, str version.
    void WriteEventAnswer(CQMReqBuffer& buffer);
    void ReadEventAnswer(CQMReqBuffer& buffer);
};

class CSCMRequestAddFileResp : public FileEventAnswer {
public:
    static constexpr uint32_t kNoRepository = 0xFFFFFFFFu;
    CSCMRequestAddFileResp();
    bool Reset() override;
    // The upload answer's fields, then u32 repository id.
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint32_t repositoryId = kNoRepository;  // now holds the file; goes to the hidden file
};

class CSCMRequestCheckinFileResp : public FileEventAnswer {
public:
    CSCMRequestCheckinFileResp();
    bool Reset() override;
    // The upload answer's fields, then u8 last byte.
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint8_t lastByte = 0;  // the server's
};

// First text: the file's full repository path (repository path "/" file name); second text:
// the branch that holds the check-out.
class CSCMRequestUncheckoutFile : public TwoTextRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x62A;
    CSCMRequestUncheckoutFile() : TwoTextRequest(kTypeId) {}
};

// Three texts whose meaning is the server's; the client never sends it.
class CSCMRequestVoidcheckoutFile : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x62B;
    CSCMRequestVoidcheckoutFile() : CQMRequest(kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString texts[3];
};

bool RegisterAddCheckinFileMessages();
