// The add command's run: the entries of every item, the requests per entry in bundles or a
// changelist, the answers' refresh of the working copies.

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "commands/CSCMCLIAdd.h"
#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLIParseUtils.h"
#include "commands/ChangelistRecording.h"
#include "commands/IssueTrackerAttach.h"
#include "commands/PrefixedMessage.h"
#include "commands/workdir/CSCMClientHiddenFile.h"
#include "commands/workdir/LocalNames.h"
#include "commands/workdir/PathResolution.h"
#include "commands/workdir/PlacedFile.h"
#include "commands/workdir/WorkingDirectoryCheck.h"
#include "core/io/CQMFile.h"
#include "core/io/LocalFileSystem.h"
#include "core/text/WildcardMatcher.h"
#include "messages/AddCheckinFileMessages.h"
#include "messages/BundleMessages.h"
#include "messages/CustomFieldMessages.h"
#include "messages/RepositoryIdMessages.h"
#include "messages/RepositoryMessages.h"
#include "model/CSCMChangelistEvent.h"
#include "model/CSCMCustomField.h"
#include "model/CSCMCustomFieldValue.h"
#include "model/CSCMOptions.h"

namespace {

constexpr const char* kPrefix = "add error: ";
constexpr uint32_t kMacBinary = 4;
// Custom field types.
enum : uint32_t { kText = 1, kInt = 2, kFloat = 3, kList = 4, kUser = 5, kDate = 6, kCheck = 7 };

bool HasWildcard(const CQMString& text) {
    return std::strpbrk(text.GetText(), "*?") != nullptr;
}

// The path with one "/" at its end.
CQMString WithSlash(const CQMString& path) {
    CQMString out(path);
    const uint32_t n = out.GetLength();
    if (n == 0 || out.GetText()[n - 1] != '/') out.AppendChar('/');
    return out;
}

CQMString WithoutTrailingSlash(const CQMString& path) {
    CQMString out(path);
    out.TrimRightChars("/");
    return out;
}

}  // namespace

