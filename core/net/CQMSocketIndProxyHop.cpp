// The proxy hop of the receive road: a get-file answer that names a proxy server has its body
// fetched from that proxy over a second connection, which stays open for later answers that
// name the same proxy. Failures are kept apart from the connection's own error latch.

#include "core/net/CQMSocket.h"
#include "core/net/CQMSocketInd.h"
#include "core/net/FileBodyTransfer.h"
#include "core/protocol/CQMMessageFactory.h"
#include "core/protocol/CQMRequestConnect.h"
#include "core/protocol/CQMRequestDisconnect.h"
#include "core/protocol/CQMRequestFileTransferResponse.h"
#include "core/protocol/ProxyHop.h"
#include "core/protocol/StatusCodes.h"

namespace {

constexpr uint32_t kProxyConnectSeconds = 120;
constexpr uint8_t kAbortedStatus = cmdstat::kOperationCancelled;
constexpr uint8_t kFailedStatus = cmdstat::kGeneral;
constexpr const char* kProxyAdvice =
    "\nPlease ensure that the proxy server configuration is correct and that the proxy server is "
    "running.";

std::unique_ptr<CQMRequest> BuildRequest(MessageTypeId typeId) {
    MessageFactoryEntry entry{};
    if (!CQMMessageFactory::Find(typeId, false, entry)) return nullptr;
    return entry.construct();
}

}  // namespace

CQMSocketInd* CQMSocketInd::GetProxyConnection() const {
    return proxyConnection.get();
}

void CQMSocketInd::CloseProxyConnection() {
    if (!proxyConnection) return;
    if (proxyConnection->HasConnectionFlag(ConnectionFlags::Connected)) {
        CQMRequestDisconnect disconnect;
        disconnect.MarkPrepared();
        proxyConnection->SendRequest(&disconnect, nullptr);
    }
    proxyConnection->Close();
    proxyConnection.reset();
    proxyHost.Clear();
    proxyPort = 0;
}

void CQMSocketInd::FailProxyHop(CQMRequest& answer, bool connecting) {
    proxyErrorText.SetFromUtf8Text(connecting ? "Error connecting to proxy server."
                                              : "Error retrieving files from proxy server.");
    proxyErrorText.AppendUtf8(kProxyAdvice);
    proxyFailed = 1;
    CloseProxyConnection();
    // The server sent no body: the answer must not pass for one that delivered the file.
    answer.SetFlag(MessageFlags::Error, true);
    if (auto* response = dynamic_cast<CQMRequestResponse*>(&answer)) {
        response->cmdStat = kFailedStatus;
        response->messageText.Assign(proxyErrorText);
    }
}

bool CQMSocketInd::ConnectProxy(const CQMString& host, uint16_t port) {
    CQMSocket& proxy = *proxyConnection;
    if (proxy.Open(host, port) == 0) return false;
    CQMRequestConnect connect;
    connect.productId = CQMRequestConnect::kProductProxyHop;
    connect.MarkPrepared();
    const bool sent = proxy.SendRequest(&connect, nullptr);
    std::unique_ptr<CQMRequest> reply;
    if (sent) proxy.ReceiveRequest(&reply, kProxyConnectSeconds, true, nullptr);
    const auto* accepted = dynamic_cast<const CQMRequestResponse*>(reply.get());
    if (!sent || !accepted || !accepted->IsResponseTo(connect)) return false;
    proxyHost.Assign(host);
    proxyPort = port;
    return true;
}

void CQMSocketInd::RunProxyHop(CQMRequest& answer, uint32_t timeoutSeconds, bool resyncAllowed,
                               StatusCallback callback, const ReceiveCall& call) {
    const auto* redirect = dynamic_cast<const ProxyRedirect*>(&answer);
    auto* target = dynamic_cast<CQMRequestFileTransferResponse*>(&answer);
    if (!redirect || !target || redirect->GetProxyFileReference().IsEmpty()) return;
    if (!proxyRequested) {
        // The request did not ask for a proxy: the server may not send the client elsewhere.
        answer.SetFlag(MessageFlags::Error, true);
        target->cmdStat = kFailedStatus;
        target->messageText.SetFromUtf8Text(
            "The server named a proxy server that was not asked for.");
        return;
    }
    const CQMString& host = redirect->GetProxyAddress();
    const uint16_t port = redirect->GetProxyPort();
    if (host.IsEmpty()) return FailProxyHop(answer, true);

    // A connection open to another proxy says goodbye there first.
    if (proxyConnection && proxyConnection->HasConnectionFlag(ConnectionFlags::Connected) &&
        (proxyHost.Compare(host, false) != 0 || proxyPort != port)) {
        CloseProxyConnection();
    }
    if (!proxyConnection) proxyConnection = std::make_unique<CQMSocket>();
    CQMSocket& proxy = *proxyConnection;
    proxy.timeLimits = timeLimits;
    proxy.maxReceivedBytes = maxReceivedBytes;
    const bool needsConnect = !proxy.HasConnectionFlag(ConnectionFlags::Connected);
    proxy.SetConnectionFlag(ConnectionFlags::Compress, call.options.proxyCompress);
    if (needsConnect && !ConnectProxy(host, port)) return FailProxyHop(answer, true);
    if (!proxy.HasConnectionFlag(ConnectionFlags::Connected)) return FailProxyHop(answer, true);

    std::unique_ptr<CQMRequest> request = BuildRequest(kClientToProxyGetFileTypeId);
    auto* fetch = dynamic_cast<ProxyFileRequest*>(request.get());
    if (!fetch) return FailProxyHop(answer, false);
    fetch->SetProxyFileRequest(redirect->GetProxyFileReference(), uint16_t(proxyOrigin));
    request->MarkPrepared();
    // The proxy's body is stored where this call stores bodies, never held in memory, and a
    // disk that refuses it fails the hop.
    ReceiveOptions fetched;
    fetched.temporaryDirectory.Assign(call.BodyFolder());
    std::unique_ptr<CQMRequest> reply;
    const bool sent = proxy.SendRequest(request.get(), nullptr);
    const bool received = sent && proxy.ReceiveRequest(&reply, timeoutSeconds, resyncAllowed,
                                                       callback, nullptr, fetched);
    auto* delivered = dynamic_cast<CQMRequestFileTransferResponse*>(reply.get());
    if (!received || !delivered || reply->typeId != kClientToProxyGetFileTypeId) {
        return FailProxyHop(answer, false);
    }
    if (delivered->IsResponseTo(*request)) {
        target->localPath.Assign(delivered->localPath);
        target->size = delivered->size;
        target->startOffset = delivered->startOffset;
        target->checksum = delivered->checksum;
        target->noCompress = delivered->noCompress;
        target->SetReceivedFile(delivered->TakeReceivedFile());
    } else if (delivered->cmdStat == kAbortedStatus) {
        answer.SetFlag(MessageFlags::Error, true);
        target->cmdStat = kAbortedStatus;
    } else {
        FailProxyHop(answer, false);
    }
}
