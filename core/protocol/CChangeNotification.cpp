#include "core/protocol/CChangeNotification.h"

#include <initializer_list>

#include "core/containers/ListWireForms.h"
#include "core/containers/WireCount.h"
#include "core/protocol/CQMReqBuffer.h"

namespace {

bool In(int16_t type, std::initializer_list<int16_t> types) {
    for (int16_t t : types) {
        if (t == type) return true;
    }
    return false;
}

// The u32 count and the values, index 1 upward.
void WriteIds(CQMReqBuffer& buffer, const CAdvDynamicArray& ids) {
    buffer.WriteReqU32(ids.GetCount());
    for (uint32_t i = 1; i <= ids.GetCount(); ++i) {
        uint32_t id = 0;
        ids.GetItem(i, &id);
        buffer.WriteReqU32(id);
    }
}

void ReadIds(CQMReqBuffer& buffer, CAdvDynamicArray& ids) {
    ids.RemoveAll();
    uint32_t wireCount = 0;
    ReadReqU32(buffer, wireCount);
    const uint32_t n = BoundWireCount(buffer, wireCount, 4);
    ids.Reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t id = 0;
        ReadReqU32(buffer, id);
        ids.Insert(1, LArray::kLast, &id, 0);
    }
}

// Every item of a is at the same index in b (b may hold more).
bool SameLeadingIds(const CAdvDynamicArray& a, const CAdvDynamicArray& b) {
    for (uint32_t i = 1; i <= a.GetCount(); ++i) {
        uint32_t x = 0, y = 0;
        a.GetItem(i, &x);
        if (!b.GetItem(i, &y) || x != y) return false;
    }
    return true;
}

template <class T>
CChangeNotification* CloneAs(const T& source) {
    auto* copy = new T;
    CopyObjectThroughBuffer(source, *copy);
    return copy;
}

// What a folder notification of type o does to one already held of type t.
enum class On19 { kNo, kKeepTypeCopyValues, kBecome19CopyValues, kSameValue3CopyValue4 };

// Sets of change types below 32 as bit masks.
constexpr uint32_t Types(std::initializer_list<int> types) {
    uint32_t mask = 0;
    for (int t : types) mask |= 1u << t;
    return mask;
}

bool InTypes(int16_t type, uint32_t mask) {
    return type >= 0 && type < 32 && (mask >> type & 1u) != 0;
}

struct FolderMergeRule {
    int16_t existing;
    uint32_t mergedAsIs;
    uint32_t takesIncomingType;
    On19 on19;
};

constexpr FolderMergeRule kFolderMergeRules[] = {
    {1, Types({2, 5, 6, 18}), Types({3}), On19::kKeepTypeCopyValues},
    {2, Types({2, 5, 6, 18}), Types({3}), On19::kBecome19CopyValues},
    {5, 0, Types({2, 3, 5, 18}), On19::kBecome19CopyValues},
    {6, 0, Types({3, 6}), On19::kNo},
    {18, Types({2, 5, 18}), Types({3}), On19::kBecome19CopyValues},
    {19, Types({2, 5, 18}), Types({3}), On19::kSameValue3CopyValue4},
};

enum class Outcome { kNone, kDrop, kReplace };

