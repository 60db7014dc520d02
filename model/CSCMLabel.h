#pragma once
// Labels as the label-list answers carry them: the label record, the label list sorted by name
// that drops a second label of the same name on reading, and the list of label lists.
// Wire form of a label: record header, str name, str comment, date, u32 value, u32 record id
// again (the later copy wins), u8 flag.

#include <cstdint>

#include "core/text/CQMString.h"
#include "core/time/COVDateTime.h"
#include "model/CSCMItemToTrackList.h"
#include "model/WireForms.h"

class CQMReqBuffer;

class CSCMLabel : public CItemToTrack {
public:
    static constexpr uint32_t kMinWireBytes = kHeaderBytes + 4 + 4 + 9 + 4 + 4 + 1;

    CSCMLabel() = default;

    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;
    CSCMLabel* Clone() const override;
    const char* GetName(CQMString& out) const override;
    const CQMString* GetNameString() const override { return &name; }

    CQMString name;
    CQMString comment;
    COVDateTime date;
    uint32_t value = 0;  // carried
    uint8_t flag = 0;    // carried, 0 or 1
};

// Sorted by name (ascending, ignoring case) unless told otherwise. On the wire: i32 count (-1
// for no list), then each label.
class CSCMLabelList : public CSCMItemToTrackList {
public:
    enum Column : uint32_t { kColumnName = 1, kColumnComment = 2, kColumnDate = 3 };

    CSCMLabelList();

    int32_t Compare(uintptr_t a, uintptr_t b) const override;
    int32_t CompareByColumn(uint32_t column, const CItemToTrack* a,
                            const CItemToTrack* b) const override;
    CItemToTrack* NewItem() const override { return new CSCMLabel; }
    CItemToTrackList* NewEmptyList() const override { return new CSCMLabelList; }

    // The first label, in list order, whose name equals the given label's ignoring case.
    CSCMLabel* FindByLabelName(const CSCMLabel& label) const;
    // Replaces the content with the labels read, each at its sorted place; a label whose name
    // (ignoring case) is already there is dropped, so the first on the wire stays. False for
    // the count -1 (the list is left empty).
    bool Read(CQMReqBuffer& buffer) override;

    CSCMLabel* LabelAt(uint32_t index) const { return static_cast<CSCMLabel*>(RecordAt(index)); }
};

class CSCMLabelListList : public OwningList<CSCMLabelList, LList> {
public:
    static bool Write(CQMReqBuffer& buffer, const CSCMLabelListList* lists);
    // Replaces the content with a new label list per count; false for the count -1.
    bool Read(CQMReqBuffer& buffer);
};
