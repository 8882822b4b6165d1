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

# zorvane_module(LIBRARY NAME SOURCES file... [COPIES file...] [LINKS library...])
# Takes the SOURCES of the current folder out of zorvane_LIBRARY and builds them, with copies of the COPIES
# (small helpers that the rest of the program needs as well) and whatever they link, into a shared object that zorvane_LIBRARY carries inside itself and declares as
#   namespace zorvane { std::string_view NAMEModule(); }
# for FindModuleEntry (platform/shared_library.h). The program then loads what only those files link when it
# first calls them. Their entries are extern "C" and marked visible; nothing else of the module is.
function(zorvane_module library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;COPIES;LINKS" ${ARGN})
  set(module zorvane_${library}_${name})
  add_library(${module} MODULE ${ARG_SOURCES} ${ARG_COPIES})
  set_target_properties(${module} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${module} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/include
                                               ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${module} PRIVATE fmt::fmt Threads::Threads ${ARG_LINKS})
  if(NOT ZORVANE_SANITIZERS AND NOT ZORVANE_FUZZ)
    # A module finds nothing in the program that loads it.
    target_link_options(${module} PRIVATE LINKER:--no-undefined)
  endif()

  get_target_property(sources zorvane_${library} SOURCES)
  list(REMOVE_ITEM sources ${ARG_SOURCES})
  set_target_properties(zorvane_${library} PROPERTIES SOURCES "${sources}")
  zorvane_embed(zorvane_${library} ${name}Module $<TARGET_FILE:${module}>)
  add_dependencies(zorvane_${library} ${module})
endfunction()