// Settles branch and login first, then lists every item before any add is sent, so a bad item
// stops the command with nothing added. From there the entries go one of two ways: with a
// changelist, AddEntry records events that are handed over at the end; without one it fills
// run.bundle, whose answers come back through the two callbacks. A false return also covers
// entries that were skipped by name.
bool CSCMCLIAdd::Execute() {
    if (m_Recursive && !GetSCMOptions()) {
        errorText.AppendUtf8("Failed to retrieve server options.");
        return false;
    }
    if ((m_Repository.IsEmpty() || m_Branch.IsEmpty()) &&
        !ResolveWorkingDirectory(m_Repository, m_Branch)) {
        return false;
    }
    if (m_AttachRequested && m_TrackerUser.IsEmpty() &&
        !FindIssueTrackerLogin(m_TrackerUser, m_TrackerPassword)) {
        return false;
    }
    Run run;
    const CQMString* first = m_Items.StringAt(1);
    // The first item settles one branch for the whole run. If it stays empty, ListItem fills it
    // from the mainline of an item's repository, which is why the changelist is resolved after the
    // items.
    GetItemDirectoryBranch(first ? *first : CQMString(), m_Branch, run.branch);
    for (uint32_t k = 1; k <= m_Items.GetCount(); ++k) {
        const CQMString* item = m_Items.StringAt(k);
        if (!ListItem(run, item ? *item : CQMString())) return false;
    }
    FetchCustomFieldValues(run);
    CQMString mainline;
    if (!run.entries.empty()) GetMainlineFromPath(run.entries.back().repository, mainline);
    if (!ResolveChangelist(*this, m_ChangelistName, m_ChangelistId, mainline, run.branch,
                           run.changelistId)) {
        return false;
    }
    // run.events is the switch between the two modes: AddFileEntry and AddRepositoryEntry test it
    // to decide whether to record an event or to queue a request.
    if (run.changelistId != kNoChangelist) {
        run.events = std::make_unique<CSCMChangelistEventList>();
    }
    bool result = true;
    if (!PrepareAttach(run, result)) return false;
    FetchMainlineUuid(run);
    FileBundleSettings settings;
    settings.maxRequests = kBundleRequests;
    settings.maxBytes = kBundleBytes;
    // A returned body the disk refuses fails only its own file: the adds after it still go.
    settings.receive.refusedBodyFailsFile = true;
    // The callbacks hold run by reference and the bundle lives inside run, so neither may outlive
    // this call. The first one returns true for answers with nothing to refresh, such as that of a
    // created repository.
    run.bundle = std::make_unique<AddBundle>(
        *this, settings,
        [this, &run](CQMRequest&, CQMRequestResponse& answer, AddNote& note) {
            auto* added = dynamic_cast<CSCMRequestAddFileResp*>(&answer);
            if (!note.file || !added) return true;
            return RefreshWorkingCopy(run, note, *added);
        },
        [this](const CQMRequest&, const AddNote& note, const CQMRequestResponse*) {
            ShowAnswer(note);
        });
    for (const Entry& entry : run.entries) {
        if (!AddEntry(run, entry)) {
            result = false;
            break;
        }
        FlushOutput();
    }
    if (run.events) {
        // Recorded even when an entry failed: the others were asked for.
        result = RecordChangelistEvents(*this, run.changelistId, mainline, *run.events) && result;
        return result && !run.entryFailed;
    }
    // The last bundle and the closing message go whatever failed before: a later bundle never
    // hides an earlier failure, and a failure never keeps what is pending from being sent.
    result = run.bundle->Send() && result;
    result = !run.bundle->Failed() && !run.bundle->FileFailed() && result;
    // attachPending is set when a prepared file request carries attachments, so a run whose files
    // were all skipped sends no attach message. PrepareAttach has made the tracker by then.
    if (run.attachPending) run.tracker->SendAttachMessage();
    FlushOutput();
    CSCMRequestDoneWithMultipleTransactions done;
    uint8_t code = 0;
    CQMString ignored;
    CSCMCLIApp::Instance().SendRequestDiscardReply(done, &code, ignored);
    return result && !run.entryFailed;
}

bool CSCMCLIAdd::ListItem(Run& run, const CQMString& typed) {
    // "." stands for the current directory's contents, as its help says.
    const CQMString item = typed == "." ? CQMString("*") : typed;
    CQMString full;
    bool single = true;
    if (!ResolveLocalPath(item, full, &single)) {
        AppendPrefixedMessage(errorText,
                              {kPrefix, "Cannot get the full path of the input file/directory.\n"});
        return false;
    }
    const uint32_t n = full.GetLength();
    if (n && full.GetText()[n - 1] == '/') full.AppendChar('*');
    CQMString pattern;
    if (HasWildcard(BareName(full))) {
        pattern = BareName(full);
        full = WithSlash(DirectoryPart(full));
        // A pattern stands for the matching entries of its directory, not the directory.
        single = false;
    }
    struct stat st {};
    if (!GetPathStat(full, 'r', &st) || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))) {
        AppendPrefixedMessage(errorText,
                              {kPrefix, typed.GetText(), " is not a file or directory.\n"});
        return false;
    }
    CQMStringList listed;
    // A link to a directory is an entry of its own (skipped by name), never a way down.
    const bool linkedDirectory = single && S_ISDIR(st.st_mode) && IsSymbolicLinkPath(full);
    // The options carry the exclusion lists, so having them selects the walk that applies them.
    // The plain walk is left for a non-recursive run, as Execute has already refused a recursive
    // one without options.
    const bool walked = linkedDirectory   ? listed.AddString(full)
                        : GetSCMOptions() ? ListLocalFilesExcluding(full, listed, single)
                                          : ListLocalFiles(full, listed, m_Recursive != 0, single);
    if (!walked) {
        AppendPrefixedMessage(errorText, {kPrefix, "Cannot get the full list recursively.\n"});
        return false;
    }
    if (!pattern.IsEmpty()) FilterByWildcard(listed, pattern);
    CQMString bareName;
    CQMString repository;
    if (!GetItemDirectoryRepository(item, m_Repository, bareName, repository)) {
        AppendPrefixedMessage(errorText, {kPrefix, "Cannot find repository information.\n"});
        return false;
    }
    repository = WithoutTrailingSlash(repository);
    if (run.branch.IsEmpty()) GetMainlineFromPath(repository, run.branch);
    // The base decides which names travel to the repository. For the single item "/w/src" it is
    // "/w/", so "/w/src/a.c" travels as "src/a.c"; for the contents of "/w/src/" it is that
    // directory, and the same file travels as "a.c".
    const CQMString base =
        single ? WithSlash(DirectoryPart(WithoutTrailingSlash(full))) : WithSlash(full);
    for (uint32_t k = 1; k <= listed.GetCount(); ++k) {
        const CQMString* path = listed.StringAt(k);
        if (path && !path->IsEmpty()) run.entries.push_back({*path, base, repository});
    }
    return true;
}

