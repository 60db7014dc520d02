#include "messages/ShareMessages.h"

#include "core/protocol/CQMMessageFactory.h"

namespace {

const MessageFactoryEntry kShareMessages[] = {
    {CSCMRequestShareFile::kTypeId, false, "CSCMRequestShareFile",
     &ConstructMessage<CSCMRequestShareFile>},
    {CSCMRequestBreakShareFile::kTypeId, false, "CSCMRequestBreakShareFile",
     &ConstructMessage<CSCMRequestBreakShareFile>},
    {CSCMRequestBreakShareAcrossAllBranches::kTypeId, false,
     "CSCMRequestBreakShareAcrossAllBranches",
     &ConstructMessage<CSCMRequestBreakShareAcrossAllBranches>},
};

}  // namespace

void CSCMShareRequestBase::WriteShareItems(CQMReqBuffer& buffer) const {
    buffer.WriteReqString(branch);
    CQMStringList::Write(buffer, &fileNames);
    buffer.WriteReqString(comment);
}

void CSCMShareRequestBase::ReadShareItems(CQMReqBuffer& buffer) {
    ReadReqString(buffer, branch);
    fileNames.DeleteAll();
    CQMStringList::Read(buffer, fileNames);
    ReadReqString(buffer, comment);
}

bool CSCMRequestShareFile::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(sourceRepository);
    buffer.WriteReqString(destinationRepository);
    WriteShareItems(buffer);
    buffer.WriteReqU8(recursive);
    return true;
}

bool CSCMRequestShareFile::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, sourceRepository);
    ReadReqString(buffer, destinationRepository);
    ReadShareItems(buffer);
    ReadReqU8(buffer, recursive);
    return true;
}

bool CSCMRequestBreakShareFile::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(repository);
    WriteShareItems(buffer);
    buffer.WriteReqU8(recursive);
    return true;
}

bool CSCMRequestBreakShareFile::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, repository);
    ReadShareItems(buffer);
    ReadReqU8(buffer, recursive);
    return true;
}

bool CSCMRequestBreakShareAcrossAllBranches::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(repository);
    WriteShareItems(buffer);
    return true;
}

bool CSCMRequestBreakShareAcrossAllBranches::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, repository);
    ReadShareItems(buffer);
    return true;
}

bool RegisterShareMessages() {
    return CQMMessageFactory::Register(kShareMessages);
}