// What an incoming notification of type o does to one of type e held for the same object and
// kind (folders merge instead).
Outcome Decide(const CChangeNotification& entry, const CChangeNotification& incoming) {
    const int16_t o = incoming.GetChangeType();
    const int16_t e = entry.GetChangeType();
    const bool requirement = incoming.kind == CChangeNotification::kRequirement;
    const bool sixReplaced = e == 6 && !requirement;
    switch (o) {
        case 1:
            if (In(e, {1, 3})) return Outcome::kDrop;
            if (In(e, {2, 5, 18}) || sixReplaced) return Outcome::kReplace;
            return Outcome::kNone;
        case 2:
            if (In(e, {1, 2, 3, 18})) return Outcome::kDrop;
            if (e == 5 || sixReplaced) return Outcome::kReplace;
            return Outcome::kNone;
        case 3:
            return e == 3 ? Outcome::kDrop : Outcome::kReplace;
        case 4:
            return In(e, {3, 4}) ? Outcome::kDrop : Outcome::kNone;
        case 5:
            return In(e, {1, 2, 3, 5, 18}) ? Outcome::kDrop : Outcome::kNone;
        case 6:
            return !requirement && In(e, {1, 2, 3, 6, 18}) ? Outcome::kDrop : Outcome::kNone;
        case 7:
        case 11:
        case 12:
        case 16:
        case 17:
        case 21:
        case 22:
            return e == 3 || e == o ? Outcome::kDrop : Outcome::kNone;
        case 10:
            return entry.IsEqual(incoming) ? Outcome::kDrop : Outcome::kNone;
        case 18:
            if (e == 6) return Outcome::kReplace;
            return e < 6 || e > 16 || In(e, {8, 9, 14, 15}) ? Outcome::kDrop : Outcome::kNone;
        default:
            return Outcome::kNone;
    }
}

}  // namespace

bool CChangeNotification::IsEqual(const CChangeNotification& other) const {
    return objectId == other.objectId && kind == other.kind && changeType == other.changeType &&
           extraId == other.extraId;
}

void CChangeNotification::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqU32(objectId);
    buffer.WriteReqU32(kind);
    buffer.WriteReqU16(changeType);
    buffer.WriteReqU32(extraId);
}

void CChangeNotification::Read(CQMReqBuffer& buffer) {
    ReadReqU32(buffer, objectId);
    ReadReqU32(buffer, kind);
    ReadReqU16(buffer, changeType);
    ReadReqU32(buffer, extraId);
}

CChangeNotification* CChangeNotification::Clone() const {
    return CloneAs(*this);
}

bool CFolderChangeNotification::IsEqual(const CChangeNotification& other) const {
    const auto* folder = dynamic_cast<const CFolderChangeNotification*>(&other);
    return CChangeNotification::IsEqual(other) && folder && folderValue1 == folder->folderValue1 &&
           folderValue2 == folder->folderValue2 && folderValue3 == folder->folderValue3 &&
           folderValue4 == folder->folderValue4;
}

void CFolderChangeNotification::Write(CQMReqBuffer& buffer) const {
    CChangeNotification::Write(buffer);
    buffer.WriteReqU32(folderValue1);
    buffer.WriteReqU32(folderValue2);
    buffer.WriteReqU32(folderValue3);
    buffer.WriteReqU32(folderValue4);
}

void CFolderChangeNotification::Read(CQMReqBuffer& buffer) {
    CChangeNotification::Read(buffer);
    ReadReqU32(buffer, folderValue1);
    ReadReqU32(buffer, folderValue2);
    ReadReqU32(buffer, folderValue3);
    ReadReqU32(buffer, folderValue4);
}

CChangeNotification* CFolderChangeNotification::Clone() const {
    return CloneAs(*this);
}

bool CFolderChangeNotification::Merge(const CChangeNotification& other) {
    const auto* incoming = dynamic_cast<const CFolderChangeNotification*>(&other);
    const int16_t t = GetChangeType();
    if (!incoming || t == 26 || incoming->GetChangeType() == 26) return false;
    const int16_t o = incoming->GetChangeType();
    for (const FolderMergeRule& rule : kFolderMergeRules) {
        if (rule.existing != t) continue;
        if (InTypes(o, rule.mergedAsIs)) return true;
        if (InTypes(o, rule.takesIncomingType)) {
            changeType = uint16_t(o);
            return true;
        }
        if (o != 19 || rule.on19 == On19::kNo) return false;
        if (rule.on19 == On19::kSameValue3CopyValue4) {
            if (folderValue3 != incoming->folderValue3) return false;
            folderValue4 = incoming->folderValue4;
            return true;
        }
        if (rule.on19 == On19::kBecome19CopyValues) changeType = 19;
        folderValue1 = incoming->folderValue1;
        folderValue2 = incoming->folderValue2;
        folderValue3 = incoming->folderValue3;
        folderValue4 = incoming->folderValue4;
        return true;
    }
    return false;
}

