/*
 * Writes and reads a tree of repositories depth first, each node being its entry, a child count
 * and the children in the same form. Reading recurses one level per generation and is cut off at a
 * fixed depth.
 */
#include "model/CSCMRepositoryTreeObj.h"

#include "core/protocol/CQMReqBuffer.h"

CSCMRepositoryTreeObj::~CSCMRepositoryTreeObj() {
    Clear();
}

bool CSCMRepositoryTreeObj::Write(CQMReqBuffer& buffer) const {
    if (entry) {
        entry->Write(buffer);
    } else {
        // The wire form has no mark for a missing entry, so a default one holds its place.
        CSCMFileListObj().Write(buffer);
    }
    const uint32_t n = CountChildren();
    buffer.WriteReqU32(n);
    for (uint32_t i = 1; i <= n; ++i) Write(buffer, ChildAt(i));
    return true;
}

bool CSCMRepositoryTreeObj::Write(CQMReqBuffer& buffer, const CSCMRepositoryTreeObj* node) {
    if (node) return node->Write(buffer);
    return CSCMRepositoryTreeObj().Write(buffer);
}

void CSCMRepositoryTreeObj::Read(CQMReqBuffer& buffer) {
    ReadAtDepth(buffer, 0);
}

void CSCMRepositoryTreeObj::ReadAtDepth(CQMReqBuffer& buffer, uint32_t depth) {
    Clear();
    entry = std::make_unique<CSCMFileListObj>();
    entry->Read(buffer);
    const ListCount n = ReadListCount(buffer, kMinWireBytes);
    if (n.count == 0) return;
    // The root is depth 0, so a node at depth 64 still gets its entry, but its children are
    // dropped. Unread children would otherwise be taken for its siblings, hence the jump to the
    // end.
    if (depth >= kMaxDepth) {
        buffer.SetCursor(buffer.GetEnd());
        return;
    }
    children = std::make_unique<CSCMRepositoryTreeChildObjList>();
    children->Reserve(n.count);
    for (uint32_t i = 0; i < n.count; ++i) {
        auto child = std::make_unique<CSCMRepositoryTreeObj>();
        // Kept because the move below empties child; the list owns the node while it is being
        // filled.
        CSCMRepositoryTreeObj* reading = child.get();
        children->Append(std::move(child));
        reading->ReadAtDepth(buffer, depth + 1);
    }
}

void CSCMRepositoryTreeObj::AddChild(std::unique_ptr<CSCMRepositoryTreeObj> child) {
    if (!child) return;
    if (!children) children = std::make_unique<CSCMRepositoryTreeChildObjList>();
    children->Append(std::move(child));
}

void CSCMRepositoryTreeObj::Clear() {
    // The child list deletes its nodes, and each node clears its own children as it goes.
    children.reset();
    entry.reset();
}