// Lists one directory and calls itself for the subdirectories of a recursive run. A directory goes
// into the list before its contents: FilterByWildcard needs that order, and it lets AddEntry ask
// for a repository before the files in it. Exclusions apply to names met during the walk, so a
// regular file passed in as path is listed whatever its name is.
bool CSCMCLIAdd::ListLocalFilesExcluding(const CQMString& path, CQMStringList& list,
                                         bool includeSelf) {
    struct stat st {};
    if (GetPathStat(path, 'r', &st) && S_ISREG(st.st_mode)) return list.AddString(path);
    const CSCMOptions* options = GetSCMOptions();
    const CQMString directory = WithoutTrailingSlash(path);
    if (includeSelf) list.AddString(directory);
    CQMString name;
    PathSearchHandle search = FindFirstPathEntry(directory, name);
    if (!search) return true;
    bool ok = true;
    do {
        if (name == "." || name == "..") continue;
        if (options) {
            // An excluded name drops the whole subtree when it is a directory, because the test
            // comes before the descent. An empty name list excludes nothing; otherwise a 0 from
            // Matches is what excludes.
            const COVComparisonStringList& names = options->exclusion.excludedFileNames;
            if (IsExcludedFileType(name, options->exclusion) ||
                (names.GetCount() != 0 && names.Matches(name) == 0)) {
                continue;
            }
        }
        const CQMString entry = JoinLocal(directory, name);
        struct stat es {};
        // A symbolic link is listed, never followed into.
        const bool isDirectory = lstat(entry.GetText(), &es) == 0 && S_ISDIR(es.st_mode) &&
                                 access(entry.GetText(), R_OK) == 0;
        // Without recursion a subdirectory is listed as an entry but not entered; the same goes
        // for one that cannot be read.
        if (isDirectory && m_Recursive) {
            ok = ListLocalFilesExcluding(entry, list, true) && ok;
        } else {
            list.AddString(entry);
        }
    } while (ok && FindNextPathEntry(search, name));
    // CloseFind stands first so that the handle is closed even when the walk failed.
    return CloseFind(search) && ok;
}

// Works from the end for two reasons: a removal does not shift the entries still to be visited,
// and by the time a directory is reached the names below it have been judged. With "*.c" and the
// list "src", "src/a.c", "src/b.h", the last goes, "src/a.c" stays, and "src" stays because its
// next neighbour starts with "src/".
void CSCMCLIAdd::FilterByWildcard(CQMStringList& list, const CQMString& pattern) {
    for (uint32_t k = list.GetCount(); k >= 1; --k) {
        const CQMString* entry = list.StringAt(k);
        bool keep = false;
        if (entry && !entry->IsEmpty()) {
            if (IsRegularFilePath(*entry) || !IsDirectoryPath(*entry)) {
                keep = MatchWildcard(pattern, true, true, BareName(*entry));
            } else {
                // The neighbour must start with the path plus "/", so "src" is not kept alive by
                // "src2/a.c". A directory with nothing kept below it goes, even where its own name
                // fits the pattern.
                const CQMString* next = list.StringAt(k + 1);
                const CQMString below = WithSlash(*entry);
                keep =
                    next && std::strncmp(next->GetText(), below.GetText(), below.GetLength()) == 0;
            }
        }
        if (!keep) list.RemoveAt(k);
        if (k == 1) break;
    }
}

