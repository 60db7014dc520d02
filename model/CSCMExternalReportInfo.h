#pragma once
// The five texts that describe an external report in the report records; carried, not
// interpreted.

#include "core/text/CQMString.h"

class CQMReqBuffer;

class CSCMExternalReportInfo {
public:
    static constexpr int kTextCount = 5;

    CSCMExternalReportInfo() = default;
    virtual ~CSCMExternalReportInfo() = default;

    // The five texts in order. True.
    virtual bool Write(CQMReqBuffer& buffer) const;
    virtual bool Read(CQMReqBuffer& buffer);

    CQMString texts[kTextCount];
};
