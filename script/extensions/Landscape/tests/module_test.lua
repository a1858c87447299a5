-- The terrain module opened after morvexscript: values and messages of its
-- members, the dispatcher, the immutable invalid height, casts, and a
-- script's terrain held by a scene after collection.
local m = require "morvexscript"
local land = require "ext_LandscapeScript"
local probe = require "landscapeprobe"
local t = require "terrain_support"

assert(probe.LoadLandscape(), "the core's plug-in manager loads ext_Landscape")
local factory = probe.Factory("Terrain")
assert(factory, "the plug-in registers the terrain factory with the SDK")
t.equal(factory:GetCLSID(), "{6ad841aa-026d-403e-8d24-180e6333a120}", "factory")
t.equal(ext_LandscapeScript, land, "the module's global")

local INVALID = 1.1754943508222875e-38
local LOAD_OVERLOAD = "Wrong arguments for overloaded function 'Terrain_Load'\n" ..
  "  Possible C/C++ prototypes are:\n" ..
  "    morvex::Terrain::Load()\n" ..
  "    morvex::Terrain::Load(morvex::Buffer const &)\n" ..
  "    morvex::Terrain::Load(std::vector< std::vector< float > > const &)\n"

local function small(w, h)
  local terrain = land.Terrain(factory)
  terrain:SetWidth(w)
  terrain:SetHeight(h)
  terrain:SetHeightScale(1)
  return terrain
end

local terrain = small(3, 3)
local origin = probe.Point(0, 0, 0)

