#include "core/protocol/COVReportPluginInfo.h"

#include "core/containers/WireCount.h"
#include "core/protocol/CQMReqBuffer.h"

void COVReportPluginInfo::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqString(name);
    buffer.WriteReqString(text2);
    buffer.WriteReqString(text3);
    buffer.WriteReqString(text4);
    values.Write(buffer);
}

void COVReportPluginInfo::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, name);
    ReadReqString(buffer, text2);
    ReadReqString(buffer, text3);
    ReadReqString(buffer, text4);
    values.Read(buffer);
}

bool COVReportPluginInfoList::Add(std::unique_ptr<COVReportPluginInfo> info) {
    if (!info || FindByName(info->name)) return false;
    if (!AppendPointer(info.get())) return false;
    info.release();
    return true;
}

COVReportPluginInfo* COVReportPluginInfoList::FindByName(const CQMString& name) const {
    for (uint32_t i = 1; i <= GetCount(); ++i) {
        COVReportPluginInfo* info = InfoAt(i);
        if (info && CQMString::Equals(&info->name, &name)) return info;
    }
    return nullptr;
}

void COVReportPluginInfoList::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqU32(CountPresent());
    for (uint32_t i = 1; i <= GetCount(); ++i) {
        if (const COVReportPluginInfo* info = InfoAt(i)) info->Write(buffer);
    }
}

void COVReportPluginInfoList::Read(CQMReqBuffer& buffer) {
    uint32_t wireCount = 0;
    ReadReqU32(buffer, wireCount);
    // Four empty texts and an empty key map.
    const uint32_t n = BoundWireCount(buffer, wireCount, 20);
    for (uint32_t i = 0; i < n; ++i) {
        auto info = std::make_unique<COVReportPluginInfo>();
        info->Read(buffer);
        Add(std::move(info));
    }
}
