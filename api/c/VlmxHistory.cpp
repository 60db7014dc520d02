// The history functions: the events of one file, all of them, those of a span of days or those
// of a range of versions, run on the history command's adapter and handed out as
// FileHistoryItem records.

#include "api/c/ApiFrame.h"
#include "api/c/ArgumentValidators.h"
#include "api/c/CSCMAPIHistory.h"
#include "api/c/FlagArgument.h"
#include "api/c/LastErrorDetail.h"
#include "api/c/ResultAllocation.h"
#include "api/c/ResultRecordFillers.h"
#include "api/c/vlmx.h"

namespace {

constexpr int64_t kNotGiven = -1;

// What one history call asks for, as the exported function received it.
struct HistoryRequest {
    const char* repository = nullptr;
    const char* fileName = nullptr;
    int workflow = 0;
    int customFields = 0;
    int action = 0;
    int64_t startTime = kNotGiven;
    int64_t endTime = kNotGiven;
    int64_t startVersion = kNotGiven;
    int64_t endVersion = kNotGiven;
    FileHistoryItem*** items = nullptr;
    int* count = nullptr;
};

bool Refuse(const char* detail, int& result) {
    SetLastErrorDetail(detail);
    result = VLMX_ERR_INVALID_PARAMETER;
    return false;
}

// The event types a caller may ask for: every VLMXFileAction value (there is no 7).
bool IsFileAction(int action) {
    return action >= AllActions && action <= UnLabel && action != 7;
}

// A moment of the C interface (UTC seconds) as the local date the command takes: the command
// turns its dates from local time back to UTC, so the round trip restores the moment in every
// zone. -1 leaves the date unset.
bool LocalDateOf(int64_t seconds, COVDateTime& local) {
    local.Invalidate();
    if (seconds == kNotGiven) return true;
    COVDateTime utc;
    if (!utc.SetFromTimeT(seconds)) return false;
    utc.ToLocal(local);
    return local.IsValid();
}

CQMString VersionText(int64_t version, const char* open) {
    CQMString text(open);
    if (version != kNotGiven) text.SetUnsigned(uint32_t(version));
    return text;
}

bool CheckHistoryArguments(const HistoryRequest& h, COVDateTime& from, COVDateTime& to,
                           int& result) {
    if (!h.items) return Refuse("History item list parameter not defined.", result);
    if (!h.count) return Refuse("Number of history items parameter not defined.", result);
    if (!IsFileAction(h.action)) return Refuse("Action parameter not valid.", result);
    if (!LocalDateOf(h.startTime, from)) return Refuse("Start time parameter not valid.", result);
    if (!LocalDateOf(h.endTime, to)) return Refuse("End time parameter not valid.", result);
    const auto validVersion = [](int64_t v) {
        return v == kNotGiven || (v >= 0 && v <= INT32_MAX);
    };
    if (!validVersion(h.startVersion)) return Refuse("Start version parameter not valid.", result);
    if (!validVersion(h.endVersion)) return Refuse("End version parameter not valid.", result);
    return true;
}

int RunHistoryCommand(VLMXContext* context, const HistoryRequest& h) {
    if (const int begun = BeginOperation(context)) return begun;
    const CQMString repository = ApiText(h.repository);
    const CQMString fileName = ApiText(h.fileName);
    const CQMString branch = ApiText(context->branch);
    int result = VLMX_OK;
    if (!CheckItemArguments(repository, fileName, branch, result)) return result;
    COVDateTime from, to;
    if (!CheckHistoryArguments(h, from, to, result)) return result;

    CSCMAPIHistory command;
    command.SetParameters(*context, fileName, h.action, branch, repository,
                          FlagArgument(h.customFields), FlagArgument(h.workflow), from, to,
                          VersionText(h.startVersion, "scratch"),
                          VersionText(h.endVersion, "current"));
    result = RunApiCommand(*context, command);
    if (result != VLMX_OK) return result;
    *h.count = 0;
    *h.items = nullptr;
    if (!command.m_Events) return VLMX_OK;
    const CSCMEventList& events = *command.m_Events;
    int32_t count = 0;
    result = MakeRecordArray<FileHistoryItem>(
        events.GetCount(), *h.items, count, [&](uint32_t i) { return events.EventAt(i + 1); },
        [](FileHistoryItem* record, const CSCMEvent& event) {
            return MakeFileHistoryItem(record, &event);
        });
    *h.count = count;
    return result;
}

int FileHistory(VLMXContext* context, const HistoryRequest& h) {
    return WithoutExceptions(int(VLMX_ERR_OUT_OF_MEMORY),
                             [&] { return RunHistoryCommand(context, h); });
}

// action: the caller's VLMXFileAction as an int (EnumArgument), checked later.
HistoryRequest Request(const char* repository, const char* filename, int workflowActions,
                       int customFieldActions, int action, FileHistoryItem*** items, int* count) {
    HistoryRequest h;
    h.repository = repository;
    h.fileName = filename;
    h.workflow = workflowActions;
    h.customFields = customFieldActions;
    h.action = action;
    h.items = items;
    h.count = count;
    return h;
}

}  // namespace

extern "C" VLMX_API int vlmx_file_history(VLMXContext* context, const char* repository,
                                          const char* filename, int workflowActions,
                                          int customFieldActions, VLMXFileAction action,
                                          FileHistoryItem*** historyItems, int* count) {
    return FileHistory(context, Request(repository, filename, workflowActions, customFieldActions,
                                        EnumArgument(action), historyItems, count));
}

extern "C" VLMX_API int vlmx_file_history_by_daterange(
    VLMXContext* context, const char* repository, const char* filename, int workflowActions,
    int customFieldActions, VLMXFileAction action, int64_t startDateTime, int64_t endDateTime,
    FileHistoryItem*** historyItems, int* count) {
    HistoryRequest h = Request(repository, filename, workflowActions, customFieldActions,
                               EnumArgument(action), historyItems, count);
    h.startTime = startDateTime;
    h.endTime = endDateTime;
    return FileHistory(context, h);
}

extern "C" VLMX_API int vlmx_file_history_by_version(VLMXContext* context, const char* repository,
                                                     const char* filename, int workflowActions,
                                                     int customFieldActions, VLMXFileAction action,
                                                     int startVersion, int endVersion,
                                                     FileHistoryItem*** historyItems, int* count) {
    HistoryRequest h = Request(repository, filename, workflowActions, customFieldActions,
                               EnumArgument(action), historyItems, count);
    h.startVersion = startVersion;
    h.endVersion = endVersion;
    return FileHistory(context, h);
}
