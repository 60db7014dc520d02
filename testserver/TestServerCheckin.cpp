/*
 * Answers file listings and check-in uploads out of the repository, finding the user by the
 * request's session id. A listing is filled by the repository, then trimmed in place by
 * MarkCheckedOut before it is sent. An upload's body is taken from the session first and handed to
 * Checkin, which does the checks and the change and reports the version made. Checkin sends
 * nothing itself; AnswerCheckin turns its outcome into the reply.
 */
#include "testserver/TestServerCheckin.h"

#include <memory>

#include "core/protocol/StatusCodes.h"
#include "messages/AddCheckinFileMessages.h"
#include "messages/FileListMessages.h"
#include "model/CSCMFileList.h"
#include "testserver/TestServerFiles.h"
#include "testserver/TestServerRepository.h"
#include "testserver/TestServerSession.h"

namespace {

// An upload that did not arrive whole.
constexpr uint8_t kTransferFailedStatus = cmdstat::kGeneral;

std::string Text(const CQMString& s) {
    return s.GetText();
}

CQMString Wire(const std::string& s) {
    CQMString out;
    out.SetFromUtf8Text(s.c_str());
    return out;
}

// A file checked out to the asking user shows its repository's working directory as its
// check-out place. With filter set only the repositories and the checked-out files stay (of
// that user when one is named).
void MarkCheckedOut(CSCMFileList& list, const std::string& asking, bool filter,
                    const std::string& filterUser) {
    // Holds the place of the last repository entry passed, so a file gets the right one only while
    // each repository stands ahead of its files in the list.
    CQMString location;
    // Positions start at 1. k moves on only past an entry that stays: after a removal the next
    // entry has slid into slot k and must be looked at there.
    for (uint32_t k = 1; k <= list.GetCount();) {
        CSCMFileListObj* entry = list.Entry(k);
        if (entry && entry->IsSubRepository()) {
            location.Assign(entry->checkoutLocation);
            ++k;
            continue;
        }
        const std::string owner = entry ? Text(entry->checkedOutBy) : std::string();
        if (entry && !owner.empty() && owner == asking) entry->checkoutLocation.Assign(location);
        // "*" asks for the check-outs of every user.
        const bool anyUser = filterUser.empty() || filterUser == "*";
        if (entry && (!filter || (!owner.empty() && (anyUser || owner == filterUser)))) {
            ++k;
            continue;
        }
        delete entry;
        list.Remove(1, k);
    }
}

}  // namespace

TestServerCheckin::TestServerCheckin(TestServerRepository& files,
                                     std::function<std::string(uint32_t)> userOf)
    : repository(files), userLookup(std::move(userOf)) {}

void TestServerCheckin::AnswerFileList(TestServerSession& session, CQMRequest& request) {
    auto& wanted = static_cast<CSCMRequestGetFileList&>(request);
    // Without a lookup the user is empty, and MarkCheckedOut then fills in no place, as it needs a
    // non-empty owner equal to the user.
    const std::string user = userLookup ? userLookup(request.sessionId) : std::string();
    auto list = std::make_unique<CSCMFileList>();
    std::string uuid;
    std::string text;
    uint8_t status = 0;
    // Kept because the fault blanks the name in the caller's own request; it is put back before
    // either answer is sent.
    const CQMString asked(wanted.itemName);
    if (session.GetServer().GetFaults().Awaits(request.typeId, FaultKind::ListIgnoresName)) {
        wanted.itemName.Clear();
    }
    const bool listed = repository.List(wanted, user, *list, uuid, status, text);
    wanted.itemName.Assign(asked);
    if (!listed) {
        return session.SendGenericAnswer(request, status, text.c_str());
    }
    MarkCheckedOut(*list, user, wanted.checkedOutOnly != 0, Text(wanted.checkoutUser));
    CSCMRequestGetFileListResp answer;
    answer.fileList.Own(std::move(list));
    answer.text = Wire(uuid);
    session.SendAnswer(request, answer);
}

void TestServerCheckin::AnswerCheckin(TestServerSession& session, CQMRequest& request) {
    auto& upload = static_cast<CSCMRequestCheckinFile&>(request);
    const std::string user = userLookup ? userLookup(request.sessionId) : std::string();
    std::string content;
    std::string refusal;
    const bool arrived = TakeUploadContent(session, upload.size, content, refusal);
    RepositoryFileVersion made;
    // For a body that did not arrive whole, null content makes Checkin run its checks alone:
    // nothing is stored, and a missing file or check-out is reported ahead of the failed transfer.
    const TestServerOutcome done =
        Checkin(upload.event, arrived ? &content : nullptr, user, false, made);
    if (!done.Done()) return session.SendGenericAnswer(request, done.status, done.text.c_str());
    if (!arrived) return session.SendGenericAnswer(request, kTransferFailedStatus, refusal.c_str());
    CSCMRequestCheckinFileResp answer;
    // Number 0 means no version was made, as with unchanged content: the answer then names no
    // version and returns no body.
    if (made.number != 0) answer.versionText = Wire(std::to_string(made.number));
    if (returnBody && made.number != 0 && !upload.event.skipGet) {
        if (!TestServerRepository::StageVersion(made, answer)) {
            return session.SendGenericAnswer(request, cmdstat::kGeneral,
                                             "The stand-in could not stage the file.");
        }
        answer.name.Assign(upload.name);
        answer.bodyReturned = 1;
    }
    answer.Prepare();
    session.SendAnswer(request, answer);
}

TestServerOutcome TestServerCheckin::Checkin(const CSCMChangelistCheckInEvent& event,
                                             const std::string* content, const std::string& user,
                                             bool held, RepositoryFileVersion& made) {
    TestServerOutcome outcome;
    const std::string branch = Text(event.branch);
    // Trailing slashes go so that the join adds exactly one: "/a/b/" and "c.txt" give
    // "/a/b/c.txt", and "/" gives "/c.txt".
    std::string path = Text(event.repository);
    while (!path.empty() && path.back() == '/') path.pop_back();
    const std::string full = path + "/" + Text(event.name);
    std::string owner;
    const bool found = repository.VisitFile(
        branch, full, [&](RepositoryFileRecord& file) { owner = file.checkedOutBy; });
    // held lifts only the owner test, not the need for the file to exist. Without the test for an
    // empty owner, an empty user name would match a file nobody holds.
    if (!found) {
        outcome.Fail(cmdstat::kRecordNotFound, "No such file: " + full);
    } else if (!held && (owner.empty() || owner != user)) {
        outcome.Fail(cmdstat::kNotCheckedOut, "The file is not checked out to you.");
    }
    if (!outcome.Done() || !content) return outcome;
    repository.VisitFile(branch, full, [&](RepositoryFileRecord& file) {
        if (file.versions.empty() || *content != file.versions.back().content) {
            repository.AppendVersion(file, *content);
            // The user and comment go on before the copy into made, so the caller's version
            // carries them too.
            file.versions.back().user = user;
            file.versions.back().comment = Text(event.comment);
            made = file.versions.back();
        }
        // Outside the content test on purpose of the rule: an unchanged file gets no new version,
        // yet its check-out still ends.
        if (!event.keepCheckedOut) file.ReleaseCheckout();
    });
    return outcome;
}

void TestServerCheckin::AnswerDone(TestServerSession& session, CQMRequest& request) {
    session.SendGenericAnswer(request);
}
