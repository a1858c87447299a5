from bindgen import Class, Method, Variant

M = "morvex::SceneItemFactoryManager::"

CLASS = Class(
    "SceneItemFactoryManager", "morvex::SceneItemFactoryManager", ["morvex/SceneItemFactoryManager.h"],
    # A manager made by a script only borrows its factories: they belong to
    # their plug-ins, and deleting them on collection would free them twice.
    constructor=Variant("morvex::SceneItemFactoryManager::SceneItemFactoryManager()",
                        call="morvex::SceneItemFactoryManager::Borrowing"),
    lifetime="delete",
    methods=[
        Method("Add", "void " + M + "Add(morvex::AbstractSceneItemFactory &)"),
        Method("Count", "int " + M + "Count() const"),
        Method("ItemAtIndex", "morvex::AbstractSceneItemFactory * " + M + "ItemAtIndex(int) const"),
        Method("ItemWithType", "morvex::AbstractSceneItemFactory * " + M + "ItemWithType(morvex::SceneItemType) const"),
    ])
