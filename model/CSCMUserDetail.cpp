/*
 * Moves user records, their working directories and lists of them to and from the wire buffer, and
 * orders and searches them in memory. Fields carry no tags on the wire, so each Read must take
 * them in exactly the order its Write puts them; one mismatch shifts everything behind it. A user
 * ends with its directory list, and a user list is a count followed by whole users. The tracker
 * password gets extra care: its old bytes are overwritten before the string is refilled or
 * destroyed.
 */
#include "model/CSCMUserDetail.h"

#include <string.h>  // explicit_bzero, strcmp

#include "core/containers/FieldComparisons.h"
#include "core/containers/ListWireForms.h"
#include "core/protocol/CQMReqBuffer.h"

namespace {

// A list is written without a reallocation per user: the buffer first gets this much room per
// user, then grows by the step per user.
constexpr uint64_t kRoomPerUser = 1000;
constexpr uint64_t kStepPerUser = 500;

// Clears BlockSize() bytes rather than the length of the current text, because a longer earlier
// value may have left characters behind the terminator. explicit_bzero is used since a compiler
// may drop a plain memset on memory that is not read again.
void WipeSecret(CQMString& text) {
    if (text.Data()) explicit_bzero(text.Data(), text.BlockSize());
    text.Clear();
}

}  // namespace

void CSCMWorkingDirListObj::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqString(firstText);
    buffer.WriteReqU32(number);
    buffer.WriteReqString(secondText);
    buffer.WriteReqString(thirdText);
    buffer.WriteReqU8(flag);
}

void CSCMWorkingDirListObj::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, firstText);
    ReadReqU32(buffer, number);
    ReadReqString(buffer, secondText);
    ReadReqString(buffer, thirdText);
    ReadReqU8(buffer, flag);
}

namespace {

bool IsWorkingDirColumn(int16_t column) {
    return column >= 1 && column <= 5;
}

// Flags other than 0 and 1 first, then 0, then 1.
int32_t FlagRank(uint8_t flag) {
    return flag == 1 ? 2 : flag == 0 ? 1 : 0;
}

// strcmp promises only the sign of its result, so it is folded to the -1, 0 or 1 that callers of
// the column comparison expect.
int32_t Sign(int value) {
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}

}  // namespace

int32_t CompareWorkingDirsByColumn(const CSCMWorkingDirListObj& a, const CSCMWorkingDirListObj& b,
                                   int16_t column) {
    switch (column) {
        case 1:
            return Sign(strcmp(a.firstText.GetText(), b.firstText.GetText()));
        case 2:
            // Compared rather than subtracted, since an unsigned difference wraps: 1 - 0xFFFFFFFF
            // is 2, which would put the smaller number last.
            return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
        case 3:
            return a.secondText.Compare(b.secondText, true);
        case 4:
            return a.thirdText.Compare(b.thirdText, true);
        case 5:
            return CompareInt32(FlagRank(a.flag), FlagRank(b.flag));
        default:
            return 0;
    }
}

// The arguments are entry pointers carried as integers. With the default columns, entries of equal
// first text are ordered by number.
int32_t CSCMWorkingDirList::Compare(uintptr_t a, uintptr_t b) const {
    const auto& x = *reinterpret_cast<const CSCMWorkingDirListObj*>(a);
    const auto& y = *reinterpret_cast<const CSCMWorkingDirListObj*>(b);
    int32_t result =
        IsWorkingDirColumn(primaryColumn) ? CompareWorkingDirsByColumn(x, y, primaryColumn) : 0;
    if (result == 0) {
        // Only kNoColumn brings in column 1 as the tie-breaker. Another column outside 1 to 5,
        // such as 9, leaves the tie at 0.
        if (IsWorkingDirColumn(secondaryColumn)) {
            result = CompareWorkingDirsByColumn(x, y, secondaryColumn);
        } else if (secondaryColumn == kNoColumn && primaryColumn != 1) {
            result = CompareWorkingDirsByColumn(x, y, 1);
        }
    }
    // Turned after the tie-break, so descending order reverses the secondary column too: of two
    // equal first texts, number 8 then comes before 3. Every direction value other than
    // kDescending sorts ascending.
    return direction == kDescending ? -result : result;
}

void CSCMWorkingDirList::Clear() {
    DeleteAll();
    // The number doubles as the mark of a cleared spare. A new list's spare has number 0, so the
    // first Clear does empty it; code that fills the spare must give it a number other than
    // kClearedNumber for the next Clear to take effect.
    if (spare.number == kClearedNumber) return;
    spare.firstText.Clear();
    spare.secondText.Clear();
    spare.thirdText.Clear();
    spare.number = kClearedNumber;
    spare.flag = 0;
}

