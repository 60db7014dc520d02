#include "model/CSCMUserDetail.h"

#include <string.h>  // explicit_bzero

#include "core/containers/FieldComparisons.h"
#include "core/containers/ListWireForms.h"
#include "core/protocol/CQMReqBuffer.h"

namespace {

// The step the buffer grows by per user while a list is written.
constexpr uint32_t kStepPerUser = 500;

void WipeSecret(CQMString& text) {
    if (text.Data()) explicit_bzero(text.Data(), text.BlockSize());
    text.Clear();
}

}  // namespace

void CSCMWorkingDirListObj::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqString(firstText);
    buffer.WriteReqU32(number);
    buffer.WriteReqString(secondText);
    buffer.WriteReqString(thirdText);
    buffer.WriteReqU8(flag);
}

void CSCMWorkingDirListObj::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, firstText);
    ReadReqU32(buffer, number);
    ReadReqString(buffer, secondText);
    ReadReqString(buffer, thirdText);
    ReadReqU8(buffer, flag);
}

void WriteWorkingDirList(CQMReqBuffer& buffer, const CSCMWorkingDirList* list) {
    if (!list) {
        buffer.WriteReqU32(kAbsentListCount);
        return;
    }
    WriteObjectList<CSCMWorkingDirListObj>(*list, buffer);
}

bool ReadWorkingDirList(CQMReqBuffer& buffer, CSCMWorkingDirList& list) {
    return ReadNewItems<CSCMWorkingDirListObj>(buffer, list, CSCMWorkingDirListObj::kMinWireBytes,
                                               true);
}

CSCMUserDetail::CSCMUserDetail() = default;

CSCMUserDetail::~CSCMUserDetail() { WipeSecret(trackerPassword); }

void CSCMUserDetail::Write(CQMReqBuffer& buffer) const {
    COVUser::Write(buffer);
    buffer.WriteReqString(trackerLoginName);
    buffer.WriteReqString(trackerPassword);
    WriteReqArray(buffer, numbers);
    WriteWorkingDirList(buffer, &workingDirectories);
}

void CSCMUserDetail::Read(CQMReqBuffer& buffer) {
    COVUser::Read(buffer);
    ReadReqString(buffer, trackerLoginName);
    WipeSecret(trackerPassword);
    ReadReqString(buffer, trackerPassword);
    ReadReqArray(buffer, numbers);
    workingDirectories.Clear();
    ReadWorkingDirList(buffer, workingDirectories);
}

const char* CSCMUserDetail::GetName(CQMString& out) const {
    out.Assign(loginName);
    return out.GetText();
}

CSCMUserDetailList::CSCMUserDetailList() : CSCMItemToTrackList(COVUser::kTypeCode) {}

int32_t CSCMUserDetailList::CompareByColumn(uint32_t column, const CItemToTrack* a,
                                            const CItemToTrack* b) const {
    const auto* x = static_cast<const CSCMUserDetail*>(a);
    const auto* y = static_cast<const CSCMUserDetail*>(b);
    if (column == 1) return CompareUtf8NoCase(x->loginName.GetText(), y->loginName.GetText());
    const uint32_t idX = uint32_t(x->GetId());
    const uint32_t idY = uint32_t(y->GetId());
    return idX < idY ? -1 : idX > idY ? 1 : 0;
}

bool CSCMUserDetailList::Write(CQMReqBuffer& buffer) const {
    const uint32_t n = GetCount();
    if (n && n < UINT32_MAX / kStepPerUser) buffer.SetStep(kStepPerUser * n);
    return CSCMItemToTrackList::Write(buffer);
}

bool CSCMUserDetailList::Read(CQMReqBuffer& buffer) {
    const ListCount n = ReadListCount(buffer, CItemWithDBRecordId::kHeaderBytes);
    if (n.absent) return false;
    for (uint32_t i = 0; i < n.count; ++i) {
        auto* user = new CSCMUserDetail;
        user->Read(buffer);
        AppendPointer(user);
    }
    return true;
}

CSCMUserDetail* CSCMUserDetailList::FindByLoginName(const CQMString& loginName) const {
    for (uint32_t i = 1; i <= GetCount(); ++i) {
        CSCMUserDetail* user = UserAt(i);
        if (user && user->loginName.Compare(loginName, true) == 0) return user;
    }
    return nullptr;
}
