#pragma once
// What one operation of the stand-in came to: the status a server answers it with (0: done)
// and the text that goes with a refusal.

#include <cstdint>
#include <string>

#include "core/protocol/StatusCodes.h"

struct TestServerOutcome {
    uint8_t status = cmdstat::kOk;
    std::string text;

    void Fail(uint8_t code, const std::string& why) {
        status = code;
        text = why;
    }
    bool Done() const { return status == cmdstat::kOk; }
};
