#pragma once
// Test helpers for the issue-tracker records: the bytes of a tracker connection and of an
// attach action, built by hand from their wire tables, and a filled action.

#include <memory>

#include "model/CSCMAttachAction.h"
#include "tests/model/ModelWire.h"

namespace wire {

inline std::vector<uint8_t> ConnectionBytes(const std::string& name = "", uint32_t port = 0) {
    return Cat({NewRecordHeader(), Str(name), Str(""), U32(port), Str(""), U32(0), U32(0)});
}

// A new action: 'dfct' as "tcfd", zero key and number, the empty connection, five empty
// texts around a zero and an invalid date, then 0, 0 and -1, -1.
inline std::vector<uint8_t> NewAttachActionBytes() {
    return Cat({{'t', 'c', 'f', 'd'},
                U32(0),
                U32(0),
                ConnectionBytes(),
                Str(""),
                Str(""),
                Str(""),
                U32(0),
                NoDate(),
                Str(""),
                Str(""),
                U32(0),
                U8(0),
                U32(0xFFFFFFFF),
                U32(0xFFFFFFFF)});
}

inline std::unique_ptr<CSCMAttachAction> FilledAttachAction() {
    auto a = std::make_unique<CSCMAttachAction>();
    a->itemType = kIssueItemTestCase;
    a->itemKey = 2;
    a->itemNumber = 3;
    a->connection.SetName("qa");
    a->connection.SetServerPort(8);
    a->trackerLogin = "u";
    a->SetTrackerPassword("p");
    a->filePath = "b::/r/f.c";
    a->firstValue = 4;
    a->date.SetRaw(62167219200.0, true);
    a->comment = "c";
    a->text = "t";
    a->secondValue = 5;
    a->flag = 6;
    a->thirdValue = 7;
    a->fourthValue = 8;
    return a;
}

inline std::vector<uint8_t> FilledAttachActionBytes() {
    return Cat({U32(kIssueItemTestCase), U32(2), U32(3), ConnectionBytes("qa", 8), Str("u"),
                Str("p"), Str("b::/r/f.c"), U32(4), Date(true, 62167219200.0), Str("c"), Str("t"),
                U32(5), U8(6), U32(7), U32(8)});
}

}  // namespace wire

namespace wire {

// One row of the table of a reader that stops, with a text, at what it cannot frame.
struct StoppingReadCase {
    const char* what;
    std::vector<uint8_t> body;
    bool result;
    uint32_t count;  // entries the list holds afterwards
    bool error;      // an error text was set
};

// Reads each body into a fresh list that holds one entry made by prime (when given), with
// read(buffer, list, error); the cursor must never pass the end.
template <class List, class Read>
void CheckStoppingReads(const std::vector<StoppingReadCase>& cases, Read read,
                        void (*prime)(List&) = nullptr) {
    for (const StoppingReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        List list;
        if (prime) prime(list);
        CQMString error;
        CQMReqBuffer b;
        Load(b, c.body);
        EXPECT_EQ(read(b, list, &error), c.result);
        EXPECT_EQ(list.GetCount(), c.count);
        EXPECT_EQ(!error.IsEmpty(), c.error);
        EXPECT_LE(b.GetCursor(), b.GetEnd());
    }
}

}  // namespace wire
