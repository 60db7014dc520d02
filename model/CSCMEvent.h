#pragma once
// History events: one thing that happened to a file, a repository or a branch (added, checked
// in, promoted, rebased, labeled, shared, renamed, removed, destroyed, rolled back, attached to
// an issue-tracker item, changed). The server sends them in event lists, where a u16 type
// code stands before each event so that the reader can build the class of that kind. Each
// kind has its own class, its extra members and its own description text.

#include <cstdint>
#include <memory>

#include "core/containers/CItemWithDBRecordId.h"
#include "core/text/CQMString.h"
#include "core/time/COVDateTime.h"
#include "model/CSCMCustomFieldValue.h"
#include "model/WireForms.h"

class CQMReqBuffer;

enum SCMEventType : uint16_t {
    kEventAddedToRepository = 1,
    kEventAddedToBranch = 2,
    kEventAddedFromBranch = 3,
    kEventCheckedIn = 4,
    kEventRebased = 5,
    kEventRebasedWithMerge = 6,
    kEventPromoted = 7,
    kEventLabeled = 8,
    kEventAttachedToDefect = 9,
    kEventDeleted = 10,
    kEventUndeleted = 11,
    kEventPromotedToBranch = 12,
    kEventPromotedFromBranchWithMerge = 13,
    kEventPromotedFromBranchWithoutMerge = 14,
    kEventSharedFile = 15,
    kEventBreakSharedFile = 16,
    kEventBranchRenamed = 17,
    kEventBranchRemoved = 18,
    kEventBranchRestored = 19,
    kEventFileRenamed = 20,
    kEventRepoRenamed = 21,
    kEventBranchDestroyed = 22,
    kEventFileDestroyed = 23,
    kEventRepoDestroyed = 24,
    kEventBranchTypeChange = 25,
    kEventBranchOwnerChange = 26,
    kEventRollbackRebase = 27,
    kEventRollbackPromote = 28,
    kEventRollbackFile = 29,
    kEventCustomFieldChanged = 30,
    kEventStateChanged = 31,
    kEventUnLabeled = 32,
    kEventAttachedToTestCase = 33,
    kEventAttachedToRequirement = 34,
};
inline constexpr uint16_t kLastEventType = kEventAttachedToRequirement;

// The names of each kind, by type code (row 0 for codes outside 1 to 34). The texts with
// "%DFLS_L%", "%TCLS_L%" and "%RQLS_L%" keep the issue-tracker term placeholders; callers that
// show them replace the placeholders by the configured terms.
struct EventActionRow {
    const char* shortName;   // what an event without a description of its own shows
    const char* objectName;  // rows 17 to 26 only, else null
    const char* pastTense;
};
extern const EventActionRow EventActionNames[kLastEventType + 1];

class CSCMEvent : public CItemWithDBRecordId {
public:
    // The record header and the members of a new event, the least an event takes.
    static constexpr uint32_t kMinWireBytes =
        CItemWithDBRecordId::kHeaderBytes + 2 + 4 + 9 + 4 * 4 + 4;

    // An event of no kind (type 0).
    CSCMEvent() = default;
    CSCMEvent(const CSCMEvent&) = delete;
    CSCMEvent& operator=(const CSCMEvent&) = delete;

    // The record header, the members below in order, then the members of the class.
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;
    // Replaces the text with the description of the event.
    virtual void GetDescription(CQMString& out) const;

    // The setters of the class members that have them; nothing for the others.
    virtual void SetExtraText1(const CQMString&) {}
    virtual void SetExtraText2(const CQMString&) {}
    virtual void SetExtraValue(uint32_t) {}

    // The type code that builds this class (0 for a plain event). An event list writes it in
    // front of the body, so that a copy rebuilds the same class whatever the type member says.
    uint16_t GetClassType() const { return classType; }

    uint16_t type = 0;  // SCMEventType
    CQMString user;
    COVDateTime date;
    CQMString version;  // decimal text
    CQMString comment;
    CQMString label;
    CQMString changelist;
    uint32_t trailingValue = 0xFFFFFFFFu;  // carried

protected:
    explicit CSCMEvent(uint16_t code) : type(code), classType(code) {}

    // The body after the common members, in wire order.
    virtual void WriteExtra(CQMReqBuffer&) const {}
    virtual void ReadExtra(CQMReqBuffer&) {}

private:
    uint16_t classType = 0;
};

