# Shared build rules: warnings, sanitizers, deliverable modules and tests.

set(MORVEX_LIB_DIR ${CMAKE_BINARY_DIR}/lib)
set(MORVEX_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${MORVEX_LIB_DIR})
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${MORVEX_BIN_DIR})
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/archive)

# Build tree and install tree both find their libraries beside each other.
set(CMAKE_BUILD_RPATH "${MORVEX_LIB_DIR}")
set(CMAKE_INSTALL_RPATH "$ORIGIN;$ORIGIN/../lib")
set(CMAKE_SKIP_BUILD_RPATH OFF)

add_compile_definitions(GLM_FORCE_CTOR_INIT GLM_ENABLE_EXPERIMENTAL)

if(MORVEX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "MORVEX_FUZZ needs clang's libFuzzer: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Every library is instrumented for coverage and checked by the sanitizers;
  # only the fuzz targets link libFuzzer's main.
  add_compile_options(-g -O1 -fno-omit-frame-pointer -fsanitize=address,undefined,float-cast-overflow
                      -fno-sanitize-recover=all -fsanitize=fuzzer-no-link)
  add_link_options(-fsanitize=address,undefined)
elseif(MORVEX_SANITIZE)
  # Made before the sanitizer flags apply: it is preloaded beside the runtime.
  add_library(morvex_keepmodules SHARED ${CMAKE_CURRENT_LIST_DIR}/KeepModulesLoaded.c)
  set_target_properties(morvex_keepmodules PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/sanitizer)
  # -O1 keeps the instrumented suite several times faster than -O0 while the
  # reports still point at the right lines.
  # g++ checks float-to-int conversions only when asked, apart from undefined.
  add_compile_options(-O1 -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
  # Modules loaded into the stock lua5.3 interpreter need the ASan runtime preloaded.
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                  OUTPUT_VARIABLE MORVEX_ASAN_RUNTIME OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++.so
                  OUTPUT_VARIABLE MORVEX_STDCXX_RUNTIME OUTPUT_STRIP_TRAILING_WHITESPACE)
  # Sanitizer options for every test; the leak suppressions name only the
  # system's GL driver and X libraries.
  set(MORVEX_SANITIZER_OPTIONS
      "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1"
      "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp"
      "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  set(MORVEX_SANITIZER_ENV
      "LD_PRELOAD=${MORVEX_ASAN_RUNTIME}:${MORVEX_STDCXX_RUNTIME}:$<TARGET_FILE:morvex_keepmodules>"
      ${MORVEX_SANITIZER_OPTIONS})
else()
  set(MORVEX_SANITIZER_OPTIONS "")
  set(MORVEX_SANITIZER_ENV "")
endif()

find_package(PkgConfig REQUIRED)
find_package(GTest REQUIRED)

# Our own code builds without warnings.
function(morvex_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# A stand-in shared object of our own under platform/ (it keeps the "lib" prefix).
#   morvex_library(NAME n SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
function(morvex_library)
  cmake_parse_arguments(A "" "NAME" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${A_NAME} SHARED ${A_SOURCES})
  morvex_warnings(${A_NAME})
  target_link_libraries(${A_NAME} PUBLIC ${A_PUBLIC_LIBS} PRIVATE ${A_PRIVATE_LIBS})
endfunction()

# A shared object loaded by name (dlopen, Lua's require): no "lib" prefix,
# hidden visibility but for what its sources export.
function(morvex_loadable name sources libs)
  add_library(${name} SHARED ${sources})
  morvex_warnings(${name})
  set_target_properties(${name} PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(${name} PRIVATE ${libs})
endfunction()

# A loadable module built only for tests (a plug-in or renderer that logs,
# one without an entry...).
#   morvex_test_module(NAME n SOURCES ... [LIBS ...])
function(morvex_test_module)
  cmake_parse_arguments(A "" "NAME" "SOURCES;LIBS" ${ARGN})
  morvex_loadable(${A_NAME} "${A_SOURCES}" "${A_LIBS}")
endfunction()

include(GenerateExportHeader)

# A module that hosts load by name. Its sources are every *.cpp of SOURCE_DIR
# (src unless given; a regular expression in EXCLUDE leaves some out), built
# once into the OBJECT library <NAME>_objects, which the deliverable <NAME>.so
# and the module's tests share: a test links <NAME>_objects to reach the
# classes the module keeps hidden, with SOURCE_DIR on its include path.
# The module is built with hidden visibility; EXPORT names the header
# (include/<EXPORT>, generated in the build tree) that defines the macro
# EXPORT_MACRO marking what it exports.
#   morvex_plugin(NAME n [EXPORT header EXPORT_MACRO macro] [SOURCE_DIR dir] [EXCLUDE regex]
#                 [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
function(morvex_module)
  cmake_parse_arguments(A "" "NAME;EXPORT;EXPORT_MACRO;SOURCE_DIR" "EXCLUDE;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  if(NOT A_SOURCE_DIR)
    set(A_SOURCE_DIR src)
  endif()
  get_filename_component(source_dir ${A_SOURCE_DIR} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB sources CONFIGURE_DEPENDS ${source_dir}/*.cpp)
  if(A_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${A_EXCLUDE}")
  endif()
  if(NOT sources)
    message(FATAL_ERROR "module ${A_NAME} has no sources in ${source_dir}")
  endif()
  set(objects ${A_NAME}_objects)
  add_library(${objects} OBJECT ${sources})
  morvex_warnings(${objects})
  set_target_properties(${objects} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  set(public_includes ${CMAKE_CURRENT_BINARY_DIR}/include)
  if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/include)
    list(APPEND public_includes ${CMAKE_CURRENT_SOURCE_DIR}/include)
  endif()
  target_include_directories(${objects} PUBLIC ${public_includes} ${source_dir})
  target_link_libraries(${objects} PUBLIC ${A_PUBLIC_LIBS} ${A_PRIVATE_LIBS})
  if(A_EXPORT)
    generate_export_header(${objects} EXPORT_MACRO_NAME ${A_EXPORT_MACRO}
                           EXPORT_FILE_NAME ${CMAKE_CURRENT_BINARY_DIR}/include/${A_EXPORT})
  endif()

  add_library(${A_NAME} SHARED)
  set_target_properties(${A_NAME} PROPERTIES PREFIX "")
  target_include_directories(${A_NAME} PUBLIC ${public_includes})
  target_link_libraries(${A_NAME} PRIVATE ${objects} ${A_PRIVATE_LIBS} PUBLIC ${A_PUBLIC_LIBS})
endfunction()

# A core plug-in (its GetPlugin entry comes from MORVEX_PLUGIN_ENTRY) or a
# renderer module. Arguments as morvex_module.
function(morvex_plugin)
  morvex_module(${ARGN})
endfunction()

# A Lua module: require finds <NAME>.so on package.cpath. SOURCES are the
# module's own sources (generated wrappers); it links the binding runtime.
#   morvex_lua_module(NAME n SOURCES ... [PRIVATE_LIBS ...])
function(morvex_lua_module)
  cmake_parse_arguments(A "" "NAME" "SOURCES;PRIVATE_LIBS" ${ARGN})
  morvex_loadable(${A_NAME} "${A_SOURCES}" "morvexlua_runtime;${A_PRIVATE_LIBS}")
endfunction()

# A Qt 5 editor plug-in on the editor framework: a module as morvex_module
# whose moc and resource files Qt makes (AUTOMOC over SOURCE_DIR's headers
# too, AUTORCC over every *.qrc of the module's folder and SOURCE_DIR).
#   morvex_editor_plugin(NAME n [arguments of morvex_module])
function(morvex_editor_plugin)
  cmake_parse_arguments(A "" "NAME;SOURCE_DIR" "" ${ARGN})
  find_package(Qt5 REQUIRED COMPONENTS Core Gui Widgets)
  morvex_module(${ARGN})
  if(NOT A_SOURCE_DIR)
    set(A_SOURCE_DIR src)
  endif()
  file(GLOB extra CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${A_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc ${CMAKE_CURRENT_SOURCE_DIR}/${A_SOURCE_DIR}/*.qrc)
  target_sources(${A_NAME}_objects PRIVATE ${extra})
  set_target_properties(${A_NAME}_objects PROPERTIES AUTOMOC ON AUTORCC ON)
  target_link_libraries(${A_NAME}_objects PUBLIC morvexeditorlib Qt5::Core Qt5::Gui Qt5::Widgets)
endfunction()

# A GoogleTest executable registered as one CTest test.
#   morvex_test(NAME n SOURCES ... [LIBS ...] [GL] [ENV ...])
# GL tests need the display that the test command provides (Xvfb when none is set).
function(morvex_test)
  cmake_parse_arguments(A "GL" "NAME" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${A_NAME} ${A_SOURCES})
  morvex_warnings(${A_NAME})
  target_link_libraries(${A_NAME} PRIVATE ${A_LIBS} GTest::gtest GTest::gtest_main)
  add_test(NAME ${A_NAME} COMMAND ${A_NAME})
  set(labels unit)
  if(A_GL)
    set(labels gl)
  endif()
  set_tests_properties(${A_NAME} PROPERTIES LABELS "${labels}" TIMEOUT 600
                       ENVIRONMENT "MORVEX_LIB_DIR=${MORVEX_LIB_DIR};MORVEX_SOURCE_DIR=${CMAKE_SOURCE_DIR};${MORVEX_SANITIZER_OPTIONS};${A_ENV}")
endfunction()

# A Lua script run by Debian's stock lua5.3 interpreter with the build's
# modules on package.cpath, and on package.path the script's folder and
# platform/lua (the engine's own Lua files). The script fails the test by
# raising an error.
#   morvex_lua_test(NAME n SCRIPT file)
function(morvex_lua_test)
  cmake_parse_arguments(A "" "NAME;SCRIPT" "" ${ARGN})
  find_program(MORVEX_LUA5_3 lua5.3 REQUIRED)
  add_test(NAME ${A_NAME}
           COMMAND ${MORVEX_LUA5_3} -e "package.cpath='${MORVEX_LIB_DIR}/?.so;'..package.cpath; package.path='${CMAKE_CURRENT_SOURCE_DIR}/?.lua;${CMAKE_SOURCE_DIR}/platform/lua/?.lua;'..package.path"
                   ${CMAKE_CURRENT_SOURCE_DIR}/${A_SCRIPT})
  set_tests_properties(${A_NAME} PROPERTIES LABELS lua TIMEOUT 300
                       ENVIRONMENT "${MORVEX_SANITIZER_ENV}")
endfunction()

# A Google Benchmark executable (built with the project, not run by the tests).
#   morvex_benchmark(NAME n SOURCES ... [LIBS ...])
function(morvex_benchmark)
  cmake_parse_arguments(A "" "NAME" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${A_NAME} ${A_SOURCES})
  morvex_warnings(${A_NAME})
  target_link_libraries(${A_NAME} PRIVATE ${A_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
