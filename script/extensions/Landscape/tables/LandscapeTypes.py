"""Types the terrain's members name that no Lua module binds a class for:
scripts only carry their objects around."""

from bindgen import Type

FLOAT_ROWS = "std::vector< std::vector< float > >"

TYPES = [
    Type("morvex::Buffer"),
    Type(FLOAT_ROWS, cpp="std::vector<std::vector<float>>", mangled="_p_std__vectorT_std__vectorT_float_t_t"),
    Type("morvex::TerrainFactory", cpp="morvex::SceneItemFactory<morvex::Terrain>",
         mangled="_p_morvex__SceneItemFactoryT_morvex__Terrain_t",
         pretty="morvex::SceneItemFactory< morvex::Terrain > *|morvex::TerrainFactory *"),
]
