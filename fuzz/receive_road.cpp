// Arbitrary server bytes through the connection's receive road: frames, resync, decryption,
// inflation, the sequence rule, the factory, status messages and the connect answer. The first
// byte chooses the connection's state; the rest is what the socket delivers.

#include <cstddef>
#include <cstdint>

#include "core/crypto/COVCrypt.h"
#include "core/protocol/CQMRequest.h"
#include "messages/RegisterAllMessages.h"
#include "tests/core/net/ScriptedSocket.h"

namespace {

void AcceptAnything(CQMRequestResponse*) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = RegisterAllMessages();
    (void)registered;
    if (size == 0) return 0;
    const uint8_t mode = data[0];
    ScriptedSocket socket;
    socket.maxReceivedBytes = 1u << 20;  // the bound works the same, the fuzzer runs faster
    socket.SetConnectionFlag(ConnectionFlags::ConnectSeen, (mode & 1) != 0);
    if (mode & 2) {
        CQMBuffer key;
        key.SetSize(4);
        for (uint32_t k = 0; k < 4; ++k) key.Data()[k] = uint8_t(0x11 * (k + 1));
        socket.GetCrypt().SetCryptKeyMaterial(&key);
        socket.SetConnectionFlag(ConnectionFlags::Encrypted, true);
    }
    socket.Feed(data + 1, size - 1);
    for (int round = 0; round < 8 && socket.Pending() > 0; ++round) {
        std::unique_ptr<CQMRequest> message;
        socket.ReceiveRequest(&message, 120, (mode & 4) == 0, (mode & 8) ? &AcceptAnything : nullptr);
        if (message) {
            std::unique_ptr<CQMReqBuffer> again;
            RequestToBuffer(*message, &again);
        }
        if (socket.closed) break;
    }
    return 0;
}
