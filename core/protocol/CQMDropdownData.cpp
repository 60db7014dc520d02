#include "core/protocol/CQMDropdownData.h"

#include "core/containers/FieldComparisons.h"
#include "core/containers/ListWireForms.h"
#include "core/containers/WireCount.h"
#include "core/protocol/CQMReqBuffer.h"

namespace {

constexpr uint32_t kAbsent = 0xFFFFFFFF;
constexpr uint32_t kSmallestPairBytes = 8;  // the id and an empty name's length

// In this order; unescaping runs the table backwards.
constexpr const char* kEscapes[4][2] = {
    {"\"", "&quot;"}, {">", "&gt;"}, {"<", "&lt;"}, {"'", "&#39;"}};

CQMString Escaped(const CQMString& text) {
    CQMString out(text);
    for (const auto& e : kEscapes) out.Replace(e[0], e[1]);
    return out;
}

uint32_t ResolveInsertPosition(int32_t position) {
    return position == CQMDropdownData::kEnd ? LArray::kLast : uint32_t(position);
}

}  // namespace

CQMDropdownData::~CQMDropdownData() {
    DeleteListItemsUnchecked<CQMString>(names);
}

CQMString* CQMDropdownData::NameAt(uint32_t position) const {
    return static_cast<CQMString*>(names.PointerAt(position));
}

void CQMDropdownData::RecountTotal() {
    totalNameSize = 0;
    for (uint32_t i = 1; i <= names.GetCount(); ++i) {
        if (const CQMString* n = NameAt(i)) totalNameSize += n->GetLength();
    }
}

void CQMDropdownData::Clear() {
    selected = kNone;
    ids.RemoveAll();
    DeleteListItemsUnchecked<CQMString>(names);
    totalNameSize = 0;
}

void CQMDropdownData::RemoveAt(uint32_t position) {
    if (position == LArray::kLast) position = GetCount();
    if (position == 0 || position > GetCount()) return;
    if (selected == int32_t(position)) selected = kNone;
    CQMString* name = NameAt(position);
    if (name) totalNameSize -= name->GetLength();
    delete name;
    ids.Remove(1, position);
    names.Remove(1, position);
}

uint32_t CQMDropdownData::InsertOwned(int32_t position, uint32_t id, CQMString* name) {
    uint32_t at = 0;
    try {
        at = ids.Insert(1, ResolveInsertPosition(position), &id, 0);
        names.Insert(1, at, &name, 0);
    } catch (...) {
        if (at) ids.Remove(1, at);  // both arrays keep one entry per pair
        delete name;
        throw;
    }
    totalNameSize += name->GetLength();
    return at;
}

uint32_t CQMDropdownData::InsertAt(int32_t position, uint32_t id, const char* name) {
    return InsertOwned(position, id, new CQMString(name));
}

uint32_t CQMDropdownData::InsertAt(int32_t position, uint32_t id, const CQMString& name) {
    return InsertOwned(position, id, new CQMString(name));
}

uint32_t CQMDropdownData::Add(uint32_t id, const char* name) {
    return InsertAt(kEnd, id, name);
}

uint32_t CQMDropdownData::Add(uint32_t id, const CQMString& name) {
    return InsertAt(kEnd, id, name);
}

uint32_t CQMDropdownData::AddSortedOwned(uint32_t id, CQMString* name) {
    uint32_t low = 0, high = GetCount() + 1;
    while (low + 1 < high) {
        const uint32_t middle = low + (high - low) / 2;
        if (CompareUtf8NoCase(name->GetText(), CQMString::GetText(NameAt(middle))) < 0) {
            high = middle;
        } else {
            low = middle;
        }
    }
    return InsertOwned(int32_t(high), id, name);
}

uint32_t CQMDropdownData::AddSorted(uint32_t id, const char* name) {
    return AddSortedOwned(id, new CQMString(name));
}

uint32_t CQMDropdownData::AddSorted(uint32_t id, const CQMString& name) {
    return AddSortedOwned(id, new CQMString(name));
}

bool CQMDropdownData::GetAt(uint32_t position, uint32_t* id, CQMString& name) const {
    const CQMString* stored = NameAt(position);
    if (stored) name.Assign(*stored);
    if (id) return ids.GetItem(position, id);
    return stored != nullptr;
}

bool CQMDropdownData::GetIdAt(uint32_t position, uint32_t* id) const {
    return id && ids.GetItem(position, id);
}

bool CQMDropdownData::GetNameAt(uint32_t position, const CQMString** out) const {
    if (!out) return false;
    *out = NameAt(position);
    return *out != nullptr;
}

