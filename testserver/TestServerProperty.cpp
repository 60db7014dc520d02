#include "testserver/TestServerProperty.h"

#include <cctype>

#include "core/containers/ListWireForms.h"
#include "core/protocol/StatusCodes.h"
#include "messages/CustomFieldMessages.h"
#include "messages/PropertyMessages.h"
#include "testserver/TestServerSession.h"

namespace {

// The cast matters: tolower is undefined for negative values, which a plain char can hold for
// bytes above 127.
std::string Lower(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Branch "Main" and path "Main/src/A.c" give "main|main/src/a.c". All the maps here must be read
// and written through this key, or records differing in case would no longer meet.
std::string Key(const std::string& branch, const std::string& path) {
    return Lower(branch) + "|" + Lower(path);
}

// The item a property request names: the parent path with the item, or the parent itself for
// the item "/".
std::string RequestedPath(const CSCMRequestProperty& request) {
    // Parent and item are joined as they are, so the parent has to bring its own "/": "Main/src/"
    // with "a.c" gives "Main/src/a.c". For the item "/" the same parent gives "Main/src"; a parent
    // that is just "/" is kept.
    std::string parent = request.parentPath.GetText();
    const std::string item = request.itemName.GetText();
    if (item.empty() || item == "/") {
        while (parent.size() > 1 && parent.back() == '/') parent.pop_back();
        return parent;
    }
    return parent + item;
}

// Changes just the fields whose set flag is on, so a request can alter one setting and leave the
// others. The inherit mark has no flag of its own and is taken over whenever setIntegration is on.
void ApplyIntegration(const CSCMRequestProperty& request, CRepositoryObj& repository) {
    if (!request.setIntegration) return;
    repository.inheritIntegration = request.inheritIntegration;
    CSCMQMProRepositoryIntegration& own = repository.integration;
    const CSCMQMProRepositoryIntegration& asked = request.integration;
    if (request.setConnection) own.defaultConnectionName = asked.defaultConnectionName;
    if (request.setOverride) own.canOverrideDefaultConnection = asked.canOverrideDefaultConnection;
    if (request.setDefectMode) own.defectAttachment = asked.defectAttachment;
    if (request.setTestCaseMode) own.testCaseAttachment = asked.testCaseAttachment;
    if (request.setRequirementMode) own.requirementAttachment = asked.requirementAttachment;
}

void FillComments(CQMDropdownData& out, const std::map<uint32_t, std::string>& comments) {
    for (const auto& [position, text] : comments) out.Add(position, text.c_str());
}

}  // namespace

// Both are kept as references and must outlive this object.
TestServerProperty::TestServerProperty(TestServerServices& known, TestServerRepository& held)
    : services(known), repositoryFiles(held) {}

void TestServerProperty::SetFile(const std::string& branch, const std::string& fullPath,
                                 std::unique_ptr<CRepositoryFile> file) {
    std::lock_guard<std::mutex> lock(mutex);
    files[Key(branch, fullPath)] = std::move(file);
}

void TestServerProperty::SetRepository(const std::string& branch, const std::string& path,
                                       std::unique_ptr<CRepositoryObjStub> repository,
                                       const std::map<uint32_t, std::string>& removedFiles,
                                       const std::map<uint32_t, std::string>& removedRepositories) {
    std::lock_guard<std::mutex> lock(mutex);
    // Replaces the whole entry: comments given earlier for the same repository are gone unless
    // they are passed again.
    repositories[Key(branch, path)] = {std::move(repository), removedFiles, removedRepositories};
}

void TestServerProperty::AddDefinition(std::unique_ptr<CSCMCustomField> definition) {
    std::lock_guard<std::mutex> lock(mutex);
    definitions.push_back(std::move(definition));
}

std::unique_ptr<CRepositoryFile> TestServerProperty::GetFile(const std::string& branch,
                                                             const std::string& fullPath) {
    std::lock_guard<std::mutex> lock(mutex);
    auto found = files.find(Key(branch, fullPath));
    if (found == files.end()) return nullptr;
    // The caller gets a copy because the held record may be changed by a later request as soon as
    // the lock is released.
    auto copy = std::make_unique<CRepositoryFile>();
    CopyObjectThroughBuffer<CRepositoryFile>(*found->second, *copy);
    return copy;
}

// Looks in a fixed order: file records, repository records, the repository's files, and last the
// services. A record put in by a test thus hides the repository's file of the same path.
void TestServerProperty::AnswerProperty(TestServerSession& session, CQMRequest& request) {
    auto* asked = dynamic_cast<CSCMRequestProperty*>(&request);
    if (!asked) return session.SendGenericAnswer(request, cmdstat::kInvalidParameter);
    const std::string path = RequestedPath(*asked);
    const std::string branch = asked->branch.GetText();
    CSCMRequestPropertyResp answer;
    {
        // Held through the early returns below too. A std::mutex can't be locked twice by one
        // thread, so nothing called from here may come back to a method of this class that locks.
        std::lock_guard<std::mutex> lock(mutex);
        auto file = files.find(Key(branch, path));
        auto repository = repositories.find(Key(branch, path));
        if (file != files.end()) {
            // The settings are written to the held record, not to the copy, so later requests and
            // GetFile see them as well.
            if (asked->setFileType) file->second->fileType = uint8_t(asked->fileType);
            if (asked->setKeywords)
                file->second->keywordExpansion = int8_t(asked->keywordExpansion);
            auto copy = std::make_unique<CRepositoryFile>();
            CopyObjectThroughBuffer<CRepositoryFile>(*file->second, *copy);
            answer.file.Own(std::move(copy));
        } else if (repository != repositories.end()) {
            ApplyIntegration(*asked, *repository->second.record);
            auto copy = std::make_unique<CRepositoryObjStub>();
            CopyObjectThroughBuffer<CRepositoryObj>(*repository->second.record, *copy);
            answer.repository.Own(std::move(copy));
            FillComments(answer.removedFileComments, repository->second.removedFileComments);
            FillComments(answer.removedRepositoryComments,
                         repository->second.removedRepositoryComments);
        } else {
            std::unique_ptr<CRepositoryFile> described = DescribeRepositoryFile(*asked, path);
            const std::string parent = TestServerServices::ParentOfItem(*asked);
            // An item missing below a repository that has a record here is refused at once; with
            // an unknown parent, the services decide.
            if (!described && !parent.empty() && repositories.count(Key(branch, parent))) {
                return TestServerServices::RefuseMissingItem(session, request, path);
            }
            if (!described) return services.AnswerProperty(session, request);
            answer.file.Own(std::move(described));
        }
    }
    answer.fullPath.SetFromUtf8Text(path.c_str());
    answer.branch.Assign(asked->branch);
    session.SendAnswer(request, answer);
}

// Builds a fresh record for each request. The repository doesn't keep file type and keyword
// expansion, so these come from fileSettings, where they last from one request to the next.
std::unique_ptr<CRepositoryFile> TestServerProperty::DescribeRepositoryFile(
    const CSCMRequestProperty& asked, const std::string& path) {
    const std::string branch = asked.branch.GetText();
    // try_emplace puts in the defaults 2 and 0 for a new key and leaves existing settings alone.
    // The reference stays valid, as a std::map doesn't move its entries.
    std::pair<uint8_t, int8_t>& settings =
        fileSettings.try_emplace(Key(branch, path), uint8_t(2), int8_t(0)).first->second;
    if (asked.setFileType) settings.first = uint8_t(asked.fileType);
    if (asked.setKeywords) settings.second = int8_t(asked.keywordExpansion);
    std::unique_ptr<CRepositoryFile> file;
    // The callback runs under the repository's lock and copies out what is needed; the record must
    // not be used after it returns.
    const bool held = repositoryFiles.VisitFile(branch, path, [&](RepositoryFileRecord& record) {
        file = std::make_unique<CRepositoryFile>();
        file->name = path.substr(path.rfind('/') + 1).c_str();
        file->SetDeleted(record.removed);
        file->fileType = settings.first;
        file->keywordExpansion = settings.second;
        if (!record.versions.empty()) {
            const RepositoryFileVersion& last = record.versions.back();
            file->currentVersion.SetUnsigned(last.number);
            file->size = uint32_t(last.content.size());
            // A time of 0 stands for no time and is passed on as an invalid date.
            file->lastCheckin.SetRaw(last.checkedIn, last.checkedIn != 0);
            file->lastModified.SetRaw(last.modified, last.modified != 0);
        }
        if (!record.checkedOutBy.empty()) {
            auto checkout = std::make_unique<CSCMCheckoutInfo>();
            checkout->user = record.checkedOutBy.c_str();
            checkout->version = file->currentVersion;
            checkout->flags = record.checkedOutExclusively ? kCheckoutExclusive : 0;
            file->checkouts = std::make_unique<CSCMCheckoutInfoList>();
            file->checkouts->AddCheckout(std::move(checkout));
        }
    });
    if (!held) {
        // The entry was made before it was known whether the file exists; without this, each
        // request for a missing path would leave one behind.
        fileSettings.erase(Key(branch, path));
        return nullptr;
    }
    return file;
}

// The definitions are cloned into a list the answer owns, so the answer is sent after the lock is
// released.
void TestServerProperty::AnswerDefinitions(TestServerSession& session, CQMRequest& request) {
    CSCMRequestGetCustomFieldDefinitionsResp answer;
    auto list = std::make_unique<CSCMCustomFieldList>();
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (const auto& definition : definitions)
            list->AppendPointer(definition->Clone().release());
    }
    answer.member.Own(std::move(list));
    session.SendAnswer(request, answer);
}
