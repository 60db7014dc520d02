/*
 * Keeps a file's content in a growable byte buffer and answers the file operations from it. Reads,
 * writes and seeks share one position, which stays at or below the file's size, while the buffer
 * may be larger than that size. Opening for writing without the keep flag empties the file, and
 * other opens just go back to the start, so content written earlier can be closed, reopened and
 * read. Checksums run over the whole content and leave the position alone.
 */
#include "core/io/CQMMemFile.h"

#include <climits>
#include <cstring>

#include "core/io/Crc32.h"

CQMMemFile::CQMMemFile() {
    path.SetFromUtf8Text("MemoryFile");
}

CQMMemFile::CQMMemFile(const CQMString* sourcePath) : CQMMemFile() {
    // A null path leaves an empty memory file.
    if (!sourcePath) return;
    CQMFile source(sourcePath);
    CopyFromFile(source, nullptr);
}

void CQMMemFile::Reserve(uint32_t n) {
    content.EnsureSize(n, size != 0);
}

void CQMMemFile::SetPath(const CQMString*) {
    position = 0;
    endOfFile = false;
}

void CQMMemFile::Close() {
    position = 0;
    endOfFile = false;
}

bool CQMMemFile::OpenPath(const CQMString*, uint32_t mode) {
    return Open(mode);
}

bool CQMMemFile::Open(uint32_t mode) {
    position = 0;
    endOfFile = false;
    // The read-only bit is not looked at here, so modes that carry it together with FileWrite
    // still empty or keep the content by these two bits alone.
    if ((mode & FileWrite) && !(mode & FileKeepContent)) {
        content.ZeroFill();
        size = 0;
    }
    return true;
}

bool CQMMemFile::OpenReadWrite() {
    return Open(FileWrite | FileReadOnly | FileKeepContent);
}

// A memory file has no disk file to share: it is emptied as a new file would be.
bool CQMMemFile::CreateShared() {
    return CreateOrTruncate();
}

bool CQMMemFile::CreateOrTruncate() {
    return Open(FileWrite | FileReadOnly);
}

bool CQMMemFile::Delete() {
    position = 0;
    size = 0;
    content.Free();
    return true;
}

bool CQMMemFile::Rewind() {
    position = 0;
    endOfFile = false;
    return true;
}

bool CQMMemFile::Rename(const CQMString*, bool) {
    return false;
}

bool CQMMemFile::Seek(uint32_t to) {
    // Clamping to the size matters because Read subtracts the position from the size unsigned.
    position = to < size ? to : size;
    endOfFile = false;
    return true;
}

bool CQMMemFile::SeekFromEnd(int32_t offset) {
    // The sum is taken in 64 bits so a negative offset cannot wrap: with 100 bytes, -30 gives
    // position 70 and -101 is refused.
    if (offset > 0 || static_cast<int64_t>(size) + offset < 0) return false;
    position = static_cast<uint32_t>(static_cast<int64_t>(size) + offset);
    endOfFile = false;
    return true;
}

int32_t CQMMemFile::Read(void* destination, uint32_t n) {
    uint32_t count = size - position;
    if (n < count) count = n;
    if (count > INT32_MAX) count = INT32_MAX;
    if (!content.Data()) {
        endOfFile = true;
        return 0;
    }
    std::memcpy(destination, content.Data() + position, count);
    position += count;
    // The end flag is set as soon as the last byte is taken, even by a full read: asking for 10 of
    // 10 bytes returns 10 and sets it.
    if (position >= size) endOfFile = true;
    return static_cast<int32_t>(count);
}

int32_t CQMMemFile::ReadIntoBuffer(CQMBuffer& buffer, uint32_t n) {
    if (!buffer.EnsureSize(n, false) || (n > 0 && !buffer.Data())) {
        SetErrorText("Memory allocation error.");
        return 0;
    }
    return Read(buffer.Data(), n);
}

