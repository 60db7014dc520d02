#pragma once
// The stand-in server's searches: the filtered file list (0x653). It lists the repository as
// the file list does (the request's name left to the rules) and keeps the files that pass
// every rule of the search's filter: file-name rules (field 4) by wildcard or regular
// expression, and label rules by the labels of any of the file's versions, each with or
// without case. A search with a rule of another kind, or a saved filter (the stand-in keeps
// none), is refused naming it. The rule tree of the last search is kept for tests.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "core/protocol/StatusCodes.h"

class CQMRequest;
class CSCMNamedFilter;
class TestServerRepository;
class TestServerSession;

class TestServerSearch {
public:
    // Status codes of the refusals.
    static constexpr uint8_t kNoSuchFilterStatus = cmdstat::kRecordNotFound;
    static constexpr uint8_t kUnsupportedRuleStatus = cmdstat::kGeneral;
    static constexpr uint8_t kBadPatternStatus = cmdstat::kInvalidParameter;

    // The user of a request comes from userOf (session id to user name).
    TestServerSearch(TestServerRepository& files, std::function<std::string(uint32_t)> userOf);
    ~TestServerSearch();

    // A copy of the filter of the last search; null before any or when it carried none.
    std::unique_ptr<CSCMNamedFilter> LastFilter() const;
    // The saved filter name of the last search.
    std::string LastFilterName() const;
    size_t SearchCount() const;

    void AnswerSearch(TestServerSession& session, CQMRequest& request);

private:
    TestServerRepository& repository;
    std::function<std::string(uint32_t)> userLookup;
    mutable std::mutex mutex;
    std::unique_ptr<CSCMNamedFilter> lastFilter;
    std::string lastFilterName;
    size_t searches = 0;
};
