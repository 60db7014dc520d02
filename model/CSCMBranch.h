#pragma once
// The branches of a mainline's branch tree as the server lists them: the branch record, the
// sortable branch list (with a text of its own), and the list of branch lists that the logon
// answer carries.

#include <cstdint>

#include "core/text/CQMString.h"
#include "core/time/COVDateTime.h"
#include "model/CSCMItemToTrackList.h"
#include "model/WireForms.h"

class CQMReqBuffer;

enum BranchType : uint16_t { kBranchWorkspace = 0, kBranchBaseline = 1, kBranchSnapshot = 2 };

// Bits of CSCMBranch::attributes.
enum BranchAttributeFlags : uint32_t {
    kBranchFrozen = 0x1,
    kBranchInactive = 0x4,
    kBranchHidden = 0x8,
    kBranchCachedOnDemand = 0x10,
    kBranchCaseSensitive = 0x20,  // meaningful for the mainline only
    kBranchOldDatabase = 0x20000,
    kBranchErrorLoading = 0x40000,
    kBranchNeverListed = 0x100000,
};

class CSCMBranch : public CItemToTrack {
public:
    // A new branch: the record header and every member at its default.
    static constexpr uint32_t kMinWireBytes = 58;

    CSCMBranch() = default;

    // The record header, then the members in table order.
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;
    CSCMBranch* Clone() const override;
    const char* GetName(CQMString& out) const override;

    // The mainline is record id 0, whatever its type member says.
    bool IsMainline() const { return GetId() == 0; }

    CQMString name;
    uint16_t type = kBranchWorkspace;  // any value above 2 is an unknown type
    uint32_t owner = 0;                // user id of a workspace's owner
    // Record id of the parent; the mainline is its own parent.
    uint32_t parent = 0xFFFFFFFFu;
    CQMString createdFromPath;
    COVDateTime created;
    COVDateTime lastModified;
    CQMString comment;
    CQMString secondText;              // carried
    uint32_t furtherId = 0xFFFFFFFFu;  // carried
    uint32_t attributes = 0;           // BranchAttributeFlags
};

// Sorted by name unless told otherwise.
class CSCMBranchList : public CSCMItemToTrackList {
public:
    enum Column : uint32_t {
        kColumnName = 1,
        kColumnType = 2,
        kColumnOwner = 3,
        kColumnCreated = 4,
        kColumnLastModified = 5,
        kColumnComment = 6,
    };

    CSCMBranchList();

    CItemToTrack* NewItem() const override { return new CSCMBranch; }
    CItemToTrackList* NewEmptyList() const override { return new CSCMBranchList; }
    uint16_t GetGrowBy() const override { return 20; }
    int32_t Compare(uintptr_t a, uintptr_t b) const override;
    int32_t CompareByColumn(uint32_t column, const CItemToTrack* a,
                            const CItemToTrack* b) const override;

    // u32 count, the list text, then each branch.
    bool Write(CQMReqBuffer& buffer) const override;
    // False for the absent count (nothing more read). Otherwise the list text and the
    // branches, appended in wire order: the list is neither emptied nor sorted.
    bool Read(CQMReqBuffer& buffer) override;

    CSCMBranch* BranchAt(uint32_t index) const { return static_cast<CSCMBranch*>(RecordAt(index)); }
    void AddBranch(std::unique_ptr<CSCMBranch> branch);

    CQMString listText;  // carried
};

// The branch lists of the logon answer, in insertion order.
class CSCMBranchListList : public OwningList<CSCMBranchList, LList> {
public:
    static bool Write(CQMReqBuffer& buffer, const CSCMBranchListList* lists);
    // False for the absent count. Appends a list per count (the list is not emptied first).
    bool Read(CQMReqBuffer& buffer);
};
