/*
 * Keeps a table of labels keyed by mainline, branch and name under one mutex, and answers requests
 * that list, create, rename, delete or apply them. Each handler first rebuilds its typed message
 * from the bytes of the session's current record, then consults the table. Applying a label also
 * reaches into the file repository, since the table says only that a label exists while the file
 * versions carry the label names themselves. That handler turns the request's items into targets,
 * checks them all in one pass and changes versions in a second.
 */
#include "testserver/TestServerLabels.h"

#include <cstdlib>

#include "core/protocol/StatusCodes.h"
#include "core/time/COVDateTime.h"
#include "messages/LabelMessages.h"
#include "testserver/TestServerRepository.h"
#include "testserver/TestServerSession.h"

namespace {

// Leading slashes are skipped, so "//main/src" starts at 2, finds the next slash at 6 and yields
// "main". Without a later slash the count is huge and substr stops at the end of the path; an
// empty path or one of slashes alone yields "".
std::string MainlineOf(const std::string& path) {
    size_t begin = 0;
    while (begin < path.size() && path[begin] == '/') ++begin;
    return path.substr(begin, path.find('/', begin) - begin);
}

// The comparison is exact, so label names differing only in case are different labels, as they are
// in the table's key.
bool HasLabel(const RepositoryFileVersion& version, const std::string& label) {
    return std::find(version.labels.begin(), version.labels.end(), label) != version.labels.end();
}

// Removes every copy of the name and does nothing when there is none, so callers need not test
// HasLabel first.
void DropLabel(RepositoryFileVersion& version, const std::string& label) {
    version.labels.erase(std::remove(version.labels.begin(), version.labels.end(), label),
                         version.labels.end());
}

// One item of a label request: the repository it lies in and the name pattern ("" for every
// file of the repository); a repository item may hold no file at all.
struct LabelTarget {
    std::string path;
    std::string pattern;
    bool repository = false;
};

// Decides whether an item means a repository or a file by asking the repository itself: a visit
// with an empty callback changes nothing, and a negative result means there is no such path. With
// repository "main", the item "src" becomes {"main/src", ""} if that path exists, while "src/a.c"
// is split at its last slash into {"main/src", "a.c"}.
LabelTarget TargetOf(TestServerRepository& files, const std::string& branch,
                     const std::string& repository, bool recursive, const std::string& item) {
    if (item.empty() || item == "/" || item == "*") return {repository, "", true};
    const std::string below = repository + "/" + item;
    if (files.VisitMatching(branch, below, "", recursive, [](auto&, auto&) {}) >= 0) {
        return {below, "", true};
    }
    const size_t slash = item.rfind('/');
    // The repository mark keeps its default of false here, which later makes a pattern that
    // matches no file an error.
    if (slash == std::string::npos) return {repository, item};
    return {repository + "/" + item.substr(0, slash), item.substr(slash + 1)};
}

}  // namespace

// Only a reference is kept, so the file repository must outlive this object.
TestServerLabels::TestServerLabels(TestServerRepository& files) : repository(files) {}

bool TestServerLabels::Add(const std::string& mainline, const std::string& branch,
                           const std::string& name, const std::string& description, bool hidden) {
    StoredLabel label;
    label.description = description;
    label.hidden = hidden;
    // Owner stays empty and the creation time 0 on this path, so the list reports the time as
    // unset.
    return Add(mainline, branch, name, label);
}

bool TestServerLabels::Add(const std::string& mainline, const std::string& branch,
                           const std::string& name, const StoredLabel& label) {
    std::lock_guard<std::mutex> lock(mutex);
    // emplace leaves a label already held under the key untouched and reports false, so adding
    // never overwrites.
    return labels.emplace(Key{mainline, branch, name}, label).second;
}

void TestServerLabels::SetUserLookup(std::function<std::string(uint32_t)> userOf) {
    std::lock_guard<std::mutex> lock(mutex);
    userLookup = std::move(userOf);
}