bool CQMDropdownData::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqU32(GetCount());
    buffer.WriteReqI32(selected);
    for (uint32_t i = 1; i <= GetCount(); ++i) {
        uint32_t id = 0;
        ids.GetItem(i, &id);
        buffer.WriteReqU32(id);
        const CQMString* name = NameAt(i);
        buffer.WriteReqString(name ? *name : CQMString(""));
    }
    return true;
}

bool CQMDropdownData::WriteList(CQMReqBuffer& buffer, const CQMDropdownData* list) {
    if (list) return list->Write(buffer);
    buffer.WriteReqU32(kAbsent);
    return true;
}

bool CQMDropdownData::Read(CQMReqBuffer& buffer) {
    uint32_t wireCount = 0;
    ReadReqU32(buffer, wireCount);
    if (wireCount == kAbsent) return false;
    ReadReqI32(buffer, selected);
    const uint32_t n = BoundWireCount(buffer, wireCount, kSmallestPairBytes);
    ids.Reserve(n);
    names.Reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t id = 0;
        ReadReqU32(buffer, id);
        auto* name = new CQMString;
        try {
            ReadReqString(buffer, *name);
        } catch (...) {
            delete name;
            throw;
        }
        InsertOwned(kEnd, id, name);
    }
    return true;
}

void ReadOptionalDropdownData(CQMDropdownData** out, CQMReqBuffer& buffer) {
    if (!out) return;
    *out = new CQMDropdownData;
    if (!(*out)->Read(buffer)) {
        delete *out;
        *out = nullptr;
    }
}

void CQMDropdownData::AppendFrom(const CQMDropdownData* other) {
    if (!other || other == this) return;
    for (uint32_t i = 1; i <= other->GetCount(); ++i) {
        uint32_t id = 0;
        other->ids.GetItem(i, &id);
        AddSorted(id, CQMString::GetText(other->NameAt(i)));
    }
}

uint32_t CQMDropdownData::FindId(uint32_t id) const {
    return ids.Find(&id, 0);
}

uint32_t CQMDropdownData::FindName(const char* name) const {
    return FindName(CQMString(name));
}

uint32_t CQMDropdownData::FindName(const CQMString& name) const {
    for (uint32_t i = GetCount(); i >= 1; --i) {
        if (CompareUtf8NoCase(CQMString::GetText(NameAt(i)), name.GetText()) == 0) return i;
    }
    return 0;
}

bool CQMDropdownData::GetNameByIdSwapped(uint32_t id, CQMString& name) const {
    return GetNameById(__builtin_bswap32(id), name);
}

bool CQMDropdownData::GetNameById(uint32_t id, CQMString& name) const {
    const uint32_t position = FindId(id);
    return position && GetAt(position, nullptr, name);
}

bool CQMDropdownData::GetIdByName(const CQMString& name, uint32_t* id) const {
    const uint32_t position = FindName(name);
    return position && GetIdAt(position, id);
}

bool CQMDropdownData::SetNameAt(uint32_t position, const CQMString& name) {
    CQMString* stored = NameAt(position);
    if (!stored) return false;
    totalNameSize -= stored->GetLength();
    stored->Assign(name);
    totalNameSize += stored->GetLength();
    return true;
}

bool CQMDropdownData::SetIdAt(uint32_t position, uint32_t id) {
    if (position == LArray::kLast) position = GetCount();
    if (position == 0 || position > GetCount()) return false;
    ids.SetItems(1, position, &id, 0);
    return true;
}

// ---- rendering ----------------------------------------------------------------------------

void CQMDropdownData::ReserveOutput(CQMString& out) const {
    // Each option adds its markup to the name; 48 bytes covers the longest template.
    const uint64_t room = uint64_t(totalNameSize) + uint64_t(GetCount()) * 48 + 1;
    if (room < UINT32_MAX) out.EnsureSize(out.GetLength() + uint32_t(room));
}

void CQMDropdownData::AppendOption(CQMString& out, uint32_t position, bool isSelected,
                                   bool withValues, int32_t styleKind, const char* idPrefix) const {
    uint32_t id = 0;
    ids.GetItem(position, &id);
    out.AppendUtf8("<option");
    if (withValues) {
        out.AppendUtf8(" value=\"");
        out.AppendInt(int32_t(id));
        out.AppendUtf8("\"");
        if (idPrefix) {
            out.AppendUtf8(" id=\"");
            out.AppendUtf8(idPrefix);
            out.AppendUtf8("_");
            out.AppendInt(int32_t(id));
            out.AppendUtf8("\"");
            if (int32_t(id) <= 0) {
                out.AppendUtf8(" name=\"IRID");
                out.AppendUtf8(idPrefix);
                out.AppendUtf8("\"");
            }
        }
    }
    if (styleKind == kGreyStyle) out.AppendUtf8(" style=\"color: #666666\"");
    out.AppendUtf8(isSelected ? " selected>" : ">");
    out += Escaped(*NameAt(position));
    out.AppendUtf8("</option>\n");
}

