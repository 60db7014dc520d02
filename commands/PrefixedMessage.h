#pragma once
// The messages of a command's error text each begin with the command's prefix ("get error: ").
// On the command line ParseArgs leaves that prefix alone in the error text for the message to
// follow; through the public interface the text starts empty. A message that brings a prefix of
// its own takes the place of that bare prefix rather than following it, so that it carries the
// prefix once either way.

#include <initializer_list>

class CQMString;

// Appends the parts of one message; the first part begins with the command's prefix.
void AppendPrefixedMessage(CQMString& errorText, std::initializer_list<const char*> parts);
