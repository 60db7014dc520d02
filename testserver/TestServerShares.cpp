/*
 * Answers share, break-share and rollback requests by editing the repository's folder maps, in
 * which a file is a shared_ptr to its record. Two paths share a file when their entries point at
 * one record, and the pointer's use count is the only sign of it, so any further copy of such a
 * pointer, even a brief one, makes a file look shared. Each handler casts the request, trims its
 * paths, works inside a repository visit and keeps the first refusal met. One generic answer then
 * closes the request, carrying that refusal or the OK status.
 */
#include "testserver/TestServerShares.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/text/CQMStringList.h"
#include "messages/GetCmdStatText.h"
#include "messages/RenameRollbackMessages.h"
#include "messages/ShareMessages.h"
#include "testserver/TestServerRepository.h"
#include "testserver/TestServerSession.h"

namespace {

constexpr const char* kNotShared = "The file is not shared.";

// Repository paths as the repository keeps them: no "/" at either end, "\" taken as "/".
std::string Trimmed(const std::string& path) {
    // "/main\src/" becomes "/main/src/" and then "main/src": begin is 1, the last other character
    // is at 8, so 8 characters are kept. Backslashes are turned first, so that they are stripped
    // at the ends too.
    std::string out = path;
    for (char& c : out) {
        if (c == '\\') c = '/';
    }
    const size_t begin = out.find_first_not_of('/');
    // A path that is empty or made of slashes alone has no first character to keep; without this
    // return, substr would be given npos and throw.
    if (begin == std::string::npos) return "";
    return out.substr(begin, out.find_last_not_of('/') - begin + 1);
}

// The first segment: "main/src/a" gives "main". Without a slash, find returns npos and the whole
// path is the mainline.
std::string MainlineOf(const std::string& path) {
    return path.substr(0, path.find('/'));
}

std::vector<std::string> Names(const CQMStringList& list) {
    std::vector<std::string> names;
    // The list counts from 1, hence the inclusive bound. A null entry becomes an empty name, so
    // the result has as many names as the list, duplicates included.
    for (uint32_t k = 1; k <= list.GetCount(); ++k) {
        const CQMString* name = list.StringAt(k);
        names.push_back(name ? name->GetText() : "");
    }
    return names;
}

// The repository and, when recursive, every repository below it.
std::vector<std::string> Subtree(const RepositoryFolders& folders, const std::string& path,
                                 bool recursive) {
    std::vector<std::string> paths{path};
    if (!recursive) return paths;
    // The slash keeps siblings out: below "main/src" comes "main/src/x" but not "main/src2". The
    // paths are returned as copies, so callers may change the folders while going through them.
    const std::string prefix = path + "/";
    for (const auto& [other, folder] : folders) {
        if (other.compare(0, prefix.size(), prefix) == 0) paths.push_back(other);
    }
    return paths;
}

// Keeps the first refusal only: later calls to Set are ignored once the status is other than OK.
// That lets a handler add its catch-all "not found" at the end without hiding a more exact reason.
// Set returns nothing, so callers can leave with "return refusal.Set(...)".
struct Refusal {
    uint8_t status = cmdstat::kOk;
    std::string text;
    void Set(uint8_t code, const std::string& why) {
        if (status == cmdstat::kOk) {
            status = code;
            text = why;
        }
    }
};

std::string NotFound(const std::string& path, const std::string& branch) {
    return "Repository " + path + " not found in branch " + branch + ".";
}

// Gives the repository's files (the named ones, or all) records of their own. A named file
// that is not there or not shared is refused; unnamed unshared files are passed over.
void BreakIn(RepositoryFolders& folders, const std::string& path, const std::string& branch,
             const std::vector<std::string>& names, bool recursive, Refusal& refusal) {
    if (!folders.count(path))
        return refusal.Set(cmdstat::kInvalidRepository, NotFound(path, branch));
    // Names apply to the given repository alone, so a recursive request with names does not go
    // down. The count above also guarantees that folders.at finds the first path.
    for (const std::string& folderPath : Subtree(folders, path, recursive && names.empty())) {
        RepositoryFolder& folder = folders.at(folderPath);
        std::vector<std::string> wanted = names;
        if (wanted.empty()) {
            for (const auto& [name, file] : folder.files) {
                // Counted anew for each folder. If "main/a" and "main/a/b" hold one record between
                // them, breaking the first drops the count from 2 to 1, and the second is passed
                // over because it is already the only holder.
                if (file.use_count() > 1) wanted.push_back(name);
            }
        }
        for (const std::string& name : wanted) {
            const auto it = folder.files.find(name);
            if (it == folder.files.end()) {
                return refusal.Set(cmdstat::kRecordNotFound,
                                   "No such file: " + folderPath + "/" + name);
            }
            // A count of 1 means this entry is the only holder, so there is no share to break.
            if (it->second.use_count() < 2) return refusal.Set(cmdstat::kGeneral, kNotShared);
        }
        // Nothing changes before every name was found shared.
        for (const std::string& name : wanted) {
            auto& held = folder.files.at(name);
            // Copies the whole record and points only this entry at the copy. The other holders
            // keep the old record: with three holders, the two left still share with each other.
            held = std::make_shared<RepositoryFileRecord>(*held);
        }
    }
}

}  // namespace

