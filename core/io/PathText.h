#pragma once
// Path texts by the rules the server's clients write them with: the backslash, the slash and
// the colon all separate, and joining writes a backslash unless told otherwise. These are pure
// text rules (a repository path, a path a user typed in either style); local paths on this
// system are built with LocalFileSystem.h, which joins with "/".
//
// Each function writes into `out` and also returns out's text; `out` may be an input as well.

#include "core/text/CQMString.h"

// The text up to and including the last separator; a path without one is taken whole. With
// separator 0 a trailing backslash or slash is removed (a trailing colon stays, so "C:" is kept
// whole); with a separator character c, c is appended unless the part ends with "\" or "/".
const char* GetDirectoryPart(const CQMString& path, CQMString& out, char separator);

// The text after the last backslash, slash or colon; the whole path when there is none.
const char* GetFileNamePart(const CQMString& path, CQMString& out);

// The first component of a repository path written with slashes: leading backslashes and
// slashes dropped, then cut before the first slash.
const char* GetFirstPathComponent(const CQMString& path, CQMString& out);

// first, a joining character unless first is empty or ends with it already, then second. The
// joining character is a backslash for separator 0, else the separator itself, except that a
// backslash becomes a slash when first holds a slash.
const char* JoinPathParts(const CQMString& first, const CQMString& second, CQMString& out,
                          char separator);

// Appends a backslash unless the text ends with one already ("" becomes "\").
void EnsureTrailingBackslash(CQMString& path);
