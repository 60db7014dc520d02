/*
 * Builds history events from type codes, moves them to and from the request buffer, words their
 * descriptions and orders them in lists. A code selects a row of kKinds, whose maker creates the
 * class; the common Read then fills the shared members and calls ReadExtra for those of the class.
 * Each event carries two codes: the class type, fixed at construction and written in front of the
 * event in a list, and the type member, which Read replaces from the body. The two can differ, so
 * it matters which one a method consults.
 */
#include "model/CSCMEvent.h"

#include "core/protocol/CQMReqBuffer.h"

// The type code is the index, so the rows must follow SCMEventType exactly: code 20, a renamed
// file, finds "Rename", "Rename file" and "Renamed file". A row inserted in the middle would shift
// the names of all later kinds.
const EventActionRow EventActionNames[kLastEventType + 1] = {
    {"Unknown", nullptr, "Unknown action"},
    {"Add", nullptr, "Added"},
    {"Add to branch", nullptr, "Added to branch"},
    {"Add from branch", nullptr, "Added from branch"},
    {"Check in", nullptr, "Checked in"},
    {"Rebase", nullptr, "Rebased"},
    {"Rebase with merge", nullptr, "Rebased with merge"},
    {"Promote", nullptr, "Promoted"},
    {"Label", nullptr, "Labeled"},
    {"Attach to %DFLS_L%", nullptr, "Attached to %DFLS_L%"},
    {"Remove", nullptr, "Removed file/repo"},
    {"Restore", nullptr, "Restored file/repo"},
    {"Promote to", nullptr, "Promoted to"},
    {"Promote from with merge", nullptr, "Promoted from with merge"},
    {"Promote from", nullptr, "Promoted from"},
    {"Share created", nullptr, "Share created"},
    {"Share broken", nullptr, "Share broken"},
    {"Rename", "Rename branch", "Renamed branch"},
    {"Remove", "Remove branch", "Removed branch"},
    {"Restore", "Restore branch", "Restored branch"},
    {"Rename", "Rename file", "Renamed file"},
    {"Rename", "Rename repository", "Renamed repo"},
    {"Destroy", "Destroy branch", "Destroyed branch"},
    {"Destroy", "Destroy file", "Destroyed file"},
    {"Destroy", "Destroy repository", "Destroyed repo"},
    {"Type change", "Branch type change", "Branch type changed"},
    {"Owner change", "Branch owner change", "Branch owner changed"},
    {"Rollback Rebase", nullptr, "Rollback Rebase"},
    {"Rollback Promote", nullptr, "Rollback Promote"},
    {"Rollback File", nullptr, "Rollback File"},
    {"Change custom field", nullptr, "Change custom field"},
    {"Change state", nullptr, "Change state"},
    {"UnLabel", nullptr, "Removed label from file"},
    {"Attach to %TCLS_L%", nullptr, "Attached to %TCLS_L%"},
    {"Attach to %RQLS_L%", nullptr, "Attached to %RQLS_L%"},
};

