include(${CMAKE_CURRENT_LIST_DIR}/subdirs.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Embed.cmake)

# vexa_add_applet(NAME <AppletName> SOURCES <files...> [LIBS <targets...>])
# Builds lib<AppletName>.so from the shared base runtime, the shared applet engine and the applet's own
# sources; only the host-facing entry points leave the library.
function(vexa_add_applet)
    cmake_parse_arguments(A "" "NAME" "SOURCES;LIBS" ${ARGN})
    add_library(${A_NAME} SHARED ${A_SOURCES})
    target_compile_options(${A_NAME} PRIVATE ${VEXA_WARNINGS})
    target_link_libraries(${A_NAME} PRIVATE ${A_LIBS})
    target_link_options(${A_NAME} PRIVATE
        -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/applet_exports.map
        -Wl,--no-undefined -Wl,-Bsymbolic)
    set_target_properties(${A_NAME} PROPERTIES
        LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/applet_exports.map
        PREFIX "lib" OUTPUT_NAME ${A_NAME})
    set_property(GLOBAL APPEND PROPERTY VEXA_APPLETS ${A_NAME})
endfunction()
