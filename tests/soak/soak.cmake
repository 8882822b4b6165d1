# The kill soak: zorvane-soak does the window-free work in a child process and kills it; soak_tests runs a
# few kills of each work in CI, scripts/soak the long run.
add_library(zorvane_soak STATIC soak/soak.cpp)
target_include_directories(zorvane_soak PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/soak)
target_link_libraries(zorvane_soak PUBLIC -lstdc++ zorvane_test_support zorvane_exchange zorvane_functions)

add_executable(zorvane-soak soak/soak_main.cpp)
target_link_libraries(zorvane-soak PRIVATE -lstdc++ zorvane_soak)

add_executable(soak_tests soak/kill_test.cpp soak/disk_test.cpp)
target_link_libraries(soak_tests PRIVATE -lstdc++ zorvane_soak GTest::gtest_main)
add_dependencies(soak_tests zorvane-soak)
gtest_discover_tests(soak_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                     PROPERTIES LABELS soak TIMEOUT 300)
