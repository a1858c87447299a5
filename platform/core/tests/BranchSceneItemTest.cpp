// Branches: one reference per child, moves between parents, removal by item
// and by name, destruction of children exactly once, cycles refused, and the
// walks over the tree.
#include "ItemTestKit.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace morvex;
using namespace itemkit;

namespace {

std::string Tree(SceneItem& item) {
  std::string text = item.GetInstanceName();
  if (item.GetChildCount() == 0) return text;
  text += "(";
  for (int i = 0; i < item.GetChildCount(); ++i) {
    if (i > 0) text += " ";
    text += Tree(*item.GetChildAtIndex(i));
  }
  return text + ")";
}

std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

using BranchSceneItemTest = ItemTest;

TEST_F(BranchSceneItemTest, InsertHoldsOneReferenceAndMovesTheChildBetweenParents) {
  Node* first = NewNode("first");
  Node* second = NewNode("second");
  first->AddRef();
  second->AddRef();
  Leaf* child = NewLeaf("c");
  ASSERT_EQ(child->ReferenceCount(), 0);

  first->InsertChildAtIndex(*child, -1);
  EXPECT_EQ(child->ReferenceCount(), 1);
  EXPECT_EQ(child->GetParent(), first);
  EXPECT_TRUE(first->Contains(*child));

  second->InsertChildAtIndex(*NewLeaf("other"), -1);
  second->InsertChildAtIndex(*child, 0);
  EXPECT_EQ(child->ReferenceCount(), 1);
  EXPECT_EQ(child->GetParent(), second);
  EXPECT_FALSE(first->Contains(*child));
  EXPECT_EQ(Tree(*second), "second(c other)");

  second->InsertChildAtIndex(*child, -1);  // a move within the same parent
  EXPECT_EQ(child->ReferenceCount(), 1);
  EXPECT_EQ(Tree(*second), "second(other c)");

  EXPECT_EQ(first->hooks, (std::vector<std::string>{"added c", "removed c"}));
  EXPECT_EQ(second->hooks, (std::vector<std::string>{"added other", "added c", "removed c", "added c"}));
  EXPECT_TRUE(DestroyedNames().empty());
  first->Release();
  second->Release();
  EXPECT_EQ(LiveItems(), liveAtStart);
}

TEST_F(BranchSceneItemTest, InsertIndexOutsideTheListAppends) {
  const std::vector<std::pair<int, std::string>> cases = {{-1, "r(a b x)"}, {0, "r(x a b)"}, {1, "r(a x b)"},
                                                          {2, "r(a b x)"},  {3, "r(a b x)"}, {-7, "r(a b x)"}};
  for (const auto& c : cases) {
    Node* root = NewNode("r");
    root->AddRef();
    root->InsertChildAtIndex(*NewLeaf("a"), -1);
    root->InsertChildAtIndex(*NewLeaf("b"), -1);
    root->InsertChildAtIndex(*NewLeaf("x"), c.first);
    EXPECT_EQ(Tree(*root), c.second) << "index " << c.first;
    root->Release();
  }
  EXPECT_EQ(LiveItems(), liveAtStart);
}

TEST_F(BranchSceneItemTest, RemoveChildReleasesOnlyWhenAskedAndSaysWhetherTheChildLives) {
  Node* root = NewNode("root");
  root->AddRef();
  Leaf* kept = NewLeaf("kept");
  Leaf* dropped = NewLeaf("dropped");
  Leaf* shared = NewLeaf("shared");
  for (Leaf* leaf : {kept, dropped, shared}) root->InsertChildAtIndex(*leaf, -1);
  shared->AddRef();  // another keeper
  SignalRecorder notices;
  for (Leaf* leaf : {kept, dropped, shared}) notices.Listen(leaf->onAboutToBeDestroyed_);

  Leaf stranger(LeafFactory());
  EXPECT_EQ(root->RemoveChild(stranger, true), nullptr);

  EXPECT_EQ(root->RemoveChild(*kept, false), kept);
  EXPECT_EQ(kept->ReferenceCount(), 1);  // the branch's reference now belongs to the caller
  EXPECT_EQ(kept->GetParent(), nullptr);

  EXPECT_EQ(root->RemoveChild(*dropped, true), nullptr);  // the last reference: destroyed
  EXPECT_EQ(DestroyedNames(), (std::vector<std::string>{"dropped"}));
  EXPECT_EQ(notices.names, (std::vector<std::string>{"dropped"}));

  EXPECT_EQ(root->RemoveChild(*shared, true), shared);
  EXPECT_EQ(shared->ReferenceCount(), 1);
  EXPECT_EQ(root->GetChildCount(), 0);
  EXPECT_EQ(root->hooks, (std::vector<std::string>{"added kept", "added dropped", "added shared", "removed kept",
                                                   "removed dropped", "removed shared"}));
  kept->Release();
  shared->Release();
  root->Release();
  EXPECT_EQ(notices.names, (std::vector<std::string>{"dropped", "kept", "shared"}));
}

TEST_F(BranchSceneItemTest, AnItemCannotBecomeItsOwnDescendant) {
  Node* root = NewNode("root");
  root->AddRef();
  Node* sub = NewNode("sub");
  root->InsertChildAtIndex(*sub, -1);
  root->InsertChildAtIndex(*root, -1);
  sub->InsertChildAtIndex(*root, -1);
  sub->InsertChildAtIndex(*sub, 0);
  EXPECT_EQ(Tree(*root), "root(sub)");
  EXPECT_EQ(root->GetParent(), nullptr);
  EXPECT_EQ(root->ReferenceCount(), 1);
  EXPECT_EQ(sub->ReferenceCount(), 1);
  root->Release();
  EXPECT_EQ(LiveItems(), liveAtStart);
}

TEST_F(BranchSceneItemTest, DestroyingABranchReleasesItsChildrenLastFirstAndEachOnce) {
  Node* root = NewNode("root");
  root->AddRef();
  Leaf* survivor = NewLeaf("survivor");
  Node* sub = NewNode("sub");
  root->InsertChildAtIndex(*NewLeaf("a"), -1);
  root->InsertChildAtIndex(*NewLeaf("b"), -1);
  root->InsertChildAtIndex(*sub, -1);
  sub->InsertChildAtIndex(*survivor, -1);
  survivor->AddRef();
  SignalRecorder notices;
  notices.Listen(root->onAboutToBeDestroyed_);
  notices.Listen(sub->onAboutToBeDestroyed_);
  notices.Listen(survivor->onAboutToBeDestroyed_);

  root->Release();
  EXPECT_EQ(DestroyedNames(), (std::vector<std::string>{"root", "sub", "b", "a"}));
  EXPECT_EQ(notices.names, (std::vector<std::string>{"root", "sub"}));
  EXPECT_EQ(survivor->GetParent(), nullptr);
  EXPECT_EQ(survivor->ReferenceCount(), 1);
  survivor->Release();
  EXPECT_EQ(notices.names, (std::vector<std::string>{"root", "sub", "survivor"}));
  EXPECT_EQ(LiveItems(), liveAtStart);
}

TEST_F(BranchSceneItemTest, AChildDeletedDirectlyLeavesItsParent) {
  Node* root = NewNode("root");
  root->AddRef();
  Leaf* a = NewLeaf("a");
  root->InsertChildAtIndex(*a, -1);
  root->InsertChildAtIndex(*NewLeaf("b"), -1);
  delete a;
  EXPECT_EQ(Tree(*root), "root(b)");
  root->Release();
  EXPECT_EQ(LiveItems(), liveAtStart);
}

TEST_F(BranchSceneItemTest, RemoveByNameFollowsItsFlags) {
  struct Case {
    bool recursive, release;
    std::string tree;                    // the root afterwards
    std::vector<std::string> destroyed;  // sorted
  };
  // Root { X { X, Y }, Z { X }, X }
  const std::vector<Case> cases = {
      {false, false, "Root(Z(X))", {}},
      {true, false, "Root(Z)", {}},
      {false, true, "Root(Z(X))", {"X", "X", "X", "Y"}},
      {true, true, "Root(Z)", {"X", "X", "X", "X", "Y"}},
  };
  for (const Case& c : cases) {
    DestroyedNames().clear();
    Node* root = NewNode("Root");
    root->AddRef();
    Node* x1 = NewNode("X");
    Node* z = NewNode("Z");
    root->InsertChildAtIndex(*x1, -1);
    x1->InsertChildAtIndex(*NewLeaf("X"), -1);
    x1->InsertChildAtIndex(*NewLeaf("Y"), -1);
    root->InsertChildAtIndex(*z, -1);
    z->InsertChildAtIndex(*NewLeaf("X"), -1);
    root->InsertChildAtIndex(*NewLeaf("X"), -1);
    std::vector<SceneItem*> all;
    root->Accept([&](SceneItem& item) {
      all.push_back(&item);
      return true;
    });

    root->Remove("X", c.recursive, c.release);
    const std::string context =
        std::string("recursive ") + (c.recursive ? "true" : "false") + ", release " + (c.release ? "true" : "false");
    EXPECT_EQ(Tree(*root), c.tree) << context;
    EXPECT_EQ(Sorted(DestroyedNames()), c.destroyed) << context;
    if (!c.release) {
      EXPECT_TRUE(DestroyedNames().empty());
      std::vector<SceneItem*> detached;  // each now held by the caller's reference alone
      for (SceneItem* item : all) {
        if (item != root && item->GetParent() == nullptr) detached.push_back(item);
      }
      for (SceneItem* item : detached) item->Release();
    }
    root->Release();
    EXPECT_EQ(LiveItems(), liveAtStart) << context;
  }
}

TEST_F(BranchSceneItemTest, RemoveByNameDefaultsSearchEveryDescendantAndReleaseNothing) {
  Node* root = NewNode("Root");
  root->AddRef();
  Node* sub = NewNode("sub");
  Leaf* deep = NewLeaf("gone");
  root->InsertChildAtIndex(*sub, -1);
  sub->InsertChildAtIndex(*deep, -1);
  root->Remove("gone");
  EXPECT_EQ(Tree(*root), "Root(sub)");
  EXPECT_EQ(deep->GetParent(), nullptr);
  EXPECT_TRUE(DestroyedNames().empty());
  deep->Release();
  root->Release();
}

TEST_F(BranchSceneItemTest, CloneCopiesTheSubtreeButNotStockChildren) {
  Node* root = NewNode("root");
  root->AddRef();
  Node* sub = NewNode("sub");
  Leaf* leaf = NewLeaf("leaf");
  leaf->weight = 7.0f;
  Leaf* stock = NewLeaf("stock");
  stock->SetIsStockObject(true);
  root->InsertChildAtIndex(*sub, -1);
  root->InsertChildAtIndex(*stock, -1);
  sub->InsertChildAtIndex(*leaf, -1);
  sub->SetVisitChildren(false);

  SceneItem* copy = sub->Clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->ReferenceCount(), 0);
  EXPECT_EQ(copy->GetParent(), nullptr);
  EXPECT_NE(copy->GetId(), sub->GetId());
  EXPECT_FALSE(copy->GetVisitChildren());
  EXPECT_EQ(Tree(*copy), "sub(leaf)");
  auto* leafCopy = dynamic_cast<Leaf*>(copy->GetChildAtIndex(0));
  ASSERT_NE(leafCopy, nullptr);
  EXPECT_NE(leafCopy, leaf);
  EXPECT_EQ(leafCopy->weight, 7.0f);
  EXPECT_EQ(leafCopy->ReferenceCount(), 1);

