#pragma once
// A relational database connection definition as the server describes it; the library carries
// its members and never opens a connection with them.
// Wire form: the record header, u16 kind, texts 1, 5, 2, 3, 4, u32 numbers 1 and 2, text 5
// again (the value read there is the one kept), text 6, u8 flag, u32 number 3, the choices as
// a dropdown list. The list travels in the record-list form.

#include <cstdint>

#include "core/protocol/CQMDropdownData.h"
#include "core/protocol/OwnedRecordList.h"
#include "core/text/CQMString.h"

class CQMDbRDBMSConnection : public CItemWithDBRecordId {
public:
    void Write(CQMReqBuffer& buffer) const override;
    // The choices are replaced by those read.
    void Read(CQMReqBuffer& buffer) override;

    uint16_t kind = 0;
    CQMString text1, text2, text3, text4, text5, text6;
    uint32_t number1 = 999;
    uint32_t number2 = 1;
    CQMDropdownData choices;
    uint8_t flag = 0;
    uint32_t number3 = 1000;
};

class CQMDbRDBMSConnectionList : public OwnedRecordList<CQMDbRDBMSConnection> {};
