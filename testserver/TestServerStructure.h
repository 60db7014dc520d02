#pragma once
// The stand-in server's structure operations on its repository: add a file (0x614: a new file
// at version 1 with the uploaded body, answered with the version, the repository id and the
// user's working directory, and the stored file unless the client said not to get it), create
// a repository (0x622), remove or destroy a file or a repository with what it holds (0x623),
// restore what was removed (0x624) and rename a file or repository (0x657), and the mainline id an
// add asks for (0x6E7). The listings show every change. A rename of a shared file that still asks
// for the plain rename (bit 0 of its flag byte) is refused with status 138, as a server does; the
// rename sent again without the bit goes through. Refusals: 45 an unknown branch, 1 an unknown
// repository, 6 an item it does not hold, 57/59 a name in use, 60/61 a removed item of the same
// name, 65/66 an item that is not removed, 16 a repository that is not empty without force or an
// upload that did not arrive whole.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "testserver/TestServerOutcome.h"
#include "testserver/TestServerRepository.h"

class CQMRequest;
class CSCMChangelistAddEvent;
class CSCMChangelistCreateRepositoryEvent;
class CSCMChangelistRemoveEvent;
class CSCMChangelistRenameEvent;
class TestServerSession;

class TestServerStructure {
public:
    // The user of a request comes from userOf (session id to user name).
    TestServerStructure(TestServerRepository& repository,
                        std::function<std::string(uint32_t)> userOf);

    void AnswerAddFile(TestServerSession& session, CQMRequest& request);
    void AnswerAddRepository(TestServerSession& session, CQMRequest& request);
    void AnswerRemove(TestServerSession& session, CQMRequest& request);
    void AnswerRestore(TestServerSession& session, CQMRequest& request);
    void AnswerRename(TestServerSession& session, CQMRequest& request);
    // The mainline's UUID and the id of its repository in the branch (0x6E7), which the add
    // command writes into new hidden files.
    void AnswerMainlineId(TestServerSession& session, CQMRequest& request);

    // The operations themselves, as the requests above and a committed changelist carry them
    // out: what the server answers, and for an add the version made, the repository's id and
    // the user's working directory of it.
    struct AddedFile {
        RepositoryFileVersion made;
        uint32_t repositoryId = 0;
        std::string workingDirectory;
    };
    TestServerOutcome AddFile(const CSCMChangelistAddEvent& event, const std::string& content,
                              const std::string& user, AddedFile& added);
    TestServerOutcome AddRepository(const CSCMChangelistCreateRepositoryEvent& event);
    TestServerOutcome Remove(const CSCMChangelistRemoveEvent& event);
    TestServerOutcome Rename(const CSCMChangelistRenameEvent& event);

    // Whether the branch keeps a removed repository at that path (ignoring case).
    bool IsRemovedRepository(const std::string& branch, const std::string& path) const;
    // The names of the removed repositories the branch keeps directly below the path (the
    // path as the branch spells it).
    std::vector<std::string> RemovedRepositoriesIn(const std::string& branch,
                                                   const std::string& path) const;

private:
    TestServerRepository& repository;
    std::function<std::string(uint32_t)> userLookup;
    mutable std::mutex mutex;
    // Removed repositories by branch and path, with what they held, until restored.
    std::map<std::string, RepositoryFolders> removed;
};