namespace {

using EventMaker = std::unique_ptr<CSCMEvent> (*)();

template <class T>
std::unique_ptr<CSCMEvent> Make() {
    // Each instance is a plain function without arguments, which lets the table hold one pointer
    // per class; T therefore needs a public default constructor.
    return std::make_unique<T>();
}

// What each type code builds, and for the branch-source family its two texts (with the
// branch version, and without it).
struct EventKindRow {
    // Null in row 0 alone, so a code has to pass IsEventType before its maker is called.
    EventMaker make;
    // A format with two %s, the branch first and the version second; withoutVersion takes the
    // branch alone. CSCMEventAddedFromBranch::GetDescription passes its arguments to match.
    const char* withVersion;
    const char* withoutVersion;
};

// Indexed by type code like EventActionNames, and each maker must build the class whose own code
// equals its row. A kind that inherits the description of CSCMEventAddedFromBranch needs both
// texts; row 29 has none because CSCMEventRollbackFile words its own.
const EventKindRow kKinds[kLastEventType + 1] = {
    {nullptr, nullptr, nullptr},
    {Make<CSCMEventAddedToRepository>, nullptr, nullptr},
    {Make<CSCMEventAddedToBranch>, nullptr, nullptr},
    {Make<CSCMEventAddedFromBranch>, "Added from branch %s, Branch version %s",
     "Added from branch %s"},
    {Make<CSCMEventCheckedIn>, nullptr, nullptr},
    {Make<CSCMEventRebased>, "Rebased from branch %s, version %s", "Rebased from branch %s"},
    {Make<CSCMEventRebasedWithMerge>, "Rebased from branch %s with merge, version %s",
     "Rebased from branch %s with merge"},
    {Make<CSCMEventPromoted>, nullptr, nullptr},
    {Make<CSCMEventLabeled>, nullptr, nullptr},
    {Make<CSCMEventAttachedToDefect>, nullptr, nullptr},
    {Make<CSCMEventDeleted>, nullptr, nullptr},
    {Make<CSCMEventUndeleted>, nullptr, nullptr},
    {Make<CSCMEventPromotedToBranch>, "Promoted to branch %s, version %s", "Promoted to branch %s"},
    {Make<CSCMEventPromotedFromBranchWithMerge>, "Promoted from branch %s with merge, version %s",
     "Promoted from branch %s with merge"},
    {Make<CSCMEventPromotedFromBranchWithoutMerge>, "Promoted from branch %s, version %s",
     "Promoted from branch %s"},
    {Make<CSCMEventSharedFile>, nullptr, nullptr},
    {Make<CSCMEventBreakSharedFile>, nullptr, nullptr},
    {Make<CSCMEventBranchRenamed>, nullptr, nullptr},
    {Make<CSCMEventBranchRemoved>, nullptr, nullptr},
    {Make<CSCMEventBranchRestored>, nullptr, nullptr},
    {Make<CSCMEventFileRenamed>, nullptr, nullptr},
    {Make<CSCMEventRepoRenamed>, nullptr, nullptr},
    {Make<CSCMEventBranchDestroyed>, nullptr, nullptr},
    {Make<CSCMEventFileDestroyed>, nullptr, nullptr},
    {Make<CSCMEventRepoDestroyed>, nullptr, nullptr},
    {Make<CSCMEventBranchTypeChange>, nullptr, nullptr},
    {Make<CSCMEventBranchOwnerChange>, nullptr, nullptr},
    {Make<CSCMEventRollbackRebase>, nullptr, nullptr},
    {Make<CSCMEventRollbackPromote>, nullptr, nullptr},
    {Make<CSCMEventRollbackFile>, nullptr, nullptr},
    {Make<CSCMEventCustomFieldChanged>, nullptr, nullptr},
    {Make<CSCMEventStateChanged>, nullptr, nullptr},
    {Make<CSCMEventUnLabeled>, nullptr, nullptr},
    {Make<CSCMEventAttachedToTestCase>, nullptr, nullptr},
    {Make<CSCMEventAttachedToRequirement>, nullptr, nullptr},
};

bool IsEventType(int32_t code) {
    // The code arrives sign-extended from 16 bits, so 0xFFFF is -1 and fails the lower bound,
    // while 35 fails the upper one.
    return code >= 1 && code <= kLastEventType;
}

const char* BranchTypeName(int16_t type) {
    switch (type) {
        case 0:
            return "Workspace";
        case 1:
            return "Baseline";
        case 2:
            return "Snapshot";
        default:
            return "Unknown";
    }
}

// The texts for kRollbackAutomatic and kRollbackManual hold two placeholders, the version and then
// the operation; the others hold only the operation.
// CSCMEventRollbackPromoteRebase::GetDescription makes the same split, so a new text with a
// version needs a change in both places.
const char* RollbackKindText(uint32_t kind) {
    switch (kind) {
        case kRollbackXFlagReset:
            return "x flag was reset during a %s.";
        case kRollbackRemoved:
            return "Removed during a %s.";
        case kRollbackRemovedByForce:
            return "Force fully removed during a %s.";
        case kRollbackRestored:
        case kRollbackRestoredToo:
            return "Restored during a %s.";
        case kRollbackAutomatic:
            return "Changes made to version %s were automatically rolled back during a %s.";
        case kRollbackManual:
            return "Changes made to version %s were manually rolled back during a %s.";
        default:
            return "Unknown changes were rolled back during a %s.";
    }
}

template <class T>
int32_t Order(T a, T b) {
    // Yields the sign by comparison, which holds for signed and unsigned keys and cannot overflow
    // as a difference could.
    return a < b ? -1 : (a > b ? 1 : 0);
}

// The minimum bytes of an event inside a list: its type code and the body of a new event.
constexpr uint32_t kMinListedEventBytes = 2 + CSCMEvent::kMinWireBytes;

}  // namespace

