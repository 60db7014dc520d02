#pragma once
// Labels as the label-list answer carries them: the label record with its scope and owner,
// the sorted label list, and the list of label lists.

#include <cstdint>

#include "core/text/CQMString.h"
#include "core/time/COVDateTime.h"
#include "model/CSCMItemToTrackList.h"
#include "model/WireForms.h"

class CQMReqBuffer;

class CSCMEnhancedLabel : public CItemToTrack {
public:
    // A new label: the record header and every member at its default.
    static constexpr uint32_t kMinWireBytes = 52;

    CSCMEnhancedLabel() = default;

    // The record header, then the members in table order.
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;
    CSCMEnhancedLabel* Clone() const override;
    const char* GetName(CQMString& out) const override;

    // Global to the mainline: no branch id, or a branch name that begins with
    // "Global for mainline".
    bool IsGlobal() const;

    uint32_t firstId = 0xFFFFFFFFu;   // carried, with firstText
    CQMString firstText;              // sort column 7
    uint32_t branchId = 0xFFFFFFFFu;  // 0xFFFFFFFF: global to the mainline
    CQMString branchName;
    uint8_t hidden = 0;
    CQMString name;
    CQMString description;
    uint32_t secondId = 0xFFFFFFFFu;  // carried; sort column 2
    CQMString owner;                  // user name
    COVDateTime created;
    uint32_t lastValue = 0;  // carried
};

// Kept in sort order (by name unless told otherwise).
class CSCMEnhancedLabelList : public CSCMItemToTrackList {
public:
    enum Column : uint32_t {
        kColumnName = 1,
        kColumnSecondId = 2,
        kColumnCreated = 3,
        kColumnDescription = 4,
        kColumnBranchId = 5,
        kColumnFirstText = 7,
    };

    CSCMEnhancedLabelList();

    CItemToTrack* NewItem() const override { return new CSCMEnhancedLabel; }
    CItemToTrackList* NewEmptyList() const override { return new CSCMEnhancedLabelList; }
    uint16_t GetGrowBy() const override { return 3; }
    int32_t Compare(uintptr_t a, uintptr_t b) const override;
    int32_t CompareByColumn(uint32_t column, const CItemToTrack* a,
                            const CItemToTrack* b) const override;

    // Replaces the content with the labels read, each at its sorted place (after equal
    // ones). False for the absent count.
    bool Read(CQMReqBuffer& buffer) override;

    CSCMEnhancedLabel* LabelAt(uint32_t index) const {
        return static_cast<CSCMEnhancedLabel*>(RecordAt(index));
    }
};

class CSCMEnhancedLabelListList : public OwningList<CSCMEnhancedLabelList, LList> {
public:
    static bool Write(CQMReqBuffer& buffer, const CSCMEnhancedLabelListList* lists);
    // Replaces the content; false for the absent count.
    bool Read(CQMReqBuffer& buffer);
};