void TestServerLabels::AnswerList(TestServerSession& session, CQMRequest& request) {
    const std::unique_ptr<CSCMRequestGetEnhancedLabelList> asked =
        RecordedAs<CSCMRequestGetEnhancedLabelList>(session.GetCurrent());
    if (!asked) {
        return session.SendGenericAnswer(request, cmdstat::kInvalidParameter,
                                         "Bad label list request.");
    }
    const std::string mainline = asked->mainline.GetText();
    auto list = std::make_unique<CSCMEnhancedLabelList>();
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The map is ordered by its key, so within a mainline the global labels, whose branch is
        // "", come first and the rest follow by branch and name.
        for (const auto& [key, stored] : labels) {
            const auto& [labelMainline, branch, name] = key;
            if (labelMainline != mainline) continue;
            auto* label = new CSCMEnhancedLabel;
            label->name.SetFromUtf8Text(name.c_str());
            label->description.SetFromUtf8Text(stored.description.c_str());
            label->hidden = stored.hidden ? 1 : 0;
            label->owner.SetFromUtf8Text(stored.owner.c_str());
            label->created.SetRaw(stored.created, stored.created != 0);
            // A value preset by the test wins; otherwise a global label gets 0xFFFFFFFF and a
            // label of any branch gets 1, whichever branch it is.
            label->branchId = stored.listedBranchId.value_or(branch.empty() ? 0xFFFFFFFFu : 1u);
            const std::string branchName = stored.listedBranchName.value_or(
                branch.empty() ? "Global for mainline " + mainline : branch);
            label->branchName.SetFromUtf8Text(branchName.c_str());
            list->Add(label);
        }
    }
    // The list holds what it needs by now, so the answer is sent after the lock is released.
    CSCMRequestGetEnhancedLabelListResp answer;
    answer.labels.Own(std::move(list));
    session.SendAnswer(request, answer);
}

// out is written only on success; on false it keeps whatever the caller had in it.
bool TestServerLabels::Find(const std::string& mainline, const std::string& branch,
                            const std::string& name, StoredLabel& out) const {
    std::lock_guard<std::mutex> lock(mutex);
    const auto it = labels.find(Key{mainline, branch, name});
    if (it == labels.end()) return false;
    out = it->second;
    return true;
}

size_t TestServerLabels::Count() const {
    std::lock_guard<std::mutex> lock(mutex);
    return labels.size();
}

void TestServerLabels::AnswerUpdate(TestServerSession& session, CQMRequest& request) {
    const std::unique_ptr<CSCMRequestUpdateLabel> update =
        RecordedAs<CSCMRequestUpdateLabel>(session.GetCurrent());
    // Exactly one of create and rename must be set: both or neither makes the two equal and is
    // refused, so the else branch below can take rename for granted.
    if (!update || update->create == update->rename) {
        session.SendGenericAnswer(request, cmdstat::kInvalidParameter, "Bad label request.");
        return;
    }
    const std::string mainline = update->mainline.GetText();
    const std::string branch = update->branch.GetText();
    const std::string name = update->labelName.GetText();
    // Held to the end so that the duplicate check and the change that follows are one step;
    // otherwise two requests could both find the name free.
    std::lock_guard<std::mutex> lock(mutex);
    // The new name is checked for both forms, so renaming a label to the name it already has is
    // refused as a duplicate too.
    if (labels.count(Key{mainline, branch, name})) {
        session.SendGenericAnswer(request, cmdstat::kDuplicateName, "The label already exists.");
        return;
    }
    if (update->create) {
        StoredLabel made;
        made.description = update->description.GetText();
        made.hidden = update->hidden != 0;
        // The callback runs with the mutex held. It must not call back into this object's locking
        // methods, because std::mutex is not recursive. Without a callback the owner stays empty.
        if (userLookup) made.owner = userLookup(request.sessionId);
        COVDateTime now;
        now.SetNowUtc();
        made.created = now.GetValue();
        labels[Key{mainline, branch, name}] = made;
    } else {
        const auto old = labels.find(Key{mainline, branch, update->currentName.GetText()});
        if (old == labels.end()) {
            session.SendGenericAnswer(request, cmdstat::kLabelNotFound, "The label was not found.");
            return;
        }
        // Copied before the erase, which destroys the entry old points to. Description, owner,
        // creation time and listed branch values thus move to the new key unchanged.
        const StoredLabel kept = old->second;
        labels.erase(old);
        labels[Key{mainline, branch, name}] = kept;
    }
    session.SendGenericAnswer(request);
}

void TestServerLabels::AnswerDelete(TestServerSession& session, CQMRequest& request) {
    const std::unique_ptr<CSCMRequestDeleteLabel> removal =
        RecordedAs<CSCMRequestDeleteLabel>(session.GetCurrent());
    std::lock_guard<std::mutex> lock(mutex);
    // The null test must come first, as the key is read from the message. A message that could not
    // be read gets the same status as a label that is not held.
    if (!removal || labels.erase(Key{removal->mainline.GetText(), removal->branch.GetText(),
                                     removal->labelName.GetText()}) == 0) {
        session.SendGenericAnswer(request, cmdstat::kLabelNotFound, "The label was not found.");
        return;
    }
    session.SendGenericAnswer(request);
}

