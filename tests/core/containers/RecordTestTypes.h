#pragma once
// A small named record and its list, as the domain model builds them, for the record tests.

#include <cstdint>

#include "core/containers/CItemToTrackList.h"
#include "core/containers/ListWireForms.h"
#include "core/protocol/CQMReqBuffer.h"
#include "core/text/CQMString.h"

namespace records {

// Wire form: the record header, the name, a u32 value.
class Named : public CItemToTrack {
public:
    Named() = default;
    Named(int32_t recordId, const char* n, uint32_t v = 0) : name(n), value(v) { id = recordId; }

    void Write(CQMReqBuffer& buffer) const override {
        CItemToTrack::Write(buffer);
        buffer.WriteReqString(name);
        buffer.WriteReqU32(value);
    }
    void Read(CQMReqBuffer& buffer) override {
        CItemToTrack::Read(buffer);
        ReadReqString(buffer, name);
        ReadReqU32(buffer, value);
    }
    const char* GetName(CQMString& out) const override {
        out.Assign(name);
        return out.GetText();
    }
    CItemToTrack* Clone() const override { return CloneThroughBuffer(*this); }

    CQMString name;
    uint32_t value = 0;
};

// Column 1 is the name, column 2 the value.
class NamedList : public CItemToTrackList {
public:
    NamedList() : CItemToTrackList(CItemToTrack::FourCC('s', 'c', 'b', 'r')) {}
    CItemToTrack* NewItem() const override { return new Named; }
    int32_t CompareByColumn(uint32_t column, const CItemToTrack* a,
                            const CItemToTrack* b) const override {
        const auto* x = static_cast<const Named*>(a);
        const auto* y = static_cast<const Named*>(b);
        if (column == 1) return x->name.Compare(y->name, false);
        if (column == 2) return x->value < y->value ? -1 : (x->value > y->value ? 1 : 0);
        return 0;
    }
    Named* NamedAt(uint32_t i) const { return static_cast<Named*>(RecordAt(i)); }
};

// The same records ordered as the branch and user lists order them.
class NameFallbackList : public NamedList {
public:
    int32_t Compare(uintptr_t a, uintptr_t b) const override {
        return CompareWithNameFallback(reinterpret_cast<const CItemToTrack*>(a),
                                       reinterpret_cast<const CItemToTrack*>(b));
    }
};

}  // namespace records
