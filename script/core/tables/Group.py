from bindgen import Class, Method

CLASS = Class(
    "Group", "morvex::Group", ["morvex/Group.h"],
    bases=["morvex::BranchSceneItem *"],
    constructor="morvex::Group::Group(morvex::AbstractSceneItemFactory &)",
    lifetime="release",
    methods=[
        Method("Render", "void morvex::Group::Render(double,morvex::IRenderer &)"),
    ])
