// Delegates: an object and one of its member functions, copyable by value.
// Calling an empty delegate is safe and yields a default result. A member
// bound through a virtual function dispatches virtually.
#pragma once

#include <cstring>
#include <type_traits>
#include <utility>

namespace morvex {

namespace detail {

// The result of an empty delegate: a value-initialised R, or a static default
// object when R is a reference.
template <class R, bool IsRef = std::is_reference<R>::value>
struct DelegateDefault {
  static R Get() { return R(); }
};
template <class R>
struct DelegateDefault<R, true> {
  static R Get() {
    static std::remove_cv_t<std::remove_reference_t<R>> value{};
    return value;
  }
};
template <>
struct DelegateDefault<void, false> {
  static void Get() {}
};

// Storage for any member-function pointer of this ABI, compared bytewise.
struct MemberStorage {
  alignas(void*) unsigned char bytes[2 * sizeof(void*)] = {};
  template <class F>
  void Store(F f) {
    static_assert(sizeof(F) <= sizeof(bytes), "member function pointer too large");
    std::memcpy(bytes, &f, sizeof(F));
  }
  template <class F>
  F Load() const {
    F f;
    std::memcpy(&f, bytes, sizeof(F));
    return f;
  }
  bool operator==(const MemberStorage& o) const { return std::memcmp(bytes, o.bytes, sizeof(bytes)) == 0; }
};

}  // namespace detail

template <class R = void>
class Delegate0 {
 public:
  Delegate0() = default;
  // The object may be of a class derived from the one declaring the member.
  template <class O, class C, class = std::enable_if_t<std::is_convertible<O*, C*>::value>>
  Delegate0(O* object, R (C::*fn)()) : object_(static_cast<C*>(object)), call_(&CallMember<C>) {
    fn_.Store(fn);
  }
  template <class O, class C, class = std::enable_if_t<std::is_convertible<O*, const C*>::value>>
  Delegate0(O* object, R (C::*fn)() const)
      : object_(const_cast<C*>(static_cast<const C*>(object))), call_(&CallConstMember<C>) {
    fn_.Store(fn);
  }
  R operator()() const {
    if (IsEmpty()) return detail::DelegateDefault<R>::Get();
    return call_(object_, fn_);
  }
  bool IsEmpty() const { return object_ == nullptr || call_ == nullptr; }
  bool operator==(const Delegate0& o) const { return object_ == o.object_ && call_ == o.call_ && fn_ == o.fn_; }
  bool operator!=(const Delegate0& o) const { return !(*this == o); }

 private:
  using Call = R (*)(void*, const detail::MemberStorage&);
  template <class C>
  static R CallMember(void* o, const detail::MemberStorage& s) {
    return (static_cast<C*>(o)->*s.Load<R (C::*)()>())();
  }
  template <class C>
  static R CallConstMember(void* o, const detail::MemberStorage& s) {
    return (static_cast<const C*>(o)->*s.Load<R (C::*)() const>())();
  }
  void* object_ = nullptr;
  Call call_ = nullptr;
  detail::MemberStorage fn_;
};

template <class A, class R = void>
class Delegate1 {
 public:
  Delegate1() = default;
  template <class O, class C, class = std::enable_if_t<std::is_convertible<O*, C*>::value>>
  Delegate1(O* object, R (C::*fn)(A)) : object_(static_cast<C*>(object)), call_(&CallMember<C>) {
    fn_.Store(fn);
  }
  R operator()(A a) const {
    if (IsEmpty()) return detail::DelegateDefault<R>::Get();
    return call_(object_, fn_, std::forward<A>(a));
  }
  bool IsEmpty() const { return object_ == nullptr || call_ == nullptr; }
  bool operator==(const Delegate1& o) const { return object_ == o.object_ && call_ == o.call_ && fn_ == o.fn_; }
  bool operator!=(const Delegate1& o) const { return !(*this == o); }

 private:
  using Call = R (*)(void*, const detail::MemberStorage&, A);
  template <class C>
  static R CallMember(void* o, const detail::MemberStorage& s, A a) {
    return (static_cast<C*>(o)->*s.Load<R (C::*)(A)>())(std::forward<A>(a));
  }
  void* object_ = nullptr;
  Call call_ = nullptr;
  detail::MemberStorage fn_;
};

template <class O, class C, class R>
Delegate0<R> MakeDelegate(O* o, R (C::*f)()) {
  return Delegate0<R>(o, f);
}
template <class O, class C, class R>
Delegate0<R> MakeDelegate(O* o, R (C::*f)() const) {
  return Delegate0<R>(o, f);
}
template <class O, class C, class A, class R>
Delegate1<A, R> MakeDelegate(O* o, R (C::*f)(A)) {
  return Delegate1<A, R>(o, f);
}

}  // namespace morvex