TestServerShares::TestServerShares(TestServerRepository& files) : repository(files) {}

void TestServerShares::AnswerBreak(TestServerSession& session, CQMRequest& request) {
    Break(session, request, false);
}

void TestServerShares::AnswerBreakEverywhere(TestServerSession& session, CQMRequest& request) {
    Break(session, request, true);
}

void TestServerShares::AnswerShare(TestServerSession& session, CQMRequest& request) {
    auto* share = dynamic_cast<CSCMRequestShareFile*>(&request);
    if (!share) return session.SendGenericAnswer(request, cmdstat::kGeneral, "Bad share request.");
    const std::string source = Trimmed(share->sourceRepository.GetText());
    const std::string destination = Trimmed(share->destinationRepository.GetText());
    std::string branch = share->branch.GetText();
    // Source and destination are both looked up in this one branch; when the request names none,
    // it is the destination's mainline.
    if (branch.empty()) branch = MainlineOf(destination);
    const std::vector<std::string> names = Names(share->fileNames);
    // Named files are taken from the source repository itself, so names switch recursion off and
    // with it the own-child check.
    const bool recursive = share->recursive && names.empty();
    Refusal refusal;
    const bool known = repository.VisitBranch(branch, [&](RepositoryFolders& folders) {
        if (!folders.count(source))
            return refusal.Set(cmdstat::kInvalidRepository, NotFound(source, branch));
        if (!folders.count(destination)) {
            return refusal.Set(cmdstat::kInvalidRepository, NotFound(destination, branch));
        }
        // The slash is part of the comparison: for source "main/a", destination "main/a/b" is
        // refused while "main/ab" is allowed. Sharing a tree into itself would otherwise add
        // folders below the very source being shared.
        if (recursive && (destination == source ||
                          destination.compare(0, source.size() + 1, source + "/") == 0)) {
            return refusal.Set(cmdstat::kShareIntoOwnChild, "Destination is a child of source.");
        }
        // Every link (source path, name, destination path) is checked before any is made.
        struct Link {
            std::string from, name, to;
        };
        std::vector<Link> links;
        for (const std::string& from : Subtree(folders, source, recursive)) {
            // Carries the part below the source over to the destination: with source "main/a" and
            // destination "main/b", "main/a/x" goes to "main/b/x". For the source itself the rest
            // is empty, which leaves the destination.
            const std::string to = destination + from.substr(source.size());
            const RepositoryFolder& folder = folders.at(from);
            std::vector<std::string> wanted = names;
            if (wanted.empty()) {
                for (const auto& [name, file] : folder.files) wanted.push_back(name);
            }
            for (const std::string& name : wanted) {
                const auto it = folder.files.find(name);
                if (it == folder.files.end()) {
                    return refusal.Set(cmdstat::kRecordNotFound,
                                       "No such file: " + from + "/" + name);
                }
                // A sub-repository may not exist at the destination yet; then no name can clash
                // there, and it is made along with its first link. A source folder without files
                // yields no link, so it is not made.
                const auto there = folders.find(to);
                if (there != folders.end() && there->second.files.count(name)) {
                    return refusal.Set(cmdstat::kFileExists,
                                       "File already exists: " + to + "/" + name);
                }
                links.push_back({from, name, to});
            }
        }
        // AddRepository must come first, as folders.at throws for a path that is not in the map.
        // The assignment copies the pointer and not the record, which raises the use count that
        // BreakIn looks at.
        for (const Link& link : links) {
            repository.AddRepository(branch, link.to);  // a sub-repository shared along
            folders.at(link.to).files[link.name] = folders.at(link.from).files.at(link.name);
        }
    });
    if (!known) refusal.Set(cmdstat::kInvalidRepository, NotFound(destination, branch));
    session.SendGenericAnswer(request, refusal.status, refusal.text.c_str());
}

