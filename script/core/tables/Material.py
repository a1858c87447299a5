from bindgen import Class, Method

M = "morvex::Material::"
R = "double,morvex::IRenderer &"

CLASS = Class(
    "Material", "morvex::Material", ["morvex/Material.h", "morvex/SimpleShader.h", "morvex/TextureInstance.h"],
    bases=["morvex::BranchSceneItem *"],
    constructor="morvex::Material::Material(morvex::AbstractSceneItemFactory &)",
    lifetime="release",
    methods=[
        Method("Init", "void " + M + "Init()"),
        Method("GetIsTransparent", "bool " + M + "GetIsTransparent() const"),
        Method("SetIsTransparent", "void " + M + "SetIsTransparent(bool)"),
        Method("SetDiffuseTextureName", "void " + M + "SetDiffuseTextureName(std::tstring const &)"),
        Method("GetDiffuseTextureName", "std::tstring const & " + M + "GetDiffuseTextureName() const"),
        Method("GetDiffuseTexture", "TextureInstance const & " + M + "GetDiffuseTexture() const"),
        Method("HasDiffuseTexture", "bool " + M + "HasDiffuseTexture() const"),
        Method("SetShader", "void " + M + "SetShader(SimpleShader *)"),
        Method("GetShader", "SimpleShader * " + M + "GetShader() const"),
        Method("Render", "void " + M + "Render(" + R + ")"),
        Method("ResetRendererState", "void " + M + "ResetRendererState(morvex::IRenderer &)"),
        Method("ExtendPropertyMap", "void " + M + "ExtendPropertyMap()"),
        Method("Serialize", "void " + M + "Serialize(morvex::Archive &)"),
    ])
