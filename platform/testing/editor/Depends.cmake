# Link dependencies of the editor test host and the viewport fixture.
target_link_libraries(morvex_editortest PUBLIC morvexeditorlib morvex morvex_gltest ${CMAKE_DL_LIBS})
