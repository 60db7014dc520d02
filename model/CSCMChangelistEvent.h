#pragma once
// One operation recorded in a pending changelist: its target (branch, repository, item name),
// the issue-tracker items to attach the change to, and the operation's options; adds and
// check-ins also name the local file to upload. Each event class is its options class too
// (second base), so one object is both the recorded operation and its settings.
//
// Event body: str branch, str repository, str name, str command name, str version, u8 1 and
// the attach list when it holds an action (else u8 0 alone), u32 first id, u32 second id,
// u32 third value; then the options (u16 operation, comment, the class's fields); then, for
// adds and check-ins, str local path. In an event list each body follows the u16 operation
// code of its class.
//
// The whole event travels through ReadEvent and WriteEvent; the options' own Read and Write
// keep handling the options alone, so the object can stand where options are expected.

#include <cstdint>
#include <memory>

#include "core/protocol/CQMReqBuffer.h"
#include "core/text/CQMString.h"
#include "model/CSCMAttachAction.h"
#include "model/CSCMEventOptions.h"
#include "model/WireForms.h"

class CSCMChangelistEvent {
public:
    // Five empty texts, the presence byte, three numbers and the options' operation and
    // empty comment.
    static constexpr uint32_t kMinWireBytes = 5 * 4 + 1 + 3 * 4 + 2 + 4;

    virtual ~CSCMChangelistEvent() = default;
    CSCMChangelistEvent(const CSCMChangelistEvent&) = delete;
    CSCMChangelistEvent& operator=(const CSCMChangelistEvent&) = delete;

    // The event body; a short body reads as zero values and empty texts. True unless the
    // options part answered false.
    virtual bool ReadEvent(CQMReqBuffer& buffer) = 0;
    virtual bool WriteEvent(CQMReqBuffer& buffer) const = 0;
    // The operation member of the options part (as the wire last set it).
    virtual uint32_t GetOperation() const = 0;
    // The operation whose class this is: the code an event list writes before the body.
    virtual uint32_t GetClassOperation() const = 0;
    virtual const CSCMEventOptions& GetOptions() const = 0;

    // Becomes a copy of other through the wire form. False, with nothing changed, when
    // other is of another class: the bodies of the classes differ.
    bool CopyFrom(const CSCMChangelistEvent& other);

    CQMString branch;
    CQMString repository;
    CQMString name;         // of the file or repository
    CQMString commandName;  // of the command that recorded the operation
    CQMString version;      // decimal text
    CSCMAttachActionList attachActions;
    uint32_t firstId = 0xFFFFFFFFu;   // carried
    uint32_t secondId = 0xFFFFFFFFu;  // carried
    uint32_t thirdValue = 0;          // carried

protected:
    CSCMChangelistEvent() = default;

    // The members above in wire order; the attach actions held are replaced. True.
    bool ReadEventPart(CQMReqBuffer& buffer);
    bool WriteEventPart(CQMReqBuffer& buffer) const;
    // What a class carries after its options; nothing by default.
    virtual void ReadTail(CQMReqBuffer&) {}
    virtual void WriteTail(CQMReqBuffer&) const {}
};

// The event of one options class, recorded as the operation of that class.
template <class Options, uint32_t Operation>
class CSCMChangelistEventOf : public CSCMChangelistEvent, public Options {
public:
    bool ReadEvent(CQMReqBuffer& buffer) override {
        ReadEventPart(buffer);
        const bool options = Options::Read(buffer);
        ReadTail(buffer);
        return options;
    }
    bool WriteEvent(CQMReqBuffer& buffer) const override {
        WriteEventPart(buffer);
        const bool options = Options::Write(buffer);
        WriteTail(buffer);
        return options;
    }
    uint32_t GetOperation() const override { return this->operation; }
    uint32_t GetClassOperation() const override { return Operation; }
    const CSCMEventOptions& GetOptions() const override { return *this; }
};

// An add or a check-in: the options are followed by the local file to upload.
template <class Options, uint32_t Operation>
class CSCMChangelistUploadEventOf : public CSCMChangelistEventOf<Options, Operation> {
public:
    CQMString localPath;

protected:
    void ReadTail(CQMReqBuffer& buffer) override { ReadReqString(buffer, localPath); }
    void WriteTail(CQMReqBuffer& buffer) const override { buffer.WriteReqString(localPath); }
};

class CSCMChangelistAddEvent final
    : public CSCMChangelistUploadEventOf<CSCMAddEventOptions, kOperationAdd> {};
class CSCMChangelistCheckInEvent final
    : public CSCMChangelistUploadEventOf<CSCMCheckInEventOptions, kOperationCheckIn> {};
class CSCMChangelistRenameEvent final
    : public CSCMChangelistEventOf<CSCMRenameEventOptions, kOperationRename> {};
class CSCMChangelistRemoveEvent final
    : public CSCMChangelistEventOf<CSCMRemoveEventOptions, kOperationRemove> {};
class CSCMChangelistCreateRepositoryEvent final
    : public CSCMChangelistEventOf<CSCMCreateRepositoryEventOptions, kOperationCreateRepository> {};
class CSCMChangelistCopyFileEvent final
    : public CSCMChangelistEventOf<CSCMCopyFileEventOptions, kOperationCopy> {};

// A new event of the class of that operation (1 add, 2 remove, 3 rename, 5 check-in,
// 8 create repository, 12 copy); null for any other operation.
std::unique_ptr<CSCMChangelistEvent> CreateChangelistEvent(uint32_t operation);
// The display name of an operation code ("Add", "Undo Check On", ...); null outside 0 to 12.
const char* GetChangelistOperationName(uint32_t operation);
// The name of the event's GetOperation.
const char* GetChangelistOperationName(const CSCMChangelistEvent& event);
// The comment of the options part for the operations that have an event class; empty for
// any other.
CQMString GetChangelistEventComment(const CSCMChangelistEvent& event);

// Owned events in insertion order.
class CSCMChangelistEventList : public OwningList<CSCMChangelistEvent, LList> {
public:
    // 0xFFFFFFFF for no list; else the count and, per event, its class's u16 operation code
    // and its body. False when an event's options could not be written.
    static bool Write(const CSCMChangelistEventList* list, CQMReqBuffer& buffer);
    bool Write(CQMReqBuffer& buffer) const { return Write(this, buffer); }
    // Appends the events read behind those the list holds. False for the absent count. An
    // operation without an event class (get, history, ..., or a code outside the table) is
    // skipped with its two bytes alone; when its writer sent a body behind it, the entries
    // after it are misread, since the list gives no length.
    bool Read(CQMReqBuffer& buffer);

    CSCMChangelistEvent* EventAt(uint32_t position) const { return Entry(position); }
};
