"""The height-map terrain item of ext_Landscape."""

from bindgen import Class, Method, Overloaded, Variable, Variant

T = "morvex::Terrain::"
V3 = "morvex::Vector3"

CLASS = Class(
    "Terrain", "morvex::Terrain", ["Landscape/Terrain.h", "morvex/Archive.h", "morvex/BoundedObject.h",
                                   "morvex/IODevice.h", "morvex/IRenderer.h", "morvex/Mesh.h"],
    bases=["morvex::PickableSceneItem *"],
    constructor="morvex::Terrain::Terrain(morvex::AbstractSceneItemFactory &)",
    # A terrain is counted: one a script makes holds one reference, so a
    # scene that took it keeps it after collection.
    lifetime="release",
    methods=[
        Method("SetFilename", "void " + T + "SetFilename(std::tstring const &)"),
        Method("GetFilename", "std::tstring const & " + T + "GetFilename() const"),
        Method("SetWidth", "void " + T + "SetWidth(int)"),
        Method("GetWidth", "int " + T + "GetWidth() const"),
        Method("SetHeight", "void " + T + "SetHeight(int)"),
        Method("GetHeight", "int " + T + "GetHeight() const"),
        Method("SetHeightScale", "void " + T + "SetHeightScale(float)"),
        Method("GetHeightScale", "float " + T + "GetHeightScale() const"),
        Method("SetBlockScale", "void " + T + "SetBlockScale(float)"),
        Method("GetBlockScale", "float " + T + "GetBlockScale() const"),
        Method("SetBitsPerPixel", "void " + T + "SetBitsPerPixel(int)"),
        Method("GetBitsPerPixel", "int " + T + "GetBitsPerPixel() const"),
        Method("GetHeightAt", "float " + T + "GetHeightAt(" + V3 + " const &) const"),
        Method("GetMesh", "morvex::Mesh * " + T + "GetMesh() const"),
        Overloaded("Load", [
            Variant("void " + T + "Load()"),
            Variant("void " + T + "Load(morvex::Buffer const &)"),
            Variant("void " + T + "Load(std::vector< std::vector< float > > const &)"),
        ]),
        Method("SetCachesMesh", "void " + T + "SetCachesMesh(bool)"),
        Method("Serialize", "void " + T + "Serialize(morvex::Archive &)"),
        Method("RenderPickable", "void " + T + "RenderPickable(double,morvex::IRenderer &,bool)"),
        Method("GetBoundedObject", "morvex::BoundedObject * " + T + "GetBoundedObject()"),
        Method("LineTest", "bool " + T + "LineTest(" + V3 + " const &," + V3 + " const &," + V3 + " &)"),
        Method("GetSurfaceName", "std::tstring const & " + T + "GetSurfaceName() const"),
        Method("AdjustPoint", "void " + T + "AdjustPoint(" + V3 + " &)"),
        Method("ExtendPropertyMap", "void " + T + "ExtendPropertyMap()"),
        Method("ExtendSignalMap", "void " + T + "ExtendSignalMap()"),
        Method("ExtendSlotMap", "void " + T + "ExtendSlotMap()"),
    ],
    variables=[Variable("InvalidHeight", "float morvex::Terrain::InvalidHeight")])
