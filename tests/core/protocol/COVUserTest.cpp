/*
 * Tests user records, their base class, the lists that hold them and the small records inside
 * them. A filled user and its hand-built bytes are the reference for writing, reading and cloning.
 * Some members are not part of the wire form, so a read leaves those as they were. New users take
 * the current time, which is why most tests run in a fixture with a fixed clock. Further tests
 * cover full names, validation, sort order and cut or exaggerated input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/containers/ListWireForms.h"
#include "core/protocol/COVUser.h"
#include "tests/core/protocol/RecordWireBytes.h"

namespace {

using namespace wire;

constexpr double kMoment = 63000000000.0;
// A password-history text; assertions name it, never show it.
constexpr const char* kOldPassword = "old";

// Compares texts without ever showing them: the fixture holds a password-history entry.
bool SameText(const CQMString& s, const char* text) {
    return s == text;
}

// A user with a value in every kind of member; its e-mail list is missing.
void FillUser(COVUser& u) {
    u.SetId(7);
    u.SetModified(true);
    u.firstName = "Ann";
    u.lastName = "Lee";
    u.loginName = "al";
    u.multiLineText = "a\r\nb";
    // Makes Write turn CRLF in multiLineText into LF, so "a\r\nb" is expected as "a\nb" on the
    // wire.
    u.normalizeLineEnds = 1;
    u.secondDate.SetRaw(kMoment, true);
    auto phone = std::make_unique<CPhoneNumber>();
    phone->kind = 5;
    phone->text = "555";
    u.phoneNumbers->Append(phone.release());
    // A null list is written as the count 0xFFFFFFFF, which differs from an empty list's 0.
    u.emailAddresses.reset();
    auto old = std::make_unique<COldPassword>();
    old->password = kOldPassword;
    u.passwordHistory->Append(old.release());
    u.otherNames.AddText("ann.lee");
    u.middleInitials = "Q";
    // Gives the flags 20 to 28, so each byte on the wire tells which flag it came from.
    for (uint8_t i = 0; i < 9; ++i) u.flags[i] = uint8_t(20 + i);
}

// The same user by the wire table, field by field.
std::vector<uint8_t> UserBytes() {
    // Six of the nine flags are written: 20, 21, 22, 24, 27 and 28. Flags 3, 5 and 6 have no place
    // here. Members that FillUser leaves alone appear with their defaults, among them the number
    // list text "1,2,3".
    return Cat({Header(7, 1), Str("Ann"), Str("Lee"), Str("al"), Str(""), Str("a\nb"), U8(20),
                NoDate(), Str(""), Str(""), U8(21), U8(22), Str("1,2,3"), Date(true, kMoment),
                U8(0), U32(0xFFFFFFFF), U32(0),
                // phone numbers
                U32(1), Header(0xFFFFFFFF), U32(0xFFFFFFFF), U32(5), Str("555"),
                // no e-mail list
                U32(0xFFFFFFFF),
                // password history
                U32(1), Header(0xFFFFFFFF), U32(0xFFFFFFFF), Str(kOldPassword), NoDate(),
                // other names
                U32(1), Str("ann.lee"), NoDate(), U8(24), U8(27), Str("Q"), Str(""), Str(""),
                U8(28)});
}

// Describes the user as it looks after a trip over the wire, not as FillUser left it: line ends
// are LF, and the missing e-mail list has become an empty one.
void ExpectFilledUser(const COVUser& u) {
    EXPECT_EQ(u.GetId(), 7);
    EXPECT_TRUE(u.IsModified());
    EXPECT_TRUE(SameText(u.firstName, "Ann") && SameText(u.lastName, "Lee") &&
                SameText(u.loginName, "al") && SameText(u.middleInitials, "Q"));
    EXPECT_TRUE(SameText(u.multiLineText, "a\nb"));
    EXPECT_TRUE(SameText(u.numberListText, "1,2,3"));
    EXPECT_EQ(u.number2, 0xFFFFFFFFu);
    EXPECT_TRUE(u.secondDate.IsValid());
    EXPECT_EQ(u.secondDate.GetValue(), kMoment);
    EXPECT_FALSE(u.firstDate.IsValid());
    // Fatal, because the lines below dereference the three lists.
    ASSERT_TRUE(u.phoneNumbers && u.emailAddresses && u.passwordHistory);
    ASSERT_EQ(u.phoneNumbers->GetCount(), 1u);
    EXPECT_EQ(u.phoneNumbers->At(1)->kind, 5u);
    EXPECT_TRUE(SameText(u.phoneNumbers->At(1)->text, "555"));
    EXPECT_EQ(u.emailAddresses->GetCount(), 0u);
    ASSERT_EQ(u.passwordHistory->GetCount(), 1u);
    EXPECT_TRUE(SameText(u.passwordHistory->At(1)->password, kOldPassword));
    // The search ignores case but compares whole texts: "ANN.LEE" finds "ann.lee", while its
    // beginning "ann" does not.
    EXPECT_TRUE(u.StringListContains("ANN.LEE"));
    EXPECT_FALSE(u.StringListContains("ann"));
    const std::vector<uint8_t> wireFlags = {u.flags[0], u.flags[1], u.flags[2],
                                            u.flags[4], u.flags[7], u.flags[8]};
    EXPECT_EQ(wireFlags, (std::vector<uint8_t>{20, 21, 22, 24, 27, 28}));
}

// Holds the clock function that was in place before a test, so that TearDown can put it back for
// tests outside this fixture.
COVDateTime::NowFunction previousNow;

// A COVUser takes the current time into secondDate when it is made. With a fixed clock the bytes
// of two users made at different moments can be compared.
class COVUserTest : public ::testing::Test {
protected:
    static int64_t FixedNow() { return 1700000000; }
    void SetUp() override { previousNow = COVDateTime::SetNowFunction(FixedNow); }
    void TearDown() override { COVDateTime::SetNowFunction(previousNow); }
};

TEST_F(COVUserTest, WireFormReadAndClone) {
    COVUser u;
    // The fixed clock counts seconds from the Unix epoch, and the date's own scale starts earlier,
    // so kUnixEpoch is added.
    EXPECT_EQ(u.secondDate.GetValue(), COVBaseDateTime::kUnixEpoch + 1700000000);
    EXPECT_EQ(std::vector<uint8_t>(u.flags, u.flags + 9),
              (std::vector<uint8_t>{0, 1, 0, 0, 1, 1, 0, 0, 1}));
    FillUser(u);
    CQMReqBuffer b;
    u.Write(b);
    ExpectSameBytes(BodyOf(b), UserBytes(), "user");

    // The members that the wire form leaves out keep what the reader held.
    COVUser back;
    // These members get values unlike the defaults, so the checks after Read can tell "left alone"
    // from "reset".
    back.number = 9;
    back.flags[3] = 7;
    back.flags[5] = 8;
    back.flags[6] = 1;
    back.textF = "kept";
    // The absent list on the wire must empty this one; ExpectFilledUser expects a count of 0.
    back.emailAddresses->Append(new CEmail);
    b.SetCursor(MessageHeader::kSize);
    back.Read(b);
    EXPECT_EQ(b.GetCursor(), b.GetEnd());
    EXPECT_EQ(back.number, 9u);
    EXPECT_TRUE(SameText(back.textF, "kept"));
    EXPECT_EQ(back.flags[3], 7);
    EXPECT_EQ(back.flags[5], 8);
    EXPECT_EQ(back.flags[6], 1);
    ExpectFilledUser(back);

    // A reader without lists makes them; the absent e-mail list reads as an empty one.
    back.phoneNumbers.reset();
    back.emailAddresses.reset();
    b.SetCursor(MessageHeader::kSize);
    back.Read(b);
    ExpectFilledUser(back);

    // The same check fits the clone although u has a null e-mail list and CRLF in its text: the
    // clone gets an empty list and LF, just as a user read from the wire does.
    std::unique_ptr<COVUser> copy(u.Clone());
    ASSERT_TRUE(copy);
    ExpectFilledUser(*copy);
    // The copy's lists are its own.
    u.phoneNumbers->DeleteAll();
    EXPECT_EQ(copy->phoneNumbers->GetCount(), 1u);
}

// A new user has normalizeLineEnds off, so CRLF passes through Write and Read unchanged.
TEST_F(COVUserTest, LineEndsKeptUnlessAsked) {
    COVUser u;
    u.multiLineText = "x\r\ny";
    CQMReqBuffer b;
    u.Write(b);
    b.SetCursor(MessageHeader::kSize);
    COVUser back;
    back.Read(b);
    EXPECT_TRUE(SameText(back.multiLineText, "x\r\ny"));
}

// The flags are not written in index order: 15 and 16, from flags 5 and 6, come before 14 from
// flag 4. Numbering them 10 to 18 makes that visible, and reading must put each back in its own
// place.
TEST(CUserBase, WireFormFollowsItsFlagOrder) {
    CUserBase u;
    u.firstName = "A";
    u.lastName = "B";
    u.loginName = "c";
    u.textA = "x";
    u.number = 0x01020304;
    for (uint8_t i = 0; i < 9; ++i) u.flags[i] = uint8_t(10 + i);
    u.middleInitials = "I";
    u.textB = "y";
    u.textC = "z";
    CQMReqBuffer b;
    u.Write(b);
    const std::vector<uint8_t> expected =
        Cat({Header(0xFFFFFFFF), Str("A"), Str("B"), Str("c"), U8(10), Str("x"), U8(11), U8(12),
             U32(0x01020304), U8(13), U8(15), U8(16), U8(14), U8(17), Str("I"), Str("y"), Str("z"),
             U8(18)});
    EXPECT_EQ(BodyOf(b), expected);
    b.SetCursor(MessageHeader::kSize);
    CUserBase back;
    back.Read(b);
    EXPECT_EQ(std::vector<uint8_t>(back.flags, back.flags + 9),
              (std::vector<uint8_t>{10, 11, 12, 13, 14, 15, 16, 17, 18}));
    // Account flag 0 is taken from flags[6], which holds 16 here.
    EXPECT_EQ(back.GetAccountFlag(0), 16);
    EXPECT_EQ(back.number, 0x01020304u);
    CQMString name;
    // GetName does not build a name from firstName and lastName, which are set here; GetFullName
    // does that.
    EXPECT_STREQ(back.GetName(name), "--Not Set--");
    EXPECT_EQ(back.GetTypeCode(), CUserBase::kTypeCode);
}

// Mode 0 puts the first name first, mode 1 the last name. The comma appears only if there is both
// a last and a first name: "Smith, John Q", but "Smith Q" when the first name is empty.
TEST(CUserBase, FullName) {
    const struct {
        const char *first, *initials, *last, *firstFirst, *lastFirst;
    } cases[] = {
        {"John", "", "Smith", "John Smith", "Smith, John"},
        {"John", "Q", "Smith", "John Q Smith", "Smith, John Q"},
        {"", "", "Smith", "Smith", "Smith"},
        {"John", "", "", "John", "John"},
        {"John", "Q", "", "John Q", "John Q"},
        // No leading blank, and the initials never run into the last name.
        {"", "Q", "Smith", "Q Smith", "Smith Q"},
        {"", "Q", "", "Q", "Q"},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        CUserBase u;
        u.firstName = c.first;
        u.middleInitials = c.initials;
        u.lastName = c.last;
        // Starts with old text, and the second call reuses the result of the first, so GetFullName
        // must replace the content rather than add to it.
        CQMString out("stale");
        u.GetFullName(out, 0);
        EXPECT_STREQ(out.GetText(), c.firstFirst);
        u.GetFullName(out, 1);
        EXPECT_STREQ(out.GetText(), c.lastFirst);
    }
}

TEST_F(COVUserTest, Validate) {
    const char* const kName =
        "Please enter a unique name for this user to distinguish her or him from other users.";
    const char* const kLogin = "Please enter a unique login name for this user.";
    // The login name is checked first: with all three empty, the login message appears. First and
    // last name are both required. On success the error text is left as it was.
    const struct {
        const char *first, *last, *login;
        bool valid;
        const char* error;
    } cases[] = {
        {"A", "B", "c", true, "untouched"}, {"A", "B", "", false, kLogin},
        {"", "B", "c", false, kName},       {"A", "", "c", false, kName},
        {"", "", "", false, kLogin},
    };
    for (const auto& c : cases) {
        COVUser u;
        u.firstName = c.first;
        u.lastName = c.last;
        u.loginName = c.login;
        CQMString error("untouched");
        EXPECT_EQ(u.Validate(error, 0, 0, 0), c.valid) << c.first << c.last << c.login;
        EXPECT_STREQ(error.GetText(), c.error);
    }
}

std::vector<int32_t> IdsOf(const COVUserList& list) {
    std::vector<int32_t> ids;
    for (uint32_t i = 1; i <= list.GetCount(); ++i) ids.push_back(list.UserAt(i)->GetId());
    return ids;
}

// The text columns sort without regard to case, so "adams" comes before "Zed" and "same" equals
// "SAME". Record ids sort as numbers: 20 lies above 9. Columns 0 and 77 both give the order by
// first name.
TEST_F(COVUserTest, ListOrder) {
    const struct {
        int32_t id;
        const char *first, *last, *login;
    } users[] = {{5, "bob", "Zed", "z"},
                 {20, "alice", "young", "y"},
                 {12, "Carl", "adams", "X"},
                 {9, "dan", "same", "w"},
                 {3, "eve", "SAME", "v"}};
    const struct {
        uint32_t column;
        uint16_t direction;
        std::vector<int32_t> order;
    } cases[] = {
        {CItemToTrackList::kRecordIdColumn, CItemToTrackList::kDescending, {20, 12, 9, 5, 3}},
        {CItemToTrackList::kRecordIdColumn, CItemToTrackList::kAscending, {3, 5, 9, 12, 20}},
        // Equal keys keep the order they came in: no record-id tie-break.
        {2, CItemToTrackList::kAscending, {12, 9, 3, 20, 5}},
        {2, CItemToTrackList::kDescending, {5, 20, 9, 3, 12}},
        {3, CItemToTrackList::kAscending, {3, 9, 12, 20, 5}},
        {0, CItemToTrackList::kAscending, {20, 5, 12, 9, 3}},
        {77, CItemToTrackList::kAscending, {20, 5, 12, 9, 3}},
    };
    for (const auto& c : cases) {
        COVUserList list;
        // The sort is set while the list is empty, so each Add must find the right place for its
        // user. The two equal last names, ids 9 and 3, keep that order in both directions.
        list.SetSort(c.column, c.direction, CItemToTrackList::kNoColumn, 1);
        for (const auto& u : users) {
            auto* user = new COVUser;
            user->SetId(u.id);
            user->firstName = u.first;
            user->lastName = u.last;
            user->loginName = u.login;
            list.Add(user);
        }
        EXPECT_EQ(IdsOf(list), c.order) << c.column << " " << c.direction;
    }
}

TEST_F(COVUserTest, ListsCarryTheirTags) {
    COVUserList users;
    CUserBaseList bases;
    CQMReqBuffer b;
    users.Write(b);
    bases.Write(b);
    // An empty list is its header alone. The tag is given byte by byte, which also fixes its byte
    // order on the wire.
    const auto header = [](std::vector<uint8_t> tag) {
        return Cat({U32(0), U16(1), U32(0), U32(0xFFFFFFFF), tag, U8(1), U16(1)});
    };
    EXPECT_EQ(BodyOf(b), Cat({header({'s', 'u', 's', 'l'}), header({'b', 'r', 's', 'u'})}));

    auto* user = new COVUser;
    user->loginName = "z";
    users.Add(user);
    b.ResetReqHeader();
    users.Write(b);
    b.SetCursor(MessageHeader::kSize);
    COVUserList back;
    EXPECT_TRUE(back.Read(b));
    ASSERT_EQ(back.GetCount(), 1u);
    EXPECT_TRUE(SameText(back.UserAt(1)->loginName, "z"));
    // The new list is made through the base type and must still carry the user tag and create
    // COVUser items.
    std::unique_ptr<CItemToTrackList> empty(back.NewEmptyList());
    EXPECT_EQ(empty->GetListTypeTag(), COVUser::kTypeCode);
    std::unique_ptr<CItemToTrack> made(empty->NewItem());
    EXPECT_NE(dynamic_cast<COVUser*>(made.get()), nullptr);
}

TEST_F(COVUserTest, ReaderRobustness) {
    ReadEveryPrefix<COVUser>(UserBytes(), [](COVUser& u, CQMReqBuffer& b) { u.Read(b); });

    const std::vector<uint8_t> phone = Cat({Header(1), U32(0), U32(2), Str("9")});
    // For phone numbers 0xFFFFFFFF alone means absent and gives false; 0xFFFFFFFE is an ordinary
    // count with nothing behind it. The limit divides the bytes left by the six of a record
    // header, so more records can be made than were really sent.
    CheckReads<CPhoneNumberList>({
        {"no body", {}, true, 0},
        {"absent", U32(0xFFFFFFFF), false, 0},
        {"negative", U32(0xFFFFFFFE), true, 0},
        {"one", Cat({U32(1), phone}), true, 1},
        // No more records than the bytes left could hold record headers for.
        {"huge count", Cat({U32(0x7FFFFFFE), phone}), true, uint32_t(phone.size() / 6)},
    });
    const std::vector<uint8_t> old = Cat({Header(1), U32(0), Str("p"), NoDate()});
    // In the short entry the text claims 50 bytes and none follow; the record is kept all the
    // same.
    CheckReads<COldPasswordList>({
        {"absent", U32(0xFFFFFFFF), false, 0},
        {"short entry", Cat({U32(1), Header(1), U32(0), U32(50)}), true, 1},
        {"huge count", Cat({U32(0x40000000), old}), true, uint32_t(old.size() / 6)},
    });
    // The huge count ends after the single user present. A header cut off before its end gives an
    // empty list, not a failure.
    CheckReads<COVUserList>({
        {"absent", U32(0xFFFFFFFF), false, 0},
        {"header cut", Cat({U32(3), U16(1)}), true, 0},
        {"huge count",
         Cat({U32(0xFFFFFFF0), U16(1), U32(0), U32(0), U32(0), U8(1), U16(1), Header(4), Str("x")}),
         true, 1},
    });
}

}  // namespace
