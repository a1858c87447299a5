# Link dependencies of the GL fixture, and the fixture's own test.
find_package(OpenGL REQUIRED COMPONENTS OpenGL GLX)
find_package(GLEW REQUIRED)
find_package(X11 REQUIRED)
target_link_libraries(morvex_gltest PUBLIC GLEW::GLEW OpenGL::GL OpenGL::GLX OpenGL::GLU X11::X11 GTest::gtest)

morvex_test(NAME gltest_GLTest GL
            SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/gl/tests/GLTestTest.cpp
            LIBS morvex_gltest)
