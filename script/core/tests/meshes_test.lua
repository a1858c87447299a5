-- Mesh data: building a mesh, walking it through owned iterator copies,
-- vertex attributes as views, faces, the manager, and who keeps a mesh.
local m = require "morvexscript"
local t = require "support"
local v = require "vectors"
local v3, text = v.v3, v.text

local function vertex(x, y, z)
  return m.Vertex(m.VTX_XYZ_NORM, v3(x, y, z), v3(0, 0, 1), v3(1, 1, 1), v3(0, 0, 0))
end

-- A triangle built by a script.
local mesh = m.Mesh()
mesh:SetName("tri\0angle")
t.equal(mesh:GetName(), "tri\0angle", "the name with its zero byte")
mesh:Attach(vertex(0, 0, 0))
mesh:Attach(vertex(1, 0, 0))
mesh:Attach(vertex(0, 1, 0))
mesh:Attach(m.Face(0, 1, 2))
t.equal(mesh:IsCompiled(), false, "not yet compiled")
mesh:Compile(true)
t.equal(mesh:IsCompiled(), true, "compiled with one flag")
mesh:Compile(false, false)
t.equal(text(mesh:GetBoundedObject():GetBoundingBox():GetMax()), "1 1 0", "the bounds of the positions")
local hit = m.Vector3Helper()
t.equal(mesh:LineTest(v3(0.25, 0.25, 1), v3(0.25, 0.25, -1), hit:ToVector3()), true, "a line through the triangle")
t.equal(text(hit:ToVector3()), "0.25 0.25 0", "the hit point written into the helper")

-- Iterators are owned copies; each Next is a new, independent vertex.
local vertices = mesh:GetVertexIterator()
t.equal(vertices:Count(), 3.0, "three vertices")
local a, b = vertices:Next(), vertices:Next()
t.equal(text(a:Position()) .. " / " .. text(b:Position()), "0 0 0 / 1 0 0", "in order")
a:Position(v3(9, 9, 9))
t.equal(text(vertices:AtIndex(0):Position()), "0 0 0", "changing a copy leaves the mesh")
t.equal(text(b:Position()), "1 0 0", "and the other copy")
vertices:Reset()
local again = vertices:Next()
t.equal(rawequal(again, a), false, "a third object after Reset")
t.equal(text(again:Position()), "0 0 0", "from the start")
local position = m.Vector3Helper()
vertices:PositionAtIndex(2, position:ToVector3())
t.equal(position:GetY(), 1.0, "a position written into the helper")
vertices = nil
t.collect()
t.equal(text(b:Position()), "1 0 0", "collecting the iterator leaves its vertices")
t.equal(mesh:GetVertexIterator():Count(), 3.0, "and the mesh")

local faces = mesh:GetFaceIterator()
t.equal(faces:Count(), 1.0, "one face")
local face = faces:Next()
t.equal(face:ContainsIndex(2) and not face:ContainsIndex(3), true, "its indices")
t.equal(face == m.Face(0, 1, 2), true, "equality of faces through the metamethod")
t.equal(face:__eq(m.Face(2, 1, 0)), false, "and the method")
t.equal(swig_type(faces:Data()), "UINT32 *|DWORD32 *|UINT *|unsigned int *|UINT_PTR *|ULONG32 *", "raw indices")
t.equal(faces:AtIndex(0) == face, true, "AtIndex copies the same face")

-- Vertex attributes: the non-const getters win, so they are views; Type
-- gives the address of the mask, never the number.
local vtx = m.Vertex()
local view = vtx:Position()
vtx:Position(v3(1, 2, 3))
t.equal(text(view), "1 2 3", "the earlier view shows the new position")
for _, name in ipairs({ "Normal", "Colour", "UVW", "UVW2", "UVW3" }) do
  vtx[name](vtx, v3(4, 5, 6))
  t.equal(text(vtx[name](vtx)), "4 5 6", name)
end
t.equal(swig_type(vtx:Type()), "FCHAR *|morvex::VertexType *|unsigned char *|UCHAR *|BYTE *|TBYTE *|UINT8 *|BOOLEAN *",
  "Type is a byte pointer")
local masks = { { 300, 44 }, { 3.7, 3 }, { "8", 8 } }
for _, case in ipairs(masks) do
  local left, right = m.Vertex(vtx), m.Vertex(vtx)
  left:Type(case[1])
  right:Type(case[2])
  t.equal(left == right, true, "mask " .. tostring(case[1]) .. " stored as " .. case[2])
  right:Type(case[2] + 1)
  t.equal(left == right, false, "and differs from " .. (case[2] + 1))
end
local copy = m.Vertex(vtx)
copy:Position(v3(0, 0, 0))
t.equal(text(vtx:Position()), "1 2 3", "a copied vertex is independent")
copy:Init(m.VTX_XYZ, v3(1, 2, 3), v3(4, 5, 6), v3(4, 5, 6), v3(4, 5, 6))
t.equal(m.VTX_UVW2 .. " " .. m.VTX_UVW3 .. " " .. m.VTX_XYZ_NORM_UVW, "22.0 50.0 11.0", "the mask constants")

