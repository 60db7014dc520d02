#pragma once
// A token provider for tests: each step answers the status it is given and records what it
// was asked.

#include "platform/SsoTokenProvider.h"

class FakeSsoTokenProvider : public SsoTokenProvider {
public:
    bool Load() override;
    void Unload() override { ++unloads; }
    uint32_t AcquireCredentials(const std::string& package) override;
    uint32_t InitializeContext(const std::string& target, std::vector<uint8_t>& token) override;
    uint32_t CompleteToken(std::vector<uint8_t>& token) override;
    bool QueryUserName(std::string& user) override;

    // What the steps answer.
    bool loadResult = true;
    uint32_t acquireStatus = kSsoOk;
    uint32_t initializeStatus = kSsoOk;
    uint32_t completeStatus = kSsoOk;
    std::vector<uint8_t> token = {0x60, 0x0A, 0x06, 0x09};
    // Appended to the token by CompleteToken.
    std::vector<uint8_t> completion = {0xC0};
    bool userKnown = true;
    std::string user = "jdoe@VLMX.TEST";

    // What it was asked.
    int loads = 0;
    int unloads = 0;
    int completes = 0;
    std::string package;
    std::string target;
};
