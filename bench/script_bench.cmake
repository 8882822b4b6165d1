pkg_check_modules(MOZJS REQUIRED IMPORTED_TARGET mozjs-102)
target_link_libraries(script_bench PRIVATE PkgConfig::MOZJS)
target_compile_options(script_bench PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-dangling-pointer>)
