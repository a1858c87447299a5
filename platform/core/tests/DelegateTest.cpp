#include <morvex/Delegate.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using morvex::Delegate0;
using morvex::Delegate1;
using morvex::MakeDelegate;

class Base {
 public:
  virtual ~Base() = default;
  virtual int Value() { return 1; }
  const std::string& Name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  void Add(int amount) { total_ += amount; }
  int Total() const { return total_; }

 private:
  std::string name_ = "base";
  int total_ = 0;
};

class Derived : public Base {
 public:
  int Value() override { return 2; }
};

TEST(Delegate, EmptyDelegatesAreSafeAndGiveDefaults) {
  Delegate0<void> noAction;
  Delegate0<int> noNumber;
  Delegate0<const std::string&> noText;
  Delegate0<Base*> noPointer;
  Delegate1<int, void> noSetter;
  Delegate1<int, float> noFunction;
  EXPECT_TRUE(noAction.IsEmpty());
  noAction();
  noSetter(5);
  EXPECT_EQ(0, noNumber());
  EXPECT_EQ("", noText());
  EXPECT_EQ(nullptr, noPointer());
  EXPECT_EQ(0.0f, noFunction(3));
}

TEST(Delegate, VirtualMembersDispatchOnTheObject) {
  Derived derived;
  Base* asBase = &derived;
  Delegate0<int> value(asBase, &Base::Value);
  EXPECT_FALSE(value.IsEmpty());
  EXPECT_EQ(2, value());
}

TEST(Delegate, BindsConstMembersAndMembersOfBaseClasses) {
  Derived derived;
  Delegate0<const std::string&> getter(&derived, &Base::Name);
  Delegate1<const std::string&, void> setter(&derived, &Base::SetName);
  setter("renamed");
  EXPECT_EQ("renamed", getter());
  const Derived& constRef = derived;
  Delegate0<int> total(&constRef, &Base::Total);
  MakeDelegate(&derived, &Base::Add)(4);
  EXPECT_EQ(4, total());
}

TEST(Delegate, CopiesCallTheSameTargetAndCompareEqual) {
  Base first, second;
  Delegate0<int> a(&first, &Base::Value);
  Delegate0<int> copy = a;
  EXPECT_TRUE(copy == a);
  EXPECT_FALSE(Delegate0<int>(&second, &Base::Value) == a);
  EXPECT_FALSE(Delegate0<int>(&first, &Base::Total) == a);
  EXPECT_FALSE(Delegate0<int>() == a);
  EXPECT_EQ(1, copy());
}

}  // namespace
