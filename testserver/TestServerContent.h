#pragma once
// A file's content as the stand-in keeps it: immutable bytes, shared by every version, branch
// copy and answer that holds them, with their CRC-32 worked out once; and the read-only file
// an answer sends them from, so a body goes out of memory with no staged copy on disk.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "core/io/CQMFile.h"

class StoredContent {
public:
    StoredContent();
    StoredContent(std::string bytes);  // NOLINT(google-explicit-constructor): kept as a string
    StoredContent& operator=(std::string bytes);

    const std::string& Bytes() const { return held->bytes; }
    operator const std::string&() const { return held->bytes; }  // NOLINT
    size_t size() const { return held->bytes.size(); }
    const char* data() const { return held->bytes.data(); }
    bool empty() const { return held->bytes.empty(); }
    uint32_t Crc() const { return held->crc; }

    friend bool operator==(const StoredContent& a, const StoredContent& b) {
        return a.held == b.held || a.held->bytes == b.held->bytes;
    }
    friend bool operator==(const StoredContent& a, const std::string& b) {
        return a.held->bytes == b;
    }
    friend std::ostream& operator<<(std::ostream& out, const StoredContent& content);

private:
    struct Held {
        std::string bytes;
        uint32_t crc = 0;
    };
    static std::shared_ptr<const Held> Make(std::string bytes);

    std::shared_ptr<const Held> held;
};

// Serves the content as a file that can only be read. It has a name in the temporary folder,
// as a staged copy would, but nothing on disk: removing it forgets nothing.
class StoredContentFile : public CQMFile {
public:
    explicit StoredContentFile(StoredContent content);
    ~StoredContentFile() override = default;

    const StoredContent& Content() const { return content; }

    void SetPath(const CQMString* path) override;
    void Close() override;
    bool OpenPath(const CQMString* path, uint32_t mode) override;
    bool Open(uint32_t mode) override;
    bool OpenPathReadWrite(const CQMString* path) override;
    bool OpenReadWrite() override;
    bool CreateShared() override;
    bool CreateOrTruncate() override;
    bool OpenForRead() override;
    bool Exists() override { return true; }
    bool Delete() override { return true; }
    bool Rewind() override;
    bool Rename(const CQMString* newPath, bool keepSecurity) override;
    uint32_t GetSize() override { return uint32_t(content.size()); }
    bool CreateTempFileIn(const CQMString*) override { return false; }
    bool CreateTempFile(const CQMString&) override { return false; }
    bool CreateOpenTempFile(const CQMString&) override { return false; }
    bool IsReadOnly() override { return true; }
    bool SetReadOnly() override { return true; }
    bool SetWritable() override { return false; }
    bool IsMemoryFile() const override { return true; }
    int32_t Commit() override { return 0; }
    bool SetModificationTime(const COVDateTime&) override { return false; }
    bool Seek(uint32_t position) override;
    bool SeekFromEnd(int32_t offset) override;
    bool WriteFromMemFile(CQMMemFile&, uint32_t*) override { return false; }
    bool CopyFromFile(CQMFile&, uint32_t*) override { return false; }
    int32_t ReadIntoBuffer(CQMBuffer& buffer, uint32_t n) override;
    int32_t Read(void* destination, uint32_t n) override;
    int32_t WriteBuffer(const CQMBuffer&, uint32_t) override { return -1; }
    int32_t Write(const void*, uint32_t) override { return -1; }
    int32_t LockRange(uint32_t, uint32_t) override { return 0; }
    int32_t UnlockRange(uint32_t, uint32_t) override { return 0; }
    int64_t GetPosition() override { return int64_t(position); }

private:
    StoredContent content;
    size_t position = 0;
};
