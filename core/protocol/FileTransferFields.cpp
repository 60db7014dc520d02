#include "core/protocol/FileTransferFields.h"

#include <cstring>

#include "core/compress/COVCompressor.h"
#include "core/io/CQMFile.h"
#include "core/io/CQMMemFile.h"
#include "core/io/LocalFileSystem.h"
#include "core/protocol/CQMReqBuffer.h"
#include "core/protocol/CQMRequest.h"

namespace {

// Compression is tried only above this size.
constexpr uint32_t kCompressAbove = 512;
// The zlib form's tag and plain length in front of the stream.
constexpr uint32_t kCompressedFormExtra = 6;

const CQMString& EmptyText() {
    static const CQMString empty;
    return empty;
}

}  // namespace

FileTransferFields::~FileTransferFields() {
    DropCompressedCopy();
}

void FileTransferFields::RemoveFromDisk::operator()(CQMFile* file) const {
    file->Delete();
    delete file;
}

void FileTransferFields::WriteFileFields(CQMReqBuffer& buffer) const {
    buffer.WriteReqString(name);
    buffer.WriteReqString(localPath);
    buffer.WriteReqU32(size);
    buffer.WriteReqU32(startOffset);
    buffer.WriteReqU8(noCompress);
    buffer.WriteReqU8(compressed);
}

void FileTransferFields::ReadFileFields(CQMReqBuffer& buffer) {
    ReadReqString(buffer, name);
    ReadReqString(buffer, localPath);
    ReadReqU32(buffer, size);
    ReadReqU32(buffer, startOffset);
    ReadReqU8(buffer, noCompress);
    ReadReqU8(buffer, compressed);
}

void FileTransferFields::ResetFileFields() {
    size = 0;
    startOffset = 0;
    checksum = 0;
    noCompress = 0;
    compressed = 0;
    ClearFile();
    DropCompressedCopy();
    compressionDecided = 0;
}

FileTransferFields::Prepared FileTransferFields::PrepareFileFields() {
    CQMFile* file = GetFile();
    if (!file) {
        SetFile(std::make_unique<CQMFile>(&localPath));
        file = ownedFile.get();
    } else {
        localPath.Assign(file->GetPath());
    }
    // One open answers both whether the file is there and its size; a file that came open
    // stays open, one opened here is closed again (a bundle holds many prepared files).
    const bool opened = !localPath.IsEmpty() && !file->IsMemoryFile() && !file->IsOpen();
    if (localPath.IsEmpty() || (opened ? !file->OpenForRead() : !file->Exists())) {
        size = 0;
        return Prepared::NoBody;
    }
    uint64_t whole = 0;
    const bool measure = size == 0 && startOffset == 0;
    if (measure) whole = file->GetSize64();
    if (opened) file->Close();
    if (!measure) return Prepared::Body;
    if (whole > CQMFile::kMaxSendableSize) return Prepared::TooLarge;
    size = uint32_t(whole);
    return Prepared::Body;
}

CQMFile* FileTransferFields::GetFile() const {
    return receivedFile ? receivedFile.get() : ownedFile ? ownedFile.get() : lentFile;
}

void FileTransferFields::SetFile(std::unique_ptr<CQMFile> newFile) {
    ClearFile();
    ownedFile = std::move(newFile);
}

void FileTransferFields::LendFile(CQMFile* newFile) {
    ClearFile();
    lentFile = newFile;
}

void FileTransferFields::SetReceivedFile(std::unique_ptr<CQMFile> newFile) {
    ClearFile();
    receivedFile.reset(newFile.release());
}

void FileTransferFields::ReleaseReceivedFile() {
    TakeReceivedFile();
}

std::unique_ptr<CQMFile> FileTransferFields::TakeReceivedFile() {
    return std::unique_ptr<CQMFile>(receivedFile.release());
}

void FileTransferFields::ClearFile() {
    receivedFile.reset();
    ownedFile.reset();
    lentFile = nullptr;
}

CQMFile* FileTransferFields::GetBodySource() const {
    return compressed && compressedCopy ? compressedCopy.get() : GetFile();
}

const CQMString& FileTransferFields::GetReceivedFilePath() {
    if (!receivedFile || !WriteHeldBody(CQMString())) return EmptyText();
    CQMFile* file = receivedFile.get();
    if (file->IsUnnamed()) {
        file->Close();
        localPath.Assign(file->GetPath());
    }
    return file->GetPath();
}