// ---- The common members -------------------------------------------------------------------

void CSCMEvent::Write(CQMReqBuffer& buffer) const {
    // The shared members come first for every kind, in the order in which Read takes them. No
    // field names or lengths stand between them, so a change of order here must be made in Read as
    // well.
    CItemWithDBRecordId::Write(buffer);
    buffer.WriteReqU16(type);
    buffer.WriteReqString(user);
    date.Write(buffer);
    buffer.WriteReqString(version);
    buffer.WriteReqString(comment);
    buffer.WriteReqString(label);
    buffer.WriteReqString(changelist);
    buffer.WriteReqU32(trailingValue);
    // Classes add their members by overriding this hook rather than Write, which keeps the shared
    // part identical for all kinds.
    WriteExtra(buffer);
}

void CSCMEvent::Read(CQMReqBuffer& buffer) {
    CItemWithDBRecordId::Read(buffer);
    // Replaces the type set by the constructor but leaves the class type alone. A plain event
    // built for the unknown code 40 may thus hold type 40 while its class type stays 0.
    ReadReqU16(buffer, type);
    ReadReqString(buffer, user);
    date.Read(buffer);
    ReadReqString(buffer, version);
    ReadReqString(buffer, comment);
    ReadReqString(buffer, label);
    ReadReqString(buffer, changelist);
    ReadReqU32(buffer, trailingValue);
    // The class that was built decides what is read here, not the type just taken from the body:
    // an event built for code 4 reads no extra members even if its type now says 17.
    ReadExtra(buffer);
}

void CSCMEvent::GetDescription(CQMString& out) const {
    // The fallback for classes without a text of their own, based on the type member: type 4 gives
    // "Check in". Type 9 gives "Attach to %DFLS_L%" with the placeholder still in it.
    out = GetEventActionName(*this);
}

const char* GetEventActionName(const CSCMEvent& event) {
    // Taken as signed, so that codes from 0x8000 up turn negative and fall to row 0, "Unknown",
    // instead of indexing past the table.
    const int32_t code = int16_t(event.type);
    return EventActionNames[IsEventType(code) ? code : 0].shortName;
}

// ---- The families' members and texts ------------------------------------------------------

void CSCMEventAddedToBranch::WriteExtra(CQMReqBuffer& buffer) const {
    buffer.WriteReqString(branch);
}
void CSCMEventAddedToBranch::ReadExtra(CQMReqBuffer& buffer) {
    ReadReqString(buffer, branch);
}
void CSCMEventAddedToBranch::GetDescription(CQMString& out) const {
    out.Format("Added to branch %s", branch.GetText());
}

void CSCMEventAddedFromBranch::WriteExtra(CQMReqBuffer& buffer) const {
    buffer.WriteReqString(branch);
    buffer.WriteReqString(branchVersion);
}
void CSCMEventAddedFromBranch::ReadExtra(CQMReqBuffer& buffer) {
    ReadReqString(buffer, branch);
    ReadReqString(buffer, branchVersion);
}
void CSCMEventAddedFromBranch::GetDescription(CQMString& out) const {
    // The class type is the index because it is fixed by the constructor and has a row with both
    // texts, whereas the type member comes from the buffer and may hold any value. For class type
    // 5, branch "main" and version "7" the result is "Rebased from branch main, version 7"; with
    // an empty version it is "Rebased from branch main".
    const EventKindRow& row = kKinds[GetClassType()];
    if (branchVersion.IsEmpty()) {
        out.Format(row.withoutVersion, branch.GetText());
    } else {
        out.Format(row.withVersion, branch.GetText(), branchVersion.GetText());
    }
}

