#include "messages/LabelMessages.h"

#include "core/containers/WireCount.h"
#include "core/protocol/CQMMessageFactory.h"

namespace {

const MessageFactoryEntry kLabelMessages[] = {
    {CSCMRequestGetEnhancedLabelList::kTypeId, false, "CSCMRequestGetEnhancedLabelList",
     &ConstructMessage<CSCMRequestGetEnhancedLabelList>},
    {CSCMRequestGetEnhancedLabelList::kTypeId, true, "CSCMRequestGetEnhancedLabelListResp",
     &ConstructMessage<CSCMRequestGetEnhancedLabelListResp>},
    {CSCMRequestGetOldLabelListResp::kTypeId, true, "CSCMRequestGetOldLabelListResp",
     &ConstructMessage<CSCMRequestGetOldLabelListResp>},
    {CSCMRequestGetOldLabelBranchListResp::kTypeId, true, "CSCMRequestGetOldLabelBranchListResp",
     &ConstructMessage<CSCMRequestGetOldLabelBranchListResp>},
};

// The strlist members are emptied first, so a message read twice holds the second list only.
void ReadItems(CQMReqBuffer& buffer, CQMStringList& items) {
    items.DeleteAll();
    CQMStringList::Read(buffer, items);
}

}  // namespace

void WriteLabelIdList(CQMReqBuffer& buffer, const CAdvDynamicArray* ids) {
    const uint32_t n = ids ? ids->GetCount() : 0;
    buffer.WriteReqU32(n);
    for (uint32_t i = 1; i <= n; ++i) {
        uint32_t id = 0;
        ids->GetItem(i, &id);
        buffer.WriteReqU32(id);
    }
}

void ReadLabelIdList(CQMReqBuffer& buffer, OptionalMember<CAdvDynamicArray>& ids) {
    ids.Drop();
    uint32_t raw = 0;
    ReadReqU32(buffer, raw);
    if (int32_t(raw) <= 0) return;
    const uint32_t n = BoundWireCount(buffer, raw, sizeof(uint32_t));
    auto made = std::make_unique<CAdvDynamicArray>();
    made->Reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t id = 0;
        ReadReqU32(buffer, id);
        made->Insert(1, LArray::kLast, &id, sizeof id);
    }
    ids.Own(std::move(made));
}

bool CSCMRequestLabelFileOrDirectory::Write(CQMReqBuffer& buffer) {
    CQMStringList::Write(buffer, &items);
    buffer.WriteReqU32(firstValue);
    WriteLabelIdList(buffer, firstIds.Get());
    WriteLabelIdList(buffer, secondIds.Get());
    buffer.WriteReqString(branch);
    buffer.WriteReqString(comment);
    buffer.WriteReqString(labelName);
    buffer.WriteReqU32(secondValue);
    buffer.WriteReqString(repository);
    buffer.WriteReqString(version);
    buffer.WriteReqU8(recursive);
    buffer.WriteReqU8(overwrite);
    buffer.WriteReqU8(apply);
    return true;
}

bool CSCMRequestLabelFileOrDirectory::Read(CQMReqBuffer& buffer) {
    ReadItems(buffer, items);
    ReadReqU32(buffer, firstValue);
    ReadLabelIdList(buffer, firstIds);
    ReadLabelIdList(buffer, secondIds);
    ReadReqString(buffer, branch);
    ReadReqString(buffer, comment);
    ReadReqString(buffer, labelName);
    ReadReqU32(buffer, secondValue);
    ReadReqString(buffer, repository);
    ReadReqString(buffer, version);
    ReadReqU8(buffer, recursive);
    ReadReqU8(buffer, overwrite);
    ReadReqU8(buffer, apply);
    return true;
}

bool CSCMRequestUpdateLabel::Reset() {
    currentName.Clear();
    labelName.Clear();
    description.Clear();
    return true;
}

bool CSCMRequestUpdateLabel::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqU32(firstValue);
    buffer.WriteReqString(currentName);
    buffer.WriteReqString(labelName);
    buffer.WriteReqString(description);
    buffer.WriteReqU32(secondValue);
    buffer.WriteReqString(mainline);
    buffer.WriteReqU32(thirdValue);
    buffer.WriteReqString(branch);
    buffer.WriteReqU8(hidden);
    buffer.WriteReqU8(create);
    buffer.WriteReqU8(rename);
    return true;
}

bool CSCMRequestUpdateLabel::Read(CQMReqBuffer& buffer) {
    ReadReqU32(buffer, firstValue);
    ReadReqString(buffer, currentName);
    ReadReqString(buffer, labelName);
    ReadReqString(buffer, description);
    ReadReqU32(buffer, secondValue);
    ReadReqString(buffer, mainline);
    ReadReqU32(buffer, thirdValue);
    ReadReqString(buffer, branch);
    ReadReqU8(buffer, hidden);
    ReadReqU8(buffer, create);
    ReadReqU8(buffer, rename);
    return true;
}

bool CSCMRequestDeleteLabel::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqU32(value);
    buffer.WriteReqString(labelName);
    buffer.WriteReqString(mainline);
    buffer.WriteReqString(branch);
    return true;
}

bool CSCMRequestDeleteLabel::Read(CQMReqBuffer& buffer) {
    ReadReqU32(buffer, value);
    ReadReqString(buffer, labelName);
    ReadReqString(buffer, mainline);
    ReadReqString(buffer, branch);
    return true;
}

bool CSCMRequestGetEnhancedLabelListResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    labels.WriteTo(buffer, &MemberBody<CSCMEnhancedLabelList>::Write);
    names.WriteTo(buffer,
                  [](CQMReqBuffer& b, const CQMStringList& l) { CQMStringList::Write(b, &l); });
    labelLists.WriteTo(buffer, [](CQMReqBuffer& b, const CSCMEnhancedLabelListList& l) {
        CSCMEnhancedLabelListList::Write(b, &l);
    });
    buffer.WriteReqU8(flag);
    return true;
}

bool CSCMRequestGetEnhancedLabelListResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    labels.ReadFrom(buffer, &MemberBody<CSCMEnhancedLabelList>::Read);
    names.ReadFrom(buffer,
                   [](CQMReqBuffer& b, CQMStringList& l) { return CQMStringList::Read(b, l); });
    labelLists.ReadFrom(buffer, &MemberBody<CSCMEnhancedLabelListList>::Read);
    ReadReqU8(buffer, flag);
    return true;
}

bool CSCMRequestGetOldLabelBranchListResp::Write(CQMReqBuffer& buffer) {
    WriteLabelIdList(buffer, firstIds.Get());
    WriteLabelIdList(buffer, secondIds.Get());
    return true;
}

bool CSCMRequestGetOldLabelBranchListResp::Read(CQMReqBuffer& buffer) {
    ReadLabelIdList(buffer, firstIds);
    ReadLabelIdList(buffer, secondIds);
    return true;
}

bool RegisterLabelMessages() {
    return CQMMessageFactory::Register(kLabelMessages);
}
