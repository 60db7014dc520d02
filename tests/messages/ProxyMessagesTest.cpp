/*
 * Covers the messages for fetching a file through a proxy server and for administering the list of
 * proxy servers. Most tests compare exact bytes in both directions; one uses real temporary files
 * to show what destroying the file answer does to the file it received. Nested records are
 * serialized on their own first, and those bytes are then placed inside the expected message.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <memory>

#include "messages/ProxyMessages.h"
#include "tests/messages/MessageChecks.h"
#include "tests/model/ArrayWire.h"

namespace {

using namespace wire;

TEST(ProxyMessages, NewRequestsWriteTheirDefaults) {
    CheckNewRequests({
        {"client to proxy get file",
         [] { return std::make_unique<CSCMRequestClientToProxyGetFile>(); },
         Cat({Str(""), U16(0)})},
        {"proxy server list", [] { return std::make_unique<CSCMRequestGetProxyServerItemList>(); },
         Str("")},
        {"change proxy server", [] { return std::make_unique<CSCMRequestChangeProxyServerItem>(); },
         Cat({U8(0), U8(0)})},
        {"mark proxy servers deleted",
         [] { return std::make_unique<CSCMRequestSetProxyServerItemDeleted>(); }, U32Array({})},
    });
}

TEST(ProxyMessages, TheFetchFromTheProxyAndItsFileAnswer) {
    CSCMRequestClientToProxyGetFile request;
    request.SetProxyFileRequest("ref-17", 3);
    ExpectRoundTrip(request, Cat({Head(0x6BB, 0x400), Str("ref-17"), U16(3)}));

    CSCMRequestClientToProxyGetFileResp answer;
    // The constructor itself sets these flags; they differ from the 0x401 that the list answer
    // below carries, and the expected header repeats them.
    EXPECT_EQ(answer.flags, 0x411u);
    answer.name = "a.c";
    answer.size = 5;
    ExpectRoundTrip(answer, Cat({Head(0x6BB, 0x411), AnswerBase(), Str("a.c"), Str(""), U32(5),
                                 U32(0), U8(0), U8(0)}));
}

// The answer removes the body it received unless the receiver took it; the local path that
// the peer wrote is never a file it touches.
TEST(ProxyMessages, TheAnswerRemovesOnlyAnUntakenReceivedFile) {
    for (bool taken : {false, true}) {
        SCOPED_TRACE(taken ? "taken" : "not taken");
        // mkstemp writes the generated name over the X's, so these must be writable arrays,
        // declared inside the loop to give each pass a fresh pattern.
        char received[] = "/tmp/QMfXXXXXX";
        char named[] = "/tmp/QMfXXXXXX";
        for (char* path : {received, named}) {
            const int fd = mkstemp(path);
            ASSERT_GE(fd, 0);
            // Only the file's existence matters here, so the descriptor is closed at once.
            close(fd);
        }
        auto answer = std::make_unique<CSCMRequestClientToProxyGetFileResp>();
        CQMString text;
        text.SetFromUtf8Text(received);
        answer->SetReceivedFile(std::make_unique<CQMFile>(&text));
        answer->localPath.SetFromUtf8Text(named);
        // Declared outside the answer's lifetime, so a taken file object is still held when the
        // file is looked for below.
        std::unique_ptr<CQMFile> took;
        if (taken) took = answer->TakeReceivedFile();
        // Destroying the answer is the step under test, so both files are checked only after it.
        // The received one must exist exactly when it was taken; the named one must exist in both
        // cases.
        answer.reset();
        EXPECT_EQ(access(received, F_OK) == 0, taken);
        EXPECT_EQ(access(named, F_OK), 0);
        // Removes what is left in /tmp. In the untaken case the received file is already gone and
        // the failed call is ignored.
        unlink(received);
        unlink(named);
    }
}

TEST(ProxyMessages, TheAdministrationMessagesCarryTheirRecords) {
    auto item = std::make_unique<CSCMProxyServerItem>();
    item->SetId(4);
    item->name = "edge";
    item->thirdDate.Invalidate();
    // Serialized while the local pointer still owns the item; the move into the request leaves it
    // null.
    const Bytes itemBytes = Written(*item);

    CSCMRequestChangeProxyServerItem change;
    change.value = 2;
    change.item.Own(std::move(item));
    auto changed = ExpectRoundTrip(change, Cat({Head(0x6BD, 0x400), U8(2), U8(1), itemBytes}));
    ASSERT_NE(changed, nullptr);
    ASSERT_NE(changed->item.Get(), nullptr);
    EXPECT_TRUE(changed->item.IsOwned());
    EXPECT_STREQ(changed->item.Get()->name.GetText(), "edge");

    CSCMRequestSetProxyServerItemDeleted removed;
    const uint32_t ids[] = {4, 9};
    removed.recordIds.AssignItems(ids, 2);
    ExpectRoundTrip(removed, Cat({Head(0x6BE, 0x400), U32Array({4, 9})}));

    auto list = std::make_unique<CSCMProxyServerItemList>();
    auto listed = std::make_unique<CSCMProxyServerItem>();
    listed->thirdDate.Invalidate();
    list->Append(std::move(listed));
    const Bytes listBytes = Written(*list);
    CSCMRequestGetProxyServerItemListResp answer;
    answer.member.Own(std::move(list));
    // Midnight on 1 January 1970 must be sent as the kUnixEpoch raw value, which ties the calendar
    // constructor to the wire form.
    answer.date = COVDateTime(1970, 1, 1, 0, 0, 0);
    auto back = ExpectRoundTrip(answer, Cat({Head(0x6BC, 0x401), AnswerBase(), U8(1), listBytes,
                                             Date(true, COVDateTime::kUnixEpoch)}));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->member.Get(), nullptr);
    EXPECT_EQ(back->member.Get()->GetCount(), 1u);

    // Without a list the date still follows the presence byte.
    CSCMRequestGetProxyServerItemListResp empty;
    auto none = ExpectRoundTrip(empty, Cat({Head(0x6BC, 0x401), AnswerBase(), U8(0), NoDate()}));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->member.Get(), nullptr);
    CheckCutAndDamagedBody(answer);
}

}  // namespace
