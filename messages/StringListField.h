#pragma once
// A string list member of a message body. The list's own reader appends, so a message read
// again would double the list: this reader replaces what the member held.

#include "core/text/CQMStringList.h"

inline void ReadReplacingStringList(CQMReqBuffer& buffer, CQMStringList& list) {
    list.DeleteAll();
    CQMStringList::Read(buffer, list);
}
