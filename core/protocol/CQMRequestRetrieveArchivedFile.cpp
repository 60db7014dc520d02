#include "core/protocol/CQMRequestRetrieveArchivedFile.h"

bool CQMRequestRetrieveArchivedFile::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(name);
    buffer.WriteReqU8(flag);
    return true;
}

bool CQMRequestRetrieveArchivedFile::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, name);
    ReadReqU8(buffer, flag);
    return true;
}

bool CQMRequestRetrieveArchivedFileSOAP::Write(CQMReqBuffer& buffer) {
    CQMRequestRetrieveArchivedFile::Write(buffer);
    buffer.WriteReqU32(value1);
    buffer.WriteReqU32(value2);
    buffer.WriteReqU32(value3);
    return true;
}

bool CQMRequestRetrieveArchivedFileSOAP::Read(CQMReqBuffer& buffer) {
    CQMRequestRetrieveArchivedFile::Read(buffer);
    ReadReqU32(buffer, value1);
    ReadReqU32(buffer, value2);
    ReadReqU32(buffer, value3);
    return true;
}

bool CQMRequestRetrieveArchivedFileResp::Write(CQMReqBuffer& buffer) {
    CQMRequestFileTransferResponse::Write(buffer);
    buffer.WriteReqU8(value);
    return true;
}

bool CQMRequestRetrieveArchivedFileResp::Read(CQMReqBuffer& buffer) {
    CQMRequestFileTransferResponse::Read(buffer);
    ReadReqU8(buffer, value);
    return true;
}
