#include "core/net/SocketErrorCode.h"

#include <iterator>

namespace {

constexpr const char* kTexts[] = {
    "",
    "",
    "Checksum Error.",
    "Tail/Checksum Error.",
    "Socket closed.",
    "Timeout.",
    "File Transfer Error.",
    "Unrecognized Buffer Format.",
    "Compression/Decompression Error.",
    "Sequence error. Missing connect request.",
    "File Transfer Aborted.",
};

}  // namespace

const char* SocketErrorText(uint32_t code) {
    if (code == kSocketNoError || code == kSocketWinsockError) return kTexts[code];
    return code < std::size(kTexts) ? kTexts[code] : "Unknown CQMSocket Error.";
}
