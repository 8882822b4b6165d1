# The functions that the folders' build files are written in.

# zorvane_library(NAME [USES lower-folder...] [TOGETHER sub-folder...]...)
# Makes the library zorvane_NAME from every source file below the current folder but main.cpp.
# Source files are found when the build folder is configured, so that a build of an unchanged tree has nothing to
# check first; the scripts configure before each build, and after adding or removing a file by hand, configure again.
# A folder may include the folders that its USES reach, and no others. Its sub-folders may not include each other
# in a loop, except those named after one TOGETHER, which make one idea. scripts/check-includes reads both.
function(zorvane_library name)
  cmake_parse_arguments(ARG "" "" "USES;TOGETHER" ${ARGN})
  file(GLOB_RECURSE sources RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp)
  list(REMOVE_ITEM sources main.cpp)
  add_library(zorvane_${name} STATIC ${sources} ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  list(TRANSFORM ARG_USES PREPEND zorvane_)
  target_link_libraries(zorvane_${name} PUBLIC ${ARG_USES})
endfunction()

# zorvane_embed(TARGET FUNCTION FILE)
# Puts the bytes of FILE, which may be generated, into TARGET. The code declares and calls
#   namespace zorvane { std::string_view FUNCTION(); }
function(zorvane_embed target function file)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/embedded_${function}.cpp)
  # The compiler cache does not look into an included binary, so its digest goes into the source.
  add_custom_command(
    OUTPUT ${source}
    COMMAND ${CMAKE_COMMAND} -DFUNCTION=${function} -DFILE=${file} -DSOURCE=${source}
            -P ${PROJECT_SOURCE_DIR}/cmake/WriteEmbedded.cmake
    DEPENDS ${file} ${PROJECT_SOURCE_DIR}/cmake/WriteEmbedded.cmake ${PROJECT_SOURCE_DIR}/cmake/embedded.cpp.in
    VERBATIM)
  target_sources(${target} PRIVATE ${source})
endfunction()
