/*
 * Records changelist operations as typed events and moves them through the request buffer. One
 * table links each operation code to a display name and, where an event class exists, to a
 * function that makes it; creation, naming, comments and list reading all look there. The list
 * writes the class's code before each body, and its reader uses that code to choose the object
 * that then reads the body. An event's shared members are handled here, while the options and any
 * tail follow in the class templates.
 */
#include "model/CSCMChangelistEvent.h"

#include "core/protocol/CQMReqBuffer.h"

namespace {

// A row without a make function still gives its operation a name, but nothing can be created or
// read for it.
struct OperationRow {
    int16_t code;
    const char* name;
    std::unique_ptr<CSCMChangelistEvent> (*make)();  // null: no event class
};

// Gives every event class a plain function of the same signature, so that the table can hold them
// in one column. The result is owned through the base class, whose destructor is virtual.
template <class T>
std::unique_ptr<CSCMChangelistEvent> Make() {
    return std::make_unique<T>();
}

const OperationRow kOperations[] = {
    {kOperationNotSet, "(not set)", nullptr},
    {kOperationAdd, "Add", Make<CSCMChangelistAddEvent>},
    {kOperationRemove, "Remove", Make<CSCMChangelistRemoveEvent>},
    {kOperationRename, "Rename", Make<CSCMChangelistRenameEvent>},
    {kOperationGet, "Get", nullptr},
    {kOperationCheckIn, "Check In", Make<CSCMChangelistCheckInEvent>},
    {kOperationCheckOut, "Check Out", nullptr},
    {kOperationUndoCheckOut, "Undo Check On", nullptr},
    {kOperationCreateRepository, "Create Repository", Make<CSCMChangelistCreateRepositoryEvent>},
    {kOperationHistory, "History", nullptr},
    {kOperationDifferences, "Differences", nullptr},
    {kOperationProperties, "Properties", nullptr},
    {kOperationCopy, "Copy", Make<CSCMChangelistCopyFileEvent>},
};

// The row's code is widened with its sign, just as the list reader widens the code it takes from
// the wire. A wire value of 0xFFFF becomes -1 and then 0xFFFFFFFF on that path, not 65535, so both
// sides must keep the same conversion.
const OperationRow* FindOperation(uint32_t operation) {
    for (const OperationRow& row : kOperations) {
        if (uint32_t(int32_t(row.code)) == operation) return &row;
    }
    return nullptr;
}

}  // namespace

bool CSCMChangelistEvent::ReadEventPart(CQMReqBuffer& buffer) {
    ReadReqString(buffer, branch);
    ReadReqString(buffer, repository);
    ReadReqString(buffer, name);
    ReadReqString(buffer, commandName);
    ReadReqString(buffer, version);
    // Cleared before the presence byte is looked at, so a body without attach actions also removes
    // those held from an earlier read.
    attachActions.DeleteAll();
    uint8_t present = 0;
    ReadReqU8(buffer, present);
    if (present) attachActions.Read(buffer);
    ReadReqU32(buffer, firstId);
    ReadReqU32(buffer, secondId);
    ReadReqU32(buffer, thirdValue);
    return true;
}

bool CSCMChangelistEvent::WriteEventPart(CQMReqBuffer& buffer) const {
    buffer.WriteReqString(branch);
    buffer.WriteReqString(repository);
    buffer.WriteReqString(name);
    buffer.WriteReqString(commandName);
    buffer.WriteReqString(version);
    // The test counts the actions present and not the list's positions, and the byte written must
    // agree with it: the reader takes a list for any nonzero byte and goes straight to the first
    // id for 0.
    const bool present = attachActions.CountPresent() > 0;
    buffer.WriteReqU8(present ? 1 : 0);
    if (present) attachActions.Write(buffer);
    buffer.WriteReqU32(firstId);
    buffer.WriteReqU32(secondId);
    buffer.WriteReqU32(thirdValue);
    return true;
}

namespace {

// The wire form of an event as its own object: what CopyObjectThroughBuffer expects.
struct EventBody {
    const CSCMChangelistEvent* source;
    CSCMChangelistEvent* target;
    void Write(CQMReqBuffer& buffer) const { source->WriteEvent(buffer); }
    void Read(CQMReqBuffer& buffer) const { target->ReadEvent(buffer); }
};

}  // namespace

bool CSCMChangelistEvent::CopyFrom(const CSCMChangelistEvent& other) {
    if (&other == this) return true;
    // The class's own code is compared, not GetOperation, since the options' operation member can
    // be changed by a read while the class, and with it the body's layout, stays the same.
    if (other.GetClassOperation() != GetClassOperation()) return false;
    const EventBody from{&other, nullptr};
    EventBody to{nullptr, this};
    CopyObjectThroughBuffer(from, to);
    return true;
}

std::unique_ptr<CSCMChangelistEvent> CreateChangelistEvent(uint32_t operation) {
    const OperationRow* row = FindOperation(operation);
    return row && row->make ? row->make() : nullptr;
}

const char* GetChangelistOperationName(uint32_t operation) {
    const OperationRow* row = FindOperation(operation);
    return row ? row->name : nullptr;
}

const char* GetChangelistOperationName(const CSCMChangelistEvent& event) {
    return GetChangelistOperationName(event.GetOperation());
}

CQMString GetChangelistEventComment(const CSCMChangelistEvent& event) {
    const OperationRow* row = FindOperation(event.GetOperation());
    // The lookup uses the operation held in the options. An event whose options say kOperationGet
    // therefore yields an empty text, even if its comment member is filled.
    return row && row->make ? event.GetOptions().comment : CQMString("");
}

bool CSCMChangelistEventList::Write(const CSCMChangelistEventList* list, CQMReqBuffer& buffer) {
    if (!list) {
        buffer.WriteReqU32(kAbsentListCount);
        return true;
    }
    // The count must match the bodies that follow, and the loop skips empty positions: three
    // positions with one of them null are announced as 2.
    buffer.WriteReqU32(list->CountPresent());
    bool result = true;
    for (uint32_t i = 1; i <= list->GetCount(); ++i) {
        const CSCMChangelistEvent* event = list->EventAt(i);
        if (!event) continue;
        buffer.WriteReqU16(uint16_t(event->GetClassOperation()));
        // A failure is remembered but the loop goes on, so the number of entries still agrees with
        // the count already written.
        if (!event->WriteEvent(buffer)) result = false;
    }
    return result;
}

bool CSCMChangelistEventList::Read(CQMReqBuffer& buffer) {
    // An entry without a body takes only its two-byte code.
    const ListCount n = ReadListCount(buffer, 2);
    if (n.absent) return false;
    for (uint32_t i = 0; i < n.count; ++i) {
        int16_t code = 0;
        ReadReqI16(buffer, code);
        // An operation without a class, also one a newer server added, stands alone: only its
        // code is taken, so that one new kind never makes the whole list unreadable.
        const OperationRow* row = FindOperation(uint32_t(int32_t(code)));
        if (!row || !row->make) continue;
        std::unique_ptr<CSCMChangelistEvent> event = row->make();
        event->ReadEvent(buffer);
        Append(std::move(event));
    }
    return true;
}
