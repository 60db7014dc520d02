// The C interface called back from its own status callback: the session refuses the nested
// call, and the refusal neither outlives the outer call's success nor passes unnoticed.

#include <gtest/gtest.h>

#include <string>

#include "api/c/LastErrorDetail.h"
#include "tests/e2e/StandInFixture.h"

namespace {

using e2e::LastError;
using e2e::StandInTest;

constexpr const char* kRefused =
    "The library cannot be called from a status callback while a command runs.";

// What the callback does once, the first time it is called, and what it saw.
struct Reentry {
    VLMXContext* context = nullptr;
    bool disconnect = false;  // else: a nested vlmx_create_label
    bool done = false;
    int nestedResult = 99;
    std::string nestedDetail;
};

void CallBackIn(const char*, void* data) {
    auto& r = *static_cast<Reentry*>(data);
    if (r.done) return;
    r.done = true;
    if (r.disconnect) {
        vlmx_disconnect(r.context);
    } else {
        r.nestedResult = vlmx_create_label(r.context, "NESTED", "", 0, 0);
    }
    r.nestedDetail = GetLastErrorDetail().GetText();
}

class ApiCallbackE2E : public StandInTest {};

TEST_F(ApiCallbackE2E, ANestedCallIsRefusedAndTheOuterCallReportsItsOwnOutcome) {
    repository.AddVersion("Main", "Main/src", "a.c", "int a;\n");
    for (bool disconnect : {false, true}) {
        SCOPED_TRACE(disconnect ? "vlmx_disconnect" : "vlmx_create_label");
        VLMXContext& context = Connect();
        ASSERT_EQ(connectResult, VLMX_OK);
        const int32_t cookie = context.cookie;
        Reentry reentry;
        reentry.context = &context;
        reentry.disconnect = disconnect;
        context.statusCallback = &CallBackIn;
        context.callbackData = &reentry;
        const std::string out = dir / (disconnect ? "d" : "l");
        ASSERT_EQ(vlmx_get_file(&context, "Main/src", "a.c", out.c_str(), VLMX_TIMESTAMP_CURRENT,
                                nullptr, 0),
                  VLMX_OK);
        ASSERT_TRUE(reentry.done) << "the get showed no line";
        EXPECT_EQ(reentry.nestedDetail, kRefused);
        EXPECT_EQ(reentry.nestedResult, disconnect ? 99 : int(VLMX_ERR_FAILED));
        EXPECT_STREQ(GetLastErrorDetail().GetText(), "") << "the outer call succeeded";
        // The session the outer call ran in is still the caller's.
        EXPECT_EQ(context.cookie, cookie);
        context.statusCallback = nullptr;
        EXPECT_EQ(vlmx_get_file(&context, "Main/src", "a.c", out.c_str(), VLMX_TIMESTAMP_CURRENT,
                                nullptr, 0),
                  VLMX_OK)
            << LastError(1);
        vlmx_disconnect(&context);
    }
    StoredLabel nested;
    EXPECT_FALSE(labels.Find("Main", "Main", "NESTED", nested));
}

}  // namespace
