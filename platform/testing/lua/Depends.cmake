# Link dependencies of the Lua test fixture.
pkg_check_modules(MORVEX_LUATEST_LUA REQUIRED IMPORTED_TARGET lua5.3)
target_link_libraries(morvex_luatest PUBLIC PkgConfig::MORVEX_LUATEST_LUA GTest::gtest)
