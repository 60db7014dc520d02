/*
 * Finds or creates the pending changelist an operation belongs to and records operations in it
 * instead of carrying them out. A command first calls ResolveChangelist, which uses the named
 * changelist or falls back to the caller's id, and then passes the id to RecordChangelistEvent or
 * RecordChangelistEvents. Recording checks every event locally, sends all of them in one request
 * and then marks the files in their hidden files. No state is kept here between calls; results and
 * error texts go to the command object that is passed in.
 */
#include "commands/ChangelistRecording.h"

#include <memory>

#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLICommand.h"
#include "commands/CSCMCLIConsoleReaders.h"
#include "commands/RecordedChangelistFile.h"
#include "commands/workdir/CSCMCachedClientHiddenFile.h"
#include "commands/workdir/LocalNames.h"
#include "messages/ChangelistMessages.h"
#include "model/CSCMChangelist.h"
#include "model/CSCMChangelistEvent.h"

namespace {

// Keeps the code and appends one line of text to the command: what was attempted, then the send's
// own error or, if that is empty, the status text for the code.
void RecordFailure(CSCMCLICommand& command, const char* what, const CQMString& sendError,
                   uint8_t code) {
    command.errorCode = code;
    command.errorText.AppendUtf8(what);
    const CQMString why = SendFailureText(sendError, code);
    command.errorText.AppendString(&why);
}

// 0 and kNoChangelist name no changelist on the wire: an answer that gives one of them as the
// id of a changelist cannot be recorded into.
bool IsUsableChangelistId(CSCMCLICommand& command, const char* what, uint32_t id,
                          const CQMString& name) {
    // Both reserved values are refused, since storing one would make a later step treat the
    // operation as having no changelist. An id of 7 passes; 0 and 0xFFFFFFFF are reported with the
    // changelist's name.
    if (id != 0 && id != kNoChangelist) return true;
    command.errorText.AppendUtf8(what);
    CQMString text;
    text.Format("the server named changelist id %u for \"%s\", which names no changelist.\n",
                unsigned(id), name.GetText());
    command.errorText.AppendString(&text);
    return false;
}

}  // namespace

CQMString SendFailureText(const CQMString& sendError, uint8_t code) {
    CQMString text(sendError);
    if (text.IsEmpty()) CSCMCLIApp::Instance().GetCmdStatText(code, text);
    return text;
}

CQMString WithoutLeadingSlashes(const CQMString& path) {
    const char* text = path.GetText();
    while (*text == '/' || *text == '\\') ++text;
    return CQMString(text);
}

// Asks the server for the pending changelists of this user, mainline and branch, and takes the
// first whose name matches. If there is none, it asks the user and creates one. changelistId is
// written only when the result is Found.
ChangelistLookup FindOrCreateChangelist(CSCMCLICommand& command, const CQMString& name,
                                        const CQMString& mainline, const CQMString& branch,
                                        uint32_t& changelistId) {
    CSCMRequestGetChangelists request;
    request.pendingOnly = 1;
    request.mainline.Assign(mainline);
    request.user.Assign(command.userName);
    request.branch.Assign(branch);
    request.clientName.Assign(command.commandName);
    std::unique_ptr<CQMRequestResponse> reply;
    uint8_t code = 0;
    CQMString sendError;
    const bool sent =
        CSCMCLIApp::Instance().SendRequest(nullptr, sendError, request, &reply, &code);
    // The cast gives null for a missing reply as well as for one of another type, so the test
    // below handles both together with a failed send and an answer without a list.
    auto* answer = dynamic_cast<CSCMRequestGetChangelistsResp*>(reply.get());
    const CSCMChangelistList* list = answer ? answer->changelists.Get() : nullptr;
    if (!sent || !list) {
        RecordFailure(command, "Error getting changelist list: ", sendError, code);
        return ChangelistLookup::Failed;
    }
    // Positions in the list start at 1, and empty slots are skipped.
    for (uint32_t k = 1; k <= list->GetCount(); ++k) {
        const CSCMChangelist* changelist = list->ChangelistAt(k);
        if (changelist && changelist->name.Compare(name, true) == 0) {
            if (!IsUsableChangelistId(command, "Error getting changelist list: ",
                                      uint32_t(changelist->GetId()), name)) {
                return ChangelistLookup::Failed;
            }
            changelistId = uint32_t(changelist->GetId());
            return ChangelistLookup::Found;
        }
    }
    if (!CSCMCLIConsoleReaders::AskYesNoRetry()) return ChangelistLookup::Declined;
    CSCMRequestNewNameChangelist create;
    create.mainline.Assign(mainline);
    create.name.Assign(name);
    create.branch.Assign(branch);
    // Frees the first answer, so the list and changelist pointers into it must not be used from
    // here on. It also keeps an old reply, error or code from being taken for the result of the
    // second request.
    reply.reset();
    sendError.Clear();
    code = 0;
    const bool made = CSCMCLIApp::Instance().SendRequest(nullptr, sendError, create, &reply, &code);
    auto* created = dynamic_cast<CSCMRequestNewNameChangelistResp*>(reply.get());
    if (!made || !created) {
        RecordFailure(command, "Error adding new changelist: ", sendError, code);
        return ChangelistLookup::Failed;
    }
    if (!IsUsableChangelistId(command, "Error adding new changelist: ", created->GetResultValue(),
                              name)) {
        return ChangelistLookup::Failed;
    }
    changelistId = created->GetResultValue();
    return ChangelistLookup::Found;
}