int32_t CQMMemFile::Write(const void* source, uint32_t n) {
    if (n == 0) return 0;
    // The count is returned as a signed 32-bit number, so a larger request is cut to what it can
    // hold.
    if (n > INT32_MAX) n = INT32_MAX;
    const uint64_t end = static_cast<uint64_t>(position) + n;
    if (end > content.GetSize()) {
        // Room is added beyond the need so that small writes do not each resize: 10 bytes into an
        // empty buffer with a step of 512 ask for 522.
        const uint64_t room = end + growthStep;
        if (room > UINT32_MAX || !content.SetSize(static_cast<uint32_t>(room))) {
            SetErrorText("Memory allocation error.");
            return 0;
        }
    }
    std::memcpy(content.Data() + position, source, n);
    position = static_cast<uint32_t>(end);
    if (position > size) size = position;
    return static_cast<int32_t>(n);
}

int32_t CQMMemFile::WriteBuffer(const CQMBuffer& buffer, uint32_t n) {
    if (n > buffer.BlockSize()) n = buffer.BlockSize();
    return Write(buffer.Data(), n);
}

bool CQMMemFile::CopyFromFile(CQMFile& source, uint32_t* crc) {
    // The source is opened before this file is emptied, so a source that cannot be opened leaves
    // the content as it was.
    if (!source.Open(FileReadOnly)) return false;
    Open(FileWrite);
    const uint64_t whole = source.GetSize64();
    const uint32_t wanted = static_cast<uint32_t>(whole);
    bool ok = false;
    if (whole <= INT32_MAX && (wanted == 0 || content.EnsureSize(wanted, false))) {
        const int32_t got = wanted ? source.Read(content.Data(), wanted) : 0;
        ok = got == static_cast<int32_t>(wanted);
        // The bytes went straight into the buffer, so the size is set here, and a short read
        // leaves the file empty.
        size = ok ? wanted : 0;
    } else {
        SetErrorText("Memory allocation error.");
    }
    Close();
    source.Close();
    if (crc) *crc = ComputeCrc(1, nullptr, nullptr);
    return ok;
}

bool CQMMemFile::WriteFromMemFile(CQMMemFile& other, uint32_t* crc) {
    // Opening for writing below would empty the very content to be copied.
    if (&other == this) return true;
    Open(FileWrite);
    if (other.size == 0) return true;
    Write(other.content.Data(), other.size);
    Close();
    if (crc) *crc = UpdateCrc32(other.content.Data(), other.size, 0);
    return true;
}

uint32_t CQMMemFile::ComputeCrc(int32_t, CQMBuffer*, uint32_t* textCrc) {
    if (size == 0) return 0;
    if (textCrc) {
        TextCrcState state = TextCrcOrdinary;
        *textCrc = UpdateTextCrc32(content.Data(), size, 0, state);
    }
    return UpdateCrc32(content.Data(), size, 0);
}

uint32_t CQMMemFile::ComputeTextCrc(CQMBuffer*) {
    TextCrcState state = TextCrcOrdinary;
    return size ? UpdateTextCrc32(content.Data(), size, 0, state) : 0;
}

uint32_t CQMMemFile::WriteTextPadded(const char* text, uint32_t width) {
    if (!text) return 0;
    // Text "abc" with width 5 gets two blanks; a failed write ends the padding early.
    uint32_t written = static_cast<uint32_t>(Write(text, static_cast<uint32_t>(std::strlen(text))));
    while (written < width && Write(" ", 1) == 1) ++written;
    return written;
}

uint32_t CQMMemFile::ReadLine(CQMString& line) {
    line.Reset(100);
    if (!content.Data()) endOfFile = true;
    while (!endOfFile && position < size) {
        const char c = static_cast<char>(content.Data()[position++]);
        line.AppendChar(c);
        if (position >= size) endOfFile = true;
        if (c == '\n') break;
    }
    // The encoding is judged on the whole line, since a multi-byte character arrives one byte at a
    // time.
    TakeLineAsUtf8OrLatin1(line);
    return line.GetLength();
}
