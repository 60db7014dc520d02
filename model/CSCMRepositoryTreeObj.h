#pragma once
// A tree of repositories in one body (the repository tree answer): each node holds one
// listing entry of a repository and the nodes of its child repositories, which follow it on
// the wire depth first.

#include <cstdint>
#include <memory>

#include "model/CSCMFileList.h"
#include "model/WireForms.h"

class CQMReqBuffer;
class CSCMRepositoryTreeObj;

// The children of a node, in insertion order; the list deletes the nodes it holds.
class CSCMRepositoryTreeChildObjList : public OwningList<CSCMRepositoryTreeObj, LList> {};

class CSCMRepositoryTreeObj {
public:
    // Nodes nested deeper than this are not read: the rest of the body is taken as read, so
    // that a body cannot drive the reader's recursion without bound.
    static constexpr uint32_t kMaxDepth = 64;
    // A node with a default entry and no children.
    static constexpr uint32_t kMinWireBytes = CSCMFileListObj::kMinWireBytes + 4;

    CSCMRepositoryTreeObj() = default;
    virtual ~CSCMRepositoryTreeObj();
    CSCMRepositoryTreeObj(const CSCMRepositoryTreeObj&) = delete;
    CSCMRepositoryTreeObj& operator=(const CSCMRepositoryTreeObj&) = delete;

    // The entry (a default one when the node has none), u32 child count, then each child the
    // same way. True.
    bool Write(CQMReqBuffer& buffer) const;
    // A null node writes as an empty one.
    static bool Write(CQMReqBuffer& buffer, const CSCMRepositoryTreeObj* node);
    // Replaces what the node held by the node read: a new entry, then the children.
    void Read(CQMReqBuffer& buffer);

    // Creates the child list on first use; a null node is not added.
    void AddChild(std::unique_ptr<CSCMRepositoryTreeObj> child);
    // Deletes the children (each cleared first), the child list and the entry.
    void Clear();

    uint32_t CountChildren() const { return children ? children->GetCount() : 0; }
    CSCMRepositoryTreeObj* ChildAt(uint32_t position) const {
        return children ? children->Entry(position) : nullptr;
    }

    std::unique_ptr<CSCMFileListObj> entry;
    // Null until the first child is added.
    std::unique_ptr<CSCMRepositoryTreeChildObjList> children;

private:
    void ReadAtDepth(CQMReqBuffer& buffer, uint32_t depth);
};
