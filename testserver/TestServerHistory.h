#pragma once
// The stand-in server's file histories: the events of each file (a full repository path such
// as "Main/src/a.c") in each branch, in the order they were added. It answers the history
// request (0x62D) with them. A request that names a version (the history command expanding a
// merge-type event) is answered with the history of the branch that event came from, up to
// the version it came at. A file the test gave no events has the history of its versions in
// the repository (added, then checked in, with their users, times and comments); one without
// either is refused with status 6, as the server refuses an unknown file. Paths and branches
// compare ignoring case.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "model/CSCMEvent.h"

class CQMRequest;
class TestServerRepository;
class TestServerSession;

class TestServerHistory {
public:
    explicit TestServerHistory(TestServerRepository& files);

    // Appends the event to the file's history in the branch.
    void AddEvent(const std::string& branch, const std::string& fullPath,
                  std::unique_ptr<CSCMEvent> event);
    // The working directory the answers name (empty by default).
    void SetWorkingDirectory(const std::string& directory);

    void AnswerHistory(TestServerSession& session, CQMRequest& request);

private:
    // The events of the file's versions in the repository; false when it holds no such file.
    bool VersionEvents(const std::string& branch, const std::string& path, CSCMEventList& out);

    TestServerRepository& repository;
    std::mutex mutex;
    std::map<std::string, CSCMEventList> histories;  // key: branch "|" path, lower case
    std::string workingDirectory;
};
