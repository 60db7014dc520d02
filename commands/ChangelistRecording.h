#pragma once
// What the commands that can record their operations in a pending changelist share (add,
// mkrepository, rename, rm): finding the changelist the user named, creating it after a yes,
// and recording operations in it instead of performing them. Failures set the command's error
// code and append "Error ...: " with the server's text, else the status text of the code.

#include <cstdint>

#include "core/text/CQMString.h"

class CSCMCLICommand;
class CSCMChangelistEvent;
class CSCMChangelistEventList;

inline constexpr uint32_t kNoChangelist = 0xFFFFFFFFu;

enum class ChangelistLookup { Found, Declined, Failed };

// The pending changelist of that name (ignoring case) of the mainline, for the command's user
// and the branch; when none has the name the console is asked whether to create it (no
// question text; end of input is no). Declined leaves no text.
ChangelistLookup FindOrCreateChangelist(CSCMCLICommand& command, const CQMString& name,
                                        const CQMString& mainline, const CQMString& branch,
                                        uint32_t& changelistId);

// The changelist an operation is recorded in: the one the user named (found, or created after
// a yes), else the caller's id unless it is 0 or kNoChangelist; kNoChangelist for none. False
// when the lookup failed (the reason is on the command) or the user declined (no text).
bool ResolveChangelist(CSCMCLICommand& command, const CQMString& name, uint32_t callerId,
                       const CQMString& mainline, const CQMString& branch, uint32_t& changelistId);

// Records the events (the list stays the caller's) in the changelist; path is the operation's
// repository path without leading slashes, or only its mainline. Each recorded add or check-in
// is then marked in its directory's hidden file; a mark that cannot be written fails the call
// naming the file and the reason, though the server keeps the record.
bool RecordChangelistEvents(CSCMCLICommand& command, uint32_t changelistId, const CQMString& path,
                            CSCMChangelistEventList& events);
// Records a copy of one operation's event.
bool RecordChangelistEvent(CSCMCLICommand& command, uint32_t changelistId, const CQMString& path,
                           const CSCMChangelistEvent& event);

// The send's error text, else the status text of the code.
CQMString SendFailureText(const CQMString& sendError, uint8_t code);
// The repository path without its leading "\" and "/" characters.
CQMString WithoutLeadingSlashes(const CQMString& path);
