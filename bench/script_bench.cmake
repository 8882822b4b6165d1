target_link_libraries(script_bench PRIVATE zorvane_mozjs)
target_compile_options(script_bench PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-dangling-pointer>)
