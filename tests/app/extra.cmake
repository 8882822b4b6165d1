add_dependencies(app_tests zorvane zorvane-pack zorvane_icons)

# The plug-ins that the package tests pack. They are linked with nothing of the program.
foreach(name IN ITEMS function source_filter chooser report report_request)
  add_library(${name}_plugin MODULE fixtures/packages/${name}.cpp)
  target_include_directories(${name}_plugin PRIVATE ${PROJECT_SOURCE_DIR}/include)
  target_link_options(${name}_plugin PRIVATE -s)
  set_target_properties(${name}_plugin PROPERTIES PREFIX "" OUTPUT_NAME ${name} CXX_VISIBILITY_PRESET hidden
                        LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/plugins)
  add_dependencies(app_tests ${name}_plugin)
endforeach()
target_include_directories(report_plugin PRIVATE ${PROJECT_SOURCE_DIR}/src)
