#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/CSCMRepositoryTreeObj.h"
#include "tests/model/ModelWire.h"
#include "tests/model/RuleWire.h"

namespace {

using namespace wire;

std::unique_ptr<CSCMRepositoryTreeObj> Node(const char* name) {
    auto node = std::make_unique<CSCMRepositoryTreeObj>();
    node->entry = std::make_unique<CSCMFileListObj>();
    node->entry->name = name;
    return node;
}

// The names of the tree, depth first, each node's children in brackets.
std::string Shape(const CSCMRepositoryTreeObj& node) {
    std::string out = node.entry ? node.entry->name.GetText() : "-";
    if (!node.children) return out;
    out += "(";
    for (uint32_t i = 1; i <= node.CountChildren(); ++i) out += Shape(*node.ChildAt(i));
    return out + ")";
}

std::vector<uint8_t> DefaultEntryBytes() {
    return Written(CSCMFileListObj());
}

TEST(CSCMRepositoryTreeObj, AnEmptyNodeWritesADefaultEntryAndNoChildren) {
    CSCMRepositoryTreeObj empty;
    const std::vector<uint8_t> bytes = Cat({DefaultEntryBytes(), U32(0)});
    EXPECT_EQ(Written(empty), bytes);
    EXPECT_EQ(bytes.size(), CSCMRepositoryTreeObj::kMinWireBytes);

    CQMReqBuffer none;
    CSCMRepositoryTreeObj::Write(none, nullptr);
    EXPECT_EQ(BodyOf(none), bytes);

    CSCMRepositoryTreeObj back;
    CQMReqBuffer b;
    Load(b, bytes);
    back.Read(b);
    ASSERT_NE(back.entry, nullptr);
    EXPECT_EQ(back.children, nullptr);
    EXPECT_EQ(b.GetCursor(), b.GetEnd());
}

TEST(CSCMRepositoryTreeObj, ATreeKeepsItsShapeAndOrder) {
    CSCMRepositoryTreeObj root;
    root.entry = std::make_unique<CSCMFileListObj>();
    root.entry->name = "r";
    root.AddChild(Node("a"));
    auto second = Node("b");
    second->AddChild(Node("g"));
    root.AddChild(std::move(second));
    root.AddChild(nullptr);
    EXPECT_EQ(Shape(root), "r(ab(g))");

    const std::vector<uint8_t> bytes = Written(root);
    CSCMRepositoryTreeObj back;
    back.AddChild(Node("old"));  // what the node held is replaced
    CQMReqBuffer b;
    Load(b, bytes);
    back.Read(b);
    EXPECT_EQ(Shape(back), "r(ab(g))");
    EXPECT_EQ(Written(back), bytes);

    back.Clear();
    EXPECT_EQ(back.entry, nullptr);
    EXPECT_EQ(back.children, nullptr);
}

TEST(CSCMRepositoryTreeObj, CountsAndDepthAreBoundedByTheBody) {
    // A child count far beyond the bytes: only the one node the body holds is read.
    CQMReqBuffer huge;
    Load(huge, Cat({DefaultEntryBytes(), U32(0x7FFFFFFF), DefaultEntryBytes(), U32(0)}));
    CSCMRepositoryTreeObj node;
    node.Read(huge);
    EXPECT_EQ(node.CountChildren(), 1u);

    // A chain deeper than the cap stops at the cap without reading past the end.
    std::vector<uint8_t> chain;
    for (uint32_t i = 0; i < CSCMRepositoryTreeObj::kMaxDepth + 10; ++i) {
        chain = Cat({chain, DefaultEntryBytes(), U32(1)});
    }
    chain = Cat({chain, DefaultEntryBytes(), U32(0)});
    CQMReqBuffer deep;
    Load(deep, chain);
    CSCMRepositoryTreeObj top;
    top.Read(deep);
    EXPECT_EQ(deep.GetCursor(), deep.GetEnd());
    uint32_t depth = 0;
    for (const CSCMRepositoryTreeObj* n = &top; n->CountChildren(); n = n->ChildAt(1)) ++depth;
    EXPECT_EQ(depth, CSCMRepositoryTreeObj::kMaxDepth);

    CSCMRepositoryTreeObj small;
    small.AddChild(Node("c"));
    CheckCutAndDamaged(Written(small), ReadFresh<CSCMRepositoryTreeObj>());
}

}  // namespace