void CSCMEventRollbackFile::GetDescription(CQMString& out) const {
    // Shows the version alone, though the inherited WriteExtra and ReadExtra still carry the
    // branch too.
    out.Format("File rolled back to version %s", branchVersion.GetText());
}

void CSCMLabelEvent::GetDescription(CQMString& out) const {
    // The class type picks the word, so a differing type member does not change it. The label is a
    // shared member, which is why this family has no extra members to read or write.
    out.Format("%s\"%s\"", GetClassType() == kEventLabeled ? "Labeled " : "UnLabeled ",
               label.GetText());
}

void CSCMEventSharedFile::WriteExtra(CQMReqBuffer& buffer) const {
    // The share text travels but is not part of the description: the class keeps the fallback
    // text, such as "Share created", and a caller that wants the other place must take it from
    // shareText.
    buffer.WriteReqString(shareText);
}
void CSCMEventSharedFile::ReadExtra(CQMReqBuffer& buffer) {
    ReadReqString(buffer, shareText);
}

void CSCMEventRenamed::WriteExtra(CQMReqBuffer& buffer) const {
    // The old name goes first; swapping the two on one side only would reverse the rename in the
    // description.
    buffer.WriteReqString(oldName);
    buffer.WriteReqString(newName);
}
void CSCMEventRenamed::ReadExtra(CQMReqBuffer& buffer) {
    ReadReqString(buffer, oldName);
    ReadReqString(buffer, newName);
}
void CSCMEventRenamed::GetDescription(CQMString& out) const {
    out.Format("Renamed from %s to %s", oldName.GetText(), newName.GetText());
}

void CSCMEventDestroyed::WriteExtra(CQMReqBuffer& buffer) const {
    // As with shares, the name is carried but not described; the fallback text is only "Destroy".
    buffer.WriteReqString(name);
}
void CSCMEventDestroyed::ReadExtra(CQMReqBuffer& buffer) {
    ReadReqString(buffer, name);
}

void CSCMEventBranchTypeChange::WriteExtra(CQMReqBuffer& buffer) const {
    // The previous owner stands before the two types on the wire, although the description names
    // it last.
    buffer.WriteReqString(previousOwner);
    buffer.WriteReqI16(oldType);
    buffer.WriteReqI16(newType);
}
void CSCMEventBranchTypeChange::ReadExtra(CQMReqBuffer& buffer) {
    ReadReqString(buffer, previousOwner);
    ReadReqI16(buffer, oldType);
    ReadReqI16(buffer, newType);
}
void CSCMEventBranchTypeChange::GetDescription(CQMString& out) const {
    // Types 0 and 1 read "from Workspace to Baseline"; a value outside 0 to 2, negative ones
    // included, reads "Unknown".
    out.Format("Branch type changed from %s to %s (prev. branch owner %s )",
               BranchTypeName(oldType), BranchTypeName(newType), previousOwner.GetText());
}

void CSCMEventBranchOwnerChange::WriteExtra(CQMReqBuffer& buffer) const {
    buffer.WriteReqString(oldOwner);
    buffer.WriteReqString(newOwner);
}
void CSCMEventBranchOwnerChange::ReadExtra(CQMReqBuffer& buffer) {
    ReadReqString(buffer, oldOwner);
    ReadReqString(buffer, newOwner);
}
void CSCMEventBranchOwnerChange::GetDescription(CQMString& out) const {
    out.Format("Branch owner changed from %s to %s", oldOwner.GetText(), newOwner.GetText());
}

