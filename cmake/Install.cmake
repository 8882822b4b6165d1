# What `cmake --install` puts under the prefix: the program, the packing tool, the desktop entry and the
# program's window icon in the desktop's icon theme. The help pages and the updater are inside the program,
# which writes them out where it runs.
include(GNUInstallDirs)

set(icon_sides 16 22 24 32 48 64 128 256)
set(icon_folder ${PROJECT_BINARY_DIR}/icons)
list(TRANSFORM icon_sides APPEND .png OUTPUT_VARIABLE icon_names)
list(TRANSFORM icon_names PREPEND ${icon_folder}/ OUTPUT_VARIABLE icon_files)
add_custom_command(OUTPUT ${icon_files}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_folder}
                   COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen --unset=QT_SCALE_FACTOR
                           $<TARGET_FILE:zorvane-icon> ${icon_folder} ${icon_sides}
                   DEPENDS zorvane-icon VERBATIM)
add_custom_target(zorvane_icons ALL DEPENDS ${icon_files})

install(TARGETS zorvane zorvane-pack RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES resources/desktop/zorvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/desktop/zorvane.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(side IN LISTS icon_sides)
  install(FILES ${icon_folder}/${side}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${side}x${side}/apps
          RENAME zorvane.png)
endforeach()
