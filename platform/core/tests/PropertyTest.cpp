#include <morvex/Property.h>
#include <morvex/SceneItem.h>
#include <morvex/SceneItemFactory.h>

#include <gtest/gtest.h>

#include <type_traits>

namespace {

using morvex::AbstractEnumProperty;
using morvex::AbstractProperty;
using morvex::Delegate0;
using morvex::Delegate1;
using morvex::EnumProperty;
using morvex::FilePathProperty;
using morvex::SceneItem;
using morvex::SceneItemDerivedProperty;
using morvex::SceneItemFactory;
using morvex::SceneItemType;
using morvex::TypedProperty;
using morvex::ValueProperty;
using morvex::Vector3;

static_assert(std::is_same<TypedProperty<float, 4>, TypedProperty<float>>::value,
              "a code written as a number names the same class as the default");
static_assert(
    std::is_base_of<ValueProperty<const Vector3&>, TypedProperty<const Vector3&, AbstractProperty::RGB>>::value,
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
  struct Case {
    AbstractProperty::Type expected;
    AbstractProperty::Type actual;
  };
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

// An item whose map holds one property of each kind the by-name access converts to.
class Lamp : public SceneItem {
 public:
  using SceneItem::SceneItem;
  enum Mode { Off = 0, On = 1, Blink = 2 };
  void ExtendPropertyMap() override {
    SceneItem::ExtendPropertyMap();
    properties_->push_back(new TypedProperty<float, 4>("Intensity", Delegate0<float>(this, &Lamp::GetIntensity),
                                                       Delegate1<float, void>(this, &Lamp::SetIntensity)));
    properties_->push_back(new TypedProperty<int>("Count", Delegate0<int>(this, &Lamp::GetCount),
                                                  Delegate1<int, void>(this, &Lamp::SetCount)));
    properties_->push_back(new TypedProperty<const Vector3&, AbstractProperty::RGB>(
        "Colour", Delegate0<const Vector3&>(this, &Lamp::GetColour),
        Delegate1<const Vector3&, void>(this, &Lamp::SetColour)));
    properties_->push_back(new EnumProperty<Mode>("Mode", Delegate0<Mode>(this, &Lamp::GetMode),
                                                  Delegate1<Mode, void>(this, &Lamp::SetMode),
                                                  {{"Off", 0}, {"On", 1}, {"Blink", 2}}));
    properties_->push_back(new SceneItemDerivedProperty<Lamp>("Partner", SceneItemType::Extension, "",
                                                              Delegate0<Lamp*>(this, &Lamp::GetPartner),
                                                              Delegate1<Lamp*, void>(this, &Lamp::SetPartner)));
  }
  float GetIntensity() { return intensity; }
  void SetIntensity(float v) { intensity = v; }
  int GetCount() { return count; }
  void SetCount(int v) { count = v; }
  const Vector3& GetColour() { return colour; }
  void SetColour(const Vector3& v) { colour = v; }
  Mode GetMode() { return mode; }
  void SetMode(Mode m) { mode = m; }
  Lamp* GetPartner() { return partner; }
  void SetPartner(Lamp* p) { partner = p; }

  float intensity = 1.0f;
  int count = 0;
  Vector3 colour{0.0f, 0.0f, 0.0f};
  Mode mode = Off;
  Lamp* partner = nullptr;
};

class Plain : public SceneItem {
 public:
  using SceneItem::SceneItem;
};

class PropertyByName : public ::testing::Test {
 protected:
  SceneItemFactory<Lamp> lampFactory{SceneItemType::Extension, "{4E1A0B2C-3D4E-4F50-8162-738495A6B7C8}", "Lamp", "Test",
                                     0};
  SceneItemFactory<Plain> plainFactory{SceneItemType::Extension, "{4E1A0B2C-3D4E-4F50-8162-738495A6B7C9}", "Plain",
                                       "Test", 0};
  Lamp lamp{lampFactory};
};

TEST_F(PropertyByName, ConvertsBetweenCompatibleTypesOnly) {
  EXPECT_TRUE(lamp.SetPropertyValueByName("Intensity", 2.5f));
  EXPECT_FLOAT_EQ(2.5f, lamp.intensity);
  EXPECT_TRUE(lamp.SetPropertyValueByName("Count", -3.9f));  // a float serves an INT, truncated toward zero
  EXPECT_EQ(-3, lamp.count);
  EXPECT_TRUE(lamp.SetPropertyValueByName("Intensity", 4));
  EXPECT_FLOAT_EQ(4.0f, lamp.intensity);
  EXPECT_TRUE(lamp.SetPropertyValueByName("Colour", Vector3(0.5f, 0.25f, 1.0f)));  // RGB takes a Vector3
  EXPECT_EQ(Vector3(0.5f, 0.25f, 1.0f), lamp.colour);
  EXPECT_TRUE(lamp.SetPropertyValueByName("Mode", 2));
  EXPECT_EQ(Lamp::Blink, lamp.mode);
  EXPECT_TRUE(lamp.SetPropertyValueByName("Name", std::string("desk lamp")));
  EXPECT_EQ("desk lamp", lamp.GetInstanceName());

  float intensity = 0.0f;
  int mode = -1;
  Vector3 colour;
  std::string name;
  EXPECT_TRUE(lamp.GetPropertyValueByName("Intensity", intensity));
  EXPECT_TRUE(lamp.GetPropertyValueByName("Mode", mode));
  EXPECT_TRUE(lamp.GetPropertyValueByName("Colour", colour));
  EXPECT_TRUE(lamp.GetPropertyValueByName(std::string("Name"), name));
  EXPECT_FLOAT_EQ(4.0f, intensity);
  EXPECT_EQ(2, mode);
  EXPECT_EQ(Vector3(0.5f, 0.25f, 1.0f), colour);
  EXPECT_EQ("desk lamp", name);

  // Incompatible or missing: false, and nothing changes.
  EXPECT_FALSE(lamp.SetPropertyValueByName("Colour", morvex::Vector4(1.0f)));
  EXPECT_FALSE(lamp.SetPropertyValueByName("Count", Vector3(1.0f)));
  EXPECT_FALSE(lamp.SetPropertyValueByName("Missing", 1.0f));
  EXPECT_FALSE(lamp.SetPropertyValueByName(static_cast<const char*>(nullptr), 1.0f));
  EXPECT_FALSE(lamp.GetPropertyValueByName("Intensity", name));
  EXPECT_EQ(-3, lamp.count);
  EXPECT_EQ(Vector3(0.5f, 0.25f, 1.0f), lamp.colour);
}

TEST_F(PropertyByName, ItemReferencesAcceptOnlyTheirClass) {
  Lamp other(lampFactory);
  Plain plain(plainFactory);
  EXPECT_TRUE(lamp.SetPropertyValueByName("Partner", static_cast<SceneItem*>(&other)));
  EXPECT_EQ(&other, lamp.partner);
  lamp.SetPropertyValueByName("Partner", static_cast<SceneItem*>(&plain));  // not a Lamp: ignored
  EXPECT_EQ(&other, lamp.partner);
  SceneItem* read = nullptr;
  EXPECT_TRUE(lamp.GetPropertyValueByName("Partner", &read));
  EXPECT_EQ(&other, read);
  EXPECT_FALSE(lamp.GetPropertyValueByName("Partner", static_cast<SceneItem**>(nullptr)));
  EXPECT_TRUE(lamp.SetPropertyValueByName("Partner", static_cast<SceneItem*>(nullptr)));
  EXPECT_EQ(nullptr, lamp.partner);

  auto* derived = dynamic_cast<morvex::AbstractSceneItemDerivedProperty*>(lamp.GetPropertyByName("Partner"));
  ASSERT_NE(nullptr, derived);
  EXPECT_EQ(SceneItemType::Extension, derived->GetSceneItemType());
  EXPECT_EQ(AbstractProperty::SCENE_ITEM_DERIVED, derived->GetType());
}

}  // namespace
