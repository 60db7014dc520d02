/*
 * Writes and reads the labeled-files tree by recursion: a repository item handles its name, its
 * files, then each sub-repository in the same way. Read starts ReadAtDepth at 0, and each level
 * down passes a depth one higher, which bounds the recursion.
 */
#include "model/CLabelReportItem.h"

#include "core/protocol/CQMReqBuffer.h"
#include "model/WireForms.h"

void CLabelReportFileItem::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqString(first);
    buffer.WriteReqString(second);
    buffer.WriteReqString(third);
}

void CLabelReportFileItem::Read(CQMReqBuffer& buffer) {
    CLabelReportItem::Read(buffer);
    ReadReqString(buffer, first);
    ReadReqString(buffer, second);
    ReadReqString(buffer, third);
}

// The list is made here, and the destructor defaulted in this file, because the list type is still
// incomplete where the header declares the item. Write and Read use the pointer without a check,
// so it must not be reset.
CLabelReportRepoItem::CLabelReportRepoItem()
    : subRepositories(std::make_unique<CLabelReportRepoItemList>()) {}

CLabelReportRepoItem::~CLabelReportRepoItem() = default;

void CLabelReportRepoItem::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqString(name);
    buffer.WriteReqU32(files.CountPresent());
    for (uint32_t i = 1; i <= files.GetCount(); ++i) {
        if (const CLabelReportFileItem* file = files.ItemAt(i)) file->Write(buffer);
    }
    buffer.WriteReqU32(subRepositories->CountPresent());
    for (uint32_t i = 1; i <= subRepositories->GetCount(); ++i) {
        if (const CLabelReportRepoItem* repo = subRepositories->ItemAt(i)) repo->Write(buffer);
    }
}

void CLabelReportRepoItem::Read(CQMReqBuffer& buffer) {
    ReadAtDepth(buffer, 0);
}

void CLabelReportRepoItem::ReadAtDepth(CQMReqBuffer& buffer, uint32_t depth) {
    CLabelReportItem::Read(buffer);
    ReadReqString(buffer, name);
    files.Clear();
    subRepositories->Clear();
    const ListCount fileCount = ReadListCount(buffer, CLabelReportFileItem::kMinWireBytes);
    files.Reserve(fileCount.count);
    for (uint32_t i = 0; i < fileCount.count; ++i) {
        auto file = std::make_unique<CLabelReportFileItem>();
        file->Read(buffer);
        // Set after Read, because the base Read resets parent to null.
        file->parent = this;
        files.Append(std::move(file));
    }
    const ListCount repoCount = ReadListCount(buffer, kMinWireBytes);
    // The root has depth 0, so items down to depth 64 are read with their files; only a nonzero
    // sub-repository count at depth 64 stops here, and the files already read are kept.
    if (repoCount.count && depth >= kMaxDepth) {
        // Deeper than any repository tree: the rest of the body is not read.
        buffer.SetCursor(buffer.GetEnd());
        return;
    }
    subRepositories->Reserve(repoCount.count);
    for (uint32_t i = 0; i < repoCount.count; ++i) {
        auto repo = std::make_unique<CLabelReportRepoItem>();
        repo->ReadAtDepth(buffer, depth + 1);
        repo->parent = this;
        subRepositories->Append(std::move(repo));
    }
}
