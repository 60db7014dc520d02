#pragma once
// Descriptions of the report plug-ins a reporting service offers: four texts (the first is
// the plug-in's name) and further named values. The list keeps one description per name
// (case-sensitive).
// Wire form: the four texts, then the key map; the list is a u32 count and the descriptions.

#include <cstdint>
#include <memory>

#include "core/containers/LList.h"
#include "core/text/CQMString.h"
#include "core/text/CQMStringKeyMap.h"

class CQMReqBuffer;

class COVReportPluginInfo {
public:
    virtual ~COVReportPluginInfo() = default;

    void Write(CQMReqBuffer& buffer) const;
    void Read(CQMReqBuffer& buffer);

    CQMString name;
    CQMString text2;
    CQMString text3;
    CQMString text4;
    CQMStringKeyMap values;
};

class COVReportPluginInfoList : public LList {
public:
    COVReportPluginInfoList() = default;
    ~COVReportPluginInfoList() override { DeleteAll(); }

    COVReportPluginInfo* InfoAt(uint32_t index) const {
        return static_cast<COVReportPluginInfo*>(PointerAt(index));
    }
    // False (and the description deleted) when its name is already held.
    bool Add(std::unique_ptr<COVReportPluginInfo> info);
    COVReportPluginInfo* FindByName(const CQMString& name) const;
    void DeleteAll() { DeleteListItemsUnchecked<COVReportPluginInfo>(*this); }

    void Write(CQMReqBuffer& buffer) const;
    // Adds what it reads; a repeated name keeps the first.
    void Read(CQMReqBuffer& buffer);
};
