#pragma once
// The labeled-files report tree: a repository item with its file items and its sub-repository
// items, each of those again a repository item. Every item knows the repository item whose
// list holds it (none for the root).
//
// Wire forms: a file item is three texts; a repository item is its name, u32 count and the
// file items, u32 count and the sub-repository items. Nesting deeper than kMaxDepth ends the
// read.

#include <cstdint>
#include <memory>

#include "core/containers/LList.h"
#include "core/text/CQMString.h"

class CQMReqBuffer;
class CLabelReportRepoItem;

class CLabelReportItem {
public:
    virtual ~CLabelReportItem() = default;
    virtual void Write(CQMReqBuffer&) const {}
    virtual void Read(CQMReqBuffer&) { parent = nullptr; }

    CLabelReportRepoItem* parent = nullptr;  // not owned
};

class CLabelReportFileItem : public CLabelReportItem {
public:
    static constexpr uint32_t kMinWireBytes = 12;

    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;

    CQMString first;
    CQMString second;
    CQMString third;
};

// Owned items in wire order, deleted last first.
template <class T>
class CLabelReportItemList : public COVGrowList {
public:
    CLabelReportItemList() = default;
    ~CLabelReportItemList() override { Clear(); }

    T* ItemAt(uint32_t index) const { return static_cast<T*>(PointerAt(index)); }
    void Append(std::unique_ptr<T> item) {
        if (item && AppendPointer(item.get())) item.release();
    }
    void Clear() {
        for (uint32_t i = GetCount(); i >= 1; --i) delete ItemAt(i);
        RemoveAll();
    }
};

class CLabelReportFileItemList : public CLabelReportItemList<CLabelReportFileItem> {};

class CLabelReportRepoItemList;

class CLabelReportRepoItem : public CLabelReportItem {
public:
    static constexpr uint32_t kMaxDepth = 64;
    // An empty name and two zero counts.
    static constexpr uint32_t kMinWireBytes = 12;

    CLabelReportRepoItem();
    ~CLabelReportRepoItem() override;

    void Write(CQMReqBuffer& buffer) const override;
    // Replaces both lists; every item read gets this item as its parent.
    void Read(CQMReqBuffer& buffer) override;

    CQMString name;
    CLabelReportFileItemList files;
    std::unique_ptr<CLabelReportRepoItemList> subRepositories;  // always present

private:
    void ReadAtDepth(CQMReqBuffer& buffer, uint32_t depth);
};

class CLabelReportRepoItemList : public CLabelReportItemList<CLabelReportRepoItem> {};
