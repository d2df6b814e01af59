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

# An applet built from the table sources of its folder (all *.cpp there), its design description
# (<NAME>.hap, embedded as rawHapData) and icon (icon.png, embedded as appletIconData), linked with the base
# runtime, the catalogue and the engine. The tables are also an object library, <NAME>_tables, so that tests
# can build the engine around them in-process (and <NAME>_tables_archive, for tests that take a part of them).
function(vexa_add_table_applet NAME)
    vexa_add_table_applets(NAMES ${NAME})
endfunction()

# Several applets built from one set of table sources (all *.cpp of the folder), for applets that differ in a
# few texts and numbers: the sources of applet i of NAMES are compiled with VEXA_APPLET_VARIANT=i and take
# that applet's numbers from their table of variants. Each applet embeds its own design description
# <NAME>.hap and its icon, <NAME>.png where the folder has one, else icon.png; each has its <NAME>_tables (and
# <NAME>_tables_archive).
function(vexa_add_table_applets)
    cmake_parse_arguments(A "" "" "NAMES" ${ARGN})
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
