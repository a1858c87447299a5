// A scene item with children. The branch holds one reference to each child
// and releases them, last first, when it is destroyed.
#pragma once

#include <functional>

#include <morvex/SceneItem.h>

namespace morvex {

class BranchSceneItem : public SceneItem {
 public:
  explicit BranchSceneItem(AbstractSceneItemFactory&);

  bool GetIsBranch() const override;  // true
  SceneItem* Clone() const override;  // clones the children too (stock children excepted)
  bool Accept(std::function<bool(SceneItem&)> visit) override;
  void Accept(std::function<void(SceneItem&)> enter, std::function<void(SceneItem&)> leave) override;
  bool Accept(std::function<bool(SceneItem&)> enter, std::function<bool(SceneItem&)> leave,
              std::function<bool(SceneItem&)> visitChildren, std::unordered_set<SceneItem*> visited) override;
  bool AcceptVisitEmbeddedItems(std::function<bool(SceneItem&)>) override;
  int GetChildCount() const override;
  bool HasChildren() const override;
  SceneItem* GetChildAtIndex(int) const override;  // bad index: null
  bool Contains(SceneItem&) const override;        // a direct child
  // -1 or past the end appends. Takes a reference, takes the child out of its
  // previous parent, sets the parent, then OnAddedTo and OnChildAdded. The
  // branch itself or one of its ancestors: ignored (it would make a cycle).
  void InsertChildAtIndex(SceneItem&, int index) override;
  // Not a child: null. Otherwise SetParent(null), OnRemovedFrom, OnChildRemoved,
  // then with release the branch's reference is dropped. Returns the child,
  // or null when that release destroyed it.
  SceneItem* RemoveChild(SceneItem&, bool release) override;
  void Remove(const std::string& name, bool recursive = true, bool release = false) override;
  void OnAboutToMove() override;  // forwarded to the children
  void OnMoved() override;
  // Base record, then int32 count of non-stock children and each child's record.
  void Serialize(Archive&) override;
  void RenderPost(double time, IRenderer&) override;  // nothing extra
  SceneItem& operator=(const SceneItem&) override;

  virtual void Swap(int, int);                                      // a bad index: nothing
  virtual bool AcceptSkipCurrent(std::function<bool(SceneItem&)>);  // the children and their subtrees only
  virtual bool AcceptSkipCurrentVisitEmbeddedItems(std::function<bool(SceneItem&)>);
  virtual void OnChanged();
  virtual void OnChildAdded(SceneItem*);
  virtual void OnChildRemoved(SceneItem*);
  BranchSceneItem& operator=(const BranchSceneItem&);
  ~BranchSceneItem() override;

 private:
  friend class SceneItem;
  void ForgetChild(SceneItem&);  // a dying child leaves the list without callbacks or release
  SceneItems children_;
};

}  // namespace morvex
