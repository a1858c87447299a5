#include <morvex/Property.h>

#include <gtest/gtest.h>

#include <type_traits>

namespace {

using morvex::AbstractEnumProperty;
using morvex::AbstractProperty;
using morvex::Delegate0;
using morvex::Delegate1;
using morvex::EnumProperty;
using morvex::FilePathProperty;
using morvex::TypedProperty;
using morvex::ValueProperty;
using morvex::Vector3;

static_assert(std::is_same<TypedProperty<float, 4>, TypedProperty<float>>::value,
              "a code written as a number names the same class as the default");
static_assert(std::is_base_of<ValueProperty<const Vector3&>, TypedProperty<const Vector3&, AbstractProperty::RGB>>::value,
              "every property of a value type shares the value base");

class Holder {
public:
  float GetWidth() { return width_; }
  void SetWidth(float w) { width_ = w; }
  const Vector3& GetColour() { return colour_; }
  void SetColour(const Vector3& c) { colour_ = c; }
  enum Mode { Off = 0, Slow = 3, Fast = 7 };
  Mode GetMode() { return mode_; }
  void SetMode(Mode m) { mode_ = m; }
  const std::string& GetPath() { return path_; }
  void SetPath(const std::string& p) { path_ = p; }

private:
  float width_ = 1.5f;
  Vector3 colour_{0.0f, 0.0f, 0.0f};
  Mode mode_ = Off;
  std::string path_ = "a.png";
};

TEST(TypedProperty, TypeCodes) {
  struct Case { AbstractProperty::Type expected; AbstractProperty::Type actual; };
  const Case cases[] = {
      {AbstractProperty::BOOL, TypedProperty<bool>().GetType()},
      {AbstractProperty::INT, TypedProperty<int>().GetType()},
      {AbstractProperty::FLOAT, TypedProperty<float>().GetType()},
      {AbstractProperty::DOUBLE, TypedProperty<double>().GetType()},
      {AbstractProperty::STRING, TypedProperty<const std::string&>().GetType()},
      {AbstractProperty::VECTOR2, TypedProperty<const morvex::Vector2&>().GetType()},
      {AbstractProperty::VECTOR3, TypedProperty<const Vector3&>().GetType()},
      {AbstractProperty::VECTOR4, TypedProperty<const morvex::Vector4&>().GetType()},
      {AbstractProperty::QUATERNION, TypedProperty<const morvex::Quaternion&>().GetType()},
      {AbstractProperty::MATRIX4, TypedProperty<const morvex::Matrix4&>().GetType()},
      {AbstractProperty::MESH, TypedProperty<morvex::Mesh*>().GetType()},
      {AbstractProperty::RGB, TypedProperty<const Vector3&, 8>().GetType()},
      {AbstractProperty::TEXTURE, TypedProperty<const std::string&, 16>().GetType()},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, c.actual);
  EXPECT_EQ(20, AbstractProperty::DOUBLE);
  EXPECT_EQ(19, AbstractProperty::Void);
}

TEST(TypedProperty, ReadsAndWritesThroughItsDelegates) {
  Holder holder;
  TypedProperty<float, 4> width("Width", Delegate0<float>(&holder, &Holder::GetWidth),
                                Delegate1<float, void>(&holder, &Holder::SetWidth));
  EXPECT_EQ("Width", width.GetName());
  EXPECT_FLOAT_EQ(1.5f, width.GetValue());
  width.SetValue(4.0f);
  EXPECT_FLOAT_EQ(4.0f, holder.GetWidth());

  TypedProperty<const Vector3&, AbstractProperty::RGB> colour(
      "Colour", Delegate0<const Vector3&>(&holder, &Holder::GetColour),
      Delegate1<const Vector3&, void>(&holder, &Holder::SetColour));
  ValueProperty<const Vector3&>& asValue = colour;
  asValue.SetValue(Vector3(1.0f, 0.5f, 0.25f));
  EXPECT_EQ(Vector3(1.0f, 0.5f, 0.25f), holder.GetColour());
}

TEST(TypedProperty, WithoutDelegatesReadsDefaultAndIgnoresWrites) {
  TypedProperty<int> unbound;
  unbound.SetValue(9);
  EXPECT_EQ(0, unbound.GetValue());
  TypedProperty<const std::string&> text;
  EXPECT_EQ("", text.GetValue());
}

TEST(EnumProperty, ConvertsValuesAndMergesNames) {
  Holder holder;
  EnumProperty<Holder::Mode> mode("Mode", Delegate0<Holder::Mode>(&holder, &Holder::GetMode),
                                  Delegate1<Holder::Mode, void>(&holder, &Holder::SetMode),
                                  {{"Off", 0}, {"Slow", 3}, {"Fast", 7}});
  EXPECT_EQ(AbstractProperty::ENUM, mode.GetType());
  mode.SetValue(7);
  EXPECT_EQ(Holder::Fast, holder.GetMode());
  EXPECT_EQ(7, mode.GetValue());

  // Entries already in the map stay; this property's names are written over.
  AbstractEnumProperty::ENUM_NAME_VALUES names{{"Other", 42}, {"Slow", 99}};
  mode.GetEnumNamesAndValues(names);
  const AbstractEnumProperty::ENUM_NAME_VALUES expected{{"Other", 42}, {"Off", 0}, {"Slow", 3}, {"Fast", 7}};
  EXPECT_EQ(expected, names);
}

TEST(FilePathProperty, EmptyDelegatesAreNeverCalledThrough) {
  FilePathProperty unbound("File");
  unbound.SetValue("ignored.png");
  EXPECT_EQ("", unbound.GetValue());
  EXPECT_EQ("", unbound.GetFilter());
  EXPECT_EQ(AbstractProperty::FILE_PATH, unbound.GetType());

  Holder holder;
  FilePathProperty bound("File", FilePathProperty::GetterDelegate(&holder, &Holder::GetPath),
                         FilePathProperty::SetterDelegate(&holder, &Holder::SetPath), "Images (*.png)");
  EXPECT_EQ("a.png", bound.GetValue());
  bound.SetValue("b.png");
  EXPECT_EQ("b.png", holder.GetPath());
  EXPECT_EQ("Images (*.png)", bound.GetFilter());
}

}  // namespace
