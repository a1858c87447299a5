from bindgen import Class, Method, Overloaded, Variant

M = "morvex::Mesh::"
V3 = "morvex::Vector3 const &"

CLASS = Class(
    "Mesh", "morvex::Mesh", ["morvex/Mesh.h", "morvex/Archive.h"],
    bases=["morvex::RCObject *"],
    constructor="morvex::Mesh::Mesh()",
    # Lua's reference keeps a script's mesh alive while nothing else holds it;
    # the manager and the items take their own.
    lifetime="release",
    methods=[
        Method("SetName", "void " + M + "SetName(std::tstring const &)"),
        Method("GetName", "std::tstring const & " + M + "GetName() const"),
        Overloaded("Attach", [
            Variant("void " + M + "Attach(morvex::Vertex const &)"),
            Variant("void " + M + "Attach(morvex::Face const &)"),
        ]),
        Overloaded("Compile", [
            Variant("void " + M + "Compile(bool,bool)"),
            Variant("void " + M + "Compile(bool)", call="{self}->Compile({0}, true)"),
        ]),
        Method("IsCompiled", "bool " + M + "IsCompiled() const"),
        Method("GetVertexIterator", "morvex::VertexIterator " + M + "GetVertexIterator() const"),
        Method("GetFaceIterator", "morvex::FaceIterator " + M + "GetFaceIterator() const"),
        Method("GetBoundedObject", "morvex::BoundedObject & " + M + "GetBoundedObject()"),
        Method("SetIsSerializable", "void " + M + "SetIsSerializable(bool)"),
        Method("GetIsSerializable", "bool " + M + "GetIsSerializable() const"),
        Method("Serialize", "void " + M + "Serialize(morvex::Archive &)"),
        Method("Render", "void " + M + "Render(morvex::IRenderer &)"),
        Method("Bind", "void " + M + "Bind()"),
        Method("Unbind", "void " + M + "Unbind()"),
        Method("RenderInstance", "void " + M + "RenderInstance(morvex::IRenderer &)"),
        Method("LineTest", "bool " + M + "LineTest(" + V3 + "," + V3 + ",morvex::Vector3 &)"),
    ])
