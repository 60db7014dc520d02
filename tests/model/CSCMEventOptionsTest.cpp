/*
 * Checks the option classes sent along with file operations, using bytes laid out by hand. A table
 * holds a factory, a filling function and two expected byte strings per class, and one loop takes
 * each row through writing, copying through a buffer and reading truncated bodies. Separate tests
 * cover widths and signs, packed flag bytes and the count in front of the custom values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/containers/ListWireForms.h"
#include "model/CSCMEventOptions.h"
#include "tests/model/ModelWire.h"

namespace {

using namespace wire;

// 719528 days of 86400 seconds. It is a whole number that a double holds exactly, so the written
// date can be compared byte by byte.
constexpr double k1970 = 62167219200.0;

struct GoldenCase {
    const char* what;
    // Called repeatedly per row: for the original, for its copy and for each truncated body, so no
    // object carries state from an earlier read.
    std::function<std::unique_ptr<CSCMEventOptions>()> make;  // a fresh object of the class
    std::function<void(CSCMEventOptions&)> fill;
    std::vector<uint8_t> fresh;   // what the new object writes
    std::vector<uint8_t> filled;  // what it writes once filled
};

template <class T>
std::function<std::unique_ptr<CSCMEventOptions>()> Maker() {
    return [] { return std::make_unique<T>(); };
}

template <class T>
std::function<void(CSCMEventOptions&)> Fill(void (*fill)(T&)) {
    // The cast down is unchecked, so a row has to name the same class in Maker and in Fill. The
    // function pointer is captured by value because the wrapper outlives this call.
    return [fill](CSCMEventOptions& o) { fill(static_cast<T&>(o)); };
}

std::vector<uint8_t> Base(uint16_t op, const char* comment) {
    // Common start of the option bodies: a two-byte operation code, then the comment.
    return Cat({U16(op), Str(comment)});
}

// Each class new and filled, by hand from the wire tables; every filled object reads back
// into a fresh one that writes the same bytes.
TEST(CSCMEventOptions, GoldenBytesAndRoundTrips) {
    const GoldenCase cases[] = {
        {"add", Maker<CSCMAddEventOptions>(), Fill<CSCMAddEventOptions>([](CSCMAddEventOptions& o) {
             o.comment = "c";
             o.checkOut = 1;
             o.exclusive = 1;
             o.skipGet = 1;
             o.optionByte = 0x1FF;  // one byte travels
             // Travels in 16 bits as two's complement, so -2 appears as 0xFFFE.
             o.fileType = -2;
             o.modified.SetRaw(k1970, true);
             o.restoreRemoved = 1;
             o.writable = 1;
             // In the bytes this is the list's count 1, the value's kind, its field id 3 and then
             // the two words of a check box.
             auto v = std::make_unique<CSCMCustomFieldValue>(kCustomFieldCheckBox, 3);
             v->SetCheckState(1);
             o.customValues.Append(std::move(v));
             o.label = "L";
             o.replaceLabel = 1;
             o.stateId = 6;
             o.lastValue = 7;
         }),
         // No custom values: the empty list's count between the writable byte and the label.
         Cat({Base(1, ""), U8(0), U8(0), U8(0), U8(0), U16(0), NoDate(), U8(0), U8(0), U32(0),
              Str(""), U8(0), U32(0), U32(0xFFFFFFFF)}),
         Cat({Base(1, "c"), U8(1), U8(1), U8(1), U8(0xFF), U16(0xFFFE), Date(true, k1970), U8(1),
              U8(1), U32(1), U32(7), U32(3), U32(0), U32(1), Str("L"), U8(1), U32(6), U32(7)})},
        {"check-in", Maker<CSCMCheckInEventOptions>(),
         Fill<CSCMCheckInEventOptions>([](CSCMCheckInEventOptions& o) {
             o.comment = "c";
             // The numbers from here on differ from one another, so two swapped members would show
             // up in the bytes. The flags keep their value on the wire: skipGet set to 2 is
             // written as 2, not as 1.
             o.keepCheckedOut = 1;
             o.skipGet = 2;
             o.optionByte = 3;
             o.label = "L";
             o.modified.SetRaw(k1970, true);
             o.force = 4;
             o.updateAlways = 5;
             o.replaceLabel = 6;
             o.writable = 7;
             o.removeLocal = 8;
             o.stateId = 9;
             o.firstText = "x";
             o.secondText = "y";
             o.lastValue = 10;
         }),
         Cat({Base(5, ""), U8(0), U8(0), U8(0), Str(""), NoDate(), U8(0), U8(0), U8(0), U8(0),
              U8(0), U32(0), Str(""), Str(""), U32(0xFFFFFFFF)}),
         Cat({Base(5, "c"), U8(1), U8(2), U8(3), Str("L"), Date(true, k1970), U8(4), U8(5), U8(6),
              U8(7), U8(8), U32(9), Str("x"), Str("y"), U32(10)})},
        {"rename", Maker<CSCMRenameEventOptions>(),
         Fill<CSCMRenameEventOptions>([](CSCMRenameEventOptions& o) {
             o.newName = "n";
             // Both flags share one byte, flagA as 1 and flagB as 2. A new object already writes
             // 1, so flagA starts out set; together they give 3.
             o.flagA = 1;
             o.flagB = 5;  // any non-zero member sets its bit
         }),
         Cat({Base(3, ""), Str(""), U8(1)}), Cat({Base(3, ""), Str("n"), U8(3)})},
        {"remove", Maker<CSCMRemoveEventOptions>(),
         Fill<CSCMRemoveEventOptions>([](CSCMRemoveEventOptions& o) {
             // Destroy contributes 1 and thirdFlag 4, so the first byte is 5. The force bit, 2,
             // stays clear, and the second byte is written as 0.
             o.destroy = 1;
             o.thirdFlag = 2;
         }),
         Cat({Base(2, ""), U8(0), U8(0)}), Cat({Base(2, ""), U8(5), U8(0)})},
        {"create repository", Maker<CSCMCreateRepositoryEventOptions>(),
         Fill<CSCMCreateRepositoryEventOptions>(
             [](CSCMCreateRepositoryEventOptions& o) { o.comment = "new"; }),
         Base(8, ""), Base(8, "new")},
        {"copy", Maker<CSCMCopyFileEventOptions>(),
         Fill<CSCMCopyFileEventOptions>([](CSCMCopyFileEventOptions& o) {
             // Setting the outer two of the four texts shows that empty ones in between are still
             // written and hold their place.
             o.texts[0] = "a";
             o.texts[3] = "d";
             o.firstFlag = 1;
             o.secondFlag = 2;
         }),
         Cat({Base(12, ""), Str(""), Str(""), Str(""), Str(""), U8(0), U8(0)}),
         Cat({Base(12, ""), Str("a"), Str(""), Str(""), Str("d"), U8(1), U8(2)})},
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CSCMEventOptions> o = c.make();
        // Has to come before the fill, since it records what the constructor alone sets.
        EXPECT_EQ(Written(*o), c.fresh);
        c.fill(*o);
        EXPECT_EQ(Written(*o), c.filled);

        std::unique_ptr<CSCMEventOptions> copy = c.make();
        // Writes the one object into a buffer and reads the other from it, so a member missed on
        // either side shows in the comparison.
        CopyObjectThroughBuffer(*o, *copy);
        EXPECT_EQ(Written(*copy), c.filled);
        EXPECT_EQ(copy->GetKind(), o->GetKind());

        // A short body reads as far as it goes and still answers true.
        for (size_t n = 0; n < c.filled.size(); ++n) {
            // Takes every proper prefix, from the empty body to one byte short, so the cut falls
            // at field borders as well as inside numbers and texts.
            CQMReqBuffer b;
            Load(b, std::vector<uint8_t>(c.filled.begin(), c.filled.begin() + long(n)));
            std::unique_ptr<CSCMEventOptions> cut = c.make();
            EXPECT_TRUE(cut->Read(b));
            EXPECT_LE(b.GetCursor(), b.GetEnd());
        }
    }
}

TEST(CSCMEventOptions, FieldWidthsOnReading) {
    // The operation and the file type are sign-extended, bytes zero-extended; the operation
    // goes out as its low 16 bits.
    CQMReqBuffer b;
    // The body stops after the file type. 0xF0 stays 240 because bytes are not sign-extended,
    // while 0x8001 becomes 32769 - 65536 = -32767.
    Load(b, Cat({U16(0xFFFF), Str(""), U8(1), U8(0), U8(0), U8(0xF0), U16(0x8001)}));
    CSCMAddEventOptions add;
    EXPECT_TRUE(add.Read(b));
    EXPECT_EQ(add.operation, 0xFFFFFFFFu);
    EXPECT_EQ(add.optionByte, 0xF0u);
    EXPECT_EQ(add.fileType, -32767);

    CSCMEventOptions base;
    // The upper half is lost on the wire, leaving 1.
    base.operation = 0x10001;
    EXPECT_EQ(Written(base), Base(1, ""));
}

TEST(CSCMEventOptions, FlagBytes) {
    CQMReqBuffer rename;
    // 0xFE has bit 0 clear and the rest set. FlagA therefore has to be cleared by the read, as a
    // new object has it set, and flagB becomes exactly 1.
    Load(rename, Cat({Base(3, ""), Str("n"), U8(0xFE)}));
    CSCMRenameEventOptions r;
    r.Read(rename);
    EXPECT_EQ(r.flagA, 0);
    EXPECT_EQ(r.flagB, 1);

    // The second byte is skipped whatever it holds; unknown bits are dropped.
    CQMReqBuffer remove;
    // 0xFA is 11111010 in binary: of the three known bits just the middle one, 2, is set, which is
    // force. Writing back gives 2 and 0, without the unknown bits.
    Load(remove, Cat({Base(2, ""), U8(0xFA), U8(0xAB), U32(0x12345678)}));
    CSCMRemoveEventOptions o;
    o.Read(remove);
    EXPECT_EQ(o.destroy, 0);
    EXPECT_EQ(o.force, 1);
    EXPECT_EQ(o.thirdFlag, 0);
    // The following word comes out whole only if the read consumed exactly two flag bytes; leaving
    // 0xAB behind would shift it by one byte.
    uint32_t next = 0;
    ReadReqU32(remove, next);
    EXPECT_EQ(next, 0x12345678u);
    EXPECT_EQ(Written(o), Cat({Base(2, ""), U8(2), U8(0)}));
}

TEST(CSCMAddEventOptions, CustomValuesReplaceTheListHeldAndTheirCountIsBounded) {
    // The body holds one value after the count, whatever the count says.
    const struct {
        const char* what;
        uint32_t count;
    } cases[] = {{"one value", 1}, {"count -1", 0xFFFFFFFF}, {"huge count", 0x7FFFFFFE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSCMAddEventOptions o;
        // Field 9 is held before the read and must be gone after it, when field 4 is the sole
        // entry.
        o.customValues.Append(std::make_unique<CSCMCustomFieldValue>(kCustomFieldInt, 9));
        CQMReqBuffer b;
        // The body ends right after one integer value: its kind 2, field id 4 and content. An
        // oversized count must therefore stop at the data, and the label and the members behind it
        // have no bytes left.
        Load(b, Cat({Base(1, ""), U8(0), U8(0), U8(0), U8(0), U16(0), NoDate(), U8(0), U8(0),
                     U32(c.count), U32(2), U32(4), U32(0xFFFFFFFF)}));
        EXPECT_TRUE(o.Read(b));
        ASSERT_EQ(o.customValues.GetCount(), 1u);
        EXPECT_EQ(o.customValues.Entry(1)->GetFieldId(), 4u);
        EXPECT_EQ(b.GetCursor(), b.GetEnd());
    }
}

}  // namespace
