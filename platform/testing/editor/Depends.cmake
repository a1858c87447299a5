#Link dependencies of the editor test host.
target_link_libraries(morvex_editortest PUBLIC morvexeditorlib morvex)
