#include "core/io/CQMFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "core/io/CQMBuffer.h"
#include "core/io/CQMMemFile.h"
#include "core/io/Crc32.h"
#include "core/io/LocalFileSystem.h"
#include "core/text/TextEncoding.h"
#include "platform/PosixFileSystem.h"

namespace {

constexpr uint32_t kChunkSize = 32768;
constexpr uint32_t kFileCrcChunkSize = 8192;
constexpr mode_t kCreateMode = 0666;  // narrowed by the process's umask

// Unnamed files stay open until they are placed: past this many at once, new ones get names,
// so that the process's descriptors are never spent on them.
constexpr int kMostOpenUnnamedFiles = 64;
std::atomic<int> openUnnamedFiles{0};
// Cleared once the system refused an unnamed file or its link: named files from then on.
std::atomic<bool> unnamedFilesWork{true};

int32_t ClampCount(uint32_t n) {
    return n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n);
}

}  // namespace

const char* ErrnoText(int error) {
    const char* text = strerrordesc_np(error);
    return text ? text : "Unknown error";
}

CQMString PathAndReason(const CQMString& path, const char* reason) {
    CQMString out(path);
    if (reason && *reason) {
        out.AppendUtf8(": ");
        out.AppendUtf8(reason);
    }
    return out;
}

CQMFile::CQMFile(const CQMString* p) {
    path.AssignFrom(p);
}

CQMFile::~CQMFile() {
    DropUnnamed();
    // Not virtual dispatch: a subclass is already gone here.
    CQMFile::Close();
}

void CQMFile::SetErrnoText(int error) {
    SetErrorText(ErrnoText(error));
}

void CQMFile::SetPath(const CQMString* p) {
    path.AssignFrom(p);
    descriptor = -1;
    endOfFile = false;
    temporaryPath = false;
    removeOnClose = false;
}

void CQMFile::Close() {
    // Closing would drop it: the file gets the temporary name it would have had.
    if (unnamed && !NameUnnamed()) DropUnnamed();
    if (descriptor >= 0) {
        close(descriptor);
        if (removeOnClose) unlink(path.GetText());
    }
    descriptor = -1;
    endOfFile = false;
    removeOnClose = false;
}

bool CQMFile::OpenPath(const CQMString* p, uint32_t mode) {
    Close();
    SetPath(p);
    return Open(mode);
}

bool CQMFile::OpenFlags(int flags) {
    if (descriptor >= 0) return false;
    endOfFile = false;
    flags |= O_CLOEXEC;
    if (temporaryPath) flags |= O_NOFOLLOW;
    errno = 0;
    if (!path.IsEmpty()) {
        const int fd = open(path.GetText(), flags, kCreateMode);
        if (fd >= 0) {
            descriptor = fd;
            readOnlyDescriptor = (flags & O_ACCMODE) == O_RDONLY;
            // One status answers both: a device is never a file (as CheckNotDevice says), and
            // Linux opens a directory for reading, which a file object never stands for.
            struct stat st {};
            const bool known = fstat(fd, &st) == 0;
            if (!known || !(S_ISCHR(st.st_mode) || S_ISDIR(st.st_mode))) return true;
            close(fd);
            descriptor = -1;
            errno = S_ISCHR(st.st_mode) ? ENODEV : EISDIR;
        }
    } else {
        errno = ENOENT;
    }
    SetErrnoText(errno);
    return false;
}

bool CQMFile::Open(uint32_t mode) {
    if (descriptor >= 0) return false;
    int flags = O_RDONLY;
    if (!(mode & FileReadOnly)) {
        flags = O_WRONLY | O_CREAT;
        if (!(mode & FileKeepContent)) flags |= O_TRUNC;
    }
    if (mode & FileAppend) flags |= O_APPEND;
    if (!OpenFlags(flags)) return false;
    removeOnClose = (mode & FileTemporary) != 0;
    if (mode & FileSequential) posix_fadvise(descriptor, 0, 0, POSIX_FADV_SEQUENTIAL);
    return true;
}

bool CQMFile::OpenPathReadWrite(const CQMString* p) {
    Close();
    SetPath(p);
    return OpenReadWrite();
}

bool CQMFile::OpenReadWrite() {
    return OpenFlags(O_RDWR);
}

