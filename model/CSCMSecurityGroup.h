#pragma once
// The server's security groups as its administration messages carry them: the group with its
// names and two number arrays, the sortable group list, the group detail with its per-item
// overrides of the group's rights, and the branches that carry security of their own. The
// texts, arrays, override flags and branch numbers belong to the server and are carried as
// read; a rights mask never holds more than the 14 right bits, whatever the body says.

#include <cstdint>
#include <memory>

#include "core/containers/LList.h"
#include "core/text/CQMString.h"
#include "model/CSCMItemToTrackList.h"
#include "model/WireForms.h"

class CQMReqBuffer;

class CSCMSecurityGroup : public CItemToTrack {
public:
    // A new group: the record header, three empty texts, two empty arrays.
    static constexpr uint32_t kMinWireBytes = CItemWithDBRecordId::kHeaderBytes + 3 * 4 + 2 * 8;

    CSCMSecurityGroup() = default;

    // The record header, str name, str second text, str third text, u32array first array,
    // u32array second array. Each array read replaces the array's content.
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;
    // A copy through the wire form, record id and flags included.
    CSCMSecurityGroup* Clone() const override { return CreateCopy(); }
    CSCMSecurityGroup* CreateCopy() const;
    const char* GetName(CQMString& out) const override;
    const CQMString* GetNameString() const override { return &name; }

    CQMString name;
    CQMString secondText;
    CQMString thirdText;
    CAdvDynamicArray firstArray{sizeof(uint32_t)};
    CAdvDynamicArray secondArray{sizeof(uint32_t)};
};

class CSCMSecurityGroupList : public CSCMItemToTrackList {
public:
    enum Column : uint32_t { kColumnName = 1, kColumnSecondText = 2 };

    CSCMSecurityGroupList();

    CItemToTrack* NewItem() const override { return new CSCMSecurityGroup; }
    CItemToTrackList* NewEmptyList() const override { return new CSCMSecurityGroupList; }
    uint16_t GetGrowBy() const override { return 3; }
    int32_t Compare(uintptr_t a, uintptr_t b) const override;
    // 1 the name and 2 the second text, ignoring case; 23456 the record id (unsigned); any
    // other column is equal.
    int32_t CompareByColumn(uint32_t column, const CItemToTrack* a,
                            const CItemToTrack* b) const override;
    // The first group whose name equals the text ignoring case (the option changes nothing);
    // null when none.
    CItemToTrack* FindByName(const CQMString& name, bool option) const override;
    // False for the count -1 (nothing more read). Otherwise the groups, appended in wire
    // order behind those the list holds.
    bool Read(CQMReqBuffer& buffer) override;

    CSCMSecurityGroup* GroupAt(uint32_t index) const {
        return static_cast<CSCMSecurityGroup*>(RecordAt(index));
    }
    // Takes ownership; a null group is not added.
    void Append(std::unique_ptr<CSCMSecurityGroup> group);
};

class CSCMSecurityGroupDetail : public CSCMSecurityGroup {
public:
    // One override of the group's rights for one item.
    class CSecurityOverride {
    public:
        static constexpr uint32_t kMinWireBytes = 14;
        // The right bits a mask can hold.
        static constexpr uint32_t kRightsBits = 0x3FFF;

        CSecurityOverride() = default;
        virtual ~CSecurityOverride() = default;

        // A non-zero flag byte reads as 1; only the right bits of the mask are kept.
        virtual void Read(CQMReqBuffer& buffer);
        // u8 first flag, u8 second flag, u32 item id, str item name, u32 rights mask.
        virtual void Write(CQMReqBuffer& buffer) const;

        uint8_t firstFlag = 0;
        uint8_t secondFlag = 0;
        uint32_t itemId = 0xFFFFFFFFu;
        CQMString itemName;
        uint32_t rightsMask = 0;
    };

    class CSecurityOverrideList : public OwningList<CSecurityOverride, LList> {
    public:
        // u32 count, then the overrides, appended behind those the list holds.
        void Read(CQMReqBuffer& buffer);
        // u32 count, then each override.
        void Write(CQMReqBuffer& buffer) const;
    };

    // The group's wire form, then the overrides.
    void Write(CQMReqBuffer& buffer) const override;
    // The group's fields, then the overrides, which are appended.
    void Read(CQMReqBuffer& buffer) override;
    CSCMSecurityGroupDetail* Clone() const override { return CreateCopy(); }
    CSCMSecurityGroupDetail* CreateCopy() const;

    CSecurityOverrideList overrides;
};

// A branch with security of its own.
struct CSCMBranchWithSpecificSecurity {
    static constexpr uint32_t kMinWireBytes = 8;

    CQMString branchName;
    uint32_t number = 0;  // the server's
};

class CSCMBranchesWithSpecificSecurity : public OwningList<CSCMBranchWithSpecificSecurity, LList> {
};

// u32 count, then per branch str branch name, u32 number.
void WriteBranchesWithSpecificSecurity(CQMReqBuffer& buffer,
                                       const CSCMBranchesWithSpecificSecurity& list);
// Appends the branches read behind those the list holds.
void ReadBranchesWithSpecificSecurity(CQMReqBuffer& buffer, CSCMBranchesWithSpecificSecurity& list);
