#pragma once
// The detail of the last exported call: what vlmx_get_last_error adds in brackets to the fixed
// text of a result code. One text per process; every call empties it first and validators,
// vlmx_connect and failing commands fill it. A small mutex guards it, so calls from several
// threads never race on it (a caller still reads the detail of its own call only when no
// other call ran in between).

#include "core/text/CQMString.h"

void ClearLastErrorDetail();
void SetLastErrorDetail(const char* text);  // UTF-8
void SetLastErrorDetail(const CQMString& text);
// A copy, so that the caller holds no lock while it uses it.
CQMString GetLastErrorDetail();
