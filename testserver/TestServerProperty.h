#pragma once
// The stand-in server's file and repository records for the property request (0x62C): each
// record of a branch by its full repository path ("Main/src/a.c", "Main/src"), with the
// comments of removed entries. A request's settings (file type, keyword expansion, the
// repository's issue-tracker settings) change the record before the answer is built from it,
// as the server applies them. It also answers the custom field definitions request (0x697)
// from its definitions. Items it holds no record of go to the services' property answers (the
// repository lookups of the command base). Paths and branches compare ignoring case.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "model/CRepositoryFile.h"
#include "model/CRepositoryObj.h"
#include "model/CSCMCustomField.h"
#include "testserver/TestServerServices.h"

class CQMRequest;
class TestServerSession;

class TestServerProperty {
public:
    // Items it holds no record of are the services' to answer.
    explicit TestServerProperty(TestServerServices& services);

    void SetFile(const std::string& branch, const std::string& fullPath,
                 std::unique_ptr<CRepositoryFile> file);
    // The comments of removed files and sub-repositories go by their 1-based positions.
    void SetRepository(const std::string& branch, const std::string& path,
                       std::unique_ptr<CRepositoryObjStub> repository,
                       const std::map<uint32_t, std::string>& removedFileComments = {},
                       const std::map<uint32_t, std::string>& removedRepositoryComments = {});
    void AddDefinition(std::unique_ptr<CSCMCustomField> definition);
    // A copy of the file record as it stands now; null when there is none.
    std::unique_ptr<CRepositoryFile> GetFile(const std::string& branch,
                                             const std::string& fullPath);

    void AnswerProperty(TestServerSession& session, CQMRequest& request);
    void AnswerDefinitions(TestServerSession& session, CQMRequest& request);

private:
    struct RepositoryEntry {
        std::unique_ptr<CRepositoryObjStub> record;
        std::map<uint32_t, std::string> removedFileComments;
        std::map<uint32_t, std::string> removedRepositoryComments;
    };
    TestServerServices& services;
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<CRepositoryFile>> files;  // key: branch "|" path
    std::map<std::string, RepositoryEntry> repositories;
    std::vector<std::unique_ptr<CSCMCustomField>> definitions;
};
