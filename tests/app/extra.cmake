add_dependencies(app_tests zorvane)
