# Adds every direct subdirectory of the current source directory that has a CMakeLists.txt, in name order. The
# glob is checked again at every build, so a folder added later is seen by an existing build tree.
function(vexa_add_all_subdirectories)
    file(GLOB lists CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
    list(SORT lists)
    foreach(list_file IN LISTS lists)
        get_filename_component(child ${list_file} DIRECTORY)
        add_subdirectory(${child})
    endforeach()
endfunction()
