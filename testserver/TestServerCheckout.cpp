/*
 * Takes and clears check-outs on repository files for the user behind a request's session. Each
 * request does its test and its change inside one VisitFile callback, which passes the result out
 * through captured variables; the reply is built after the visit. Undo and void requests differ
 * only in where their texts lie and share ClearCheckout.
 */
#include "testserver/TestServerCheckout.h"

#include <cstdlib>

#include "core/protocol/StatusCodes.h"
#include "messages/AddCheckinFileMessages.h"
#include "messages/GetFileMessages.h"
#include "testserver/TestServerRepository.h"
#include "testserver/TestServerSession.h"

namespace {

CQMString Wire(const std::string& s) {
    CQMString out;
    out.SetFromUtf8Text(s.c_str());
    return out;
}

// A time of 0 is passed on with a false flag, so it does not count as a set date.
COVDateTime Moment(double value) {
    COVDateTime out;
    out.SetRaw(value, value != 0);
    return out;
}

}  // namespace

// The repository is kept by reference and must outlive this object. userOf must be callable: the
// methods call it untested, and an empty std::function throws.
TestServerCheckout::TestServerCheckout(TestServerRepository& files,
                                       std::function<std::string(uint32_t)> userOf)
    : repository(files), userLookup(std::move(userOf)) {}

void TestServerCheckout::AnswerUndo(TestServerSession& session, CQMRequest& request) {
    auto& undo = static_cast<CSCMRequestUncheckoutFile&>(request);
    ClearCheckout(session, request, undo.firstText.GetText(), undo.secondText.GetText());
}

// Text 0 is the path and text 1 the branch, the same order as in the undo request.
void TestServerCheckout::AnswerVoid(TestServerSession& session, CQMRequest& request) {
    auto& undo = static_cast<CSCMRequestVoidcheckoutFile&>(request);
    ClearCheckout(session, request, undo.texts[0].GetText(), undo.texts[1].GetText());
}

void TestServerCheckout::AnswerCheckout(TestServerSession& session, CQMRequest& request) {
    auto& wanted = static_cast<CSCMRequestCheckoutFile&>(request);
    const std::string user = userLookup(request.sessionId);
    const std::string full = wanted.filePath.GetText();
    const std::string versionText = wanted.version.GetText();
    uint8_t status = 0;
    std::string text;
    RepositoryFileVersion version;
    const bool found =
        repository.VisitFile(wanted.branch.GetText(), full, [&](RepositoryFileRecord& file) {
            // An empty text asks for the newest version: with 3 versions it gives 3, the entry at
            // index 2. Text that is no number reads as 0 and is refused below, as is an empty text
            // on a file without versions.
            const uint32_t number = versionText.empty()
                                        ? uint32_t(file.versions.size())
                                        : uint32_t(std::strtoul(versionText.c_str(), nullptr, 10));
            if (number == 0 || number > file.versions.size()) {
                status = cmdstat::kInvalidVersion;
                text = "No version " + versionText + " of " + full;
            } else if (!file.checkedOutBy.empty() && file.checkedOutBy != user) {
                status = cmdstat::kCheckedOutByOther;
                text = "File is checked out by another user";
            } else {
                // Reached when the file is free or already held by this user, so repeating one's
                // own check-out succeeds.
                file.HoldCheckout(user, wanted.exclusive != 0);
                file.checkedOutTo.clear();
                // Copied out because the answer is built after the visit, when the record is no
                // longer at hand.
                version = file.versions[number - 1];
            }
        });
    // A missing file leaves status at 0, so it has to be told apart by the visit's result.
    if (!found) {
        status = cmdstat::kRecordNotFound;
        text = "No such file: " + full;
    }
    if (status != 0) return session.SendGenericAnswer(request, status, text.c_str());
    CSCMRequestCheckoutFileResp answer;
    answer.name.Assign(wanted.filePath);
    answer.modificationTime = Moment(version.modified);
    answer.checkinTime = Moment(version.checkedIn);
    // Must be filled before the comparison below: for version 3, a client that names "3" as its
    // local version gets no body.
    answer.versionText = Wire(std::to_string(version.number));
    // The client holds this version already: the check-out carries no body.
    answer.bodyIncluded = wanted.localVersion != answer.versionText.GetText() ? 1 : 0;
    if (answer.bodyIncluded && !TestServerRepository::StageVersion(version, answer)) {
        return session.SendGenericAnswer(request, cmdstat::kGeneral,
                                         "The stand-in could not stage the file.");
    }
    answer.Prepare();
    session.SendAnswer(request, answer);
}

void TestServerCheckout::ClearCheckout(TestServerSession& session, CQMRequest& request,
                                       const std::string& path, const std::string& branch) {
    const std::string user = userLookup(request.sessionId);
    bool held = false;
    const bool found = repository.VisitFile(branch, path, [&](RepositoryFileRecord& file) {
        // Tested and cleared in the same visit, so a file held by someone else is left as it was.
        held = file.checkedOutBy == user;
        if (held) file.ReleaseCheckout();
    });
    // Asked before held, which is false for a missing file as well and would give the wrong
    // status.
    if (!found) {
        return session.SendGenericAnswer(request, cmdstat::kRecordNotFound,
                                         ("No such file: " + path).c_str());
    }
    if (!held) {
        return session.SendGenericAnswer(request, cmdstat::kNotCheckedOut,
                                         "File is not checked out");
    }
    session.SendGenericAnswer(request);
}