bool ResolveChangelist(CSCMCLICommand& command, const CQMString& name, uint32_t callerId,
                       const CQMString& mainline, const CQMString& branch, uint32_t& changelistId) {
    // Set first, so that a failed or declined lookup leaves the caller with no changelist instead
    // of an old value.
    changelistId = kNoChangelist;
    if (!name.IsEmpty()) {
        return FindOrCreateChangelist(command, name, mainline, branch, changelistId) ==
               ChangelistLookup::Found;
    }
    // A caller's id of 0 becomes kNoChangelist, while 12 stays 12 and kNoChangelist stays itself.
    // This case makes no request and always succeeds.
    if (callerId != 0) changelistId = callerId;
    return true;
}

bool RecordChangelistEvents(CSCMCLICommand& command, uint32_t changelistId, const CQMString& path,
                            CSCMChangelistEventList& events) {
    // What the commit would refuse is refused now, each file by name, and nothing is recorded.
    bool recordable = true;
    for (uint32_t k = 1; k <= events.GetCount(); ++k) {
        const CSCMChangelistEvent* event = events.EventAt(k);
        const CQMString localPath = event ? RecordedLocalFile(*event) : CQMString();
        // A null event gives an empty path, so testing the path also guards the dereference of
        // event. Events without a local file to record have nothing to check here and pass.
        const char* fault = localPath.IsEmpty() ? nullptr : RecordedFileFault(*event, localPath);
        if (!fault) continue;
        const CQMString shown = ShownLocalPath(localPath);
        for (const char* part : {"Error adding event to changelist: ", shown.GetText(),
                                 " cannot be recorded: ", fault, "\n"}) {
            command.errorText.AppendUtf8(part);
        }
        // The loop goes on after a fault, so one call reports every file that cannot be recorded.
        recordable = false;
    }
    if (!recordable) return false;
    CSCMRequestAddEditEventInChangelist add;
    // The request only borrows the list, which must therefore outlive it; the list is also read
    // again below to set the marks.
    add.events.Borrow(&events);
    add.changelistId = changelistId;
    add.path.Assign(path);
    std::unique_ptr<CQMRequestResponse> reply;
    uint8_t code = 0;
    CQMString sendError;
    // A send that succeeds but brings no reply counts as a failure too, and no file is marked in
    // that case.
    if (!CSCMCLIApp::Instance().SendRequest(nullptr, sendError, add, &reply, &code) || !reply) {
        RecordFailure(command, "Error adding event to changelist: ", sendError, code);
        return false;
    }
    // The mark shows the commit which files this client recorded. It is written past the
    // command's cached copy, which is written first and read again when next wanted. A file
    // whose mark cannot be written stays recorded but can never be committed: the call fails
    // naming it, after every other file got its mark.
    command.FlushHiddenFile();
    // Has to follow the flush: dropping the copy first would lose its unwritten changes, and
    // keeping it could later write old content over the new marks.
    command.cachedHiddenFile.reset();
    bool marked = true;
    for (uint32_t k = 1; k <= events.GetCount(); ++k) {
        const CSCMChangelistEvent* event = events.EventAt(k);
        const CQMString localPath = event ? RecordedLocalFile(*event) : CQMString();
        CQMString why;
        // The empty path test comes first because it also covers a null event, which must not
        // reach MarkRecordedFile.
        if (localPath.IsEmpty() || MarkRecordedFile(*event, localPath, changelistId, why)) {
            continue;
        }
        const CQMString shown = ShownLocalPath(localPath);
        for (const char* part : {"Error adding event to changelist: ", shown.GetText(),
                                 " was recorded, but its hidden file could not say so (",
                                 why.GetText(), "); the commit will refuse it.\n"}) {
            command.errorText.AppendUtf8(part);
        }
        marked = false;
    }
    return marked;
}

// Wraps one event in a list, so that a single operation goes through the same checks, request and
// marking as several.
bool RecordChangelistEvent(CSCMCLICommand& command, uint32_t changelistId, const CQMString& path,
                           const CSCMChangelistEvent& event) {
    // The list takes ownership of what is appended, while the caller's event is const and stays
    // with the caller, hence the copy. An operation for which no event can be created, or whose
    // content cannot be copied, is refused before anything is sent.
    std::unique_ptr<CSCMChangelistEvent> copy = CreateChangelistEvent(event.GetClassOperation());
    if (!copy || !copy->CopyFrom(event)) {
        command.errorText.AppendUtf8(
            "Error adding event to changelist: the operation cannot be "
            "recorded.\n");
        return false;
    }
    CSCMChangelistEventList events;
    events.Append(std::move(copy));
    return RecordChangelistEvents(command, changelistId, path, events);
}
