add_dependencies(crypto_tests zorvane-pack)
target_compile_definitions(crypto_tests PRIVATE ZORVANE_SIGNING_KEY_FILE="${ZORVANE_SIGNING_KEY_FILE}")