// Builds one value set that each added file gets a copy of: the default of every field that is not
// deleted, replaced by the text given for its id. If the definitions cannot be had, customValues
// stays null and the adds go without custom values.
void CSCMCLIAdd::FetchCustomFieldValues(Run& run) {
    CSCMRequestGetCustomFieldDefinitions request;
    std::unique_ptr<CQMRequestResponse> reply;
    uint8_t code = 0;
    CQMString ignored;
    if (!CSCMCLIApp::Instance().SendRequest(nullptr, ignored, request, &reply, &code)) return;
    auto* answer = dynamic_cast<CSCMRequestGetCustomFieldDefinitionsResp*>(reply.get());
    const CSCMCustomFieldList* fields = answer ? answer->member.Get() : nullptr;
    if (!fields) return;
    run.customValues = std::make_unique<CSCMCustomFieldValueList>();
    for (uint32_t k = 1; k <= fields->GetCount(); ++k) {
        const CSCMCustomField* field = fields->FieldAt(k);
        if (!field || field->IsDeleted()) continue;
        std::unique_ptr<CSCMCustomFieldValue> value = field->CreateDefaultValue();
        const uint32_t id = uint32_t(field->GetId());
        // m_CustomFieldIds and m_CustomFieldValues are parallel, so position n in one belongs to
        // position n in the other. The first match ends the search; a later repeat of the same id
        // is ignored.
        for (uint32_t n = 1; n <= m_CustomFieldIds.GetCount(); ++n) {
            uint32_t given = 0;
            m_CustomFieldIds.GetItem(n, &given);
            if (given != id) continue;
            const CQMString* text = m_CustomFieldValues.StringAt(n);
            if (!text || text->IsEmpty()) {
                value.reset();  // an empty text leaves the field out
                break;
            }
            const uint32_t type = field->GetFieldType();
            if (!value) value = std::make_unique<CSCMCustomFieldValue>(type, id);
            switch (type) {
                case kInt:
                    value->ReplaceValue(int32_t(std::atoi(text->GetText())));
                    break;
                case kFloat:
                    value->ReplaceValue(std::atof(text->GetText()));
                    break;
                case kDate: {
                    COVDateTime moment;
                    CQMString why;
                    // A date that does not parse is sent unset; the add goes on.
                    if (!CSCMCLIParseUtils::ParseTimestamp(*text, why, moment)) {
                        moment.Invalidate();
                        errorText.AppendUtf8(
                            "Incorrect input format of timestamp (-tyyyymmddhh:mm:ss).\n");
                    }
                    value->ReplaceValue(moment);
                    break;
                }
                case kCheck: {
                    CQMString lowered(*text);
                    lowered.MakeLower();
                    // Any text other than "checked", in whatever letter case, clears the box.
                    value->SetCheckState(lowered == "checked" ? 1 : 0);
                    break;
                }
                default:
                    value->ReplaceValue(*text);
                    break;
            }
            break;
        }
        if (value) run.customValues->Append(std::move(value));
    }
}

