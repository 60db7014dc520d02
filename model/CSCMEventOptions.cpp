/*
 * Moves the options of file operations to and from the request buffer, with a Read and Write pair
 * for each class that has fields of its own. A derived pair runs the base pair first, which
 * carries the operation and the comment, and then takes its own fields in a fixed order. Nothing
 * on the wire names a field, so position alone gives a value its meaning: a field added, dropped
 * or moved in a Read needs the same change in the matching Write. Members wider than their wire
 * field are cut on writing, so they come back unchanged only if the value fits.
 */
#include "model/CSCMEventOptions.h"

#include "core/protocol/CQMReqBuffer.h"

namespace {

// A one-byte field into a wider member.
void ReadByteInto(CQMReqBuffer& buffer, uint32_t& member) {
    uint8_t byte = 0;
    ReadReqU8(buffer, byte);
    member = byte;
}

// Flag bits of one byte: each flag is 1 when its bit is set; other bits are dropped.
uint8_t BitOf(uint8_t byte, unsigned bit) {
    return (byte >> bit) & 1;
}
// Any nonzero member counts as set: a member of 2 with bit 1 gives 0x02, which BitOf turns back
// into 1, not 2.
uint8_t FlagBit(uint8_t member, unsigned bit) {
    return uint8_t((member ? 1 : 0) << bit);
}

}  // namespace

bool CSCMEventOptions::Read(CQMReqBuffer& buffer) {
    int16_t op = 0;
    ReadReqI16(buffer, op);
    // The step through int32_t extends the sign: wire 0x000C gives 12, wire 0xFFFF gives
    // 0xFFFFFFFF.
    operation = uint32_t(int32_t(op));
    ReadReqString(buffer, comment);
    return true;
}

bool CSCMEventOptions::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqU16(uint16_t(operation));
    buffer.WriteReqString(comment);
    return true;
}

bool CSCMAddEventOptions::Read(CQMReqBuffer& buffer) {
    const bool result = CSCMEventOptions::Read(buffer);
    ReadReqU8(buffer, checkOut);
    ReadReqU8(buffer, exclusive);
    ReadReqU8(buffer, skipGet);
    ReadByteInto(buffer, optionByte);
    int16_t type = 0;
    ReadReqI16(buffer, type);
    fileType = type;
    modified.Read(buffer);
    ReadReqU8(buffer, restoreRemoved);
    ReadReqU8(buffer, writable);
    customValues.Read(buffer);
    ReadReqString(buffer, label);
    ReadReqU8(buffer, replaceLabel);
    ReadReqU32(buffer, stateId);
    ReadReqU32(buffer, lastValue);
    return result;
}

bool CSCMAddEventOptions::Write(CQMReqBuffer& buffer) const {
    const bool result = CSCMEventOptions::Write(buffer);
    buffer.WriteReqU8(checkOut);
    buffer.WriteReqU8(exclusive);
    buffer.WriteReqU8(skipGet);
    // Only the low byte goes out: 0x1FF is written as 0xFF and reads back as 255.
    buffer.WriteReqU8(uint8_t(optionByte));
    buffer.WriteReqU16(uint16_t(fileType));
    modified.Write(buffer);
    buffer.WriteReqU8(restoreRemoved);
    buffer.WriteReqU8(writable);
    customValues.Write(buffer);
    buffer.WriteReqString(label);
    buffer.WriteReqU8(replaceLabel);
    buffer.WriteReqU32(stateId);
    buffer.WriteReqU32(lastValue);
    return result;
}

