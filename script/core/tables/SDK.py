"""The SDK singleton: scene, factories, loading and saving, render hooks,
listeners and the input events it forwards."""

from bindgen import Class, Method, Overloaded, Variant

D = "morvex::SDK::"
STR = "std::tstring const &"
ITEM_TYPE = "morvex::SceneItemType const"


def m(lua, ret, params="", const=False, **kw):
    return Method(lua, "%s %s%s(%s)%s" % (ret, D, lua, params, " const" if const else ""), **kw)


CLASS = Class(
    "SDK", "morvex::SDK", ["morvex/SDK.h", "morvex/SceneItemFactoryManager.h", "morvex/SceneItem.h",
                           "morvex/SceneRenderer.h", "morvex/Font.h"],
    bases=["morvex::IMouseListener *", "morvex::IKeyboardListener *", "morvex::IWindowListener *"],
    lifetime="none",
    methods=[
        m("Initialise", "void", "morvex::SDK::Settings const &"),
        m("IsInitialised", "bool", const=True),
        m("Destroy", "void"),
        Overloaded("CreateSceneItem", [
            Variant("morvex::SceneItem * %sCreateSceneItem(%s,%s,%s)" % (D, ITEM_TYPE, STR, STR)),
            Variant("morvex::SceneItem * %sCreateSceneItem(%s,%s)" % (D, ITEM_TYPE, STR),
                    call="{self}->CreateSceneItem({0}, {1}, std::string())"),
            Variant("morvex::SceneItem * %sCreateSceneItem(%s)" % (D, ITEM_TYPE)),
            Variant("morvex::SceneItem * %sCreateSceneItem(%s)" % (D, STR)),
        ]),
        m("Load", "morvex::SceneItem *", STR),
        m("Save", "bool", "morvex::SceneItem const &," + STR),
        m("RegisterSceneItem", "void", "morvex::SceneItem &"),
        # Releasing an item through the userdata that holds Lua's reference
        # spends that reference, so collection never releases it again.
        m("ReleaseLater", "void", "morvex::SceneItem &", spends=2),
        m("SetScene", "void", "morvex::SceneItem *"),
        m("GetScene", "morvex::SceneItem *"),
        Overloaded("CreateFont", [
            Variant("morvex::Font * " + D + "CreateFont()"),
            Variant("morvex::Font * " + D + "CreateFont(morvex::Font::Type,int," + STR + ")"),
        ]),
        m("CreateVertexBuffer", "morvex::VertexBuffer *"),
        m("Update", "void", "morvex::SceneItem &"),
        m("GetSceneItemPluginManager", "morvex::SceneItemPluginManager *"),
        m("RegisterFactory", "void", "morvex::AbstractSceneItemFactory &"),
        m("GetFactoryManager", "morvex::SceneItemFactoryManager &"),
        m("RegisterConverter", "void", "morvex::SceneItemConverter &"),
        m("GetConverterManager", "morvex::SceneItemConverterManager &"),
        m("GetSystems", "morvex::SDK::Systems const &", const=True),
        m("OnMouseMove", "void", "morvex::Mouse::ButtonEnum const,int const,int const"),
        m("OnMouseButtonUp", "void", "morvex::Mouse::ButtonEnum const"),
        m("OnMouseButtonDown", "void", "morvex::Mouse::ButtonEnum const"),
        m("OnMouseWheel", "void", "int"),
        m("OnKeyDown", "void", "morvex::Keyboard::Key const"),
        m("OnKeyUp", "void", "morvex::Keyboard::Key const"),
        m("OnSize", "void", "int,int"),
        m("OnActiveStateChanged", "void", "bool"),
        m("GetRenderer", "morvex::IRenderer &"),
        m("RegisterRendererCallbackPreRender", "void", "SceneRenderer::Callback &"),
        m("UnRegisterRendererCallbackPreRender", "void", "SceneRenderer::Callback &"),
        m("RegisterRendererCallbackPostRender", "void", "SceneRenderer::Callback &"),
        m("UnRegisterRendererCallbackPostRender", "void", "SceneRenderer::Callback &"),
        m("GetSceneSettings", "morvex::SDK::SceneSettings const &", const=True),
        m("SetSceneSettings", "void", "morvex::SDK::SceneSettings &"),
        m("AddMouseListener", "void", "morvex::IMouseListener *"),
        m("AddKeyboardListener", "void", "morvex::IKeyboardListener *"),
        m("AddWindowListener", "void", "morvex::IWindowListener *"),
        m("AddListener", "void", "morvex::SDK::SceneItemEventListener &"),
        m("RemoveListener", "void", "morvex::SDK::SceneItemEventListener &"),
    ],
    statics=[
        Method("GetInstance", "morvex::SDK & morvex::SDK::GetInstance()", static=True),
    ])