// Asks once for the whole run, with the mainline of the first entry that names a repository.
// Without a branch or a mainline no request is sent and the UUID stays empty.
void CSCMCLIAdd::FetchMainlineUuid(Run& run) {
    CQMString mainline;
    for (const Entry& entry : run.entries) {
        if (entry.repository.IsEmpty()) continue;
        GetMainlineFromPath(entry.repository, mainline);
        break;
    }
    if (run.branch.IsEmpty() || mainline.IsEmpty()) return;
    CSCMRequestGetIDFromPath request;
    request.branch.Assign(run.branch);
    request.mainline.Assign(mainline);
    std::unique_ptr<CQMRequestResponse> reply;
    uint8_t code = 0;
    CQMString ignored;
    // A failure leaves the UUID empty: hidden-file headers then carry none.
    if (!CSCMCLIApp::Instance().SendRequest(nullptr, ignored, request, &reply, &code)) return;
    if (auto* answer = dynamic_cast<CSCMRequestGetIDFromPathResp*>(reply.get())) {
        run.mainlineUuid.Assign(answer->mainlineUuid);
    }
}

// Passing over an entry lets the walk go on but makes the command report failure through
// entryFailed. The reason is joined directly after "skipped.", so a text given there brings its
// own leading space.
void CSCMCLIAdd::Skip(Run& run, const CQMString& name, const char* why) {
    AppendAll(errorText, {"add warning: [", name.GetText(), "] skipped.", why, "\n"});
    run.entryFailed = true;
}

// Returns false for errors that end the walk; an entry that is passed over returns true. For a
// file the policy check comes last, so one that is passed over earlier costs no settings lookup.
bool CSCMCLIAdd::AddEntry(Run& run, const Entry& entry) {
    // The names below the base travel; the path was listed byte for byte, so they are checked
    // here, before any conversion.
    const uint32_t base = entry.base.GetLength();
    // With base "/w/" and path "/w/src/a.c" the check sees "src/a.c". A path outside its base is
    // checked from its first byte.
    const uint32_t below =
        std::strncmp(entry.path.GetText(), entry.base.GetText(), base) == 0 ? base : 0;
    CQMString travelling;
    travelling.SetFromUtf8(entry.path.GetText() + below, entry.path.GetLength() - below);
    if (const char* fault = LocalNameFault(travelling)) {
        Skip(run, ShownLocalPath(entry.path), (std::string(" ") + fault).c_str());
        return true;
    }
    CQMString repositoryPath;
    if (!LocalToRepositoryPath(entry.path, entry.repository, entry.base, repositoryPath)) {
        AppendPrefixedMessage(errorText, {kPrefix, "cannot find the full repository path.\n"});
        return false;
    }
    const CQMString name = BareName(repositoryPath);
    const CQMString parent = WithSlash(DirectoryPart(repositoryPath));
    struct stat st {};
    // stat follows links, so a link to a readable regular file is added, with the size of its
    // target.
    const bool exists = stat(entry.path.GetText(), &st) == 0;
    // A link to a directory is passed over below, as anything that is no directory or file.
    const bool directory = exists && S_ISDIR(st.st_mode) && !IsSymbolicLinkPath(entry.path);
    // The repository's attach policy, for a directory and for a file that will be sent.
    bool skip = false;
    // The lambda returns true in two cases that skip tells apart. With skip false the settings
    // could not be loaded, and "return skip" ends the walk; with skip true the policy refused the
    // entry, it has been reported, and the walk goes on.
    auto refused = [&](bool file) {
        if (!CheckEntryPolicy(run, parent, file, skip)) return true;
        if (skip) Skip(run, entry.path, "");
        return skip;
    };
    if (directory) {
        if (refused(false)) return skip;
        return AddRepositoryEntry(run, parent, name, entry.path);
    }
    if (!exists || !S_ISREG(st.st_mode) || access(entry.path.GetText(), R_OK) != 0) {
        // Only directories become repositories: anything else that is no readable file is
        // passed over, by name.
        Skip(run, entry.path, "");
        return true;
    }
    // These two names are passed over in silence, in any letter case: no warning and no mark on
    // the result.
    if (strcasecmp(name.GetText(), ".ZeDERUzedirAdiv") == 0 ||
        strcasecmp(name.GetText(), "vssver") == 0) {
        return true;
    }
    if (uint64_t(st.st_size) > kLargestFile) {
        Skip(run, name, " File too large.");
        return true;
    }
    if (refused(true)) return skip;
    return AddFileEntry(run, entry, parent, name, uint64_t(st.st_size));
}

