// Finding a type of the shared list by mangled name or by any of its
// spellings, as base classes of other modules are named.
#include <gtest/gtest.h>

#include <morvexlua/TypeList.h>

namespace {

struct Lookup {
  const char* name;
  const char* found;  // mangled name of the expected record, null for none
};

class TypeListLookup : public ::testing::TestWithParam<Lookup> {
 protected:
  void SetUp() override {
    Add("_p_morvex__SceneItem", "morvex::SceneItem *");
    Add("_p_std__string", "std::string *|tstring *|std::tstring *");
    Add("_p_uint8_t", nullptr);
  }
  void Add(const char* mangled, const char* pretty) {
    list_.records.push_back(morvexlua::TypeRecord{mangled, pretty, nullptr, {}});
    list_.byMangled.emplace(mangled, &list_.records.back());
    list_.known.insert(&list_.records.back());
  }
  morvexlua::TypeList list_;
};

TEST_P(TypeListLookup, FindsByMangledNameOrAnySpelling) {
  const morvexlua::TypeRecord* record = list_.FindByName(GetParam().name);
  if (GetParam().found == nullptr) {
    EXPECT_EQ(record, nullptr);
  } else {
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->mangled, GetParam().found);
  }
}

INSTANTIATE_TEST_SUITE_P(Names, TypeListLookup,
                         ::testing::Values(Lookup{"_p_morvex__SceneItem", "_p_morvex__SceneItem"},
                                           Lookup{"morvex::SceneItem *", "_p_morvex__SceneItem"},
                                           Lookup{"morvex::SceneItem*", "_p_morvex__SceneItem"},
                                           Lookup{"std::string *", "_p_std__string"},
                                           Lookup{"tstring *", "_p_std__string"},
                                           Lookup{" std::tstring * ", "_p_std__string"},
                                           Lookup{"_p_uint8_t", "_p_uint8_t"}, Lookup{"std::string", nullptr},
                                           Lookup{"morvex::Scene *", nullptr},
                                           Lookup{"std::string *|tstring *", nullptr}, Lookup{"", nullptr}));

}  // namespace
