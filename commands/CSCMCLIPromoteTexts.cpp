#include "commands/CSCMCLIPromoteTexts.h"

#include <iterator>

namespace {

// Indexed by status: the preview text and the text after the run.
struct StatusText {
    const char* preview;
    const char* done;
};
constexpr StatusText kStatusTexts[] = {
    {"Will promote", "Promoted"},
    {"Will rebase", "Rebased"},
    {"None", "None"},
    {"User action required", "User action required"},
    {"Will not promote", "Could not promote"},
    {"Will not rebase", "Could not rebase"},
    {"User action required", "User action required"},
};

// Indexed by action, for actions whose text depends on nothing else.
constexpr const char* kActionTexts[] = {
    "Modified file",
    "Modified file (renamed)",
    "Modified requiring merge",
    "Modified requiring merge (renamed)",
    "Auto-merge conflict",
    "Auto-merge conflict (renamed)",
    nullptr,  // 6 to 10 depend on the entry or the preview flag
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "File checked out",
    "Binary files are different",
    "Binary files are different (renamed)",
    "Invalid Ancestor",
    "Missing shared base",
    "Removed file conflict",
    "Security does not allow",
    "Common ancestor not found",
    "Renamed",
    "Error",
    nullptr,  // 21 depends on the status and the direction
    "Name conflicts with existing file or repository",
};

// The status whose share texts read from the other side.
constexpr uint32_t kShareBrokenStatus = 6;

const char* ActionText(uint32_t action, bool preview, uint32_t status, bool isFile, bool promote) {
    switch (action) {
        case 6:
            return isFile ? "New file" : "New repository";
        case 7:
            return isFile ? "New file because target removed"
                          : "New repository because target removed";
        case 8:
            return preview ? "Will not remove" : "Did not remove";
        case 9:
            return preview ? "Will not remove (renamed)" : "Did not remove (renamed)";
        case 10:
            return preview ? "Will remove" : "Removed";
        case 21:
            if (status == kShareBrokenStatus) {
                return promote ? "Child share broken" : "Parent share broken";
            }
            return promote ? "Broke parent share" : "Broke child share";
        default:
            break;
    }
    if (action < std::size(kActionTexts) && kActionTexts[action]) return kActionTexts[action];
    return "Unknown";
}

}  // namespace

void CSCMCLIPromoteTexts::GetPromoteStatusText(uint32_t status, bool preview, CQMString& out) {
    if (status >= std::size(kStatusTexts)) {
        out.SetFromUtf8Text("unknown");
        return;
    }
    out.SetFromUtf8Text(preview ? kStatusTexts[status].preview : kStatusTexts[status].done);
}

void CSCMCLIPromoteTexts::GetPromoteActionText(uint32_t action, bool preview, uint32_t status,
                                               bool isFile, bool promote, CQMString& out) {
    out.SetFromUtf8Text(ActionText(action, preview, status, isFile, promote));
}