// Fills the event once and then uses it in either mode: a changelist gets a copy and the file is
// not prepared, while a bundle gets the prepared request with a note that ties the later answer to
// the local file.
bool CSCMCLIAdd::AddFileEntry(Run& run, const Entry& entry, const CQMString& parent,
                              const CQMString& name, uint64_t size) {
    auto request = std::make_unique<CSCMRequestAddFile>();
    request->name.Assign(name);
    request->localPath.Assign(entry.path);
    request->noCompress = m_FileType == kMacBinary ? 1 : 0;
    auto& event = request->event;
    event.branch.Assign(run.branch);
    event.repository.Assign(parent);
    event.name.Assign(name);
    event.commandName.Assign(commandName);
    event.localPath.Assign(entry.path);
    event.comment.Assign(m_Comment);
    event.checkOut = m_CheckOut;
    event.exclusive = m_Exclusive;
    event.skipGet = m_GetAfterAdd ? 0 : 1;
    event.fileType = int32_t(m_FileType);
    GetFileModificationTime(entry.path, event.modified);
    event.restoreRemoved = m_Undelete;
    event.writable = m_Writable;
    if (run.customValues) event.customValues.CopyFrom(*run.customValues);
    event.label.Assign(m_Label);
    event.replaceLabel = m_OverwriteLabel;
    event.stateId = m_StateId;
    // The actions go into event.attachActions, so this comes before both SetAttachmentFields and
    // the changelist copy.
    GiveAttachActions(run, *request, parent, name);
    request->SetAttachmentFields();
    if (run.events) {
        auto copy = std::make_unique<CSCMChangelistAddEvent>();
        copy->CopyFrom(event);
        run.events->Append(std::move(copy));
        return true;
    }
    if (!request->Prepare()) {
        Skip(run, entry.path, " The file cannot be read.");
        return true;
    }
    request->MarkPrepared();
    if (request->attachments) run.attachPending = true;
    AddNote note;
    note.repository = WithoutTrailingSlash(parent);
    note.branch.Assign(run.branch);
    note.localPath.Assign(entry.path);
    note.name.Assign(name);
    note.file = true;
    run.bundle->Add(std::move(request), size, std::move(note));
    return true;
}

// note.file is not set here, so the answer callback refreshes nothing and ShowAnswer prints the
// parent repository instead of a local path. A repository has no body, hence the size of 0.
bool CSCMCLIAdd::AddRepositoryEntry(Run& run, const CQMString& parent, const CQMString& name,
                                    const CQMString& localPath) {
    auto request = std::make_unique<CSCMRequestAddRepository>();
    auto& event = request->event;
    event.branch.Assign(run.branch);
    event.repository.Assign(parent);
    event.name.Assign(name);
    event.commandName.Assign(commandName);
    event.comment.Assign(m_Comment);
    if (run.events) {
        auto copy = std::make_unique<CSCMChangelistCreateRepositoryEvent>();
        copy->CopyFrom(event);
        run.events->Append(std::move(copy));
        return true;
    }
    request->MarkPrepared();
    AddNote note;
    note.repository = parent;
    note.branch.Assign(run.branch);
    note.localPath.Assign(localPath);
    note.name.Assign(name);
    run.bundle->Add(std::move(request), 0, std::move(note));
    return true;
}

void CSCMCLIAdd::ShowAnswer(const AddNote& note) {
    if (m_Quiet) return;
    if (note.file) {
        AppendAll(outputText, {" ", note.localPath.GetText(), "\n"});
    } else {
        AppendAll(outputText, {"add to ", note.repository.GetText(), ":\n"});
    }
}

