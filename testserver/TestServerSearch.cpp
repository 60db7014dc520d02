#include "testserver/TestServerSearch.h"

#include <vector>

#include "core/text/BoundedRegex.h"
#include "core/text/WildcardMatcher.h"
#include "messages/FileListMessages.h"
#include "model/CSCMFieldValueRules.h"
#include "model/CSCMFileList.h"
#include "model/CSCMMatchRules.h"
#include "model/CSCMNamedFilter.h"
#include "testserver/TestServerRepository.h"
#include "testserver/TestServerSession.h"

namespace {

// One rule's test of a text: a wildcard pattern or a compiled regular expression.
struct TextTest {
    bool onLabels = false;  // the labels of the file's versions, else its name
    bool does = true;
    bool regular = false;
    bool matchCase = false;
    CQMString pattern;
    BoundedRegex regex;

    bool Matches(const std::string& text) const {
        if (regular) return regex.Search(text);
        CQMString t;
        t.SetFromUtf8Text(text.c_str());
        return MatchWildcard(pattern, matchCase, false, t);
    }
};

// The tests of the filter's rules; false with the refusal when one cannot be evaluated.
bool MakeTests(const CSCMNamedFilter& filter, std::vector<TextTest>& tests, uint8_t& status,
               std::string& text) {
    for (uint32_t k = 1; k <= filter.rules.GetCount(); ++k) {
        const CSCMRule* rule = filter.rules.RuleAt(k);
        TextTest test;
        if (const auto* t = dynamic_cast<const CSCMTextRule*>(rule);
            t && t->fieldId == kRuleFieldFileName) {
            test.does = t->doesMatch != 0;
            test.regular = t->regularExpression != 0;
            test.matchCase = t->matchCase != 0;
            test.pattern.Assign(t->pattern);
        } else if (const auto* l = dynamic_cast<const CSCMLabelMatchRule*>(rule)) {
            test.onLabels = true;
            test.does = l->doesMatch != 0;
            test.regular = l->regularExpression != 0;
            test.matchCase = l->matchCase != 0;
            test.pattern.Assign(l->pattern);
        } else {
            status = TestServerSearch::kUnsupportedRuleStatus;
            text = "The stand-in does not evaluate rules of type " +
                   std::to_string(rule ? rule->GetRuleType() : 0) + " on field " +
                   std::to_string(rule ? rule->fieldId : 0) + ".";
            return false;
        }
        std::string error;
        if (test.regular && !test.regex.Compile(test.pattern.GetText(), test.matchCase, error)) {
            status = TestServerSearch::kBadPatternStatus;
            text = "Invalid regular expression: " + error + ".";
            return false;
        }
        tests.push_back(std::move(test));
    }
    return true;
}

}  // namespace

TestServerSearch::TestServerSearch(TestServerRepository& files,
                                   std::function<std::string(uint32_t)> userOf)
    : repository(files), userLookup(std::move(userOf)) {}

TestServerSearch::~TestServerSearch() = default;

std::unique_ptr<CSCMNamedFilter> TestServerSearch::LastFilter() const {
    std::lock_guard<std::mutex> lock(mutex);
    return std::unique_ptr<CSCMNamedFilter>(lastFilter ? lastFilter->Clone() : nullptr);
}

std::string TestServerSearch::LastFilterName() const {
    std::lock_guard<std::mutex> lock(mutex);
    return lastFilterName;
}

size_t TestServerSearch::SearchCount() const {
    std::lock_guard<std::mutex> lock(mutex);
    return searches;
}

void TestServerSearch::AnswerSearch(TestServerSession& session, CQMRequest& request) {
    auto* search = dynamic_cast<CSCMRequestGetFilteredFileList*>(&request);
    if (!search) return session.SendGenericAnswer(request, kUnsupportedRuleStatus, "Bad search.");
    const CSCMNamedFilter* filter = search->adHocFilter.Get();
    const std::string filterName = search->savedFilterName.GetText();
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++searches;
        lastFilter.reset(filter ? filter->Clone() : nullptr);
        lastFilterName = filterName;
    }
    if (!filterName.empty()) {
        return session.SendGenericAnswer(request, kNoSuchFilterStatus,
                                         ("No filter named " + filterName + ".").c_str());
    }
    std::vector<TextTest> tests;
    uint8_t status = 0;
    std::string text;
    if (filter && !MakeTests(*filter, tests, status, text)) {
        return session.SendGenericAnswer(request, status, text.c_str());
    }
    // The name travels in the file-name rule; the listing itself takes every file.
    CSCMRequestGetFileList listing;
    listing.recursive = search->recursive;
    listing.repositoryPath.Assign(search->repositoryPath);
    listing.branch.Assign(search->branch);
    listing.checkedOutOnly = search->checkedOutOnly;
    listing.checkoutUser.Assign(search->checkoutUser);
    listing.includeRemoved = search->includeRemoved;
    const std::string user = userLookup ? userLookup(request.sessionId) : std::string();
    auto list = std::make_unique<CSCMFileList>();
    std::string uuid;
    if (!repository.List(listing, user, *list, uuid, status, text)) {
        return session.SendGenericAnswer(request, status, text.c_str());
    }
    const std::string branch = search->branch.GetText();
    for (uint32_t k = list->GetCount(); k >= 1; --k) {
        CSCMFileListObj* entry = list->Entry(k);
        if (!entry || entry->IsSubRepository()) continue;
        const std::string name = entry->name.GetText();
        std::vector<std::string> labels;
        repository.VisitFile(branch, std::string(entry->repositoryPath.GetText()) + "/" + name,
                             [&](RepositoryFileRecord& file) {
                                 for (const auto& v : file.versions) {
                                     labels.insert(labels.end(), v.labels.begin(), v.labels.end());
                                 }
                             });
        bool keep = true;
        for (const TextTest& test : tests) {
            bool matched = false;
            if (test.onLabels) {
                for (const std::string& label : labels) matched = matched || test.Matches(label);
            } else {
                matched = test.Matches(name);
            }
            keep = keep && matched == test.does;
        }
        if (keep) continue;
        list->Remove(1, k);
        delete entry;
    }
    CSCMRequestGetFilteredFileListResp answer;
    answer.fileList.Own(std::move(list));
    answer.text.SetFromUtf8Text(uuid.c_str());
    session.SendAnswer(request, answer);
}