// The class of one type code over the family that holds its members and its description.
template <uint16_t Code, class Family = CSCMEvent>
class CSCMEventKind : public Family {
public:
    CSCMEventKind() : Family(Code) {}
};
// Kinds without members or a description of their own.
using CSCMEventAddedToRepository = CSCMEventKind<kEventAddedToRepository>;
using CSCMEventCheckedIn = CSCMEventKind<kEventCheckedIn>;
using CSCMEventPromoted = CSCMEventKind<kEventPromoted>;
using CSCMEventDeleted = CSCMEventKind<kEventDeleted>;
using CSCMEventUndeleted = CSCMEventKind<kEventUndeleted>;
using CSCMEventBranchRemoved = CSCMEventKind<kEventBranchRemoved>;
using CSCMEventBranchRestored = CSCMEventKind<kEventBranchRestored>;

class CSCMEventAddedToBranch : public CSCMEvent {
public:
    CSCMEventAddedToBranch() : CSCMEvent(kEventAddedToBranch) {}
    void GetDescription(CQMString& out) const override;
    void SetExtraText1(const CQMString& text) override { branch = text; }

    CQMString branch;

protected:
    void WriteExtra(CQMReqBuffer& buffer) const override;
    void ReadExtra(CQMReqBuffer& buffer) override;
};

// The other branch and the version on it: added from a branch, rebased, promoted and rolled
// back files. The history printer follows a file into its source branch through this class.
class CSCMEventAddedFromBranch : public CSCMEvent {
public:
    CSCMEventAddedFromBranch() : CSCMEventAddedFromBranch(kEventAddedFromBranch) {}
    // The class's text with branch and branch version, or with the branch alone when the
    // version is empty.
    void GetDescription(CQMString& out) const override;
    void SetExtraText1(const CQMString& text) override { branch = text; }
    void SetExtraText2(const CQMString& text) override { branchVersion = text; }

    CQMString branch;
    CQMString branchVersion;  // decimal text, may be empty

protected:
    explicit CSCMEventAddedFromBranch(uint16_t code) : CSCMEvent(code) {}
    void WriteExtra(CQMReqBuffer& buffer) const override;
    void ReadExtra(CQMReqBuffer& buffer) override;
};

using CSCMEventRebased = CSCMEventKind<kEventRebased, CSCMEventAddedFromBranch>;
using CSCMEventRebasedWithMerge = CSCMEventKind<kEventRebasedWithMerge, CSCMEventAddedFromBranch>;
using CSCMEventPromotedToBranch = CSCMEventKind<kEventPromotedToBranch, CSCMEventAddedFromBranch>;
using CSCMEventPromotedFromBranchWithMerge =
    CSCMEventKind<kEventPromotedFromBranchWithMerge, CSCMEventAddedFromBranch>;
using CSCMEventPromotedFromBranchWithoutMerge =
    CSCMEventKind<kEventPromotedFromBranchWithoutMerge, CSCMEventAddedFromBranch>;

class CSCMEventRollbackFile : public CSCMEventAddedFromBranch {
public:
    CSCMEventRollbackFile() : CSCMEventAddedFromBranch(kEventRollbackFile) {}
    // "File rolled back to version " and the branch version.
    void GetDescription(CQMString& out) const override;
};

// A label applied or removed: "Labeled " or "UnLabeled " by the class, then the label member
// in double quotation marks.
class CSCMLabelEvent : public CSCMEvent {
public:
    void GetDescription(CQMString& out) const override;

protected:
    explicit CSCMLabelEvent(uint16_t code) : CSCMEvent(code) {}
};
using CSCMEventLabeled = CSCMEventKind<kEventLabeled, CSCMLabelEvent>;
using CSCMEventUnLabeled = CSCMEventKind<kEventUnLabeled, CSCMLabelEvent>;

// The three attached-to-item events (defect, test case, requirement).
class CSCMEventAttachedToQuillmark : public CSCMEvent {
protected:
    explicit CSCMEventAttachedToQuillmark(uint16_t code) : CSCMEvent(code) {}
};
using CSCMEventAttachedToDefect =
    CSCMEventKind<kEventAttachedToDefect, CSCMEventAttachedToQuillmark>;