void TestServerLabels::AnswerApply(TestServerSession& session, CQMRequest& request) {
    const std::unique_ptr<CSCMRequestLabelFileOrDirectory> apply =
        RecordedAs<CSCMRequestLabelFileOrDirectory>(session.GetCurrent());
    if (!apply) {
        session.SendGenericAnswer(request, cmdstat::kInvalidParameter, "Bad label request.");
        return;
    }
    const std::string label = apply->labelName.GetText();
    const std::string branch = apply->branch.GetText();
    std::string repositoryPath = apply->repository.GetText();
    while (!repositoryPath.empty() && repositoryPath.back() == '/') repositoryPath.pop_back();
    const std::string mainline = MainlineOf(repositoryPath);
    {
        std::lock_guard<std::mutex> lock(mutex);
        // A label of the request's own branch or a global one of the mainline will do. A label of
        // another branch does not count.
        if (!labels.count(Key{mainline, branch, label}) &&
            !labels.count(Key{mainline, "", label})) {
            session.SendGenericAnswer(request, cmdstat::kLabelNotFound, "The label was not found.");
            return;
        }
    }
    // A version names one file's version ("" and "0": the current one); with several items
    // every current version counts.
    std::string versionText = apply->items.GetCount() == 1 ? apply->version.GetText() : "";
    // From here an empty versionText means that no particular version was asked for, and later
    // tests rely on that rather than on the number.
    if (versionText == "0") versionText.clear();
    // Text that is not a number gives 0, which the check below refuses when a label is put on.
    const uint32_t wanted = uint32_t(std::strtoul(versionText.c_str(), nullptr, 10));
    const bool recursive = apply->recursive != 0;
    std::vector<LabelTarget> targets;
    // StringAt is indexed from 1 here. A null item is read as "", which TargetOf turns into the
    // whole repository.
    for (uint32_t k = 1; k <= apply->items.GetCount(); ++k) {
        const CQMString* item = apply->items.StringAt(k);
        targets.push_back(
            TargetOf(repository, branch, repositoryPath, recursive, item ? item->GetText() : ""));
    }
    // A request without items applies to the whole repository it names.
    if (targets.empty())
        targets.push_back(TargetOf(repository, branch, repositoryPath, recursive, ""));

    // Every item is checked before any file changes, so a refusal changes nothing.
    uint8_t status = 0;
    std::string text;
    for (const LabelTarget& target : targets) {
        const int found = repository.VisitMatching(
            branch, target.path, target.pattern, recursive,
            [&](const std::string& full, RepositoryFileRecord& file) {
                // The current version's number is taken from the count, which relies on versions
                // being numbered from 1 without gaps: a file with three versions gives 3.
                const uint32_t number =
                    versionText.empty() ? uint32_t(file.versions.size()) : wanted;
                // Taking a label off skips the version and conflict checks, so an out-of-range
                // version then removes nothing and is still answered with success. After the first
                // refusal the remaining files are passed over, which keeps that refusal's status
                // and text.
                if (status != 0 || !apply->apply) return;
                if (number == 0 || number > file.versions.size()) {
                    status = cmdstat::kInvalidVersion;
                    text = "No version " + versionText + " of " + full;
                    return;
                }
                for (const RepositoryFileVersion& v : file.versions) {
                    if (v.number != number && HasLabel(v, label) && !apply->overwrite) {
                        status = cmdstat::kPreExistingLabel;
                        text = full + " has the label " + label + " on version " +
                               std::to_string(v.number) + " already.";
                    }
                }
            });
        if (found < 0) {
            status = cmdstat::kInvalidRepository;
            text = "Repository " + target.path + " not found in branch " + branch + ".";
        } else if (found == 0 && !target.repository && status == 0) {
            status = cmdstat::kRecordNotFound;
            text = "No such file: " + target.path + "/" + target.pattern;
        }
        if (status != 0) return session.SendGenericAnswer(request, status, text.c_str());
    }
    for (const LabelTarget& target : targets) {
        repository.VisitMatching(
            branch, target.path, target.pattern, recursive,
            [&](const std::string&, RepositoryFileRecord& file) {
                const uint32_t number =
                    versionText.empty() ? uint32_t(file.versions.size()) : wanted;
                for (RepositoryFileVersion& v : file.versions) {
                    // Used only for taking off: without a version the label goes from all versions
                    // of the file, with version "2" only from number 2.
                    const bool chosen = versionText.empty() || v.number == number;
                    if (!apply->apply) {
                        if (chosen) DropLabel(v, label);
                    } else if (v.number != number) {
                        DropLabel(v, label);  // moves it (refused above unless asked)
                    } else if (!HasLabel(v, label)) {
                        v.labels.push_back(label);
                    }
                }
            });
    }
    session.SendGenericAnswer(request);
}
