#pragma once
// Reads a whole text file into a string: UTF-8 as it is; otherwise by the byte-order mark
// (UTF-16 either way round; UTF-32 is refused), or, without one, as the local code page. A mark
// at the start stays in the text as U+FEFF.

class CQMFile;
class CQMString;

// Opens, reads and closes the file; false (the text as it was) when it cannot be read, for a
// UTF-32 file (the text then empty), and for a file without a mark that gives no text.
bool ReadTextFromFile(CQMFile& file, CQMString& text);
bool ReadTextFile(const CQMString& path, CQMString& text);
