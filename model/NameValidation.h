#pragma once
// The character and pattern checks that the server options' exclusion lists pass before the
// client takes them. They produce no message; callers only learn yes or no.

class CQMString;

// False when the text holds a backslash, "/", "?", the double quote, "<", ">" or "|", or one
// of ":", ";" and "," that the allowed separators do not hold.
bool CheckInvalidNameChars(const CQMString& text, const char* allowedSeparators);

// The check of CheckInvalidNameChars, under the name the file-name list is validated with.
bool ValidateFileNameListChars(const CQMString& text, const char* allowedSeparators);

// CheckInvalidNameChars, then the grammar of an extension list: entries "*." followed by at
// least one character that is not a separator, the rest of an entry holding neither "*" nor
// "."; entries are separated by runs of separators and blanks. An empty text is valid.
bool ValidateExtensionPatternList(const CQMString& text, const char* allowedSeparators);
