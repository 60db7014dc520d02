/*
 * Serialises the repository tree request and both directions of the integration settings exchange,
 * and lists them for the message factory. The tree request ends with a string list behind a holder
 * that is given the list's reader and writer as callbacks, while the settings messages hold their
 * lists directly. The tree answer has only its table row here.
 */
#include "messages/RepositoryTreeMessages.h"

#include "core/protocol/CQMMessageFactory.h"
#include "messages/StringListField.h"

namespace {

const MessageFactoryEntry kRepositoryTreeMessages[] = {
    {CSCMRequestGetRepositoryTree::kTypeId, false, "CSCMRequestGetRepositoryTree",
     &ConstructMessage<CSCMRequestGetRepositoryTree>},
    {CSCMRequestGetRepositoryTree::kTypeId, true, "CSCMRequestGetRepositoryTreeResp",
     &ConstructMessage<CSCMRequestGetRepositoryTreeResp>},
    {CSCMRequestGetRepoQMProIntegrationSettings::kTypeId, false,
     "CSCMRequestGetRepoQMProIntegrationSettings",
     &ConstructMessage<CSCMRequestGetRepoQMProIntegrationSettings>},
    {CSCMRequestGetRepoQMProIntegrationSettings::kTypeId, true,
     "CSCMRequestGetRepoQMProIntegrationSettingsResp",
     &ConstructMessage<CSCMRequestGetRepoQMProIntegrationSettingsResp>},
};

}  // namespace

// The order here is not the wire order: the string list is dropped before t6 and t7 are cleared,
// but it travels after them. Follow Write when adding a field.
bool CSCMRequestGetRepositoryTree::Reset() {
    t1 = 0;
    t2 = 0;
    t3 = 0;
    t4 = 0;
    // The one number that does not go back to 0.
    t5 = 1;
    strings.Drop();
    t6.Clear();
    t7.Clear();
    return true;
}

bool CSCMRequestGetRepositoryTree::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqU8(t1);
    buffer.WriteReqU8(t2);
    // The only four-byte number among single bytes. The numbers take 1 + 1 + 4 + 1 + 1 = 8 bytes
    // in all, so reading this one at another width would shift everything after it.
    buffer.WriteReqU32(t3);
    buffer.WriteReqU8(t4);
    buffer.WriteReqU8(t5);
    buffer.WriteReqString(t6);
    buffer.WriteReqString(t7);
    // The lambda adapts the signatures: the holder hands over a reference, while
    // CQMStringList::Write takes a pointer.
    strings.WriteTo(buffer,
                    [](CQMReqBuffer& b, const CQMStringList& l) { CQMStringList::Write(b, &l); });
    return true;
}

bool CSCMRequestGetRepositoryTree::Read(CQMReqBuffer& buffer) {
    ReadReqU8(buffer, t1);
    ReadReqU8(buffer, t2);
    ReadReqU32(buffer, t3);
    ReadReqU8(buffer, t4);
    ReadReqU8(buffer, t5);
    ReadReqString(buffer, t6);
    ReadReqString(buffer, t7);
    strings.ReadFrom(buffer,
                     [](CQMReqBuffer& b, CQMStringList& l) { return CQMStringList::Read(b, l); });
    return true;
}

bool CSCMRequestGetRepoQMProIntegrationSettings::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(i1);
    // The list is a member, so the pointer passed is never null; an empty list is still written.
    CQMStringList::Write(buffer, &i2);
    return true;
}

bool CSCMRequestGetRepoQMProIntegrationSettings::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, i1);
    ReadReplacingStringList(buffer, i2);
    return true;
}

bool CSCMRequestGetRepoQMProIntegrationSettingsResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    buffer.WriteReqString(r1);
    CQMStringList::Write(buffer, &r2);
    CSCMQMProRepositoryIntegrationList::Write(buffer, &settings);
    return true;
}

bool CSCMRequestGetRepoQMProIntegrationSettingsResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    ReadReqString(buffer, r1);
    ReadReplacingStringList(buffer, r2);
    // Cleared before reading so that settings from an earlier answer do not remain in a reused
    // message. The two fields before it must already have been read, since the settings come last
    // in the body.
    settings.DeleteAll();
    settings.Read(buffer);
    return true;
}

// Passes on the factory's verdict, which is false when a type id and response flag pair is already
// taken by another class.
bool RegisterRepositoryTreeMessages() {
    return CQMMessageFactory::Register(kRepositoryTreeMessages);
}