bool CQMFile::CreateShared() {
    return OpenFlags(O_RDWR | O_CREAT | O_TRUNC);
}

bool CQMFile::CreateOrTruncate() {
    return OpenFlags(O_RDWR | O_CREAT | O_TRUNC);
}

bool CQMFile::OpenForRead() {
    return Open(FileReadOnly);
}

bool CQMFile::Exists() {
    if (descriptor >= 0) return true;
    if (!Open(FileReadOnly)) return false;
    Close();
    return true;
}

bool CQMFile::Delete() {
    DropUnnamed();
    Close();
    if (path.IsEmpty()) return true;
    if (unlink(path.GetText()) == 0) return true;
    SetErrnoText(errno);
    return false;
}

bool CQMFile::Rewind() {
    if (descriptor < 0) return false;
    endOfFile = false;
    return lseek(descriptor, 0, SEEK_SET) == 0;
}

bool CQMFile::Rename(const CQMString* newPath, bool keepSecurity) {
    errorText.Clear();
    const char* to = CQMString::GetText(newPath);
    struct stat target {};
    const bool targetExists = lstat(to, &target) == 0;
    static const char* const kRemoveFailed = "Failed to remove target before rename: ";
    if (targetExists && S_ISCHR(target.st_mode)) {
        SetErrorText(kRemoveFailed);
        errorText.AppendUtf8("Filename is reserved by Windows.");
        return false;
    }
    if (!NameUnnamed()) return false;
    // One rename(2) replaces the target, so a failure can never leave the target removed and
    // the file not yet in its place.
    const int error = posixfs::ReplaceFile(path.GetText(), to, keepSecurity);
    if (error != 0) {
        // A target that stays is one that could not be removed.
        if (targetExists) SetErrorText(kRemoveFailed);
        errorText.AppendUtf8(ErrnoText(error));
        return false;
    }
    path.AssignFrom(newPath);
    temporaryPath = false;
    return true;
}