-- Each case: a call on one line and the text after the location prefix,
-- which is empty for a constructor (it runs behind the static table's call).
local errors = {
  { "constructor without a factory", function() land.Terrain() end,
    "Error in morvex::Terrain::Terrain expected 1..1 args, got 0", "" },
  { "constructor with nil", function() land.Terrain(nil) end,
    "Error in morvex::Terrain::Terrain (arg 1), expected 'morvex::AbstractSceneItemFactory &' got 'nil'", "" },
  { "invalid height's getter given a value", function() getmetatable(land)[".get"].Terrain_InvalidHeight(1) end,
    "Error in morvex::Terrain::InvalidHeight expected 0..0 args, got 1" },
  { "flag given as a number", function() terrain:SetCachesMesh(1) end,
    "Error in morvex::Terrain::SetCachesMesh (arg 2), expected 'bool' got 'number'" },
  { "const member's object", function() terrain.GetWidth(5) end,
    "Error in morvex::Terrain::GetWidth (arg 1), expected 'morvex::Terrain const *' got 'number'" },
  { "point refused as nil", function() terrain:GetHeightAt(nil) end,
    "Error in morvex::Terrain::GetHeightAt (arg 2), expected 'morvex::Vector3 const &' got 'nil'" },
  { "file name given as a table", function() terrain:SetFilename({}) end,
    "Error in morvex::Terrain::SetFilename (arg 2), expected 'std::tstring const &' got 'table'" },
  { "Load with a number", function() terrain:Load(1) end, LOAD_OVERLOAD },
  { "Load with three values", function() terrain:Load(probe.HeightBuffer(3, 3, 1, 0), 1) end, LOAD_OVERLOAD },
  { "Load on another class's object", function() terrain.Load(factory) end, LOAD_OVERLOAD },
  { "buffer of the wrong size", function() terrain:Load(probe.HeightBuffer(2, 2, 1, 0)) end,
    "Terrain: the height buffer holds 4 bytes, but 3 x 3 samples of 1 byte need 9" },
  { "too few rows", function() terrain:Load(probe.HeightRows(3, 2, 1)) end,
    "Terrain: the height array has 2 rows, the grid needs 3" },
}
for _, case in ipairs(errors) do
  t.equal(t.failure(case[2]), (case[4] or t.where(case[2])) .. case[3], case[1])
end

local missing = small(3, 3)
missing:SetFilename("/nonexistent/hill.raw")
local err = t.failure(function() missing:Load() end)
assert(err:find("Terrain: cannot read the height file \"/nonexistent/hill.raw\": ", 1, true), err)

-- Values: each snippet's result.
local values = {
  { "module variable", function() return land.Terrain_InvalidHeight end, INVALID },
  { "class-static variable", function() return land.Terrain.InvalidHeight end, INVALID },
  { "height before any load", function() return small(3, 3):GetHeightAt(origin) end, INVALID },
  { "width from the string 300", function() local x = small(3, 3); x:SetWidth("300"); return x:GetWidth() end, 300 },
  { "file name kept", function() local x = small(3, 3); x:SetFilename("a.raw"); return x:GetFilename() end, "a.raw" },
  { "file name from a number", function() local x = small(3, 3); x:SetFilename(12); return x:GetFilename() end, "12" },
  { "height scale as a float", function() local x = small(3, 3); x:SetHeightScale(0.1); return x:GetHeightScale() end,
    0.10000000149011612 },
  { "bits per pixel", function() local x = small(3, 3); x:SetBitsPerPixel(16); return x:GetBitsPerPixel() end, 16 },
  { "no mesh before a load", function() return small(3, 3):GetMesh() end, nil },
  { "empty file name: Load does nothing", function() local x = small(3, 3); x:Load(); return x:GetHeightAt(origin) end,
    INVALID },
  { "flat buffer at full height", function()
      local x = small(3, 3); x:SetHeightScale(8); x:Load(probe.HeightBuffer(3, 3, 1, 255)); return x:GetHeightAt(origin)
    end, 8 },
  { "16-bit buffer", function()
      local x = small(3, 3); x:SetBitsPerPixel(16); x:SetHeightScale(4); x:Load(probe.HeightBuffer(3, 3, 2, 65535))
      return x:GetHeightAt(origin)
    end, 4 },
  { "rows of heights used as they are", function()
      local x = small(3, 3); x:Load(probe.HeightRows(3, 3, 2.5)); return x:GetHeightAt(origin)
    end, 2.5 },
  { "off the grid", function()
      local x = small(3, 3); x:Load(probe.HeightRows(3, 3, 1)); return x:GetHeightAt(probe.Point(100, 0, 0))
    end, INVALID },
  { "AdjustPoint writes the ground height", function()
      local x = small(3, 3); x:Load(probe.HeightRows(3, 3, 1.5))
      local p = probe.Point(0, 7, 0); x:AdjustPoint(p); return probe.Y(p)
    end, 1.5 },
  { "LineTest writes the hit", function()
      local x = small(3, 3); x:Load(probe.HeightRows(3, 3, 1))
      local hit = probe.Point(0, 0, 0)
      local crossed = x:LineTest(probe.Point(0.5, 10, 0.5), probe.Point(0.5, -10, 0.5), hit)
      return tostring(crossed) .. " " .. probe.Y(hit)
    end, "true 1.0" },
  { "a loaded terrain's mesh, borrowed", function()
      local x = small(3, 3); x:Load(probe.HeightRows(3, 3, 1)); return swig_type(x:GetMesh())
    end, "morvex::Mesh *" },
  { "no bounded object before a load", function() return small(3, 3):GetBoundedObject() end, nil },
  { "a loaded terrain's bounded object, borrowed", function()
      local x = small(3, 3); x:Load(probe.HeightRows(3, 3, 1)); return swig_type(x:GetBoundedObject())
    end, "morvex::BoundedObject *" },
  { "a terrain's own type", function() return swig_type(small(3, 3)) end, "morvex::Terrain *" },
  { "surface name", function() return small(3, 3):GetSurfaceName() end, "" },
  { "a core cast of a group gives nil", function() return land.CastSceneItemToTerrain(m.Group(factory)) end, nil },
  { "a cast of nil gives nil", function() return land.CastSceneItemToTerrain(nil) end, nil },
}
for _, case in ipairs(values) do
  t.equal(case[2](), case[3], case[1])
end

-- A failed load leaves the terrain as it was.
local kept = small(3, 3)
kept:Load(probe.HeightRows(3, 3, 3))
t.failure(function() kept:Load(probe.HeightBuffer(3, 2, 1, 0)) end)
t.equal(kept:GetHeightAt(origin), 3, "height after a failed load")
kept:SetFilename("/nonexistent/hill.raw")
t.failure(function() kept:Load() end)
t.equal(kept:GetHeightAt(origin), 3, "height after a failed load from a file")

-- Assigning the invalid height is refused and stores nothing.
for _, assign in ipairs({ function() land.Terrain_InvalidHeight = 0 end,
                          function() land.Terrain.InvalidHeight = 0 end }) do
  t.equal(t.failure(assign), "This variable is immutable", "assignment")
end
t.equal(land.Terrain_InvalidHeight, INVALID, "module variable after the assignment")
t.equal(land.Terrain.InvalidHeight, INVALID, "class-static variable after the assignment")
t.equal(rawget(land, "Terrain_InvalidHeight"), nil, "nothing stored in the module table")

-- The core's members reach a terrain through its bases.
local named = small(3, 3)
named:SetInstanceName("hill")
t.equal(named:GetInstanceName(), "hill", "base member")
t.equal(named:GetParent(), nil, "no parent yet")
t.equal(named:GetIsPickableSceneItem(), true, "the pickable base's member")
named:SetIsPickable(false)
t.equal(named:GetIsPickable(), false, "the pickable base's setter")

-- A vector made by morvexscript's helper is the same vector type.
local helper = m.Vector3Helper()
helper:Init(0.25, 100, -0.25)
local flat = small(3, 3)
flat:Load(probe.HeightRows(3, 3, 5))
t.equal(flat:GetHeightAt(helper:ToVector3()), 5, "height under a helper's vector")

-- A terrain made by the core's factory comes to the script as a scene item.
local group = m.Group(factory)
local item = factory:Create()
group:InsertChildAtIndex(item)
local cast = land.CastSceneItemToTerrain(group:GetChildAtIndex(0))
assert(cast, "a terrain cast from a scene item")
cast:SetWidth(3)
cast:SetHeight(3)
cast:SetHeightScale(1)
cast:Load(probe.HeightRows(3, 3, 4))
t.equal(cast:GetHeightAt(origin), 4, "the cast terrain answers its members")
t.equal(land.CastSceneItemToTerrain(group), nil, "a group is not a terrain")
-- Nor are the plug-in's other items, whatever the exported cast makes of them.
local others = m.Group(factory)
for _, name in ipairs({ "TerrainCamera", "TerrainFoliage" }) do
  others:InsertChildAtIndex(probe.Factory(name):Create())
  t.equal(land.CastSceneItemToTerrain(others:GetChildAtIndex(others:GetChildCount() - 1)), nil, name)
end

-- A script's terrain in a branch survives its collection, disowned first
-- as a script is told to, or not.
for index, disown in ipairs({ false, true }) do
  do
    local hill = small(3, 3)
    hill:SetInstanceName("kept " .. index)
    hill:Load(probe.HeightRows(3, 3, 6 + index))
    if disown then hill:__disown() end
    group:InsertChildAtIndex(hill)
  end
  t.collect()
  local child = land.CastSceneItemToTerrain(group:GetChildAtIndex(index))
  t.equal(child:GetInstanceName(), "kept " .. index, "the branch's terrain after collection")
  t.equal(child:GetHeightAt(origin), 6 + index, "its grid after collection")
end

print("ok")
