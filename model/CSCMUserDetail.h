#pragma once
// A user as the server administers it: the full user record plus the user's issue-tracker
// login (secret: never logged or shown), a carried number array and the user's working
// directories on the server. The user summary answer carries a list of them.
// Wire form: the full user's, str tracker login name, str tracker password, u32array numbers,
// the working-directory list (i32 count, -1 for none, then each entry).

#include <cstdint>

#include "core/containers/LList.h"
#include "core/protocol/COVUser.h"
#include "core/text/CQMString.h"
#include "model/CSCMItemToTrackList.h"
#include "model/WireForms.h"

class CQMReqBuffer;

// One working directory: str, u32, str, str, u8 (the server's texts, carried).
class CSCMWorkingDirListObj {
public:
    static constexpr uint32_t kMinWireBytes = 4 + 4 + 4 + 4 + 1;
    virtual ~CSCMWorkingDirListObj() = default;
    void Write(CQMReqBuffer& buffer) const;
    void Read(CQMReqBuffer& buffer);

    CQMString firstText;
    uint32_t number = 0;
    CQMString secondText;
    CQMString thirdText;
    uint8_t flag = 0;
};

// Owns its entries; appending does not sort. Sorting orders by the primary column, on a tie
// by the secondary one (by column 1 when none is set and the primary is another), reversed
// when the direction is descending. Columns: 1 first text (bytes), 2 number, 3 second text and
// 4 third text (ignoring case), 5 flag.
class CSCMWorkingDirList : public OwningList<CSCMWorkingDirListObj> {
public:
    static constexpr int16_t kNoColumn = -1;
    static constexpr uint16_t kDescending = 2;
    static constexpr uint32_t kClearedNumber = 0xFFFFFFFFu;

    uint16_t GetGrowBy() const override { return 5; }
    int32_t Compare(uintptr_t a, uintptr_t b) const override;
    // Deletes the entries; then, unless it is cleared already, empties the spare entry and
    // sets its number to kClearedNumber and its flag to 0.
    void Clear();

    uint16_t direction = 1;  // 1 ascending, 2 descending
    int16_t primaryColumn = 1;
    int16_t secondaryColumn = 2;  // kNoColumn: none
    // A spare entry the list keeps beside its entries; not on the wire.
    CSCMWorkingDirListObj spare;
};

// One column of two entries (1 to 5, as the list sorts them): -1, 0 or 1; 0 for any other
// column. Flags order as any value other than 0 and 1 first, then 0, then 1.
int32_t CompareWorkingDirsByColumn(const CSCMWorkingDirListObj& a, const CSCMWorkingDirListObj& b,
                                   int16_t column);

// i32 count (-1 for no list), then each entry.
void WriteWorkingDirList(CQMReqBuffer& buffer, const CSCMWorkingDirList* list);
// Appends what it reads; false for the count -1.
bool ReadWorkingDirList(CQMReqBuffer& buffer, CSCMWorkingDirList& list);

class CSCMUserDetail : public COVUser {
public:
    CSCMUserDetail();
    // Wipes the tracker password.
    ~CSCMUserDetail() override;

    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;
    // The login name.
    const char* GetName(CQMString& out) const override;

    CAdvDynamicArray numbers;  // u32 elements, carried
    CQMString trackerLoginName;
    CQMString trackerPassword;
    CSCMWorkingDirList workingDirectories;
};

// Owns its users; on the wire u32 count (0xFFFFFFFF for no list), then each user. Column 1
// is the login name (ignoring case), every other column the record id.
class CSCMUserDetailList : public CSCMItemToTrackList {
public:
    CSCMUserDetailList();

    CItemToTrack* NewItem() const override { return new CSCMUserDetail; }
    CItemToTrackList* NewEmptyList() const override { return new CSCMUserDetailList; }
    // The primary column, then the secondary one, or the login name when none is set and the
    // primary column is not the name; turned for a descending primary direction.
    int32_t Compare(uintptr_t a, uintptr_t b) const override;
    int32_t CompareByColumn(uint32_t column, const CItemToTrack* a,
                            const CItemToTrack* b) const override;
    // The count and each user. The buffer first gets room for 1,000 bytes a user and then
    // grows in steps of 500 bytes a user, so that a long list is not reallocated per user.
    bool Write(CQMReqBuffer& buffer) const override;
    // Appends what it reads; false for the count -1.
    bool Read(CQMReqBuffer& buffer) override;

    CSCMUserDetail* UserAt(uint32_t index) const {
        return static_cast<CSCMUserDetail*>(RecordAt(index));
    }
    // The first user of that login name, ignoring case; null when none.
    CSCMUserDetail* FindByLoginName(const CQMString& loginName) const;
};