bool FileTransferFields::PlaceReceivedFileIfAbsent(const CQMString& target) {
    if (!receivedFile) return false;
    if (receivedFile->IsMemoryFile()) {
        // Made beside the target, so that one link puts it there.
        const char* text = target.GetText();
        const char* slash = std::strrchr(text, '/');
        CQMString folder;
        if (!slash) {
            folder.SetFromUtf8Text(".");
        } else {
            folder.SetFromUtf8(text, uint32_t(slash == text ? 1 : slash - text));
        }
        if (!WriteHeldBody(folder)) return false;
    }
    CQMFile* file = receivedFile.get();
    if (file->IsUnnamed()) {
        if (!file->LinkIfAbsent(target)) return false;
    } else if (file->GetPath().IsEmpty() || !MovePathIfAbsent(file->GetPath(), target)) {
        return false;
    }
    // The file is the caller's now: nothing of ours may remove it.
    ReleaseReceivedFile();
    return true;
}

bool FileTransferFields::WriteHeldBody(const CQMString& folder) {
    if (!receivedFile || !receivedFile->IsMemoryFile()) return true;
    auto& held = static_cast<CQMMemFile&>(*receivedFile);
    auto disk = std::make_unique<CQMFile>();
    if (!disk->CreateOpenUnnamedFile(folder)) {
        bodyFailure.SetFromUtf8Text(disk->GetErrorText());
        return false;
    }
    const uint32_t n = held.GetSize();
    if (n != 0 && disk->Write(held.Content(), n) != int32_t(n)) {
        bodyFailure.SetFromUtf8Text(disk->GetErrorText());
        disk->Delete();
        return false;
    }
    if (!bodyFailure.IsEmpty()) bodyFailure.Clear();
    // An unnamed file stays open: closing it would drop it before it is placed.
    if (!disk->IsUnnamed()) disk->Close();
    // The memory goes with the fields, on the thread that made it: a link thread that wrote
    // it lets go of nothing the caller's thread allocated.
    writtenBody.reset(receivedFile.release());
    receivedFile.reset(disk.release());
    return true;
}

void FileTransferFields::DropRefusedBody(const char* reason) {
    bodyFailure.SetFromUtf8Text(reason);
    ClearFile();
    localPath.Clear();
}

void FileTransferFields::DropCompressedCopy() {
    if (!compressedCopy) return;
    compressedCopy->Delete();
    compressedCopy.reset();
}

namespace {

// Packs the open file into a copy, kept only when it is the smaller.
bool PackFile(FileTransferFields& fields, COVCompressor* compressor, bool inMemory) {
    std::unique_ptr<CQMFile> copy;
    if (inMemory) {
        copy = std::make_unique<CQMMemFile>();
    } else {
        copy = std::make_unique<CQMFile>();
        if (!copy->CreateTempFile(CQMString())) return false;
    }
    std::unique_ptr<COVCompressor> own;
    if (!compressor) {
        own = std::make_unique<COVCompressor>();
        compressor = own.get();
    }
    // The connection's compressor also packs message bodies: its limit is ours only for now.
    const uint32_t keptLimit = compressor->maximumOutput;
    compressor->maximumOutput = fields.size - fields.size / 4;
    const bool packed = compressor->CompressFile(*fields.GetFile(), *copy) == CompressorNoError;
    compressor->maximumOutput = keptLimit;
    const uint64_t length = uint64_t(compressor->GetOutputBytes()) + kCompressedFormExtra;
    if (!packed || length >= fields.size) {
        copy->Delete();
        return false;
    }
    fields.compressedCopy = std::move(copy);
    fields.size = uint32_t(length);
    fields.compressed = 1;
    return true;
}

}  // namespace

bool DecideFileCompression(FileTransferFields& fields, COVCompressor* compressor, bool inMemory) {
    if (fields.compressionDecided) return fields.compressed != 0;
    fields.compressionDecided = 1;
    fields.compressed = 0;
    if (fields.noCompress || fields.startOffset != 0 || fields.size <= kCompressAbove ||
        !fields.GetFile()) {
        return false;
    }
    // The sniff and the packing read the file through one open; it is closed again after, as
    // a bundle decides for all its files before it sends any.
    CQMFile& source = *fields.GetFile();
    const bool opened = !source.IsMemoryFile() && !source.IsOpen();
    if (opened && !source.OpenForRead()) return false;
    const bool packed =
        COVCompressor::IsCompressible(source) && PackFile(fields, compressor, inMemory);
    if (opened) source.Close();
    return packed;
}

bool PrepareFileTransfer(CQMRequest& message, FileTransferFields& fields) {
    const FileTransferFields::Prepared prepared = fields.PrepareFileFields();
    if (prepared == FileTransferFields::Prepared::NoBody) {
        message.SetFlag(MessageFlags::FileFollows, false);
    }
    return prepared != FileTransferFields::Prepared::TooLarge;
}
