# vexa_object_archive(<object library>)
# Makes <object library>_archive: a static library of the objects the object library has already compiled
# (nothing is compiled again), carrying the object library's include directories and link libraries. A test
# that needs only part of a shared object library (a handler family without the engine around it) links the
# archive, and the linker takes the objects that part references.
function(vexa_object_archive objlib)
    add_library(${objlib}_archive STATIC)
    target_link_libraries(${objlib}_archive PUBLIC ${objlib})
endfunction()
