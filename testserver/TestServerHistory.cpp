/*
 * Answers history requests from events added per branch and path, falling back to events built
 * from the repository's versions of the file. AnswerHistory forms the full path, looks it up under
 * a lower-cased key, and may move on to the branch a merge came from before it copies the events
 * into the answer. The map of histories and the working directory are guarded by one mutex, held
 * from the lookup until the copy is done. The pointers taken into the stored lists depend on that.
 */
#include "testserver/TestServerHistory.h"

#include <cctype>
#include <cstdlib>

#include "core/protocol/CQMReqBuffer.h"
#include "core/protocol/MessageHeader.h"
#include "core/protocol/StatusCodes.h"
#include "messages/GetCmdStatText.h"
#include "messages/PropertyMessages.h"
#include "testserver/TestServerRepository.h"
#include "testserver/TestServerSession.h"

namespace {

std::string Lower(std::string text) {
    // The cast matters: tolower is undefined for negative values, which bytes above 127 can be
    // where char is signed.
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Key(const std::string& branch, const std::string& path) {
    // For example, branch "Main" and path "Main/src/A.c" give "main|main/src/a.c". Adding and
    // looking up must both go through here, or the case would tell them apart.
    return Lower(branch) + "|" + Lower(path);
}

// AnswerHistory casts events of these types to CSCMEventAddedFromBranch to read their source. A
// type added here without that class would be passed over as if it did not match.
bool IsMergeType(uint16_t type) {
    return type == kEventAddedFromBranch || type == kEventRebased ||
           type == kEventRebasedWithMerge || type == kEventPromotedFromBranchWithMerge ||
           type == kEventPromotedFromBranchWithoutMerge;
}

uint32_t Number(const CQMString& text) {
    // Reads leading decimal digits; text without any gives 0.
    return uint32_t(std::strtoul(text.GetText(), nullptr, 10));
}

// Copies the events (each rebuilt by its type code) into out, those of versions above
// maxVersion left out when maxVersion is given.
void CopyEvents(const CSCMEventList& from, CSCMEventList& out, const CQMString* maxVersion) {
    for (uint32_t k = 1; k <= from.GetCount(); ++k) {
        const CSCMEvent* event = from.EventAt(k);
        if (!event) continue;
        // Compared as numbers, so a limit of "9" leaves out version "10", which would sort before
        // it as text. An empty limit lets every version through.
        if (maxVersion && !maxVersion->IsEmpty() && Number(event->version) > Number(*maxVersion)) {
            continue;
        }
        CQMReqBuffer buffer;
        WriteTypedEvent(buffer, *event);
        // Reading has to start where the event was written, just behind the space for the message
        // header.
        buffer.SetCursor(MessageHeader::kSize);
        out.Append(ReadTypedEvent(buffer));
    }
}

// A server names the file it does not hold, and the branch it looked in.
void RefuseMissing(TestServerSession& session, CQMRequest& request, const std::string& path,
                   const std::string& branch) {
    session.SendGenericAnswer(
        request, cmdstat::kRecordNotFound,
        ("The file " + path + " was not found in the branch " + branch + ".").c_str());
}

}  // namespace

TestServerHistory::TestServerHistory(TestServerRepository& files) : repository(files) {}

bool TestServerHistory::VersionEvents(const std::string& branch, const std::string& path,
                                      CSCMEventList& out) {
    // Returns false, with nothing appended, when the repository has no such file. Version 1
    // becomes the added event and later ones check-ins.
    return repository.VisitFile(branch, path, [&](RepositoryFileRecord& file) {
        for (const RepositoryFileVersion& v : file.versions) {
            std::unique_ptr<CSCMEvent> event =
                CreateEventFromType(v.number == 1 ? kEventAddedToRepository : kEventCheckedIn);
            event->user.SetFromUtf8Text(v.user.c_str());
            // A time of 0 is passed on as not set.
            event->date.SetRaw(v.checkedIn, v.checkedIn != 0);
            event->version = CQMString(v.number);
            event->comment.SetFromUtf8Text(v.comment.c_str());
            out.Append(std::move(event));
        }
    });
}

void TestServerHistory::AddEvent(const std::string& branch, const std::string& fullPath,
                                 std::unique_ptr<CSCMEvent> event) {
    std::lock_guard<std::mutex> lock(mutex);
    // The first event creates the list. From then on the file's repository versions are no longer
    // used for its history in this branch, so a test has to add every event it expects.
    histories[Key(branch, fullPath)].Append(std::move(event));
}

void TestServerHistory::SetWorkingDirectory(const std::string& directory) {
    std::lock_guard<std::mutex> lock(mutex);
    workingDirectory = directory;
}

void TestServerHistory::AnswerHistory(TestServerSession& session, CQMRequest& request) {
    auto* asked = dynamic_cast<CSCMRequestHistory*>(&request);
    if (!asked) return session.SendGenericAnswer(request, cmdstat::kInvalidParameter);
    std::string repositoryPath = asked->repositoryPath.GetText();
    while (!repositoryPath.empty() && repositoryPath.back() == '/') repositoryPath.pop_back();
    const std::string name = asked->fileName.GetText();
    // A name that is empty or "/" asks for the path itself. Otherwise "Main/src/" and "a.c" give
    // "Main/src/a.c", the trailing slash having been dropped first.
    const std::string path =
        name.empty() || name == "/" ? repositoryPath : repositoryPath + "/" + name;
    std::string branch = asked->branch.GetText();

    CSCMRequestHistoryResp answer;
    auto events = std::make_unique<CSCMEventList>();
    {
        // The mutex is not recursive, and VersionEvents runs under it, so the repository's visit
        // must not call back into this object.
        std::lock_guard<std::mutex> lock(mutex);
        auto found = histories.find(Key(branch, path));
        if (found == histories.end()) {
            // A request that names a version needs added events, as versions from the repository
            // include no merges. In the other case VersionEvents fills the list directly and found
            // stays at the end.
            if (!asked->fourthText.IsEmpty() || !VersionEvents(branch, path, *events)) {
                return RefuseMissing(session, request, path, branch);
            }
        }
        const CQMString* upTo = nullptr;
        // Suppose version 3 in "Dev" was promoted from version 7 in "Main": asking for "3" in
        // "Dev" is answered with the events of "Main" up to version 7.
        if (!asked->fourthText.IsEmpty()) {
            // The merge-type event at that version names the branch and version it came from.
            const CSCMEventAddedFromBranch* merge = nullptr;
            for (uint32_t k = 1; !merge && k <= found->second.GetCount(); ++k) {
                const CSCMEvent* event = found->second.EventAt(k);
                if (event && IsMergeType(event->type) && event->version == asked->fourthText) {
                    merge = dynamic_cast<const CSCMEventAddedFromBranch*>(event);
                }
            }
            auto source =
                merge ? histories.find(Key(merge->branch.GetText(), path)) : histories.end();
            // Reached when no merge event has that version, or when its source branch has no added
            // events for the path. The refusal names the branch where the search ended.
            if (source == histories.end()) {
                return RefuseMissing(session, request, path,
                                     merge ? merge->branch.GetText() : branch);
            }
            branch = merge->branch.GetText();
            // Points into the stored event, which stays valid because the lock is held until the
            // copy below is done.
            upTo = &merge->branchVersion;
            found = source;
        }
        if (found != histories.end()) CopyEvents(found->second, *events, upTo);
        answer.workingDirectory.SetFromUtf8Text(workingDirectory.c_str());
    }
    answer.events.Own(std::move(events));
    answer.fullPath.SetFromUtf8Text(path.c_str());
    // After a merge was followed this is the source branch, not the one the request named.
    answer.branch.SetFromUtf8Text(branch.c_str());
    answer.fourthText.SetFromUtf8Text(repositoryPath.c_str());
    session.SendAnswer(request, answer);
}