uint64_t CQMFile::GetSize64() {
    if (IsMemoryFile()) return GetSize();
    const bool wasOpen = descriptor >= 0;
    if (!wasOpen && !Open(FileReadOnly)) return 0;
    struct stat st {};
    const uint64_t size = fstat(descriptor, &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
    if (!wasOpen) Close();
    return size;
}

bool CQMFile::GetOpenStatus(struct stat& record) const {
    return descriptor >= 0 && fstat(descriptor, &record) == 0;
}

uint32_t CQMFile::GetSize() {
    const uint64_t size = GetSize64();
    if (size > kMaxSendableSize) {
        SetErrorText("The file is 4 GiB or larger: its size does not fit the protocol.");
        return 0;
    }
    return static_cast<uint32_t>(size);
}

bool CQMFile::CreateTempFileIn(const CQMString* directory) {
    return CreateTempFile(directory ? *directory : CQMString());
}

bool CQMFile::CreateTempFile(const CQMString& directory) {
    Close();
    std::string created;
    const int error = posixfs::CreateTempFile(directory.GetText(), created);
    if (error != 0) {
        path.Clear();
        SetErrnoText(error);
        return false;
    }
    path.SetFromUtf8(created.data(), static_cast<uint32_t>(created.size()));
    temporaryPath = true;
    return true;
}

bool CQMFile::CreateOpenTempFile(const CQMString& directory) {
    Close();
    std::string created;
    int fd = -1;
    const int error = posixfs::CreateTempFileOpen(directory.GetText(), created, fd);
    if (error != 0) {
        path.Clear();
        SetErrnoText(error);
        return false;
    }
    path.SetFromUtf8(created.data(), static_cast<uint32_t>(created.size()));
    temporaryPath = true;
    descriptor = fd;
    readOnlyDescriptor = false;
    return true;
}

bool CQMFile::CreateOpenUnnamedFile(const CQMString& directory) {
    Close();
    if (!unnamedFilesWork.load()) return CreateOpenTempFile(directory);
    if (openUnnamedFiles.fetch_add(1) >= kMostOpenUnnamedFiles) {
        openUnnamedFiles.fetch_sub(1);
        return CreateOpenTempFile(directory);
    }
    int fd = -1;
    const int error = posixfs::CreateUnnamedFile(directory.GetText(), fd);
    if (error != 0) {
        openUnnamedFiles.fetch_sub(1);
        if (error == EOPNOTSUPP || error == EISDIR) unnamedFilesWork.store(false);
        return CreateOpenTempFile(directory);
    }
    path.Clear();
    unnamedDirectory.Assign(directory);
    unnamed = true;
    temporaryPath = true;
    descriptor = fd;
    readOnlyDescriptor = false;
    endOfFile = false;
    return true;
}

bool CQMFile::LinkIfAbsent(const CQMString& target) {
    if (!unnamed) return false;
    const int error = posixfs::LinkUnnamedFile(descriptor, target.GetText());
    if (error != 0) {
        if (error != EEXIST && error != ENOENT && error != ENOTDIR) unnamedFilesWork.store(false);
        return false;
    }
    EndUnnamed();
    path.Assign(target);
    temporaryPath = false;
    Close();
    return true;
}

bool CQMFile::NameUnnamed() {
    if (!unnamed) return true;
    std::string named;
    int fd = descriptor;
    const int error = posixfs::NameUnnamedFile(fd, unnamedDirectory.GetText(), named);
    if (error != 0) {
        SetErrnoText(error);
        return false;
    }
    descriptor = fd;
    EndUnnamed();
    path.SetFromUtf8(named.data(), static_cast<uint32_t>(named.size()));
    return true;
}

void CQMFile::EndUnnamed() {
    unnamed = false;
    openUnnamedFiles.fetch_sub(1);
}

void CQMFile::DropUnnamed() {
    if (!unnamed) return;
    EndUnnamed();
    if (descriptor >= 0) close(descriptor);
    descriptor = -1;
    endOfFile = false;
}

bool CQMFile::IsReadOnly() {
    return IsPathReadOnly(path);
}

bool CQMFile::SetReadOnly() {
    return SetPathReadOnly(path) == 0;
}

bool CQMFile::SetWritable() {
    return SetPathWritable(path) == 0;
}

int32_t CQMFile::Commit() {
    if (descriptor < 0 || fsync(descriptor) != 0) return -1;
    return 0;
}

bool CQMFile::SetModificationTime(const COVDateTime& time) {
    return SetFilePathTime(path, time);
}

bool CQMFile::Seek(uint32_t position) {
    if (descriptor < 0) return false;
    endOfFile = false;
    return lseek(descriptor, static_cast<off_t>(position), SEEK_SET) >= 0;
}

bool CQMFile::SeekFromEnd(int32_t offset) {
    if (descriptor < 0) return false;
    endOfFile = false;
    return lseek(descriptor, static_cast<off_t>(offset), SEEK_END) >= 0;
}

int64_t CQMFile::GetPosition() {
    if (descriptor < 0) return -1;
    return static_cast<int64_t>(lseek(descriptor, 0, SEEK_CUR));
}

int32_t CQMFile::Read(void* destination, uint32_t n) {
    if (descriptor < 0) return 0;
    const size_t wanted = static_cast<size_t>(ClampCount(n));
    size_t got = 0;
    // A read(2) may return less than asked before the end; only a read of nothing is the end.
    while (got < wanted) {
        const ssize_t r = read(descriptor, static_cast<uint8_t*>(destination) + got, wanted - got);
        if (r < 0) {
            if (errno == EINTR) continue;
            SetErrnoText(errno);
            return -1;
        }
        if (r == 0) break;
        got += static_cast<size_t>(r);
    }
    if (got != wanted) endOfFile = true;
    return static_cast<int32_t>(got);
}

int32_t CQMFile::Write(const void* source, uint32_t n) {
    if (descriptor < 0) return 0;
    const size_t wanted = static_cast<size_t>(ClampCount(n));
    size_t done = 0;
    errno = 0;
    while (done < wanted) {
        const ssize_t w =
            write(descriptor, static_cast<const uint8_t*>(source) + done, wanted - done);
        if (w < 0) {
            if (errno == EINTR) continue;
            break;
        }
        done += static_cast<size_t>(w);
    }
    if (done != n && errno != 0) SetErrnoText(errno);
    return static_cast<int32_t>(done);
}

int32_t CQMFile::ReadIntoBuffer(CQMBuffer& buffer, uint32_t n) {
    if (!buffer.EnsureSize(n, false) || (n > 0 && !buffer.Data())) {
        SetErrorText("Memory allocation error.");
        return 0;
    }
    return Read(buffer.Data(), n);
}

int32_t CQMFile::WriteBuffer(const CQMBuffer& buffer, uint32_t n) {
    if (n > buffer.BlockSize()) n = buffer.BlockSize();
    return Write(buffer.Data(), n);
}

bool CQMFile::WriteFromMemFile(CQMMemFile& memFile, uint32_t* crc) {
    if (!Open(FileWrite)) return false;
    const uint32_t size = memFile.GetSize();
    const bool whole = size == 0 || Write(memFile.Content(), size) == static_cast<int32_t>(size);
    Close();
    if (whole && size != 0 && crc) *crc = memFile.ComputeCrc(1, nullptr, nullptr);
    return whole;
}

bool CQMFile::CopyFromFile(CQMFile& source, uint32_t* crc) {
    if (!source.Open(FileReadOnly)) return false;
    if (!Open(FileWrite)) {
        source.Close();
        return false;
    }
    if (crc) *crc = 0;
    CQMBuffer work;
    bool ok = true;
    while (!source.AtEnd()) {
        const int32_t got = source.ReadIntoBuffer(work, kChunkSize);
        if (got < 0) {
            ok = false;
            break;
        }
        if (got == 0) break;
        if (WriteBuffer(work, static_cast<uint32_t>(got)) != got) {
            ok = false;
            break;
        }
        if (crc) *crc = UpdateCrc32(work.Data(), static_cast<uint32_t>(got), *crc);
    }
    source.Close();
    Close();
    return ok;
}

template <typename Visit>
bool CQMFile::ReadWholeContent(CQMBuffer& work, uint32_t chunkSize, Visit visit) {
    // A memory file is always open; its position fits the u32 of Seek.
    const bool memory = IsMemoryFile();
    const bool wasOpen = memory || descriptor >= 0;
    if (!wasOpen && !Open(FileReadOnly)) return false;
    const int64_t kept = memory ? GetPosition() : lseek(descriptor, 0, SEEK_CUR);
    Seek(0);
    for (;;) {
        const int32_t got = ReadIntoBuffer(work, chunkSize);
        if (got <= 0 || !visit(work.Data(), static_cast<uint32_t>(got))) break;
    }
    if (!wasOpen) {
        Close();
    } else if (memory) {
        Seek(static_cast<uint32_t>(kept));
    } else {
        lseek(descriptor, static_cast<off_t>(kept), SEEK_SET);
        endOfFile = false;
    }
    return true;
}

uint32_t CQMFile::ComputeCrc(int32_t, CQMBuffer* work, uint32_t* textCrc) {
    CQMBuffer local;
    uint32_t crc = 0;
    uint32_t text = 0;
    TextCrcState state = textCrc ? TextCrcOrdinary : TextCrcBinary;
    const bool read =
        ReadWholeContent(work ? *work : local, kChunkSize, [&](const uint8_t* bytes, uint32_t n) {
            crc = UpdateCrc32(bytes, n, crc);
            text = UpdateTextCrc32(bytes, n, text, state);
            return true;
        });
    if (!read) return 0xFFFFFFFFu;
    if (textCrc) *textCrc = text;
    return crc;
}

uint32_t CQMFile::ComputeTextCrc(CQMBuffer* work) {
    CQMBuffer local;
    uint32_t text = 0;
    TextCrcState state = TextCrcOrdinary;
    const bool read =
        ReadWholeContent(work ? *work : local, kChunkSize, [&](const uint8_t* bytes, uint32_t n) {
            text = UpdateTextCrc32(bytes, n, text, state);
            return state != TextCrcBinary;
        });
    return read ? text : 0xFFFFFFFFu;
}

uint32_t CQMFile::ComputeFileCrc() {
    CQMBuffer work;
    uint32_t crc = 0;
    const bool read =
        ReadWholeContent(work, kFileCrcChunkSize, [&](const uint8_t* bytes, uint32_t n) {
            crc = UpdateCrc32(bytes, n, crc);
            return true;
        });
    return read ? crc : 0xFFFFFFFFu;
}

TextEncodingKind CQMFile::DetectByteOrderMark(const uint8_t head[4]) {
    struct Mark {
        uint8_t bytes[4];
        uint32_t length;
        TextEncodingKind kind;
    };
    // In this order: the UTF-32 little-endian mark begins with the UTF-16 one.
    static const Mark marks[] = {
        {{0xEF, 0xBB, 0xBF, 0}, 3, TextEncodingUtf8},
        {{0xFF, 0xFE, 0x00, 0x00}, 4, TextEncodingUtf32Le},
        {{0xFF, 0xFE, 0, 0}, 2, TextEncodingUtf16Le},
        {{0xFE, 0xFF, 0, 0}, 2, TextEncodingUtf16Be},
        {{0x00, 0x00, 0xFE, 0xFF}, 4, TextEncodingUtf32Be},
    };
    for (const Mark& m : marks)
        if (std::memcmp(head, m.bytes, m.length) == 0) return m.kind;
    return TextEncodingNone;
}

void CQMFile::TakeLineAsUtf8OrLatin1(CQMString& line) {
    if (IsValidUtf8(line.GetText(), line.GetLength())) return;
    const CQMString raw(CQMString::CreateUtf8String(line.GetText()));
    line.SetFromLatin1(raw.GetText(), raw.GetLength());
}

TextEncodingKind CQMFile::DetectTextEncoding() {
    uint8_t head[4] = {0, 0, 0, 0};
    CQMBuffer work;
    const bool read = ReadWholeContent(work, sizeof(head), [&](const uint8_t* bytes, uint32_t n) {
        std::memcpy(head, bytes, n);
        return false;
    });
    if (!read) return TextEncodingNone;
    return DetectByteOrderMark(head);
}

uint32_t CQMFile::WriteString(const CQMString* text, uint32_t width) {
    return WriteTextPadded(text ? text->GetText() : nullptr, width);
}

uint32_t CQMFile::WriteTextPadded(const char* text, uint32_t width) {
    if (descriptor < 0) return 0;
    errno = 0;
    uint32_t written = 0;
    const uint32_t textLength = text ? static_cast<uint32_t>(std::strlen(text)) : 0;
    if (textLength > 0) {
        const int32_t w = Write(text, textLength);
        if (w > 0) written = static_cast<uint32_t>(w);
    }
    // After a short text write no blanks follow: they would stand in the wrong place.
    const bool whole = written == textLength;
    while (whole && written < width) {
        if (Write(" ", 1) != 1) break;
        ++written;
    }
    const uint32_t expected = width > textLength ? width : textLength;
    if (written != expected && errno != 0) SetErrnoText(errno);
    return written;
}

uint32_t CQMFile::ReadLine(CQMString& line) {
    line.Reset(100);
    while (descriptor >= 0 && !endOfFile) {
        char c = 0;
        const ssize_t r = read(descriptor, &c, 1);
        if (r < 0) {
            if (errno == EINTR) continue;
            SetErrnoText(errno);
            break;
        }
        if (r == 0) {
            endOfFile = true;
            break;
        }
        line.AppendChar(c);
        if (c == '\n') break;
    }
    TakeLineAsUtf8OrLatin1(line);
    return line.GetLength();
}

int32_t CQMFile::ChangeLock(uint32_t offset, uint32_t length, bool lock) {
    if (descriptor < 0 || lseek(descriptor, static_cast<off_t>(offset), SEEK_SET) < 0) return -1;
    struct flock range {};
    range.l_type = static_cast<short>(!lock ? F_UNLCK : readOnlyDescriptor ? F_RDLCK : F_WRLCK);
    range.l_whence = SEEK_SET;
    range.l_start = static_cast<off_t>(offset);
    range.l_len = static_cast<off_t>(length);
    while (fcntl(descriptor, F_SETLKW, &range) != 0) {
        if (errno != EINTR) return -1;
    }
    return 0;
}

int32_t CQMFile::LockRange(uint32_t offset, uint32_t length) {
    return ChangeLock(offset, length, true);
}

int32_t CQMFile::UnlockRange(uint32_t offset, uint32_t length) {
    return ChangeLock(offset, length, false);
}

bool CQMFile::CheckNotDevice() {
    if (descriptor < 0) {
        if (path.IsEmpty()) return true;
        struct stat st {};
        return stat(path.GetText(), &st) != 0 || !S_ISCHR(st.st_mode);
    }
    struct stat st {};
    if (fstat(descriptor, &st) == 0 && S_ISCHR(st.st_mode)) {
        close(descriptor);
        descriptor = -1;
        return false;
    }
    return true;
}
