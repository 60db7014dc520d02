#pragma once
// The mark by which a working directory's hidden file shows that this client recorded an add or
// a check-in of one of its files in a pending changelist (a line of its own, HiddenFileFormat.h)
// until the commit has brought the file up to date. The changelist comes back from the server,
// local paths and all, so the commit reads, writes or removes a recorded file only where the
// mark is; the recording refuses by name what the commit would refuse, so that what was
// recorded through this library can be committed.

#include <cstdint>

#include "core/text/CQMString.h"

class CSCMChangelistEvent;

// The local file an add or a check-in recorded, "\" read as "/"; empty for other operations.
CQMString RecordedLocalFile(const CSCMChangelistEvent& event);

// Null when the event's local file may be recorded; otherwise why not, as a sentence: the name
// must be one local name without ";", the file a regular file with no link on its path, and its
// directory absolute and no working directory of another branch or repository.
const char* RecordedFileFault(const CSCMChangelistEvent& event, const CQMString& localPath);

// Marks the file for the changelist in its directory's hidden file, which is made for the
// event's branch and repository where there is none. False with the reason.
bool MarkRecordedFile(const CSCMChangelistEvent& event, const CQMString& localPath,
                      uint32_t changelistId, CQMString& why);

// The event's local file passes RecordedFileFault, its directory is a working directory of the
// event's branch and repository, and its line carries the mark of that changelist.
bool IsMarkedForChangelist(const CSCMChangelistEvent& event, const CQMString& localPath,
                           uint32_t changelistId);
