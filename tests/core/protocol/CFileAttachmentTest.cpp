/*
 * Tests file attachments, the lists that hold them, attachment identifiers and record locks
 * against hand-built wire bytes. An attachment has a local path that stays on this machine and a
 * stored path that travels; the tests keep the two apart. Attachments can also be made from a file
 * on disk, which needs a temporary directory. The list readers append to what they hold and cut a
 * count to what the body can supply.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/protocol/CAttachItemIdentifier.h"
#include "core/protocol/CFileAttachment.h"
#include "core/protocol/CRecordLock.h"
#include "tests/core/io/TestFiles.h"
#include "tests/core/protocol/RecordWireBytes.h"

namespace {

using namespace wire;

constexpr double kMoment = 63000000000.0;

// Sets distinct values so that a swapped pair of fields shows up in the bytes. The first date and
// the second code are left at their defaults, and FilledAttachment expects them so.
void FillAttachment(CFileAttachment& a) {
    a.SetId(3);
    a.SetDeleted(true);
    a.kind = 4;
    a.flag1 = 1;
    a.name = "notes.txt";
    a.storedPath = "/srv/store/1";
    a.code1 = 0x54455854;
    a.date2.SetRaw(kMoment, true);
    a.size = 1234;
    a.localPath = "/home/me/notes.txt";
    a.text2 = "t2";
    a.text3 = "t3";
    a.flag2 = 2;
    a.value1 = 5;
    a.value2 = 6;
    a.value3 = 7;
    a.flag3 = 9;
}

// Wire bytes of the attachment above. localPath is set there but does not appear here.
std::vector<uint8_t> FilledAttachment() {
    return Cat({Header(3, 0, 1), U16(4), U8(1), Str("notes.txt"), Str("/srv/store/1"),
                U32(0x54455854), U32(0x3F3F3F3F), NoDate(), Date(true, kMoment), U32(1234),
                Str("t2"), Str("t3"), U8(2), U32(5), U32(6), U32(7), U8(9)});
}

std::vector<uint8_t> BytesOf(const CFileAttachment& a) {
    CQMReqBuffer b;
    a.Write(b);
    return BodyOf(b);
}

TEST(CFileAttachment, WireForms) {
    CFileAttachment d;
    CQMReqBuffer b;
    d.WriteEx(b, false);
    EXPECT_EQ(BodyOf(b), DefaultAttachment(false));
    // kMinWireBytes must equal the size of an empty attachment in the full form. It has to change
    // together with the fields that Write puts out.
    EXPECT_EQ(BodyOf(b).size(), CFileAttachment::kMinWireBytes);
    b.ResetReqHeader();
    d.WriteEx(b, true);
    EXPECT_EQ(BodyOf(b), DefaultAttachment(true));
    EXPECT_EQ(BodyOf(b).size(), 68u);

    CFileAttachment a;
    FillAttachment(a);
    // Write is the full form, so that Read takes back what it wrote.
    EXPECT_EQ(BytesOf(a), FilledAttachment());
    Load(b, FilledAttachment());
    CFileAttachment back;
    // The path is not on the wire, so a reader that merely filled in what it read would leave this
    // old value standing. Read has to clear it.
    back.localPath = "/stale";
    back.Read(b);
    EXPECT_EQ(b.GetCursor(), b.GetEnd());
    EXPECT_TRUE(back.localPath.IsEmpty());
    EXPECT_EQ(BytesOf(back), FilledAttachment());

    std::unique_ptr<CFileAttachment> copy(a.Clone());
    EXPECT_EQ(BytesOf(*copy), FilledAttachment());
    // The byte comparison cannot see localPath, so the clone's path is checked on its own. Clone
    // keeps it, whereas a trip over the wire loses it.
    EXPECT_STREQ(copy->localPath.GetText(), "/home/me/notes.txt");
}

TEST(CFileAttachment, FromLocalFile) {
    test_files::TempDirectory dir;
    const std::string file = dir / "thousand.bin";
    test_files::WriteFile(file, std::string(1000, 'x'));
    CQMString error;
    CFileAttachmentList list;
    // NewItemFromFile only makes the item. The list stays empty, and the caller owns the result
    // until it is appended.
    std::unique_ptr<CFileAttachment> a = list.NewItemFromFile(CQMString(file.c_str()), &error);
    ASSERT_TRUE(a);
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_EQ(a->kind, CFileAttachment::kKindLocalFile);
    EXPECT_EQ(a->size, 1000u);
    EXPECT_EQ(a->code1, CFileAttachment::kUnknownCode);
    EXPECT_STREQ(a->localPath.GetText(), file.c_str());
    // Only the local path is filled in; name and storedPath are left empty for the caller.
    EXPECT_TRUE(a->name.IsEmpty() && a->storedPath.IsEmpty());

    CQMReqBuffer b;
    a->Write(b);
    b.SetCursor(MessageHeader::kSize);
    CFileAttachment back;
    back.Read(b);
    EXPECT_TRUE(back.localPath.IsEmpty());
    EXPECT_EQ(back.size, 1000u);

    // A file that cannot be read is refused with its reason instead of becoming a zero size.
    for (const std::string& path : {dir / "missing", dir.path}) {
        // Clearing first makes sure that the message checked below comes from this path and not
        // from the previous round. The second path is the directory itself, which exists but is
        // not a file.
        error.Clear();
        EXPECT_FALSE(CFileAttachment::FromLocalFile(CQMString(path.c_str()), &error)) << path;
        EXPECT_FALSE(error.IsEmpty()) << path;
    }
}

TEST(CFileAttachment, StoredPathNeverNamesALocalFile) {
    test_files::TempDirectory dir;
    const std::string victim = dir / "victim";
    test_files::WriteFile(victim, "keep");
    {
        CFileAttachment a;
        a.storedPath = victim.c_str();
        CQMReqBuffer b;
        a.Write(b);
        b.SetCursor(MessageHeader::kSize);
        CFileAttachmentList list;
        list.Read(b);
        list.DeleteAll();
    }
    // The block above has ended, so the destructors of the attachment and the list have run as
    // well as DeleteAll, and the file named by storedPath must still be there.
    EXPECT_EQ(test_files::ReadFile(victim), "keep");
}

TEST(CFileAttachmentList, WireFormAndReaders) {
    CFileAttachmentList list;
    auto a = std::make_unique<CFileAttachment>();
    FillAttachment(*a);
    list.Append(a.release());
    list.Append(new CFileAttachment);
    EXPECT_TRUE(list.HasItems());
    CQMReqBuffer b;
    EXPECT_TRUE(list.Write(b));
    const std::vector<uint8_t> full = Cat({U32(2), FilledAttachment(), DefaultAttachment(false)});
    EXPECT_EQ(BodyOf(b), full);
    b.ResetReqHeader();
    list.Write(b, true);
    // The short form is two bytes smaller for two attachments, one byte for each.
    EXPECT_EQ(BodyOf(b).size(), full.size() - 2);

    // Reading appends behind what the list holds.
    Load(b, full);
    EXPECT_TRUE(list.Read(b));
    EXPECT_EQ(list.GetCount(), 4u);
    CFileAttachmentList copy;
    copy.CopyFrom(list);
    list.DeleteAll();
    EXPECT_FALSE(list.HasItems());
    ASSERT_EQ(copy.GetCount(), 4u);
    // The list held filled, default, filled, default, so position 3 is the filled attachment that
    // was read. It is compared after DeleteAll on the source to show that the copy has attachments
    // of its own.
    EXPECT_EQ(BytesOf(*copy.At(3)), FilledAttachment());

    // Each row gives a label, the body, the result expected from Read and the number of items held
    // afterwards. An attachment that breaks off partway is dropped, and Read still returns true.
    CheckReads<CFileAttachmentList>({
        {"no body", {}, true, 0},
        // No absent form: 0xFFFFFFFF is a count, cut to what follows.
        {"count -1", Cat({U32(0xFFFFFFFF), DefaultAttachment(false)}), true, 1},
        {"huge count", Cat({U32(0x7FFFFFF0), FilledAttachment(), DefaultAttachment(false)}), true,
         2},
        {"attachment cut", Cat({U32(1), Header(1), U16(1)}), true, 0},
    });
    ReadEveryPrefix<CFileAttachment>(FilledAttachment(),
                                     [](CFileAttachment& x, CQMReqBuffer& r) { x.Read(r); });
}

TEST(CAttachItemIdentifierList, WireFormAndReaders) {
    CAttachItemIdentifierList list;
    // The constructor takes value before id, the same order as on the wire.
    list.Append(std::make_unique<CAttachItemIdentifier>(1, 10));
    CQMReqBuffer b;
    list.Write(b);
    EXPECT_EQ(BodyOf(b), Cat({U32(1), U32(1), U32(10)}));
    Load(b, Cat({U32(2), U32(2), U32(20), U32(3), U32(30)}));
    list.Read(b);
    ASSERT_EQ(list.GetCount(), 3u);
    EXPECT_EQ(list.At(3)->value, 3u);
    EXPECT_EQ(list.At(3)->id, 30u);

    CAttachItemIdentifierList copy;
    copy.CopyFrom(list);
    list.DeleteAll();
    b.ResetReqHeader();
    copy.Write(b);
    EXPECT_EQ(BodyOf(b), Cat({U32(3), U32(1), U32(10), U32(2), U32(20), U32(3), U32(30)}));

    // A pair takes eight bytes. In the huge-count row twelve follow the count, enough for one pair
    // and half of another, so one is kept; the cut row has four and keeps none.
    CheckReads<CAttachItemIdentifierList>({
        {"no body", {}, true, 0},
        {"count -1", Cat({U32(0xFFFFFFFF), U32(1), U32(2)}), true, 1},
        {"huge count", Cat({U32(0x7FFFFFFF), U32(1), U32(2), U32(3)}), true, 1},
        {"pair cut", Cat({U32(1), U32(5)}), true, 0},
    });
}

// On the wire id3 comes before value. The two get different numbers here, 4 and 3, so that
// exchanging them in Write or Read would be noticed.
TEST(CRecordLock, IdThreeBeforeTheValue) {
    CRecordLock lock;
    lock.id1 = 1;
    lock.id2 = 2;
    lock.value = 3;
    lock.id3 = 4;
    lock.lockTime.SetRaw(kMoment, true);
    CQMReqBuffer b;
    lock.Write(b);
    EXPECT_EQ(BodyOf(b), Cat({U32(1), U32(2), U32(4), U32(3), Date(true, kMoment)}));
    b.SetCursor(MessageHeader::kSize);
    CRecordLock back;
    back.Read(b);
    EXPECT_EQ(back.id3, 4u);
    EXPECT_EQ(back.value, 3u);
    EXPECT_TRUE(back.lockTime.IsValid());

    // A lock that was never filled in has 0xFFFFFFFF in its three ids, 0 as value and no date.
    CRecordLock fresh;
    b.ResetReqHeader();
    fresh.Write(b);
    EXPECT_EQ(BodyOf(b),
              Cat({U32(0xFFFFFFFF), U32(0xFFFFFFFF), U32(0xFFFFFFFF), U32(0), NoDate()}));
    ReadEveryPrefix<CRecordLock>(BodyOf(b), [](CRecordLock& l, CQMReqBuffer& r) { l.Read(r); });
}

}  // namespace