using CSCMEventAttachedToTestCase =
    CSCMEventKind<kEventAttachedToTestCase, CSCMEventAttachedToQuillmark>;
using CSCMEventAttachedToRequirement =
    CSCMEventKind<kEventAttachedToRequirement, CSCMEventAttachedToQuillmark>;

// A share created or broken; the share text is the other place of the share, as the server
// words it.
class CSCMEventSharedFile : public CSCMEvent {
public:
    CSCMEventSharedFile() : CSCMEventSharedFile(kEventSharedFile) {}

    CQMString shareText;

protected:
    explicit CSCMEventSharedFile(uint16_t code) : CSCMEvent(code) {}
    void WriteExtra(CQMReqBuffer& buffer) const override;
    void ReadExtra(CQMReqBuffer& buffer) override;
};
using CSCMEventBreakSharedFile = CSCMEventKind<kEventBreakSharedFile, CSCMEventSharedFile>;

// A branch, file or repository renamed: "Renamed from %s to %s".
class CSCMEventRenamed : public CSCMEvent {
public:
    void GetDescription(CQMString& out) const override;

    CQMString oldName;
    CQMString newName;

protected:
    explicit CSCMEventRenamed(uint16_t code) : CSCMEvent(code) {}
    void WriteExtra(CQMReqBuffer& buffer) const override;
    void ReadExtra(CQMReqBuffer& buffer) override;
};
using CSCMEventBranchRenamed = CSCMEventKind<kEventBranchRenamed, CSCMEventRenamed>;
using CSCMEventFileRenamed = CSCMEventKind<kEventFileRenamed, CSCMEventRenamed>;
using CSCMEventRepoRenamed = CSCMEventKind<kEventRepoRenamed, CSCMEventRenamed>;

// A branch, file or repository destroyed, with its name.
class CSCMEventDestroyed : public CSCMEvent {
public:
    CQMString name;

protected:
    explicit CSCMEventDestroyed(uint16_t code) : CSCMEvent(code) {}
    void WriteExtra(CQMReqBuffer& buffer) const override;
    void ReadExtra(CQMReqBuffer& buffer) override;
};
using CSCMEventBranchDestroyed = CSCMEventKind<kEventBranchDestroyed, CSCMEventDestroyed>;
using CSCMEventFileDestroyed = CSCMEventKind<kEventFileDestroyed, CSCMEventDestroyed>;
using CSCMEventRepoDestroyed = CSCMEventKind<kEventRepoDestroyed, CSCMEventDestroyed>;

class CSCMEventBranchTypeChange : public CSCMEvent {
public:
    CSCMEventBranchTypeChange() : CSCMEvent(kEventBranchTypeChange) {}
    // "Branch type changed from <old> to <new> (prev. branch owner <owner> )".
    void GetDescription(CQMString& out) const override;

    CQMString previousOwner;
    int16_t oldType = 0;  // BranchType; other values are unknown types
    int16_t newType = 0;

protected:
    void WriteExtra(CQMReqBuffer& buffer) const override;
    void ReadExtra(CQMReqBuffer& buffer) override;
};

class CSCMEventBranchOwnerChange : public CSCMEvent {
public:
    CSCMEventBranchOwnerChange() : CSCMEvent(kEventBranchOwnerChange) {}
    void GetDescription(CQMString& out) const override;

    CQMString oldOwner;  // user names
    CQMString newOwner;

protected:
    void WriteExtra(CQMReqBuffer& buffer) const override;
    void ReadExtra(CQMReqBuffer& buffer) override;
};

// What a promote or rebase rollback did to a file. One byte on the wire.
enum RollbackChangeKind : uint32_t {
    kRollbackXFlagReset = 0,
    kRollbackRemoved = 1,
    kRollbackRemovedByForce = 2,
    kRollbackRestored = 3,
    kRollbackRestoredToo = 4,
    kRollbackAutomatic = 5,
    kRollbackManual = 6,
};

class CSCMEventRollbackPromoteRebase : public CSCMEvent {
public:
    // The text of the kind, naming "rollback rebase" for type 27 and "rollback promote" for
    // every other type.
    void GetDescription(CQMString& out) const override;
    void SetExtraText1(const CQMString& text) override { branch = text; }
    void SetExtraText2(const CQMString& text) override { branchVersion = text; }
    void SetExtraValue(uint32_t value) override { kind = value; }

