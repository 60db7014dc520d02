/*
 * Holds one table that tells the message factory how to build the service messages, and hands it
 * over in a single call. Each entry ties a type id and a direction flag to a class name and a
 * function that constructs the object. A request and its answer share a type id, so only the flag
 * tells them apart.
 */
#include "core/protocol/ServiceMessages.h"

#include "core/protocol/COVRequestGetProductUpdateInformation.h"
#include "core/protocol/CQMMessageFactory.h"
#include "core/protocol/CQMRequestArchiveFile.h"
#include "core/protocol/CQMRequestGetAboutText.h"
#include "core/protocol/CQMRequestGetActiveSessions.h"
#include "core/protocol/CQMRequestRetrieveArchivedFile.h"
#include "core/protocol/CQMRequestVerifyServerDbInited.h"

namespace {

// The flag is false for a request and true for an answer. Both retrieve requests, the plain one
// and the SOAP one, are answered with CQMRequestRetrieveArchivedFileResp, so that class is entered
// twice under two type ids. CQMRequestVerifyServerDbInited is entered as a request only.
const MessageFactoryEntry kServiceMessages[] = {
    {CQMRequestArchiveFile::kTypeId, false, "CQMRequestArchiveFile",
     &ConstructMessage<CQMRequestArchiveFile>},
    {CQMRequestArchiveFile::kTypeId, true, "CQMRequestArchiveFileResp",
     &ConstructMessage<CQMRequestArchiveFileResp>},
    {CQMRequestRetrieveArchivedFile::kTypeId, false, "CQMRequestRetrieveArchivedFile",
     &ConstructMessage<CQMRequestRetrieveArchivedFile>},
    {CQMRequestRetrieveArchivedFile::kTypeId, true, "CQMRequestRetrieveArchivedFileResp",
     &ConstructMessage<CQMRequestRetrieveArchivedFileResp>},
    {CQMRequestRetrieveArchivedFileSOAP::kTypeId, false, "CQMRequestRetrieveArchivedFileSOAP",
     &ConstructMessage<CQMRequestRetrieveArchivedFileSOAP>},
    {CQMRequestRetrieveArchivedFileSOAP::kTypeId, true, "CQMRequestRetrieveArchivedFileResp",
     &ConstructMessage<CQMRequestRetrieveArchivedFileResp>},
    {CQMRequestGetActiveSessions::kTypeId, false, "CQMRequestGetActiveSessions",
     &ConstructMessage<CQMRequestGetActiveSessions>},
    {CQMRequestGetActiveSessions::kTypeId, true, "CQMRequestGetActiveSessionsResp",
     &ConstructMessage<CQMRequestGetActiveSessionsResp>},
    {CQMRequestTimeoutSessions::kTypeId, false, "CQMRequestTimeoutSessions",
     &ConstructMessage<CQMRequestTimeoutSessions>},
    {CQMRequestTimeoutSessions::kTypeId, true, "CQMRequestTimeoutSessionsResp",
     &ConstructMessage<CQMRequestTimeoutSessionsResp>},
    {CQMRequestGetAboutText::kTypeId, false, "CQMRequestGetAboutText",
     &ConstructMessage<CQMRequestGetAboutText>},
    {CQMRequestGetAboutText::kTypeId, true, "CQMRequestGetAboutTextResp",
     &ConstructMessage<CQMRequestGetAboutTextResp>},
    {CQMRequestVerifyServerDbInited::kTypeId, false, "CQMRequestVerifyServerDbInited",
     &ConstructMessage<CQMRequestVerifyServerDbInited>},
    {COVRequestGetProductUpdateInformation::kTypeId, false, "COVRequestGetProductUpdateInformation",
     &ConstructMessage<COVRequestGetProductUpdateInformation>},
    {COVRequestGetProductUpdateInformation::kTypeId, true,
     "COVRequestGetProductUpdateInformationResponse",
     &ConstructMessage<COVRequestGetProductUpdateInformationResponse>},
};

}  // namespace

// Passes the factory's result on unchanged; RegisterCoreMessages folds it into its own and goes on
// with the remaining families even when it is false.
bool RegisterServiceMessages() {
    return CQMMessageFactory::Register(kServiceMessages);
}
