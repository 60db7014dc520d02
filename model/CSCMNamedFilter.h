#pragma once
// Saved searches: a name, an owner, two flags and a list of filter rules. The server keeps
// them; the filtered file listing sends one, and the listing command builds an unnamed one
// from its search options. Wire form: record header, str name, u32 owner id, u8 first flag,
// u8 recursive, the rule list.

#include <cstdint>

#include "core/text/CQMString.h"
#include "model/CSCMItemToTrackList.h"
#include "model/CSCMRuleList.h"

class CQMReqBuffer;

class CSCMNamedFilter : public CItemToTrack {
public:
    static constexpr uint32_t kMinWireBytes = kHeaderBytes + 4 + 4 + 1 + 1 + 4;
    static constexpr uint32_t kNoOwner = 0xFFFFFFFFu;

    CSCMNamedFilter() = default;

    void Write(CQMReqBuffer& buffer) const override;
    // Appends the rules read to those the filter holds.
    void Read(CQMReqBuffer& buffer) override;
    CSCMNamedFilter* Clone() const override;
    const char* GetName(CQMString& out) const override;
    const CQMString* GetNameString() const override { return &name; }

    // False after a Read whose rule list stopped at a rule it could not rebuild (the bytes
    // after it were left unread).
    bool RulesReadWhole() const { return rulesReadWhole; }

    CQMString name;
    uint32_t ownerId = kNoOwner;  // record id of the owning user
    uint8_t firstFlag = 1;        // carried
    uint8_t recursive = 0;
    CSCMRuleList rules;

private:
    bool rulesReadWhole = true;
};

// Kept in the order of the wire (reading does not sort); sorted explicitly, by name ignoring
// case unless told otherwise. On the wire: i32 count (-1 for no list), then each filter.
class CSCMNamedFilterList : public CSCMItemToTrackList {
public:
    enum Column : uint32_t { kColumnName = 1, kColumnOwner = 2, kColumnFirstFlag = 3 };

    CSCMNamedFilterList();

    int32_t Compare(uintptr_t a, uintptr_t b) const override;
    int32_t CompareByColumn(uint32_t column, const CItemToTrack* a,
                            const CItemToTrack* b) const override;
    CItemToTrack* NewItem() const override { return new CSCMNamedFilter; }
    CItemToTrackList* NewEmptyList() const override { return new CSCMNamedFilterList; }

    // Replaces the content with the filters read, in wire order. False for the count -1, and
    // when a filter's rules stopped at a rule that could not be rebuilt: that filter is kept
    // with the rules before it, and nothing after it is read, since the bytes no longer line
    // up with records.
    bool Read(CQMReqBuffer& buffer) override;

    void Append(std::unique_ptr<CSCMNamedFilter> filter);
    CSCMNamedFilter* FilterAt(uint32_t index) const {
        return static_cast<CSCMNamedFilter*>(RecordAt(index));
    }
};
