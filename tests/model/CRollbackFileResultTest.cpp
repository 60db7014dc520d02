#include <gtest/gtest.h>

#include <string>

#include "model/CRollbackFileResult.h"
#include "tests/model/ModelWire.h"

namespace {

using namespace wire;

std::unique_ptr<CRollbackFileResult> Result(const char* path, const char* name, int32_t number,
                                            bool subRepository = false) {
    auto r = std::make_unique<CRollbackFileResult>();
    r->repositoryPath = path;
    r->name = name;
    r->number = number;
    if (subRepository) r->flags = kFileListSubRepository;
    return r;
}

TEST(CRollbackFileResult, GoldenBytesAndListRoundTrip) {
    CRollbackFileResult fresh;
    const auto newEntry = Written(static_cast<const CSCMFileListObj&>(fresh));
    EXPECT_EQ(Written(fresh), Cat({U32(0), NoDate(), Str(""), newEntry}));
    EXPECT_EQ(Written(fresh).size(), CRollbackFileResult::kMinWireBytes);

    CRollbackFileResultList list;
    auto r = Result("p", "f", -3);
    r->text = "t";
    list.Append(std::move(r));
    const auto bytes = Written(list);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8),
              Cat({U32(1), U32(0xFFFFFFFD)}));

    CRollbackFileResultList back;
    back.Append(Result("kept", "k", 1));  // a read appends
    CQMReqBuffer b;
    Load(b, bytes);
    back.Read(b);
    ASSERT_EQ(back.GetCount(), 2u);
    EXPECT_EQ(back.Entry(2)->text, "t");
    EXPECT_EQ(back.Entry(2)->number, -3);
}

TEST(CRollbackFileResultList, ReadRobustness) {
    const std::vector<uint8_t> bodies[] = {{}, U32(0xFFFFFFFF), Cat({U32(500), U32(1), U32(2)})};
    for (const auto& body : bodies) {
        CQMReqBuffer b;
        Load(b, body);
        CRollbackFileResultList list;
        list.Read(b);
        EXPECT_EQ(list.GetCount(), 0u);
    }
}

std::string Order(CRollbackFileResultList& list) {
    list.Sort();
    std::string out;
    for (uint32_t i = 1; i <= list.GetCount(); ++i) {
        const CRollbackFileResult* r = list.Entry(i);
        out += std::string(r->repositoryPath.GetText()) + "/" + r->name.GetText() +
               (r->IsSubRepository() ? "(r)" : "") + " ";
    }
    return out;
}

TEST(CRollbackFileResultList, Ordering) {
    struct Case {
        const char* what;
        uint16_t direction;
        int16_t primary;
        uint16_t secondary;
        const char* expected;
    };
    const Case cases[] = {
        {"by number, then name", 1, CRollbackFileResultList::kColumnNumber,
         CRollbackFileResultList::kNoSecondaryColumn, "a/x(r) A/b a/a B/c "},
        {"descending: paths still ascending", 2, CRollbackFileResultList::kColumnNumber,
         CRollbackFileResultList::kNoSecondaryColumn, "a/a A/b a/x(r) B/c "},
        {"by name", 1, CRollbackFileResultList::kColumnName,
         CRollbackFileResultList::kNoSecondaryColumn, "a/x(r) a/a A/b B/c "},
        {"unknown primary, secondary number", 1, 9, CRollbackFileResultList::kColumnNumber,
         "a/x(r) A/b a/a B/c "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRollbackFileResultList list;
        list.direction = c.direction;
        list.primaryColumn = c.primary;
        list.secondaryColumn = c.secondary;
        list.Append(Result("B", "c", 1));
        list.Append(Result("a", "a", 5));
        list.Append(Result("A", "b", 2));
        list.Append(Result("a", "x", 9, true));
        // "a" and "A" are one path: case is ignored.
        EXPECT_EQ(Order(list), c.expected);
    }
}

}  // namespace
