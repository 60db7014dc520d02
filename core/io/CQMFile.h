#pragma once
// The library's file on disk: a path, a POSIX descriptor and the text of the last failure.
// Every operation is virtual so that the in-memory file (CQMMemFile) can stand wherever a file
// is expected. Errors are results: a bool, a count or -1, with the text left in the error text.
//
// Offsets and sizes are 64-bit inside. The wire carries sizes as u32, so GetSize refuses a file
// of 4 GiB or more (0 and an error text); code that sends a file checks GetSize64 first.

#include <sys/stat.h>

#include <cstdint>

#include "core/text/CQMString.h"

class CQMBuffer;
class CQMMemFile;
class COVDateTime;

// The bits that open a CQMFile or a CQMMemFile. Callers also pass 0x40 and 0x1000, which mean
// nothing.
enum FileOpenMode : uint32_t {
    FileKeepContent = 0x2,   // opening for writing does not truncate (a memory file: not empty)
    FileReadOnly = 0x4,      // read only; without it: write only, created when missing
    FileWrite = 0x10,        // a memory file is emptied unless FileKeepContent is set
    FileText = 0x800,        // no effect on Linux: there is no text translation
    FileTemporary = 0x2000,  // the file is removed when it is closed
    FileSequential = 0x4000,
    FileAppend = 0x8000,
};

// The byte-order mark DetectTextEncoding found.
enum TextEncodingKind : uint32_t {
    TextEncodingNone = 0,
    TextEncodingUtf8 = 1,
    TextEncodingUtf16Le = 2,
    TextEncodingUtf16Be = 3,
    TextEncodingUtf32Le = 4,
    TextEncodingUtf32Be = 5,
};

class CQMFile {
public:
    // The largest size that fits the wire's u32 size fields.
    static constexpr uint64_t kMaxSendableSize = 0xFFFFFFFFu;

    CQMFile() = default;
    explicit CQMFile(const CQMString* path);
    virtual ~CQMFile();
    CQMFile(const CQMFile&) = delete;
    CQMFile& operator=(const CQMFile&) = delete;

    // Sets the path without closing an open descriptor: call it on closed files only.
    virtual void SetPath(const CQMString* path);
    virtual void Close();
    virtual bool OpenPath(const CQMString* path, uint32_t mode);
    virtual bool Open(uint32_t mode);
    virtual bool OpenPathReadWrite(const CQMString* path);
    // An existing file, for reading and writing; never created.
    virtual bool OpenReadWrite();
    // Creates or truncates the file for reading and writing.
    virtual bool CreateShared();
    virtual bool CreateOrTruncate();
    virtual bool OpenForRead();
    // True when open, else whether the file can be opened for reading.
    virtual bool Exists();
    // Closes and removes the file; true without a path.
    virtual bool Delete();
    virtual bool Rewind();
    // Moves the file onto newPath in one step, replacing a file there (see the source). With
    // keepSecurity the replaced file's mode passes to it, and where none was replaced it takes
    // the mode a create gives (0666 less the umask).
    virtual bool Rename(const CQMString* newPath, bool keepSecurity);
    virtual uint32_t GetSize();
    // A new empty file QMfXXXXXX (mode 0600) in the directory, or in $TMPDIR without one; it
    // becomes the path and stays closed.
    virtual bool CreateTempFileIn(const CQMString* directory);
    virtual bool CreateTempFile(const CQMString& directory);
    // The same, but the new file stays open for reading and writing through the descriptor
    // that created it: writing it needs no second open, whose truncation costs a write-out.
    virtual bool CreateOpenTempFile(const CQMString& directory);
    // A new file without a name in the directory (or in $TMPDIR without one), open for reading
    // and writing; a named one as CreateOpenTempFile makes where the system has no unnamed files
    // or many are open already. LinkIfAbsent puts an unnamed file in place with one link;
    // Close gives it a temporary name first, so every path-based use still finds it; Delete and
    // the destructor drop it without a trace, also when the process dies.
    virtual bool CreateOpenUnnamedFile(const CQMString& directory);
    // Gives the unnamed file the name target, never replacing what is there, and closes it; it
    // has the mode a create gives (0666 less the umask) from its making. False (the file as it was)
    // when target is taken, the system refuses, or the file has a name already.
    bool LinkIfAbsent(const CQMString& target);
    bool IsUnnamed() const { return unnamed; }
    // True unless the path is both readable and writable; true for a missing file.
    virtual bool IsReadOnly();
    // Clears every write bit.
    virtual bool SetReadOnly();
    // Adds the owner's write bit.
    virtual bool SetWritable();
    virtual bool IsMemoryFile() const { return false; }
    // Flushes the file to disk: 0, or -1.
    virtual int32_t Commit();
    // Sets the access and modification times of the path; a moment before 1970 is refused.
    virtual bool SetModificationTime(const COVDateTime& time);
    virtual bool Seek(uint32_t position);
    virtual bool SeekFromEnd(int32_t offset);
    // Writes the memory file's whole content as this file's content.
    virtual bool WriteFromMemFile(CQMMemFile& memFile, uint32_t* crc);
    virtual bool CopyFromFile(CQMFile& source, uint32_t* crc);
    virtual int32_t ReadIntoBuffer(CQMBuffer& buffer, uint32_t n);
    // The count read; -1 on a read error; a short count sets the end flag.
    virtual int32_t Read(void* destination, uint32_t n);
    virtual int32_t WriteBuffer(const CQMBuffer& buffer, uint32_t n);
    virtual int32_t Write(const void* source, uint32_t n);
    // The CRC-32 of the content (0xFFFFFFFF when the file cannot be opened); with textCrc, also
    // the CRC with line ends made alike. The flag has no effect.
    virtual uint32_t ComputeCrc(int32_t flag, CQMBuffer* work, uint32_t* textCrc);
    virtual uint32_t ComputeTextCrc(CQMBuffer* work);
    virtual uint32_t WriteString(const CQMString* text, uint32_t width);
    // The text, then blanks up to width bytes; a longer text is written whole.
    virtual uint32_t WriteTextPadded(const char* text, uint32_t width);
    // One line with its line feed; a line that is not UTF-8 is read as ISO-8859-1.
    virtual uint32_t ReadLine(CQMString& line);
    virtual int32_t LockRange(uint32_t offset, uint32_t length);
    virtual int32_t UnlockRange(uint32_t offset, uint32_t length);
    virtual int64_t GetPosition();