bool CSCMCheckInEventOptions::Read(CQMReqBuffer& buffer) {
    const bool result = CSCMEventOptions::Read(buffer);
    ReadReqU8(buffer, keepCheckedOut);
    ReadReqU8(buffer, skipGet);
    ReadByteInto(buffer, optionByte);
    // The label stands before the date here, but after the custom values in the add options, so
    // the two layouts cannot share a reader.
    ReadReqString(buffer, label);
    modified.Read(buffer);
    ReadReqU8(buffer, force);
    ReadReqU8(buffer, updateAlways);
    ReadReqU8(buffer, replaceLabel);
    ReadReqU8(buffer, writable);
    ReadReqU8(buffer, removeLocal);
    ReadReqU32(buffer, stateId);
    ReadReqString(buffer, firstText);
    ReadReqString(buffer, secondText);
    ReadReqU32(buffer, lastValue);
    return result;
}

bool CSCMCheckInEventOptions::Write(CQMReqBuffer& buffer) const {
    const bool result = CSCMEventOptions::Write(buffer);
    buffer.WriteReqU8(keepCheckedOut);
    buffer.WriteReqU8(skipGet);
    buffer.WriteReqU8(uint8_t(optionByte));
    buffer.WriteReqString(label);
    modified.Write(buffer);
    buffer.WriteReqU8(force);
    buffer.WriteReqU8(updateAlways);
    buffer.WriteReqU8(replaceLabel);
    buffer.WriteReqU8(writable);
    buffer.WriteReqU8(removeLocal);
    buffer.WriteReqU32(stateId);
    buffer.WriteReqString(firstText);
    buffer.WriteReqString(secondText);
    buffer.WriteReqU32(lastValue);
    return result;
}

bool CSCMRenameEventOptions::Read(CQMReqBuffer& buffer) {
    const bool result = CSCMEventOptions::Read(buffer);
    ReadReqString(buffer, newName);
    uint8_t flags = 0;
    ReadReqU8(buffer, flags);
    // Flags 0x02 give flagA 0 and flagB 1. A body that ends early leaves flags at 0, which clears
    // flagA although a new object starts with 1.
    flagA = BitOf(flags, 0);
    flagB = BitOf(flags, 1);
    return result;
}

bool CSCMRenameEventOptions::Write(CQMReqBuffer& buffer) const {
    const bool result = CSCMEventOptions::Write(buffer);
    buffer.WriteReqString(newName);
    buffer.WriteReqU8(FlagBit(flagA, 0) | FlagBit(flagB, 1));
    return result;
}

bool CSCMRemoveEventOptions::Read(CQMReqBuffer& buffer) {
    const bool result = CSCMEventOptions::Read(buffer);
    uint8_t flags = 0;
    ReadReqU8(buffer, flags);
    destroy = BitOf(flags, 0);
    force = BitOf(flags, 1);
    thirdFlag = BitOf(flags, 2);
    // The byte must be taken although its value is dropped, or the next reader of this buffer
    // would start one byte early.
    uint8_t unused = 0;
    ReadReqU8(buffer, unused);
    return result;
}

bool CSCMRemoveEventOptions::Write(CQMReqBuffer& buffer) const {
    const bool result = CSCMEventOptions::Write(buffer);
    // Destroy with force gives 0x03, the third flag alone 0x04.
    buffer.WriteReqU8(FlagBit(destroy, 0) | FlagBit(force, 1) | FlagBit(thirdFlag, 2));
    buffer.WriteReqU8(0);
    return result;
}

bool CSCMCopyFileEventOptions::Read(CQMReqBuffer& buffer) {
    const bool result = CSCMEventOptions::Read(buffer);
    // No count precedes the texts, so the array's size is part of the wire form.
    for (CQMString& text : texts) ReadReqString(buffer, text);
    ReadReqU8(buffer, firstFlag);
    ReadReqU8(buffer, secondFlag);
    return result;
}

bool CSCMCopyFileEventOptions::Write(CQMReqBuffer& buffer) const {
    const bool result = CSCMEventOptions::Write(buffer);
    for (const CQMString& text : texts) buffer.WriteReqString(text);
    buffer.WriteReqU8(firstFlag);
    buffer.WriteReqU8(secondFlag);
    return result;
}
