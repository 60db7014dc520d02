#pragma once
// The last steps of putting a received file in place, with the system calls the case needs and
// no more: its time when one is asked for, then one status read and a mode change only when
// the mode must change. A file that is not there yet is moved with MovePathIfAbsent
// (LocalFileSystem.h), so that one that appeared meanwhile is never replaced unasked.

#include "core/text/CQMString.h"
#include "core/time/COVDateTime.h"

// What a placed file's write bits become.
enum class PlacedMode { Keep, Writable, ReadOnly };

// Sets the time (none: the file keeps the time of its arrival) and the mode, and gives the
// modification time the file now has when modified is not null. False when the file's status
// cannot be read.
bool FinishPlacedFile(const CQMString& path, const COVDateTime* time, PlacedMode mode,
                      COVDateTime* modified);
