#pragma once
// Pending changelists as the server keeps them: the operations a user recorded to have them
// carried out together when the changelist is committed, with its links to issue-tracker
// items. Wire form: record header, str name, str branch, str user, str computer, u8 flag,
// the creation date, the event list, the fix-defect action list, the attach action list
// (count and actions), u32 last value.

#include <cstdint>
#include <memory>

#include "core/text/CQMString.h"
#include "core/time/COVDateTime.h"
#include "model/CSCMAttachAction.h"
#include "model/CSCMChangelistEvent.h"
#include "model/CSCMFixDefectAction.h"
#include "model/CSCMItemToTrackList.h"

class CQMReqBuffer;

class CSCMChangelist : public CItemToTrack {
public:
    // The header, four empty texts, the flag, the date, three empty lists, the last value.
    static constexpr uint32_t kMinWireBytes = kHeaderBytes + 4 * 4 + 1 + 9 + 3 * 4 + 4;

    CSCMChangelist() = default;

    void Write(CQMReqBuffer& buffer) const override;
    // The lists held are replaced; an absent list reads as empty.
    void Read(CQMReqBuffer& buffer) override;
    CSCMChangelist* Clone() const override;
    // Changelists answer "--Not Set--"; the name member is read directly.
    const char* GetName(CQMString& out) const override;

    CQMString name;
    CQMString branch;
    CQMString user;
    CQMString computer;  // the machine it was created on, and is committed from
    uint8_t flag = 1;    // carried
    COVDateTime created;
    CSCMChangelistEventList events;
    CSCMFixDefectActionList fixDefectActions;
    CSCMAttachActionList attachActions;
    uint32_t lastValue = 0xFFFFFFFFu;  // carried
};

// Owned changelists in wire order; sorted on request by name (ignoring case) unless told
// otherwise.
class CSCMChangelistList : public CSCMItemToTrackList {
public:
    enum Column : uint32_t { kColumnName = 1, kColumnCreated = 2 };

    CSCMChangelistList();

    CItemToTrack* NewItem() const override { return new CSCMChangelist; }
    CItemToTrackList* NewEmptyList() const override { return new CSCMChangelistList; }
    uint16_t GetGrowBy() const override { return 3; }
    // The primary column, then the secondary one, or the name when none is set and the
    // primary column is not the name; turned for a descending primary direction.
    int32_t Compare(uintptr_t a, uintptr_t b) const override;
    int32_t CompareByColumn(uint32_t column, const CItemToTrack* a,
                            const CItemToTrack* b) const override;

    // Replaces the content with the changelists read, in wire order. False for the absent
    // count.
    bool Read(CQMReqBuffer& buffer) override;

    CSCMChangelist* ChangelistAt(uint32_t index) const {
        return static_cast<CSCMChangelist*>(RecordAt(index));
    }
    void Append(std::unique_ptr<CSCMChangelist> changelist);
};
