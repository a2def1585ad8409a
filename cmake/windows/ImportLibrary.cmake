# On Windows the framework is not built. The target `movara` is then an import library for
# movara.dll, generated from the calls that platform/ declares.

file(GLOB headers CONFIGURE_DEPENDS platform/*.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${headers})

set(definition "LIBRARY movara.dll\nEXPORTS\n")
foreach(header ${headers})
    file(READ ${header} text)
    string(REGEX MATCHALL "\nMOVARA_CALL [^(]+" declarations "${text}")
    foreach(declaration ${declarations})
        string(REGEX MATCH "[A-Za-z0-9_]+$" call "${declaration}")
        string(APPEND definition "    ${call}\n")
    endforeach()
endforeach()
file(CONFIGURE OUTPUT movara.def CONTENT "${definition}")

add_custom_command(
    OUTPUT libmovara.dll.a
    COMMAND ${CMAKE_DLLTOOL} --input-def movara.def --output-lib libmovara.dll.a
    DEPENDS ${PROJECT_BINARY_DIR}/movara.def)
add_custom_target(movara_imports DEPENDS libmovara.dll.a)

add_library(movara INTERFACE)
target_link_libraries(movara INTERFACE ${PROJECT_BINARY_DIR}/libmovara.dll.a)
add_dependencies(movara movara_imports)
