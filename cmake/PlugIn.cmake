# The plug-in. It exports only its dispatchers, so the tests and the examples link its classes
# directly.

sources_below(class_sources platform library flattener splitter objectexport)
list(FILTER class_sources EXCLUDE REGEX /platform/plug_in_new.cpp$)
add_library(zarv_classes OBJECT ${class_sources})
target_link_libraries(zarv_classes PUBLIC movara)

# The plug-in's `new` is the framework's, and nobody else's.
add_library(zarvexport MODULE platform/plug_in_new.cpp)
target_link_libraries(zarvexport PRIVATE zarv_classes)

if(WIN32)
    enable_language(RC)
    configure_file(resources/windows/zarvexport.rc.in zarvexport.rc @ONLY)
    configure_file(resources/windows/zarvexport.manifest.in zarvexport.manifest @ONLY)
    target_sources(zarvexport PRIVATE ${PROJECT_BINARY_DIR}/zarvexport.rc)
    set_target_properties(zarvexport PROPERTIES PREFIX "")
    target_link_options(zarvexport PRIVATE -static -s)  # no runtime libraries to ship beside it
else()
    set(export_list ${CMAKE_CURRENT_LIST_DIR}/zarvexport.map)
    target_link_options(zarvexport PRIVATE LINKER:--version-script=${export_list})
    set_target_properties(zarvexport PROPERTIES LINK_DEPENDS ${export_list})
endif()

# The component resource file lies beside the library.
set(resource_file ${CMAKE_LIBRARY_OUTPUT_DIRECTORY}/zarvexport.toml)
configure_file(resources/zarvexport.toml ${resource_file} COPYONLY)

install(TARGETS zarvexport LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES ${resource_file} TYPE LIB)
