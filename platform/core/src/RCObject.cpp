#include <morvex/RCObject.h>

namespace morvex {

RCObject::RCObject() = default;
RCObject::RCObject(const RCObject&) : refCount_(0) {}
RCObject& RCObject::operator=(const RCObject&) { return *this; }
RCObject::~RCObject() = default;

void RCObject::AddRef() { ++refCount_; }

void RCObject::Release() {
  --refCount_;
  if (refCount_ <= 0 && GetDestroyWhenReleased()) Destroy();
}

void RCObject::SetDestroyWhenReleased(bool) {}
bool RCObject::GetDestroyWhenReleased() const { return true; }
void RCObject::Destroy() { delete this; }
int RCObject::ReferenceCount() const { return refCount_; }

}  // namespace morvex