void CSCMEventRollbackPromoteRebase::WriteExtra(CQMReqBuffer& buffer) const {
    // Only the low byte goes out: a kind of 261 (0x105) is written as 5 and would be read back as
    // kRollbackAutomatic.
    buffer.WriteReqU8(uint8_t(kind));
    buffer.WriteReqString(branch);
    buffer.WriteReqString(branchVersion);
}
void CSCMEventRollbackPromoteRebase::ReadExtra(CQMReqBuffer& buffer) {
    // The member is 32 bits wide but the wire holds one byte, so the value passes through a local
    // of the right size and the upper bits end up zero.
    uint8_t byte = 0;
    ReadReqU8(buffer, byte);
    kind = byte;
    ReadReqString(buffer, branch);
    ReadReqString(buffer, branchVersion);
}
void CSCMEventRollbackPromoteRebase::GetDescription(CQMString& out) const {
    // Here the type member decides, not the class type, so the value read from the body settles
    // which operation is named.
    const char* operation = type == kEventRollbackRebase ? "rollback rebase" : "rollback promote";
    const char* text = RollbackKindText(kind);
    // These two kinds need the version as first argument. With kind 5, version "12" and type 27
    // the text is "Changes made to version 12 were automatically rolled back during a rollback
    // rebase."
    if (kind == kRollbackAutomatic || kind == kRollbackManual) {
        out.Format(text, branchVersion.GetText(), operation);
    } else {
        out.Format(text, operation);
    }
}

void CSCMEventCustomFieldChanged::WriteExtra(CQMReqBuffer& buffer) const {
    // Adapts the list's own Write to the form WriteOptional calls. Each list has its own presence
    // byte, so an absent first list does not hide the second.
    const auto write = [](CQMReqBuffer& b, const CSCMCustomFieldValueList& l) { l.Write(b); };
    WriteOptional(buffer, firstValues, write);
    WriteOptional(buffer, secondValues, write);
}
void CSCMEventCustomFieldChanged::ReadExtra(CQMReqBuffer& buffer) {
    const auto read = [](CQMReqBuffer& b, CSCMCustomFieldValueList& l) { l.Read(b); };
    ReadOptional(buffer, firstValues, read);
    ReadOptional(buffer, secondValues, read);
}

void CSCMEventStateChanged::WriteExtra(CQMReqBuffer& buffer) const {
    // These five values must keep the order of ReadExtra, which differs from the declaration order
    // of the members. None of them appears in the description, which is the fallback text.
    buffer.WriteReqU32(firstId);
    buffer.WriteReqString(firstText);
    buffer.WriteReqU16(flagWord);
    buffer.WriteReqU32(secondId);
    buffer.WriteReqString(secondText);
}
void CSCMEventStateChanged::ReadExtra(CQMReqBuffer& buffer) {
    ReadReqU32(buffer, firstId);
    ReadReqString(buffer, firstText);
    ReadReqU16(buffer, flagWord);
    ReadReqU32(buffer, secondId);
    ReadReqString(buffer, secondText);
}

// ---- Building, lists and order ------------------------------------------------------------

std::unique_ptr<CSCMEvent> CreateEventFromType(uint16_t code) {
    // The range is tested before the table is touched, because row 0 has no maker: code 0 gives a
    // plain event, just as 35 or 0xFFFF does.
    const int32_t signedCode = int16_t(code);
    // A kind from a newer server is read as a plain event, so that one new kind never makes
    // the whole answer unreadable.
    return IsEventType(signedCode) ? kKinds[signedCode].make() : std::make_unique<CSCMEvent>();
}

void WriteTypedEvent(CQMReqBuffer& buffer, const CSCMEvent& event) {
    // Writes the class type and not the type member, since the reader chooses from this code which
    // extra members to expect. The type member follows inside the body.
    buffer.WriteReqU16(event.GetClassType());
    event.Write(buffer);
}

std::unique_ptr<CSCMEvent> ReadTypedEvent(CQMReqBuffer& buffer) {
    uint16_t code = 0;
    ReadReqU16(buffer, code);
    // The object must exist before the body is read, as its class determines how many bytes
    // ReadExtra takes.
    std::unique_ptr<CSCMEvent> event = CreateEventFromType(code);
    event->Read(buffer);
    return event;
}