void WriteWorkingDirList(CQMReqBuffer& buffer, const CSCMWorkingDirList* list) {
    if (!list) {
        // Keeps a missing list distinct from an empty one, which is written with count 0.
        buffer.WriteReqU32(kAbsentListCount);
        return;
    }
    WriteObjectList<CSCMWorkingDirListObj>(*list, buffer);
}

bool ReadWorkingDirList(CQMReqBuffer& buffer, CSCMWorkingDirList& list) {
    return ReadNewItems<CSCMWorkingDirListObj>(buffer, list, CSCMWorkingDirListObj::kMinWireBytes,
                                               true);
}

CSCMUserDetail::CSCMUserDetail() = default;

CSCMUserDetail::~CSCMUserDetail() {
    WipeSecret(trackerPassword);
}

void CSCMUserDetail::Write(CQMReqBuffer& buffer) const {
    COVUser::Write(buffer);
    buffer.WriteReqString(trackerLoginName);
    buffer.WriteReqString(trackerPassword);
    WriteReqArray(buffer, numbers);
    WriteWorkingDirList(buffer, &workingDirectories);
}

void CSCMUserDetail::Read(CQMReqBuffer& buffer) {
    COVUser::Read(buffer);
    ReadReqString(buffer, trackerLoginName);
    // Must come before the read: refilling the string could release its block or overwrite only
    // part of it, leaving old password bytes in memory.
    WipeSecret(trackerPassword);
    ReadReqString(buffer, trackerPassword);
    ReadReqArray(buffer, numbers);
    // ReadWorkingDirList appends, so without this a reused user would keep its earlier
    // directories. The result below can be ignored, as an absent list then simply leaves this one
    // empty.
    workingDirectories.Clear();
    ReadWorkingDirList(buffer, workingDirectories);
}

// The returned pointer belongs to the caller's string and holds only as long as that string lives
// unchanged.
const char* CSCMUserDetail::GetName(CQMString& out) const {
    out.Assign(loginName);
    return out.GetText();
}

CSCMUserDetailList::CSCMUserDetailList() : CSCMItemToTrackList(COVUser::kTypeCode) {}

int32_t CSCMUserDetailList::CompareByColumn(uint32_t column, const CItemToTrack* a,
                                            const CItemToTrack* b) const {
    const auto* x = static_cast<const CSCMUserDetail*>(a);
    const auto* y = static_cast<const CSCMUserDetail*>(b);
    if (column == 1) return CompareUtf8NoCase(x->loginName.GetText(), y->loginName.GetText());
    // Ids are compared as unsigned, so an id of -1 sorts behind all others.
    const uint32_t idX = uint32_t(x->GetId());
    const uint32_t idY = uint32_t(y->GetId());
    return idX < idY ? -1 : idX > idY ? 1 : 0;
}

int32_t CSCMUserDetailList::Compare(uintptr_t a, uintptr_t b) const {
    // Users of one record id stand in the order of their login names.
    return CompareWithNameFallback(reinterpret_cast<const CItemToTrack*>(a),
                                   reinterpret_cast<const CItemToTrack*>(b));
}

bool CSCMUserDetailList::Write(CQMReqBuffer& buffer) const {
    const uint64_t n = GetCount();
    // Computed in 64 bits so that the product cannot wrap. For 200 users it adds 200,000 bytes to
    // the present block, and the step becomes 100,000. For 5,000,000 users the sum passes
    // UINT32_MAX, and the list is written without preparing the buffer. The step is half the added
    // room, so it fits whenever the room does.
    const uint64_t room = buffer.BlockSize() + kRoomPerUser * n;
    if (n && room <= UINT32_MAX) {
        buffer.EnsureSize(uint32_t(room), true);
        buffer.SetStep(uint32_t(kStepPerUser * n));
    }
    return CSCMItemToTrackList::Write(buffer);
}

bool CSCMUserDetailList::Read(CQMReqBuffer& buffer) {
    const ListCount n = ReadListCount(buffer, CItemWithDBRecordId::kHeaderBytes);
    if (n.absent) return false;
    for (uint32_t i = 0; i < n.count; ++i) {
        auto* user = new CSCMUserDetail;
        user->Read(buffer);
        // The list owns the user from here on and deletes it.
        AppendPointer(user);
    }
    return true;
}

CSCMUserDetail* CSCMUserDetailList::FindByLoginName(const CQMString& loginName) const {
    // List positions start at 1. The search is linear, and empty positions are passed over.
    for (uint32_t i = 1; i <= GetCount(); ++i) {
        CSCMUserDetail* user = UserAt(i);
        if (user && user->loginName.Compare(loginName, true) == 0) return user;
    }
    return nullptr;
}