    // After an open: a character device is closed again and gives false.
    bool CheckNotDevice();
    TextEncodingKind DetectTextEncoding();
    // CRC-32 of the whole content, read in 8,192-byte chunks; 0xFFFFFFFF when it cannot be read.
    uint32_t ComputeFileCrc();
    // The size whatever it is; 0 when the file cannot be opened.
    uint64_t GetSize64();
    // The status of the open file (what it is, its size and times) without another look-up of
    // its path; false while closed.
    bool GetOpenStatus(struct stat& record) const;

    const char* GetPathText() const { return path.GetText(); }
    const CQMString& GetPath() const { return path; }
    bool HasErrorText() const { return !errorText.IsEmpty(); }
    const char* GetErrorText() const { return errorText.GetText(); }
    bool IsOpen() const { return descriptor >= 0; }
    bool AtEnd() const { return endOfFile; }

protected:
    // The kind of byte-order mark at the start of four bytes (missing bytes count as 0).
    static TextEncodingKind DetectByteOrderMark(const uint8_t head[4]);
    // A line read byte by byte that is not well-formed UTF-8 is taken as ISO-8859-1.
    static void TakeLineAsUtf8OrLatin1(CQMString& line);
    // Sets the error text to the system's text of an errno value.
    void SetErrnoText(int error);
    void SetErrorText(const char* text) { errorText.SetFromUtf8Text(text); }
    // Reads chunks of up to chunkSize bytes from position 0 through `visit`, keeping the
    // position of an open file and opening (and closing) a closed one; false when it cannot be
    // opened. `visit` answers false to stop early.
    template <typename Visit>
    bool ReadWholeContent(CQMBuffer& work, uint32_t chunkSize, Visit visit);

    // -1 while closed (0 is a valid descriptor).
    int32_t descriptor = -1;
    CQMString path;
    CQMString errorText;
    bool endOfFile = false;

private:
    bool OpenFlags(int flags);
    int32_t ChangeLock(uint32_t offset, uint32_t length, bool lock);
    // Gives an unnamed file its temporary name (it stays open); false when it cannot get one.
    bool NameUnnamed();
    // Closes an unnamed file, which leaves nothing behind.
    void DropUnnamed();
    // The file is no longer unnamed: one fewer counts against the bound.
    void EndUnnamed();

    // The path came from CreateTempFile: it is reopened without following a link.
    bool temporaryPath = false;
    // Opened with FileTemporary: removed on Close.
    bool removeOnClose = false;
    bool readOnlyDescriptor = false;
    // Open without a name, made in unnamedDirectory.
    bool unnamed = false;
    CQMString unnamedDirectory;
};

// The system's text of an errno value, in English whatever the host's locale.
const char* ErrnoText(int error);
// How a text names a local file the library could not write: the path, then ": " and the
// system's reason when one is known.
CQMString PathAndReason(const CQMString& path, const char* reason);
