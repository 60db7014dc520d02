/*
 * Reads a small label report tree from hand-made bytes, checks the parent links that reading
 * leaves, and writes the tree back to the same bytes. The second test feeds the reader bodies cut
 * at every length and a very long chain of levels, to see that the cursor stays within the body
 * and that nesting stops at kMaxDepth.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/CLabelReportItem.h"
#include "tests/model/ModelWire.h"

namespace {

using namespace wire;

std::vector<uint8_t> File(const char* name) {
    return Cat({Str(name), Str("1.2"), Str("")});
}

// root with one file and a sub-repository holding one file and an empty sub-repository
std::vector<uint8_t> Tree() {
    return Cat({Str("root"), U32(1), File("a.c"), U32(1),  //
                Str("sub"), U32(1), File("b.c"), U32(1),   //
                Str("leaf"), U32(0), U32(0)});
}

TEST(CLabelReportRepoItem, TreeWithParents) {
    CQMReqBuffer b;
    Load(b, Tree());
    CLabelReportRepoItem root;
    root.files.Append(std::make_unique<CLabelReportFileItem>());  // replaced by the read
    root.Read(b);
    EXPECT_EQ(b.GetCursor(), b.GetEnd());
    EXPECT_EQ(root.parent, nullptr);
    ASSERT_EQ(root.files.GetCount(), 1u);
    EXPECT_EQ(root.files.ItemAt(1)->parent, &root);
    ASSERT_EQ(root.subRepositories->GetCount(), 1u);
    CLabelReportRepoItem* sub = root.subRepositories->ItemAt(1);
    EXPECT_EQ(sub->parent, &root);
    EXPECT_EQ(sub->files.ItemAt(1)->parent, sub);
    ASSERT_EQ(sub->subRepositories->GetCount(), 1u);
    EXPECT_EQ(sub->subRepositories->ItemAt(1)->parent, sub);

    CQMReqBuffer out;
    root.Write(out);
    EXPECT_EQ(BodyOf(out), Tree());
    CQMReqBuffer leaf;
    // An empty item still writes both of its counts as 0.
    sub->subRepositories->ItemAt(1)->Write(leaf);
    EXPECT_EQ(BodyOf(leaf), Cat({Str("leaf"), U32(0), U32(0)}));
}

TEST(CLabelReportRepoItem, DamagedAndDeepBodies) {
    const std::vector<uint8_t> tree = Tree();
    // The range includes the full size, so the intact tree is read as well.
    for (size_t n = 0; n <= tree.size(); ++n) {
        CQMReqBuffer b;
        Load(b, std::vector<uint8_t>(tree.begin(), tree.begin() + long(n)));
        CLabelReportRepoItem item;
        item.Read(b);
        EXPECT_LE(b.GetCursor(), b.GetEnd());
    }
    // each level announces one sub-repository, far deeper than any tree
    std::vector<uint8_t> deep;
    for (int i = 0; i < 1000; ++i) {
        const std::vector<uint8_t> level = Cat({Str(""), U32(0), U32(1)});
        deep.insert(deep.end(), level.begin(), level.end());
    }
    CQMReqBuffer b;
    Load(b, deep);
    CLabelReportRepoItem root;
    root.Read(b);
    uint32_t depth = 0;
    // The root is depth 0 and each step down adds one. The list is dereferenced on every level, so
    // the item at the cap must still have one, even if it is empty.
    for (const CLabelReportRepoItem* at = &root; at->subRepositories->GetCount(); ++depth) {
        at = at->subRepositories->ItemAt(1);
    }
    EXPECT_EQ(depth, CLabelReportRepoItem::kMaxDepth);
}

}  // namespace