-- Faces: normals, the static line test writing through float pointers.
local normal = m.Vector3Helper()
m.Face_GenerateNormal(v3(0, 0, 0), v3(1, 0, 0), v3(0, 1, 0), normal:ToVector3())
t.equal(text(normal:ToVector3()), "0 0 1", "the generated normal")
t.equal(text(m.Face():GetNormal(v3(0, 0, 0), v3(0, 1, 0), v3(1, 0, 0))), "0 0 -1", "a face's normal view")
local data = mesh:GetVertexIterator()
local floats = data:Data()
t.equal(m.Face.LineTest(v3(0.25, 0.25, 1), v3(0.25, 0.25, -1), v3(0, 0, 0), v3(1, 0, 0), v3(0, 1, 0), floats, floats,
  floats), true, "the line test through float pointers")

-- The manager holds its own reference; Lua's goes with the wrapper.
local manager = m.MeshManager_GetInstance()
t.equal(swig_equals(manager, m.MeshManager.GetInstance()), true, "one manager")
local before = manager:Size()
local shared = m.Mesh()
shared:SetName("shared")
t.equal(shared:ReferenceCount(), 1.0, "Lua holds one reference")
manager:Add(shared)
t.equal(shared:ReferenceCount(), 2.0, "the manager another")
shared = nil
t.collect()
t.equal(manager:MeshWithName("shared"):ReferenceCount(), 1.0, "the manager's mesh outlives the wrapper")
t.equal(manager:Size(), before + 1, "one more")
t.equal(manager:MeshWithName("nothing"), nil, "an unknown name")
t.equal(manager:MeshAtIndex(99), nil, "an index the manager does not hold")
manager:Remove(manager:MeshWithName("shared"))
t.equal(manager:MeshWithName("shared"), nil, "removed as a mesh")
for _, name in ipairs({ "byname", 42 }) do
  local named = m.Mesh()
  named:SetName(tostring(name))
  manager:Add(named)
  manager:Remove(name)
  t.equal(manager:MeshWithName(tostring(name)), nil, "removed by the name " .. tostring(name))
end

local COMPILE = "Wrong arguments for overloaded function 'Mesh_Compile'\n  Possible C/C++ prototypes are:\n" ..
  "    morvex::Mesh::Compile(bool,bool)\n    morvex::Mesh::Compile(bool)\n"
local cases = {
  { "attach nil", function() mesh:Attach(nil) end,
    "Wrong arguments for overloaded function 'Mesh_Attach'\n  Possible C/C++ prototypes are:\n" ..
    "    morvex::Mesh::Attach(morvex::Vertex const &)\n    morvex::Mesh::Attach(morvex::Face const &)\n" },
  { "compile without a flag", function() mesh:Compile() end, COMPILE },
  { "compile with a number", function() mesh:Compile(1) end, COMPILE },
  { "remove nothing", function() manager:Remove({}) end,
    "Wrong arguments for overloaded function 'MeshManager_Remove'\n  Possible C/C++ prototypes are:\n" ..
    "    morvex::MeshManager::Remove(std::tstring const &)\n    morvex::MeshManager::Remove(morvex::Mesh const &)\n" },
  { "manager with an argument", function() m.MeshManager_GetInstance(1) end,
    "Error in morvex::MeshManager::GetInstance expected 0..0 args, got 1" },
  { "a negative index of a face", function() face:Init(0, -1, 2) end, "number must not be negative" },
  { "a negative index to test", function() face:ContainsIndex(-1) end, "number must not be negative" },
  { "a negative mask", function() vtx:Type(-1) end, "number must not be negative" },
  { "a negative mask to Init", function() vtx:Init(-1, v3(0, 0, 0), v3(0, 0, 0), v3(0, 0, 0), v3(0, 0, 0)) end,
    "number must not be negative" },
  { "a number for a float pointer", function() m.Face_LineTest(hit:ToVector3(), hit:ToVector3(), hit:ToVector3(),
    hit:ToVector3(), hit:ToVector3(), 1, floats, floats) end,
    "Error in morvex::Face::LineTest (arg 6), expected 'float &' got 'number'" },
  { "a face compared with a vertex", function() return face == vtx end,
    "Error in Face___eq (arg 2), expected 'morvex::Face *' got 'morvex::Vertex *'" },
  { "a vertex compared with a face", function() return vtx == face end,
    "Error in Vertex___eq (arg 2), expected 'morvex::Vertex *' got 'morvex::Face *'" },
}
for _, case in ipairs(cases) do
  local err = t.failure(case[2])
  t.equal(err, t.where(case[2]) .. case[3], case[1])
end
t.equal(t.failure(function() return m.Face(1, -2, 3) end), "number must not be negative", "a negative face index")
print("meshes: all cases pass")
