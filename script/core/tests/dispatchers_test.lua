-- The no-match message of every dispatcher of the item, SDK, archive,
-- string, property and slot classes, compared whole: prototypes in declared
-- order, whatever the order they are tried in.
local m = require "morvexscript"
local probe = require "morvexprobe"
local t = require "support"

local item = m.Script(probe.ItemFactory(8))
local sdk = m.SDK_GetInstance()
local archive = m.Archive(m.IODevice())

local function message(wrapper, prototypes)
  local lines = {"Wrong arguments for overloaded function '" .. wrapper .. "'\n  Possible C/C++ prototypes are:\n"}
  for _, p in ipairs(prototypes) do lines[#lines + 1] = "    " .. p .. "\n" end
  return table.concat(lines)
end

local S = "morvex::SceneItem::"
local FB, FV = "std::function< bool (morvex::SceneItem &) >", "std::function< void (morvex::SceneItem &) >"
local FORMS_GET = {"bool &", "int &", "float &", "morvex::Matrix4 &", "morvex::Quaternion &", "morvex::Transform &",
                   "morvex::Vector2 &", "morvex::Vector3 &", "morvex::Vector4 &", "std::tstring &",
                   "morvex::SceneItem **", "morvex::Mesh **", "morvex::PickableSceneItem **"}
local FORMS_SET = {"bool", "int", "float", "morvex::Matrix4 const &", "morvex::Quaternion const &",
                   "morvex::Transform const &", "morvex::Vector2 const &", "morvex::Vector3 const &",
                   "morvex::Vector4 const &", "std::tstring const &", "morvex::SceneItem *", "morvex::Mesh *",
                   "morvex::PickableSceneItem *"}
local function forms(name, list)
  local out = {}
  for i, f in ipairs(list) do out[i] = S .. name .. "(char const *," .. f .. ")" end
  return out
end
local function byName(name)
  return {S .. name .. "(std::tstring const &,morvex::AbstractProperty::Type)", S .. name .. "(std::tstring const &)"}
end

-- wrapper, prototypes, a call that no candidate takes
local cases = {
  {"SceneItem_Find", {S .. "Find(morvex::SceneItemType,std::tstring const &,morvex::SceneItems &)",
                      S .. "Find(std::tstring const &,bool)", S .. "Find(std::tstring const &)",
                      S .. "Find(std::tstring const &,morvex::SceneItems &,bool)",
                      S .. "Find(std::tstring const &,morvex::SceneItems &)", S .. "Find(int)"},
   function() item:Find("name", 1) end},
  {"SceneItem_Accept", {S .. "Accept(" .. FB .. ")", S .. "Accept(" .. FB .. "," .. FB .. "," .. FB ..
                        ",std::unordered_set< morvex::SceneItem * >)", S .. "Accept(" .. FB .. "," .. FB .. "," ..
                        FB .. ")", S .. "Accept(" .. FV .. "," .. FV .. ")"},
   function() item:Accept(function() return true end) end},
  {"SceneItem_InsertChildAtIndex", {S .. "InsertChildAtIndex(morvex::SceneItem &,int)",
                                    S .. "InsertChildAtIndex(morvex::SceneItem &)"},
   function() item:InsertChildAtIndex(nil) end},
  {"SceneItem_RemoveChild", {S .. "RemoveChild(morvex::SceneItem &,bool)", S .. "RemoveChild(morvex::SceneItem &)"},
   function() item:RemoveChild(item, 1) end},
  {"SceneItem_Remove", {S .. "Remove(std::tstring const &,bool,bool)", S .. "Remove(std::tstring const &,bool)",
                        S .. "Remove(std::tstring const &)"},
   function() item:Remove("name", nil) end},
  {"SceneItem_BlockSignals", {S .. "BlockSignals(bool)", S .. "BlockSignals() const"},
   function() item:BlockSignals(1) end},
  {"SceneItem_GetPropertyByName", byName("GetPropertyByName"), function() item:GetPropertyByName({}) end},
  {"SceneItem_GetSignalByName", byName("GetSignalByName"), function() item:GetSignalByName("a", "b") end},
  {"SceneItem_GetSlotByName", byName("GetSlotByName"), function() item:GetSlotByName() end},
  {"SceneItem_GetPropertyValueByName", forms("GetPropertyValueByName", FORMS_GET),
   function() item:GetPropertyValueByName("Name", 3) end},
  {"SceneItem_SetPropertyValueByName", forms("SetPropertyValueByName", FORMS_SET),
   function() item:SetPropertyValueByName("Name", m.string("a")) end},
  {"SDK_CreateSceneItem", {"morvex::SDK::CreateSceneItem(morvex::SceneItemType const,std::tstring const &,std::tstring const &)",
                           "morvex::SDK::CreateSceneItem(morvex::SceneItemType const,std::tstring const &)",
                           "morvex::SDK::CreateSceneItem(morvex::SceneItemType const)",
                           "morvex::SDK::CreateSceneItem(std::tstring const &)"},
   function() sdk:CreateSceneItem({}) end},
  {"SDK_CreateFont", {"morvex::SDK::CreateFont()", "morvex::SDK::CreateFont(morvex::Font::Type,int,std::tstring const &)"},
   function() sdk:CreateFont(1, 2, "x") end},
  {"Archive_IsLoading", {"morvex::Archive::IsLoading() const", "morvex::Archive::IsLoading(bool const)"},
   function() archive:IsLoading(1) end},
  {"new_string", {"std::string::string()", "std::string::string(char const *)"}, function() m.string({}) end},
  {"new_FilePathProperty", {"morvex::FilePathProperty::FilePathProperty(std::tstring const &)",
                            "morvex::FilePathProperty::FilePathProperty(std::tstring const &,morvex::FilePathProperty::GetterDelegate const &,morvex::FilePathProperty::SetterDelegate const &,std::tstring const &)"},
   function() m.FilePathProperty() end},
  {"new_VoidSlotForSceneItem",
   {"morvex::VoidSlotForSceneItem::VoidSlotForSceneItem(morvex::SceneItem *,std::tstring const &,morvex::VoidSlotForSceneItem::SlotDelegate const &,bool)",
    "morvex::VoidSlotForSceneItem::VoidSlotForSceneItem(morvex::SceneItem *,std::tstring const &,morvex::VoidSlotForSceneItem::SlotDelegate const &)"},
   function() m.VoidSlotForSceneItem(item, "name") end},
  {"new_VoidSlot", {"morvex::VoidSlot::VoidSlot(std::tstring const &,morvex::VoidSlot::SlotDelegate const &,bool)",
                    "morvex::VoidSlot::VoidSlot(std::tstring const &,morvex::VoidSlot::SlotDelegate const &)"},
   function() m.VoidSlot("name", nil) end},
}
for _, case in ipairs(cases) do
  local wrapper, prototypes, call = case[1], case[2], case[3]
  local where = wrapper:match("^new_") and "" or t.where(call)
  t.equal(t.failure(call), where .. message(wrapper, prototypes), wrapper)
end

-- A dispatcher reached through a value of another class finds no candidate.
t.equal(t.failure(function() item.Find(archive, 1) end):match("'SceneItem_Find'") ~= nil, true, "wrong self")
print("dispatchers: all cases pass")
