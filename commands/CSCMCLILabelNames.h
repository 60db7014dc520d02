#pragma once
// What the label-name commands share (addlabel, rmlabel, renamelabel): the length check of a
// label name, the parse of a command line that begins with label names, and the send of one
// label request.

#include <cstdint>

#include "commands/CSCMCLICommand.h"

class CQMRequest;
class CQMStringList;

// The longest label name the server takes, in bytes.
constexpr uint32_t kMaxLabelNameBytes = 255;
// Appends the refusal of a name over kMaxLabelNameBytes; true when the name fits.
bool CheckLabelNameLength(const CQMString& name, CQMString& errorText);
// Sends one label request with the command's status callback and drops the answer; a
// refusal sets the command's error code and appends the server's text (or the status text).
bool SendLabelRequest(CSCMCLICommand& command, CQMRequest& request);

// The command line of the commands that take label names first (rmlabel, renamelabel): the
// names, then -b (branch, may be empty), -p (mainline), -y and -z. A failure after the names
// are in place has its error text re-wrapped for the console before the syntax follows.
struct LabelNamesFrame {
    const char* prefix = "";
    const char* syntax = "";
    const char* description = "";
    const char* tooFewMessage = "";       // fewer user arguments than names
    const char* optionFirstMessage = "";  // one of the names begins with "-"
    bool wrapOptionFirst = false;
    const char* nameLabels[2] = {nullptr, nullptr};  // for the quotation and empty messages
    CQMString* names[2] = {nullptr, nullptr};
    uint32_t nameCount = 1;
    // An argument without "-" after the names: fixed text, or with extraFormatted the format
    // of "Expected option but found ..." filled with the argument.
    const char* extraMessage = "";
    bool extraFormatted = false;
};
bool ParseLabelNamesArgs(CSCMCLICommand& command, CQMStringList& arguments,
                         const LabelNamesFrame& frame, CQMString& mainline, CQMString& branch);
