# The expressions and rules under test call the built-in functions.
target_link_libraries(expression_tests PRIVATE zorvane_functions)