bool WriteEventList(const CSCMEventList* list, CQMReqBuffer& buffer) {
    if (!list) {
        // Marks a missing list, which the reader tells apart from an empty one, written as count
        // 0.
        buffer.WriteReqU32(kAbsentListCount);
        return true;
    }
    // Counts the entries that hold an event, because the loop skips null ones. Five positions with
    // one null give a count of 4 and four events; writing 5 would make the reader take the
    // following bytes for an event.
    buffer.WriteReqU32(list->CountPresent());
    // Positions start at 1, so the last one equals GetCount().
    for (uint32_t i = 1; i <= list->GetCount(); ++i) {
        if (const CSCMEvent* event = list->EventAt(i)) WriteTypedEvent(buffer, *event);
    }
    return true;
}

bool ReadEventList(CSCMEventList& list, CQMReqBuffer& buffer) {
    // The old events go before the count is known, so the list is empty when the absent count
    // returns false.
    list.DeleteAll();
    const ListCount n = ReadListCount(buffer, kMinListedEventBytes);
    if (n.absent) return false;
    list.Reserve(n.count);
    // Keeps the wire order; a caller that needs the order of Compare has to sort afterwards.
    for (uint32_t i = 0; i < n.count; ++i) list.Append(ReadTypedEvent(buffer));
    return true;
}

int32_t CompareEventColumn(uint16_t column, const CSCMEvent& a, const CSCMEvent& b) {
    switch (column) {
        case CSCMEventList::kColumnType:
            // Signed, in line with the range test for codes: type 0xFFFF counts as -1 and comes
            // before 1.
            return Order(int16_t(a.type), int16_t(b.type));
        case CSCMEventList::kColumnUser:
            return a.user.Compare(b.user, true);
        case CSCMEventList::kColumnVersion:
            // Versions are decimal texts and are compared as numbers, which puts "9" before "10";
            // compared as text, "10" would come first.
            return Order(CQMString::ToInt(&a.version), CQMString::ToInt(&b.version));
        case CSCMEventList::kColumnDate:
            return COVBaseDateTime::Compare(a.date, b.date, true);
        case CSCMEventList::kColumnComment:
            return a.comment.Compare(b.comment, true);
        case CSCMEventList::kColumnRecordId:
            return Order(uint32_t(a.GetId()), uint32_t(b.GetId()));
        default:
            return 0;
    }
}

int32_t CSCMEventList::Compare(uintptr_t a, uintptr_t b) const {
    // Both entries must be real events, as they are turned into references at once.
    const auto& x = *reinterpret_cast<const CSCMEvent*>(a);
    const auto& y = *reinterpret_cast<const CSCMEvent*>(b);
    // Columns above the record-id column name no key; as signed numbers, 0xFFFF is below it.
    const auto usable = [](uint16_t column) { return int16_t(column) <= kColumnRecordId; };
    int32_t c = 0;
    // A column of 30000 is skipped here. 0xFFFF passes the signed test but matches no case in
    // CompareEventColumn, so either way the result stays 0 and the next key decides.
    if (usable(primaryColumn)) c = CompareEventColumn(primaryColumn, x, y);
    if (c == 0) {
        // Without a secondary column the date breaks ties, unless it was the primary key and has
        // already tied. An unusable secondary column adds no key at all.
        if (secondaryColumn == kNoColumn) {
            if (primaryColumn != kColumnDate) c = CompareEventColumn(kColumnDate, x, y);
        } else if (usable(secondaryColumn)) {
            c = CompareEventColumn(secondaryColumn, x, y);
        }
    }
    // Record id and then type settle what is left, so two events compare equal only if they also
    // agree in both. Events with the same version and date therefore keep a definite order.
    if (c == 0) c = CompareEventColumn(kColumnRecordId, x, y);
    if (c == 0) c = CompareEventColumn(kColumnType, x, y);
    // The direction turns the tie-breaks as well: descending, of two events with equal version and
    // date the one with the higher record id comes first.
    return direction == kDescending ? -c : c;
}
