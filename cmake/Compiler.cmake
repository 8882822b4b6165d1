# Warnings, sanitizers, compiler cache and linker.

set(ZORVANE_SANITIZERS "" CACHE STRING "Comma-separated list for -fsanitize")

add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 raises these inside its own std::string, std::vector and std::optional once it optimises.
  add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-stringop-overflow -Wno-stringop-overread
                      -Wno-array-bounds)
endif()

if(ZORVANE_SANITIZERS)
  add_compile_options(-fsanitize=${ZORVANE_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${ZORVANE_SANITIZERS})
endif()
if(ZORVANE_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD AND NOT ZORVANE_FUZZ)
  add_link_options(-fuse-ld=mold)
endif()
