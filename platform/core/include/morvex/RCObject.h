// Intrusive reference counting for items, meshes, fonts and vertex buffers.
// A new object starts at count 0; the first keeper's AddRef makes it 1, and a
// Release that leaves the count at 0 or below destroys it.
#pragma once

namespace morvex {

class RCObject {
 public:
  virtual void AddRef();
  virtual void Release();
  virtual void SetDestroyWhenReleased(bool);    // ignored here; items store it
  virtual bool GetDestroyWhenReleased() const;  // true here
  virtual ~RCObject();
  virtual void Destroy();  // delete this
  int ReferenceCount() const;

  // A watcher is called once, with its context, when the object is destroyed
  // (the Lua binding empties the values that still point at it). A copy
  // starts without watchers.
  using Watcher = void (*)(void* context);
  void AddWatcher(Watcher, void* context);
  void RemoveWatcher(Watcher, void* context);

 protected:
  RCObject();
  RCObject(const RCObject&);             // a copy starts at count 0
  RCObject& operator=(const RCObject&);  // the count is not copied

 private:
  int refCount_ = 0;
  struct Watchers;
  Watchers* watchers_ = nullptr;  // made by the first AddWatcher
};

// Holds one reference to its object. Assignment takes the new reference before
// dropping the old one, so it never destroys an object it is about to keep.
template <class T>
class RCPtr {
 public:
  RCPtr() = default;
  explicit RCPtr(T* p) : p_(p) {
    if (p_) p_->AddRef();
  }
  RCPtr(const RCPtr& o) : p_(o.p_) {
    if (p_) p_->AddRef();
  }
  ~RCPtr() {
    if (p_) p_->Release();
  }
  RCPtr& operator=(const RCPtr& o) { return *this = o.p_; }
  RCPtr& operator=(T* p) {
    if (p == p_) return *this;
    if (p) p->AddRef();
    T* old = p_;
    p_ = p;
    if (old) old->Release();
    return *this;
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};

}  // namespace morvex
