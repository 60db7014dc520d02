#pragma once
// A file whose content lives in a byte buffer: it stands wherever a CQMFile is expected (the
// compressor, the receive road, the hidden working-directory file). Open and close only move
// the position; the operations that would act on a disk file or a descriptor do nothing or fail.

#include <cstdint>

#include "core/io/CQMBuffer.h"
#include "core/io/CQMFile.h"

class CQMMemFile : public CQMFile {
public:
    static constexpr uint32_t kDefaultGrowthStep = 512;

    CQMMemFile();
    // Loads the whole file at the path; a file that cannot be read whole leaves it empty.
    explicit CQMMemFile(const CQMString* path);
    ~CQMMemFile() override = default;

    // Makes room for at least n bytes (kept when the file is not empty).
    void Reserve(uint32_t n);
    void SetGrowthStep(uint32_t step) { growthStep = step; }
    uint32_t GetRoom() const { return content.GetSize(); }
    // The bytes of the file (GetSize of them); null while nothing was ever written.
    const uint8_t* Content() const { return content.Data(); }

    void SetPath(const CQMString* path) override;
    void Close() override;
    bool OpenPath(const CQMString* path, uint32_t mode) override;
    bool Open(uint32_t mode) override;
    bool OpenReadWrite() override;
    bool CreateShared() override;
    bool CreateOrTruncate() override;
    bool Exists() override { return true; }
    bool Delete() override;
    bool Rewind() override;
    bool Rename(const CQMString* newPath, bool keepSecurity) override;
    uint32_t GetSize() override { return size; }
    bool CreateTempFileIn(const CQMString*) override { return true; }
    bool CreateTempFile(const CQMString&) override { return true; }
    bool CreateOpenTempFile(const CQMString&) override { return Open(FileWrite); }
    bool IsReadOnly() override { return false; }
    bool SetReadOnly() override { return true; }
    bool SetWritable() override { return true; }
    bool IsMemoryFile() const override { return true; }
    int32_t Commit() override { return 0; }
    // Content in memory has no time of its own to set.
    bool SetModificationTime(const COVDateTime&) override { return false; }
    bool Seek(uint32_t position) override;
    bool SeekFromEnd(int32_t offset) override;
    bool WriteFromMemFile(CQMMemFile& other, uint32_t* crc) override;
    bool CopyFromFile(CQMFile& source, uint32_t* crc) override;
    int32_t ReadIntoBuffer(CQMBuffer& buffer, uint32_t n) override;
    int32_t Read(void* destination, uint32_t n) override;
    int32_t WriteBuffer(const CQMBuffer& buffer, uint32_t n) override;
    int32_t Write(const void* source, uint32_t n) override;
    uint32_t ComputeCrc(int32_t flag, CQMBuffer* work, uint32_t* textCrc) override;
    uint32_t ComputeTextCrc(CQMBuffer* work) override;
    uint32_t WriteTextPadded(const char* text, uint32_t width) override;
    uint32_t ReadLine(CQMString& line) override;
    // Nothing else can reach the content, so there is nothing to lock against.
    int32_t LockRange(uint32_t, uint32_t) override { return 0; }
    int32_t UnlockRange(uint32_t, uint32_t) override { return 0; }
    int64_t GetPosition() override { return position; }

private:
    CQMBuffer content;  // its size is the room; the file's own size is `size`
    uint32_t position = 0;
    uint32_t size = 0;
    uint32_t growthStep = kDefaultGrowthStep;
};
