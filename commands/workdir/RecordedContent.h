#pragma once
// The one rule by which a working copy counts as unchanged against its hidden-file entry: its
// content is proven equal to the base the entry records (the CRC-32 of the whole file). Equal
// times prove nothing: a copy changed within the second its entry was written keeps the
// recorded whole-second time. Every decision that a copy is unchanged (check-in or undo, the
// replace questions of get, check-out and undo check-out, the local state) asks this.

#include <cstdint>

#include "core/text/CQMString.h"

class CQMFile;

// The CRC-32 of the file's content; 0xFFFFFFFF when it cannot be read.
uint32_t LocalContentCrc(const CQMString& path);
// True when the file can be read and its CRC-32 is the recorded one.
bool MatchesRecordedContent(const CQMString& path, uint32_t recordedCrc);
// The same for the file of a file object, which it opens for reading when it is not open and
// leaves open, at its first byte, for what reads the file next.
bool MatchesRecordedContent(CQMFile& file, uint32_t recordedCrc);
