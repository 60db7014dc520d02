#pragma once
// What the stand-in server does wrong on purpose. A test queues faults before it sends; each
// fault waits for the next answer to a request of its type id (or to any request) and is used
// up by that answer (or, with a skip count, by a later one). Several faults may hit one answer.

#include <cstdint>
#include <mutex>
#include <vector>

enum class FaultKind {
    WrongHeadMagic,        // "QUIL" becomes "XUIL"
    WrongTailMagic,        // "quil" becomes "xuil"
    GarbageBefore,         // value: that many bytes of '*' before the frame
    WrongChecksum,         // header and tail agree on a checksum that is off by one
    TailDiffers,           // the tail's checksum differs from the header's
    BadMarker,             // the message does not begin with 'g'
    BadCompressedBody,     // the body is a compressed block that does not inflate
    CloseMidFrame,         // header and half the body, then the connection closes
    CloseInsteadOfAnswer,  // the connection closes before the answer
    Silence,               // no answer at all
    StatusBefore,          // value: that many status messages (flag 0x4) before the answer
    // File bodies and bundles:
    BodyAbortAfter,  // value: pieces of the body sent before the abort pattern
    BodyShort,       // value: bytes of the file sent; the rest is '?' and the trailer 1
    BodyWrongCrc,    // the trailer is not the CRC of the bytes
    BodyCrcZero,     // the trailer is 0
    BodyGarbled,     // a compressed body's stream is flipped; the trailer is its CRC
    BundleShort,     // value: that many sub-requests of a bundle go unanswered
    BundleExtra,     // value: that many sub-answers more than asked (the last one again)
    // What an answer holds (the handler looks, the answer going out uses it up):
    ListIgnoresName,  // a file list names every file of the repository, whatever was asked
    // The connect exchange only:
    NotConnectAnswer,    // the connect request is answered with a message of type id 7
    ConnectWithoutUtf8,  // the connect answer lacks flag 0x400
    ServerKeyValue,      // value: the server key value sent instead of the real one
};

struct Fault {
    static constexpr int32_t kAnyType = -1;
    FaultKind kind;
    uint32_t value = 0;
    int32_t typeId = kAnyType;  // the request type whose answer it hits
    uint32_t skip = 0;          // answers of that type it lets pass before it hits one
};

class FaultScript {
public:
    void Add(Fault fault);
    void Clear();
    // Removes and returns every fault waiting for the answer to a request of this type.
    std::vector<Fault> TakeFor(uint16_t typeId);
    // Whether a fault of that kind waits for the next answer to a request of this type; it
    // stays queued, for TakeFor to use up when that answer goes out.
    bool Awaits(uint16_t typeId, FaultKind kind);

private:
    std::mutex mutex;
    std::vector<Fault> faults;
};

// The fault of that kind among the taken ones, or null.
const Fault* FindFault(const std::vector<Fault>& faults, FaultKind kind);
