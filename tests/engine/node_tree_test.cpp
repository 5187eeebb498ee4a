// The node tree refuses a child that would close a loop: a node as its own
// child, or an ancestor below one of its descendants.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/nodes/Node.h"

using namespace engine;

namespace {

class NodeTree : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    setLogSink([this](const std::string& line) { lines.push_back(line); });
  }
  void TearDown() override {
    setLogSink(nullptr);
    EngineFixture::TearDown();
  }
  std::vector<std::string> lines;
};

TEST_F(NodeTree, ANodeThatWouldBeItsOwnAncestorIsRefusedWithALogLine) {
  RefPtr<Node> root(Node::create());
  Node* middle = Node::create();
  Node* leaf = Node::create();
  root->addChild(middle);
  middle->addChild(leaf);
  root->setPosition(Vec2(10, 0));
  middle->setPosition(Vec2(0, 5));

  struct Case {
    const char* what;
    Node* parent;
    Node* child;
  };
  for (const Case& c :
       {Case{"itself", root.get(), root.get()}, Case{"its parent", middle, root.get()},
        Case{"its grandparent", leaf, root.get()}, Case{"a middle node itself", middle, middle}}) {
    SCOPED_TRACE(c.what);
    lines.clear();
    Node* parentBefore = c.child->getParent();
    size_t childrenBefore = c.parent->getChildrenCount();
    c.parent->addChild(c.child, 3, 7);
    EXPECT_EQ(c.child->getParent(), parentBefore);
    EXPECT_EQ(c.parent->getChildrenCount(), childrenBefore);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Node::addChild"), std::string::npos) << lines[0];
  }
  // A walk up the parents still ends: the leaf's world point is as before.
  EXPECT_EQ(leaf->convertToWorldSpace(Vec2(1, 1)), Vec2(11, 6));
  EXPECT_EQ(root->getParent(), nullptr);
}

TEST_F(NodeTree, ANodeFromAnotherBranchIsStillTaken) {
  RefPtr<Node> root(Node::create());
  Node* left = Node::create();
  RefPtr<Node> loose(Node::create());
  root->addChild(left);
  left->addChild(loose.get());
  EXPECT_EQ(loose->getParent(), left);
  EXPECT_TRUE(lines.empty());
}

}  // namespace