void TestServerShares::Break(TestServerSession& session, CQMRequest& request, bool allBranches) {
    auto* base = dynamic_cast<CSCMShareRequestBase*>(&request);
    auto* one = dynamic_cast<CSCMRequestBreakShareFile*>(&request);
    auto* all = dynamic_cast<CSCMRequestBreakShareAcrossAllBranches*>(&request);
    // One of the two request types must match, because below the repository is read through "one"
    // or else through "all". The base type supplies the branch and the file names for both.
    if (!base || (!one && !all)) {
        return session.SendGenericAnswer(request, cmdstat::kGeneral, "Bad break-share request.");
    }
    const std::string path = Trimmed((one ? one->repository : all->repository).GetText());
    std::string branch = base->branch.GetText();
    if (branch.empty()) branch = MainlineOf(path);
    const std::vector<std::string> names = Names(base->fileNames);
    const bool recursive = one && one->recursive;
    Refusal refusal;
    std::vector<std::string> branches{branch};
    // Replaces the single branch taken from the request, which from here on serves only the "not
    // found" text. If the mainline has no branches the loop does not run, and the request is
    // refused below.
    if (allBranches) branches = repository.BranchesOf(MainlineOf(path));
    bool anyKnown = false;
    for (const std::string& b : branches) {
        Refusal here;
        // The visit stands left of the || on purpose: with anyKnown first, the branches after the
        // first known one would be skipped.
        anyKnown = repository.VisitBranch(b, [&](RepositoryFolders& folders) {
            // Across branches only the branches that hold the repository count.
            if (allBranches && !folders.count(path)) return;
            BreakIn(folders, path, b, names, recursive, here);
        }) || anyKnown;
        // A refusal in one branch does not stop the loop; the later branches are still worked on,
        // and the first refusal is the one answered.
        if (here.status != cmdstat::kOk) refusal.Set(here.status, here.text);
    }
    if (!anyKnown) refusal.Set(cmdstat::kInvalidRepository, NotFound(path, branch));
    session.SendGenericAnswer(request, refusal.status, refusal.text.c_str());
}

void TestServerShares::AnswerRollback(TestServerSession& session, CQMRequest& request) {
    auto* rollback = dynamic_cast<CSCMRequestRollbackFile*>(&request);
    if (!rollback) {
        return session.SendGenericAnswer(request, cmdstat::kGeneral, "Bad rollback request.");
    }
    const std::string path = Trimmed(rollback->repositoryPath.GetText());
    const std::string name = rollback->fileName.GetText();
    const std::string branch = rollback->branch.GetText();
    const std::string wanted = rollback->version.GetText();
    // At most nine digits, so the number fits an unsigned long of 32 bits. Signs, blanks and an
    // empty text are no number and are refused below as an invalid version.
    const bool isNumber = !wanted.empty() && wanted.size() < 10 &&
                          wanted.find_first_not_of("0123456789") == std::string::npos;
    const unsigned long number = isNumber ? std::strtoul(wanted.c_str(), nullptr, 10) : 0;
    Refusal refusal;
    std::string content;
    const bool found =
        repository.VisitFile(branch, path + "/" + name, [&](RepositoryFileRecord& file) {
            // Versions count from 1 and the last is the current one. With three versions, "1" and
            // "2" can be rolled back to, "3" is refused as current, and "0" and "4" are invalid.
            if (!isNumber || number == 0 || number > file.versions.size()) {
                return refusal.Set(cmdstat::kInvalidRollbackVersion,
                                   "Invalid revision for rollback.");
            }
            if (number == file.versions.size()) {
                return refusal.Set(cmdstat::kRollbackToCurrent,
                                   "Rollback to current version, nothing to rollback.");
            }
            if (!file.checkedOutBy.empty()) {
                return refusal.Set(cmdstat::kRollbackCheckedOut,
                                   "Unable to rollback while file is checked out.");
            }
            // Copied out so that the new version is added after the visit has ended, with no
            // reference into the version list that is about to grow.
            content = file.versions[number - 1].content;
        });
    if (!found) {
        refusal.Set(cmdstat::kRecordNotFound, "No such file: " + path + "/" + name);
    }
    // The status decides and not the content, since an earlier version may well be empty. The
    // mainline stands in for an empty branch only in this call; the visit above got the branch as
    // it was sent.
    if (refusal.status == cmdstat::kOk) {
        repository.AddVersion(branch.empty() ? MainlineOf(path) : branch, path, name, content);
    }
    session.SendGenericAnswer(request, refusal.status, refusal.text.c_str());
}