  SceneItem* rootCopy = root->Clone();
  EXPECT_EQ(Tree(*rootCopy), "root(sub(leaf))");
  delete copy;
  delete rootCopy;
  root->Release();
  EXPECT_EQ(LiveItems(), liveAtStart);
}

TEST_F(BranchSceneItemTest, WalksVisitThePartsOfTheTreeTheyName) {
  // root { a, sub { b, c }, d }, a embeds e
  Node* root = NewNode("root");
  root->AddRef();
  Node* sub = NewNode("sub");
  Leaf* a = NewLeaf("a");
  Leaf* b = NewLeaf("b");
  Leaf* c = NewLeaf("c");
  Leaf* d = NewLeaf("d");
  root->InsertChildAtIndex(*a, -1);
  root->InsertChildAtIndex(*sub, -1);
  sub->InsertChildAtIndex(*b, -1);
  sub->InsertChildAtIndex(*c, -1);
  root->InsertChildAtIndex(*d, -1);
  a->AddEmbeddedItem(*NewLeaf("e"));

  std::vector<std::string> seen;
  auto record = [&](SceneItem& item) {
    seen.push_back(item.GetInstanceName());
    return true;
  };

  EXPECT_TRUE(root->Accept(record));
  EXPECT_EQ(seen, (std::vector<std::string>{"root", "a", "sub", "b", "c", "d"}));

  seen.clear();
  EXPECT_FALSE(root->Accept([&](SceneItem& item) {
    seen.push_back(item.GetInstanceName());
    return &item != b;
  }));
  EXPECT_EQ(seen, (std::vector<std::string>{"root", "a", "sub", "b"}));

  seen.clear();
  root->Accept([&](SceneItem& item) { seen.push_back("+" + item.GetInstanceName()); },
               [&](SceneItem& item) { seen.push_back("-" + item.GetInstanceName()); });
  EXPECT_EQ(seen, (std::vector<std::string>{"+root", "+a", "-a", "+sub", "+b", "-b", "+c", "-c", "-sub", "+d", "-d",
                                            "-root"}));

  seen.clear();
  root->Accept(
      record, [](SceneItem&) { return true; }, [&](SceneItem& item) { return &item != sub; }, {});
  EXPECT_EQ(seen, (std::vector<std::string>{"root", "a", "sub", "d"}));

  seen.clear();
  EXPECT_TRUE(root->AcceptVisitEmbeddedItems(record));
  EXPECT_EQ(seen, (std::vector<std::string>{"root", "a", "e", "sub", "b", "c", "d"}));

  seen.clear();
  EXPECT_TRUE(root->AcceptSkipCurrent(record));
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "sub", "b", "c", "d"}));

  seen.clear();
  EXPECT_TRUE(c->AcceptBackwards(record, true));
  EXPECT_EQ(seen, (std::vector<std::string>{"c", "sub", "root"}));
  seen.clear();
  EXPECT_TRUE(c->AcceptBackwards(record, false));
  EXPECT_EQ(seen, (std::vector<std::string>{"sub", "root"}));

  EXPECT_EQ(c->GetRoot(), root);
  EXPECT_EQ(root->GetRoot(), root);
  EXPECT_EQ(c->GetDepth(), 2);
  EXPECT_EQ(root->GetDepth(), 0);
  EXPECT_EQ(c->GetIndex(), 1);
  EXPECT_EQ(root->GetIndex(), -1);
  EXPECT_EQ(sub->GetNext(), d);
  EXPECT_EQ(sub->GetPrevious(), a);
  EXPECT_EQ(a->GetPrevious(), nullptr);
  EXPECT_EQ(d->GetNext(), nullptr);
  EXPECT_EQ(root->GetNext(), nullptr);

  root->Swap(0, 2);
  root->Swap(0, 9);
  EXPECT_EQ(Tree(*root), "root(d sub(b c) a)");
  root->Release();
  EXPECT_EQ(LiveItems(), liveAtStart);
}

}  // namespace
