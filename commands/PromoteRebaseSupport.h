#pragma once
// What the promote and rebase commands (promotefile, rebase, rebasefile) share: the option
// parsing, driven by each command's table of options, the run of the per-file request of
// promotefile and rebasefile, and the reading of the server's answer into the result table
// (slot 11) or the no-results message.

#include <cstdint>
#include <vector>

#include "core/text/CQMString.h"
#include "core/time/COVDateTime.h"

class CQMRequest;
class CQMRequestResponse;
class CQMStringList;
class CSCMCLICommand;
class LArray;

// How an option's value is read, and into which field of the command.
struct PromoteRebaseOption {
    enum Kind {
        kBranch,           // CSCMCLIParseUtils::ParseBranch into text
        kComment,          // ParseComment into text
        kFlag,             // CheckNoValue named name; flag := 1
        kNumber,           // ParseNumber named name into number
        kQuotedValue,      // ParseQuotedValue named name into text
        kLabelExpression,  // ParseLabelExpression into text
        kRepository,       // CheckItemName named "repository", path normalised, into text
        kTimestamp,        // ParseTimestamp into moment
    };
    char letter;
    Kind kind;
    const char* name = "";
    CQMString* text = nullptr;
    uint8_t* flag = nullptr;
    uint32_t* number = nullptr;
    COVDateTime* moment = nullptr;
    bool counted = false;  // one of the sources of versions, of which one at most is given
};

struct PromoteRebaseSyntax {
    const char* prefix = "";
    const char* syntax = "";
    const char* description = "";  // the help: syntax, then both parts
    const char* descriptionMore = "";
    const char* firstArgumentMessage = "";
    // The item arguments (promotefile, rebasefile), or else the one child branch (rebase).
    CQMStringList* items = nullptr;
    CQMString* childBranch = nullptr;
    CQMString* comment = nullptr;
    const uint8_t* preview = nullptr;
    bool commentInPreview = false;  // rebase: the comment is read from the console even then
};

// The command line of the three commands. False for help (output text) and every refusal.
bool ParsePromoteRebaseArgs(CSCMCLICommand& command, CQMStringList& arguments,
                            const PromoteRebaseSyntax& syntax,
                            const std::vector<PromoteRebaseOption>& options);

// The per-file request of promotefile and rebasefile, with its item list and branch field.
struct FileMergeRun {
    const char* word = "";  // "promote file" or "rebase file"
    const CQMStringList* items = nullptr;
    const CQMString* repository = nullptr;
    const CQMString* branch = nullptr;
    CQMRequest* request = nullptr;
    CQMStringList* requestItems = nullptr;
    CQMString* requestBranch = nullptr;
    bool promote = false;
    bool preview = false;
};
// Fills the request's branch and paths (from the working directory when the command names
// none), sends it and reads the answer. Answered entries that failed do not fail it.
bool RunFileMergeRequest(CSCMCLICommand& command, const FileMergeRun& run);

// After the send: on success the answer's result table goes to slot 11, or noResults to the
// output when the answer holds no entries; on failure the code becomes the error code and
// the error text gets the repository (code 1 only, when not empty) and the send's text.
bool FinishMergeRequest(CSCMCLICommand& command, bool sent, uint8_t code, const CQMString& sendText,
                        const CQMRequestResponse* answer, const CQMString& repository, bool promote,
                        bool preview, const char* noResults);

// The u32 at a 1-based position of a status or action list from the server; false when the
// list is missing, too short or of another element size.
bool ReadResultCode(const LArray* codes, uint32_t position, uint32_t& code);
