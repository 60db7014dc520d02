#pragma once
// The stand-in server's file and repository records for the property request (0x62C): each
// record of a branch by its full repository path ("Main/src/a.c", "Main/src"), with the
// comments of removed entries. A request's settings (file type, keyword expansion, the
// repository's issue-tracker settings) change the record before the answer is built from it,
// as the server applies them. It also answers the custom field definitions request (0x697)
// from its definitions. A file it holds no record of is described from the repository's file,
// so that what a check-out or check-in did shows; other items go to the services' property
// answers (the repository lookups of the command base). Paths and branches compare ignoring
// case.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "model/CRepositoryFile.h"
#include "model/CRepositoryObj.h"
#include "model/CSCMCustomField.h"
#include "testserver/TestServerRepository.h"
#include "testserver/TestServerServices.h"

class CQMRequest;
class CSCMRequestProperty;
class TestServerSession;

class TestServerProperty {
public:
    // A file it holds no record of is described from the repository's file (its versions,
    // removed mark and check-out); other items are the services' to answer.
    TestServerProperty(TestServerServices& services, TestServerRepository& repository);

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
    // The record of a file of the repository, with the request's settings applied; null when
    // the repository holds no such file. Called under the lock.
    std::unique_ptr<CRepositoryFile> DescribeRepositoryFile(const CSCMRequestProperty& asked,
                                                            const std::string& path);

    TestServerServices& services;
    TestServerRepository& repositoryFiles;
    // File type and keyword expansion set on the repository's files, by key.
    std::map<std::string, std::pair<uint8_t, int8_t>> fileSettings;
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<CRepositoryFile>> files;  // key: branch "|" path
    std::map<std::string, RepositoryEntry> repositories;
    std::vector<std::unique_ptr<CSCMCustomField>> definitions;
};
