// Arbitrary server bytes through the connection's receive road: frames, resync, decryption,
// inflation, the sequence rule, the factory, status messages and the connect answer. The first
// byte chooses the connection's state; the rest is what the socket delivers. Every message is
// received as the answer to one bundle, so that sub-responses are read up to what it asked.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/crypto/COVCrypt.h"
#include "core/protocol/CQMRequest.h"
#include "core/protocol/CQMRequestBundledRequest.h"
#include "messages/RegisterAllMessages.h"
#include "tests/core/net/ScriptedSocket.h"

namespace {

void AcceptAnything(CQMRequestResponse*) {}

// Three sub-requests, the second itself a bundle of two.
const CQMRequestBundledRequest& Asked() {
    static const CQMRequestBundledRequest* asked = [] {
        auto* bundle = new CQMRequestBundledRequest(0x641);
        auto inner = std::make_unique<CQMRequestBundledRequest>(0x641);
        inner->AddSubRequest(std::make_unique<CQMRequest>(0x616));
        inner->AddSubRequest(std::make_unique<CQMRequest>(0x616));
        bundle->AddSubRequest(std::make_unique<CQMRequest>(0x616));
        bundle->AddSubRequest(std::move(inner));
        bundle->AddSubRequest(std::make_unique<CQMRequest>(0x616));
        return bundle;
    }();
    return *asked;
}

// File answers leave their received bodies on disk: they go to a folder of the run's own,
// emptied after every input.
const std::string& BodyFolder() {
    // Kept for the whole run (never destroyed), so the exit handler can still remove it.
    static const std::string* folder = [] {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/vlmx-fuzz-XXXXXX";
        auto* made = new std::string(mkdtemp(pattern.data()) ? pattern : "");
        std::atexit([] {
            std::error_code ignored;
            if (!BodyFolder().empty()) std::filesystem::remove_all(BodyFolder(), ignored);
        });
        return made;
    }();
    return *folder;
}

void EmptyBodyFolder() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(BodyFolder(), ignored)) {
        std::filesystem::remove(entry.path(), ignored);
    }
}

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
    ReceiveOptions options;
    options.temporaryDirectory.SetFromUtf8Text(BodyFolder().c_str());
    socket.Feed(data + 1, size - 1);
    for (int round = 0; round < 8 && socket.Pending() > 0; ++round) {
        std::unique_ptr<CQMRequest> message;
        socket.ReceiveRequest(&message, 120, (mode & 4) == 0,
                              (mode & 8) ? &AcceptAnything : nullptr, &Asked(), options);
        if (message) {
            std::unique_ptr<CQMReqBuffer> again;
            RequestToBuffer(*message, &again);
        }
        if (socket.closed) break;
    }
    EmptyBodyFolder();
    return 0;
}
