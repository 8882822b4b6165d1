add_dependencies(updater_tests zorvane zorvane-pack)
target_compile_definitions(updater_tests PRIVATE ZORVANE_SIGNING_KEY_FILE="${ZORVANE_SIGNING_KEY_FILE}")
