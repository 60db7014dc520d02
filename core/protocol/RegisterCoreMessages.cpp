/*
 * Fills the message factory's table with the core messages, its own single cancel entry first and
 * then family by family, and reports whether every registration succeeded.
 */
#include "core/protocol/RegisterCoreMessages.h"

#include "core/protocol/CQMMessageFactory.h"
#include "core/protocol/CQMRequestCancelCurrentTransaction.h"
#include "core/protocol/CQMRequestConnect.h"
#include "core/protocol/CQMRequestGetSessionSecurityList.h"
#include "core/protocol/MailMessages.h"
#include "core/protocol/RecordListMessages.h"
#include "core/protocol/ServiceMessages.h"

namespace {

const MessageFactoryEntry kFactoryMessages[] = {
    {CQMRequestCancelCurrentTransaction::kTypeId, false, "CQMRequestCancelCurrentTransaction",
     &ConstructMessage<CQMRequestCancelCurrentTransaction>},
};

}  // namespace

bool RegisterCoreMessages() {
    bool ok = CQMMessageFactory::Register(kFactoryMessages);
    // The call stands left of && so that an earlier failure does not short-circuit it: every
    // family still gets its turn.
    ok = RegisterConnectMessages() && ok;
    ok = RegisterServiceMessages() && ok;
    ok = RegisterRecordListMessages() && ok;
    ok = RegisterSessionSecurityMessages() && ok;
    ok = RegisterMailMessages() && ok;
    // Each further core family adds its line here: ok = RegisterXxxMessages() && ok;
    return ok;
}