    uint32_t kind = kRollbackXFlagReset;  // RollbackChangeKind; only its low byte travels
    CQMString branch;
    CQMString branchVersion;

protected:
    explicit CSCMEventRollbackPromoteRebase(uint16_t code) : CSCMEvent(code) {}
    void WriteExtra(CQMReqBuffer& buffer) const override;
    void ReadExtra(CQMReqBuffer& buffer) override;
};
using CSCMEventRollbackRebase = CSCMEventKind<kEventRollbackRebase, CSCMEventRollbackPromoteRebase>;
using CSCMEventRollbackPromote =
    CSCMEventKind<kEventRollbackPromote, CSCMEventRollbackPromoteRebase>;

// The custom field values before and after the change; either list may be absent.
class CSCMEventCustomFieldChanged : public CSCMEvent {
public:
    CSCMEventCustomFieldChanged() : CSCMEvent(kEventCustomFieldChanged) {}

    std::unique_ptr<CSCMCustomFieldValueList> firstValues;
    std::unique_ptr<CSCMCustomFieldValueList> secondValues;

protected:
    // Each list behind a presence byte; a read replaces the lists held.
    void WriteExtra(CQMReqBuffer& buffer) const override;
    void ReadExtra(CQMReqBuffer& buffer) override;
};

// A workflow state change; its members are carried, not interpreted. On the wire the flag
// word stands between the first text and the second id.
class CSCMEventStateChanged : public CSCMEvent {
public:
    CSCMEventStateChanged() : CSCMEvent(kEventStateChanged) {}

    uint32_t firstId = 0;
    CQMString firstText;
    uint32_t secondId = 0;
    CQMString secondText;
    uint16_t flagWord = 1;

protected:
    void WriteExtra(CQMReqBuffer& buffer) const override;
    void ReadExtra(CQMReqBuffer& buffer) override;
};

// A new event of the class of that code (taken as signed 16-bit), its type member set to the
// code; a plain event (type 0, which its Read replaces) for a code outside 1 to 34. When a
// newer server sends members of its own behind such a code, the events after it are misread:
// the list gives no length to skip them by.
std::unique_ptr<CSCMEvent> CreateEventFromType(uint16_t code);

// The short name of the event's type member; "Unknown" outside 1 to 34.
const char* GetEventActionName(const CSCMEvent& event);

// An event behind its type code, the form events take inside lists and annotation answers.
// The code is the event's class type, so that the reader builds the same class.
void WriteTypedEvent(CQMReqBuffer& buffer, const CSCMEvent& event);
// Never null: a code that names no kind gives a plain event (CreateEventFromType).
std::unique_ptr<CSCMEvent> ReadTypedEvent(CQMReqBuffer& buffer);

// Owned events, sortable by two columns (the version, then the date, unless told otherwise).
class CSCMEventList : public OwningList<CSCMEvent> {
public:
    enum Column : uint16_t {
        kColumnType = 1,
        kColumnUser = 2,
        kColumnVersion = 3,
        kColumnDate = 4,
        kColumnComment = 5,
        kColumnRecordId = 23456,
        kNoColumn = 0xFFFF,
    };
    enum Direction : uint16_t { kAscending = 1, kDescending = 2 };

    uint16_t GetGrowBy() const override { return 5; }
    int32_t Compare(uintptr_t a, uintptr_t b) const override;
    CSCMEvent* EventAt(uint32_t position) const { return Entry(position); }

    uint16_t direction = kAscending;
    uint16_t primaryColumn = kColumnVersion;
    uint16_t secondaryColumn = kColumnDate;
};

// Compares one column of two events: -1, 0 or 1; 0 for a column that names no key.
int32_t CompareEventColumn(uint16_t column, const CSCMEvent& a, const CSCMEvent& b);

// 0xFFFFFFFF for no list; else the u32 count and each event behind its type code. True.
bool WriteEventList(const CSCMEventList* list, CQMReqBuffer& buffer);
// Deletes the events held, then reads the list in wire order (unsorted); an event of unknown
// kind is a plain event. False, with the list empty, for the absent count only.
bool ReadEventList(CSCMEventList& list, CQMReqBuffer& buffer);
