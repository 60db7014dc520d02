#pragma once
// The checks and joins by which a name or path the server sends becomes a local path of the
// working directory. What the server sends is not trusted: a name must be one local path
// component, a working directory it records an absolute path without "..", and a text that
// goes into a hidden-file line must not be able to break the line. No state.

#include "core/text/CQMString.h"

// True for a name that may become one component of a local path: not empty, not "." or "..",
// not the hidden file's name, and without "/", "\", NUL, CR or LF.
bool IsSingleLocalComponent(const CQMString& name);
// True for an existing file without any write bit: the read-only state the get gives a file
// (the access test would call every file writable for the superuser).
bool IsWriteProtected(const CQMString& path);
// True for a text that may go into a hidden-file line: no ";", NUL, CR or LF.
bool IsHiddenFileText(const CQMString& text);
// A working directory the server records that a command may write into: absolute, no ".."
// component, nothing that could break a hidden-file line.
bool IsUsableWorkingDirectory(const CQMString& directory);

// Why a local name cannot travel to the server and come back as it is: it is not UTF-8 text
// (it would be read as Latin-1 and come back as another name), or it holds CR or LF (a file of
// that name could never be fetched). Null when it can.
const char* LocalNameFault(const CQMString& name);
// The path as a message can show it: CR and LF as "\r" and "\n", the bytes of a sequence
// that is not UTF-8 as "\xNN".
CQMString ShownLocalPath(const CQMString& path);

// The text after the last "/" of a local path (all of it without one).
CQMString BareName(const CQMString& path);
// The text before the last "/" of a local path; empty without one.
CQMString DirectoryPart(const CQMString& path);
// The directory and the name joined by one "/".
CQMString JoinLocal(const CQMString& directory, const CQMString& name);