// Brings the working copy in line with the server's answer: vet the named place, copy or receive
// the file, set its access, then record it in the hidden file. A place that fails the vetting
// costs a warning and returns true; false is for errors on the disk or in the hidden file.
bool CSCMCLIAdd::RefreshWorkingCopy(const Run& run, const AddNote& note,
                                    CSCMRequestAddFileResp& answer) {
    if (!m_GetAfterAdd || answer.text.IsEmpty()) return true;
    const CQMString ownDirectory = DirectoryPart(note.localPath);
    const CQMString directory = WithoutTrailingSlash(answer.text);
    const CQMString repository = WithoutTrailingSlash(note.repository);
    // The server names the place to refresh: only the entry's own file, or the file of that
    // name in a working directory of the same branch and repository, and never through a link.
    bool usable = answer.name == note.name && IsSingleLocalComponent(answer.name) &&
                  IsHiddenFileText(answer.versionText);
    const bool own = directory == ownDirectory;
    CQMString linkReason;
    // The entry's own directory is the caller's choice; another one is checked from "/".
    if (usable) {
        usable = ResolveServerNamedDirectory(own ? ownDirectory : CQMString(), directory, false,
                                             linkReason);
    }
    if (usable && !own) {
        CSCMClientHiddenFile other(directory);
        usable = IsUsableWorkingDirectory(directory) && other.Exists() &&
                 other.IsSameBranchAndRepository(run.branch, repository);
    }
    const CQMString local = JoinLocal(directory, note.name);
    if (usable) usable = !IsSymbolicLinkPath(local);
    if (!usable) {
        AppendAll(outputText, {"add warning: the server named another working copy for [",
                               note.localPath.GetText(), "]; it was not refreshed.\n"});
        return true;
    }
    auto fail = [&](const char* why, const char* reason = nullptr) {
        AppendPrefixedMessage(errorText,
                              {kPrefix, why, PathAndReason(local, reason).GetText(), "\n"});
        return false;
    };
    // A read-only file could not be overwritten by the copy below.
    SetPathWritable(local);
    CQMString copyReason;
    // In the entry's own directory local is the added file itself, and nothing is copied.
    if (!(local == note.localPath) && !CopyFilePath(note.localPath, local, &copyReason)) {
        return fail("Could not copy the added file to ", copyReason.GetText());
    }
    uint32_t checksum = 0;
    // A returned body that is not put in place (the disk refused it) leaves the copy as it was,
    // unrecorded.
    if (answer.bodyReturned && answer.size != 0) {
        const PlacingResult placing = PlaceReceivedFile(answer, local, false, nullptr);
        if (placing.placing == Placing::Failed) {
            return fail("Could not rename local file: ", placing.reason.GetText());
        }
        checksum = answer.checksum;
    } else {
        // Without a returned body, or with an empty one, the checksum is taken from the file on
        // disk.
        CQMFile file(&local);
        checksum = file.ComputeCrc(0, nullptr, nullptr);
    }
    if (!m_CheckOut && !m_Writable) SetPathReadOnly(local);
    CSCMClientHiddenFile hidden(directory);
    const CQMString headerRepository = WithSlash(repository);
    bool ready = true;
    if (hidden.Exists()) {
        // A header that cannot be brought to this branch, repository and ids has the hidden file
        // deleted and made anew. The check takes the repository without its closing "/", Create
        // takes it with one.
        if (!hidden.CheckAndUpdateHeader(run.branch, repository, run.mainlineUuid,
                                         answer.repositoryId)) {
            ready = hidden.Delete() && hidden.Create(run.branch, headerRepository, run.mainlineUuid,
                                                     answer.repositoryId);
        }
    } else {
        ready = hidden.Create(run.branch, headerRepository, run.mainlineUuid, answer.repositoryId);
    }
    if (!ready) return fail("Cannot create hidden file for ");
    COVDateTime modified;
    // Read after the copy, the placing and the access change, so the recorded time is that of the
    // file as it now stands.
    GetFileModificationTime(local, modified);
    if (!hidden.SetFileEntry(note.name, checksum, modified, answer.versionText, CQMString())) {
        return fail("Cannot record the file in the hidden file: ");
    }
    return true;
}
