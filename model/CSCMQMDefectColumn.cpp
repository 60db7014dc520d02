#include "model/CSCMQMDefectColumn.h"

#include "core/containers/ListWireForms.h"
#include "core/protocol/CQMReqBuffer.h"

namespace {

template <class T>
bool WriteOptionalList(CQMReqBuffer& buffer, const LList* list) {
    if (!list) {
        buffer.WriteReqU32(kAbsentListCount);
        return true;
    }
    return WriteObjectList<T>(*list, buffer);
}

}  // namespace

void CSCMQMDefectColumn::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqString(columnName);
    buffer.WriteReqU16(value);
}

void CSCMQMDefectColumn::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, columnName);
    ReadReqU16(buffer, value);
}

void CSCMQMDefectColumnUserSettings::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqString(firstText);
    buffer.WriteReqU16(value);
    WriteDefectColumnList(buffer, &columns);
    buffer.WriteReqString(secondText);
}

void CSCMQMDefectColumnUserSettings::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, firstText);
    ReadReqU16(buffer, value);
    columns.DeleteAll();
    ReadDefectColumnList(buffer, columns);
    ReadReqString(buffer, secondText);
}

void CSCMQMDefectFilter::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqU32(filterId);
    buffer.WriteReqString(filterName);
}

void CSCMQMDefectFilter::Read(CQMReqBuffer& buffer) {
    ReadReqU32(buffer, filterId);
    ReadReqString(buffer, filterName);
}

void CSCMQMDefectRenamableFields::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqString(first);
    buffer.WriteReqString(second);
}

bool WriteDefectColumnList(CQMReqBuffer& buffer, const CSCMQMDefectColumnList* list) {
    return WriteOptionalList<CSCMQMDefectColumn>(buffer, list);
}

bool WriteDefectFilterList(CQMReqBuffer& buffer, const CSCMQMDefectFilterList* list) {
    return WriteOptionalList<CSCMQMDefectFilter>(buffer, list);
}

bool ReadDefectColumnList(CQMReqBuffer& buffer, CSCMQMDefectColumnList& list) {
    return ReadNewItems<CSCMQMDefectColumn>(buffer, list, CSCMQMDefectColumn::kMinWireBytes, true);
}

bool ReadDefectFilterList(CQMReqBuffer& buffer, CSCMQMDefectFilterList& list) {
    return ReadNewItems<CSCMQMDefectFilter>(buffer, list, CSCMQMDefectFilter::kMinWireBytes, true);
}