bool CDocumentChangeNotification::IsEqual(const CChangeNotification& other) const {
    const auto* document = dynamic_cast<const CDocumentChangeNotification*>(&other);
    return CChangeNotification::IsEqual(other) && document &&
           documentValue1 == document->documentValue1 &&
           documentValue2 == document->documentValue2 &&
           documentValue5 == document->documentValue5 && SameLeadingIds(idsA, document->idsA) &&
           SameLeadingIds(idsB, document->idsB);
}

void CDocumentChangeNotification::Write(CQMReqBuffer& buffer) const {
    CChangeNotification::Write(buffer);
    buffer.WriteReqU32(documentValue1);
    buffer.WriteReqU32(documentValue2);
    buffer.WriteReqU32(documentValue5);
    buffer.WriteReqU32(documentValue3);
    buffer.WriteReqU32(documentValue4);
    WriteIds(buffer, idsA);
    WriteIds(buffer, idsB);
}

void CDocumentChangeNotification::Read(CQMReqBuffer& buffer) {
    CChangeNotification::Read(buffer);
    ReadReqU32(buffer, documentValue1);
    ReadReqU32(buffer, documentValue2);
    ReadReqU32(buffer, documentValue5);
    ReadReqU32(buffer, documentValue3);
    ReadReqU32(buffer, documentValue4);
    ReadIds(buffer, idsA);
    ReadIds(buffer, idsB);
}

CChangeNotification* CDocumentChangeNotification::Clone() const {
    return CloneAs(*this);
}

bool CChangeNotificationList::Add(CChangeNotification* incoming) {
    if (!incoming) return false;
    const bool folder = incoming->kind == CChangeNotification::kFolder;
    for (uint32_t i = 1; i <= GetCount(); ++i) {
        CChangeNotification* entry = NotificationAt(i);
        if (!entry || entry->objectId != incoming->objectId || entry->kind != incoming->kind) {
            continue;
        }
        if (folder) {
            if (incoming->IsEqual(*entry) || entry->Merge(*incoming)) {
                delete incoming;
                return true;
            }
            continue;
        }
        switch (Decide(*entry, *incoming)) {
            case Outcome::kDrop:
                delete incoming;
                return true;
            case Outcome::kReplace:
                SetItem(i, &incoming);
                delete entry;
                return true;
            case Outcome::kNone:
                break;
        }
    }
    if (AppendPointer(incoming)) return true;
    delete incoming;
    return false;
}

bool CChangeNotificationList::WriteList(CQMReqBuffer& buffer, const CChangeNotificationList* list) {
    if (!list) {
        buffer.WriteReqU32(0xFFFFFFFF);
        return true;
    }
    buffer.WriteReqU32(list->CountPresent());
    for (uint32_t i = 1; i <= list->GetCount(); ++i) {
        if (const CChangeNotification* n = list->NotificationAt(i)) {
            buffer.WriteReqU32(n->kind);
            n->Write(buffer);
        }
    }
    return list->CountPresent() == list->GetCount();
}

bool CChangeNotificationList::Read(CQMReqBuffer& buffer) {
    uint32_t wireCount = 0;
    ReadReqU32(buffer, wireCount);
    if (wireCount == 0xFFFFFFFF) return false;
    if (wireCount > 0x7FFFFFFF) return true;
    // The class code and the plain form: 18 bytes at least.
    const uint32_t n = BoundWireCount(buffer, wireCount, 18);
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t code = 0;
        ReadReqU32(buffer, code);
        CChangeNotification* notification = nullptr;
        if (code == CChangeNotification::kFolder) {
            notification = new CFolderChangeNotification;
        } else if (code == CChangeNotification::kDocument) {
            notification = new CDocumentChangeNotification;
        } else {
            notification = new CChangeNotification;
        }
        notification->Read(buffer);
        Add(notification);
    }
    return true;
}
