include(${CMAKE_CURRENT_LIST_DIR}/subdirs.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Embed.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ObjectArchive.cmake)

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

# vexa_product_applets(<var>): the product applets of the build (those under src/applets/), in the order
# they were added; test doubles built with vexa_add_applet live elsewhere and are left out.
function(vexa_product_applets var)
    get_property(all GLOBAL PROPERTY VEXA_APPLETS)
    set(product)
    foreach(applet IN LISTS all)
        get_target_property(applet_dir ${applet} SOURCE_DIR)
        if(applet_dir MATCHES "^${PROJECT_SOURCE_DIR}/src/applets/")
            list(APPEND product ${applet})
        endif()
    endforeach()
    set(${var} ${product} PARENT_SCOPE)
endfunction()

# vexa_applet_folder([VARIANTS <AppletName>...]): the applet libraries of an applet folder under src/applets/,
# built from all *.cpp of the folder, linked with the base runtime, the catalogue and the engine. Without
# VARIANTS the folder holds one applet named as the folder. VARIANTS names several applets that differ in a few
# texts and numbers: the sources of applet i are compiled with VEXA_APPLET_VARIANT=i and take that applet's
# declaration and numbers from their table of variants. Each applet embeds its own design description
# <AppletName>.hap (as rawHapData) and its icon, <AppletName>.png where the folder has one, else icon.png (as
# appletIconData). The tables of each are also an object library, <AppletName>_tables, so that tests can build
# the engine around them in-process (and <AppletName>_tables_archive, for tests that take a part of them).
function(vexa_applet_folder)
    cmake_parse_arguments(A "" "" "VARIANTS" ${ARGN})
    set(A_NAMES ${A_VARIANTS})
    if(NOT A_NAMES)
        get_filename_component(A_NAMES ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    endif()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    set(variant 0)
    foreach(name IN LISTS A_NAMES)
        add_library(${name}_tables OBJECT ${sources})
        target_compile_options(${name}_tables PRIVATE ${VEXA_WARNINGS})
        target_compile_definitions(${name}_tables PRIVATE VEXA_APPLET_VARIANT=${variant})
        target_include_directories(${name}_tables PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
        target_link_libraries(${name}_tables PUBLIC vexa_engine)
        vexa_embed_file(${name}_tables ${name}.hap rawHapData)
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${name}.png)
            vexa_embed_file(${name}_tables ${name}.png appletIconData)
        else()
            vexa_embed_file(${name}_tables icon.png appletIconData)
        endif()
        vexa_object_archive(${name}_tables)
        vexa_add_applet(NAME ${name}
            SOURCES $<TARGET_OBJECTS:${name}_tables>
            LIBS vexa_base vexa_catalogue vexa_engine palrt vexa_hw vexaiolibrt)
        math(EXPR variant "${variant} + 1")
    endforeach()
endfunction()
