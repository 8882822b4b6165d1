# The script engine, as one imported target. Its folders are found once and cached, so that a second
# configure hands the compiler the same flags as the first and rebuilds nothing.
find_path(MOZJS_INCLUDE_DIR jsapi.h PATH_SUFFIXES mozjs-102 REQUIRED)
find_library(MOZJS_LIBRARY mozjs-102 REQUIRED)
add_library(zorvane_mozjs INTERFACE IMPORTED)
target_include_directories(zorvane_mozjs SYSTEM INTERFACE ${MOZJS_INCLUDE_DIR})
target_link_libraries(zorvane_mozjs INTERFACE ${MOZJS_LIBRARY})
