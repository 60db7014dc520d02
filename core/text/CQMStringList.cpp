/*
 * Keeps an owning, 1-based list of heap strings, with membership tests, joining, splitting and a
 * counted wire form. The adders copy their input and hold the copy in a unique_ptr until
 * AppendPointer returns a nonzero position, so a refused string is freed and an accepted one
 * belongs to the list. From then on RemoveAt or DeleteAll frees it, the latter also serving Assign
 * and the destructor. Write puts the count first because Read sizes its loop by it.
 */
#include "core/text/CQMStringList.h"

#include <cstring>
#include <memory>

#include "core/containers/WireCount.h"
#include "core/protocol/CQMReqBuffer.h"
#include "core/protocol/MessageHeader.h"
#include "core/text/CQMString.h"
#include "core/text/TextEncoding.h"

namespace {

constexpr uint32_t kAbsentList = 0xFFFFFFFFu;

}  // namespace

CQMStringList::~CQMStringList() {
    DeleteAll();
}

void CQMStringList::DeleteAll() {
    DeleteListItemsUnchecked<CQMString>(*this);
}

bool CQMStringList::AddText(const char* text) {
    if (!text) return false;
    auto s = std::make_unique<CQMString>(text);
    if (AppendPointer(s.get()) == 0) return false;
    s.release();
    return true;
}

bool CQMStringList::AddString(const CQMString& s) {
    auto copy = std::make_unique<CQMString>(s);
    if (AppendPointer(copy.get()) == 0) return false;
    copy.release();
    return true;
}

bool CQMStringList::AddAll(const CQMStringList& other) {
    bool all = true;
    // The count is taken before the loop, so passing the list itself appends its strings once
    // instead of growing it without end.
    const uint32_t n = other.GetCount();
    for (uint32_t i = 1; i <= n; ++i) {
        if (!AddText(CQMString::GetDataPointer(other.StringAt(i)))) all = false;
    }
    return all;
}

bool CQMStringList::RemoveAt(uint32_t position) {
    if (position == 0 || position > GetCount()) return false;
    // The string goes first: once the slot is removed, this position names the next item or none.
    delete StringAt(position);
    Remove(1, position);
    return true;
}

void CQMStringList::Assign(const CQMStringList& other) {
    // DeleteAll would empty the source too if both were the same list.
    if (&other == this) return;
    DeleteAll();
    const uint32_t n = other.GetCount();
    for (uint32_t i = 1; i <= n; ++i) {
        const CQMString* s = other.StringAt(i);
        AddString(s ? *s : CQMString());
    }
}

bool CQMStringList::ContainsUtf8(const char* text, bool ignoreCase) const {
    if (!text) return false;
    const uint32_t n = GetCount();
    for (uint32_t i = 1; i <= n; ++i) {
        const CQMString* s = StringAt(i);
        if (s && CompareUtf8(s->GetText(), text, -1, ignoreCase, 0, 0) == 0) return true;
    }
    return false;
}

bool CQMStringList::ContainsText(const char* text) const {
    if (!text) return false;
    if (IsValidUtf8(text, static_cast<uint32_t>(std::strlen(text)))) {
        return ContainsUtf8(text, true);
    }
    const CQMString converted = CQMString::CreateLatin1String(text);
    return ContainsUtf8(converted.GetText(), true);
}

uint32_t CQMStringList::Join(CQMString& out, const char* separator) const {
    const char* sep = separator ? separator : "\r\n";
    uint32_t taken = 0;
    const uint32_t n = GetCount();
    for (uint32_t i = 1; i <= n; ++i) {
        const CQMString* s = StringAt(i);
        if (!s) continue;
        // Only the first string taken may be empty: with ",", the strings "", "a", "", "b" append
        // ",a,b" and return 3.
        if (taken > 0) {
            if (s->GetLength() == 0) continue;
            out.AppendUtf8(sep);
        }
        out.AppendString(s);
        ++taken;
    }
    return taken;
}

uint32_t CQMStringList::JoinWithAnd(CQMString& out, bool pairWithAnd) const {
    uint32_t nonEmpty = 0;
    const uint32_t n = GetCount();
    for (uint32_t i = 1; i <= n; ++i) {
        // Empty strings do not count towards the pair: "a", "", "b" can give "a and b", while
        // three non-empty strings give "a, b, c".
        if (!CQMString::IsNullOrEmpty(StringAt(i))) ++nonEmpty;
    }
    return Join(out, pairWithAnd && nonEmpty == 2 ? " and " : ", ");
}

bool CQMStringList::Write(CQMReqBuffer& buffer, const CQMStringList* list) {
    if (!list) {
        buffer.WriteReqU32(kAbsentList);
        return true;
    }
    const uint32_t n = list->GetCount();
    buffer.WriteReqU32(n);
    for (uint32_t i = 1; i <= n; ++i) {
        const CQMString* s = list->StringAt(i);
        buffer.WriteReqString(s ? *s : CQMString());
    }
    return true;
}

bool CQMStringList::Read(CQMReqBuffer& buffer, CQMStringList& list) {
    uint32_t count = 0;
    ReadReqU32(buffer, count);
    if (count == kAbsentList) return false;
    // The comparison keeps the unsigned subtraction from wrapping when the end lies within the
    // header.
    const uint32_t body =
        buffer.GetEnd() > MessageHeader::kSize ? buffer.GetEnd() - MessageHeader::kSize : 0;
    if (count > body) count = 0;
    // Each string takes at least its 4-byte length.
    count = BoundWireCount(buffer, count, 4);
    for (uint32_t i = 0; i < count; ++i) {
        auto s = std::make_unique<CQMString>();
        ReadReqString(buffer, *s);
        // A refused string is freed, but its bytes have been read, so the next one still starts at
        // its own length.
        if (list.AppendPointer(s.get()) != 0) s.release();
    }
    return true;
}

void CQMString::SplitToList(const char* separator, CQMStringList& list) const {
    // strstr finds an empty separator at once and from would never advance, so the loop would not
    // end.
    if (!separator || !*separator) return;
    const size_t sepLength = std::strlen(separator);
    const char* text = GetText();
    const char* from = text;
    while (const char* at = std::strstr(from, separator)) {
        // Adjacent or leading separators leave at equal to from, and such empty pieces are
        // dropped.
        if (at > from) {
            CQMString piece;
            piece.SetFromUtf8(from, static_cast<uint32_t>(at - from));
            list.AddString(piece);
        }
        from = at + sepLength;
    }
}