void CQMDropdownData::RenderPlain(CQMString& out, CQMString* selectedName, bool selectedOnly,
                                  bool withValues, const uint32_t* groupId) const {
    out = "";
    if (selectedName) *selectedName = "";
    if (GetCount() == 0) return;
    ReserveOutput(out);
    bool groupOpen = false;
    for (uint32_t i = 1; i <= GetCount(); ++i) {
        const CQMString* name = NameAt(i);
        if (!name) continue;
        uint32_t id = 0;
        ids.GetItem(i, &id);
        if (groupId && id == *groupId) {
            if (groupOpen) out.AppendUtf8("</optgroup>");
            out.AppendUtf8("<optgroup label=\"");
            out += Escaped(*name);
            out.AppendUtf8("\">");
            groupOpen = true;
            continue;
        }
        const bool isSelected = int32_t(i) == selected;
        if (selectedOnly && !isSelected) continue;
        AppendOption(out, i, isSelected, withValues, 0, nullptr);
        if (isSelected && selectedName) *selectedName = Escaped(*name);
    }
    if (groupOpen) out.AppendUtf8("</optgroup>");
}

void CQMDropdownData::RenderOptions(CQMString& out, CQMString* selectedName, bool selectedOnly,
                                    bool withValues) const {
    RenderPlain(out, selectedName, selectedOnly, withValues, nullptr);
}

void CQMDropdownData::RenderOptionGroups(CQMString& out, CQMString* selectedName, bool selectedOnly,
                                         bool withValues, uint32_t groupId) const {
    RenderPlain(out, selectedName, selectedOnly, withValues, &groupId);
}

void CQMDropdownData::RenderOptionsWithoutValues(CQMString& out, CQMString* selectedName,
                                                 bool selectedOnly) const {
    RenderOptions(out, selectedName, selectedOnly, false);
}

void CQMDropdownData::RenderSelectedOptions(CQMString& out,
                                            const CAdvDynamicArray* selection) const {
    RenderMarkedOptions(out, selection, 0, true, nullptr);
}

void CQMDropdownData::RenderMarkedOptions(CQMString& out, const CAdvDynamicArray* selection,
                                          int32_t styleKind, bool withValues,
                                          const char* idPrefix) const {
    out = "";
    ReserveOutput(out);
    const bool bySelection = selection && selection->GetCount() > 0;
    for (uint32_t i = 1; i <= GetCount(); ++i) {
        if (!NameAt(i)) continue;
        uint32_t id = 0;
        ids.GetItem(i, &id);
        const bool isSelected = bySelection ? selection->Find(&id, 0) != 0 : int32_t(i) == selected;
        AppendOption(out, i, isSelected, withValues, styleKind, idPrefix);
    }
}

// ---- editing the names --------------------------------------------------------------------

void CQMDropdownData::ReplaceInNames(const char* find, const char* replacement) {
    for (uint32_t i = 1; i <= GetCount(); ++i) {
        if (CQMString* name = NameAt(i)) name->Replace(find, replacement);
    }
    RecountTotal();
}

void CQMDropdownData::ReplaceInNames(const CQMString& find, const CQMString& replacement) {
    ReplaceInNames(find.GetText(), replacement.GetText());
}

void CQMDropdownData::EscapeNames() {
    for (const auto& e : kEscapes) ReplaceInNames(e[0], e[1]);
}

void CQMDropdownData::UnescapeNames() {
    for (int i = 3; i >= 0; --i) ReplaceInNames(kEscapes[i][1], kEscapes[i][0]);
}

void CQMDropdownData::CollapseCrLf() {
    ReplaceInNames("\r\n", "\r");
}

// ---- copies -------------------------------------------------------------------------------

void CQMDropdownData::CopyTo(CQMDropdownData& target) const {
    if (&target == this) return;
    target.Clear();
    CopyObjectThroughBuffer(*this, target);
}

CQMDropdownData* CQMDropdownData::Clone() const {
    auto* copy = new CQMDropdownData;
    CopyTo(*copy);
    return copy;
}
