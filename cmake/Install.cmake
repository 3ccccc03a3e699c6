# `cmake --install` and the .deb: the four programs, the data folder, the documents, the menu entry
# with its icon and AppStream metadata, and man pages made from the programs' own --help.
include(GNUInstallDirs)
set(VORTEX_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/marble-vortex)
set(VORTEX_INSTALL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/marble-vortex)
set(VORTEX_APP_ID io.github.marblevortex.MarbleVortex)

# A program run from the build folder finds the source tree's data through this file; an installed
# one finds <prefix>/share/marble-vortex beside it (src/platform/install/GameDataFolder).
file(WRITE ${PROJECT_BINARY_DIR}/vortex-data-dir "${PROJECT_SOURCE_DIR}/data\n")

install(TARGETS marble-vortex vortex-sim vortex-levels RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET vortex-board)
  install(TARGETS vortex-board RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${VORTEX_INSTALL_DATA_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${VORTEX_INSTALL_DOC_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${VORTEX_INSTALL_DOC_DIR})

install(FILES ${PROJECT_SOURCE_DIR}/packaging/marble-vortex.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${PROJECT_SOURCE_DIR}/packaging/marble-vortex.metainfo.xml
  ${PROJECT_BINARY_DIR}/packaging/${VORTEX_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${VORTEX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon, painted by the game's own art code at each size the menus ask for.
add_executable(vortex-icon ${PROJECT_SOURCE_DIR}/app/icon/main.cpp)
target_link_libraries(vortex-icon PRIVATE vortex_app_lib vortex_warnings)
set(VORTEX_ICONS)
foreach(size 64 128 256)
  set(icon ${PROJECT_BINARY_DIR}/packaging/icons/${size}x${size}/marble-vortex.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging/icons/${size}x${size}
    COMMAND vortex-icon ${size} ${icon}
    DEPENDS vortex-icon
    COMMENT "Painting the ${size}px icon")
  list(APPEND VORTEX_ICONS ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(vortex_icons ALL DEPENDS ${VORTEX_ICONS})

# Man pages from each program's --help and --version (help2man), so they never drift from the code.
find_program(VORTEX_HELP2MAN help2man)
if(VORTEX_HELP2MAN)
  set(VORTEX_MAN_PAGES)
  macro(vortex_man_page program section summary)
    if(TARGET ${program})
      set(page ${PROJECT_BINARY_DIR}/packaging/man/${program}.${section})
      add_custom_command(OUTPUT ${page}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging/man
        COMMAND ${VORTEX_HELP2MAN} --no-info --section=${section} --name=${summary}
                --output=${page} $<TARGET_FILE:${program}>
        DEPENDS ${program}
        COMMENT "Writing the man page of ${program}"
        VERBATIM)
      list(APPEND VORTEX_MAN_PAGES ${page})
      install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
    endif()
  endmacro()
  vortex_man_page(marble-vortex 6 "the marble shooter")
  vortex_man_page(vortex-sim 6 "run a Marble Vortex level headless and trace its events")
  vortex_man_page(vortex-levels 6 "generate and check Marble Vortex level files")
  vortex_man_page(vortex-board 8 "the Marble Vortex leaderboard service")
  add_custom_target(vortex_man_pages ALL DEPENDS ${VORTEX_MAN_PAGES})
else()
  message(WARNING "help2man not found: no man pages (run tools/ensure-packages)")
endif()

# `cpack` in the build folder makes a .deb of all of the above.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME marble-vortex)
set(CPACK_PACKAGE_VENDOR "Marble Vortex team")
set(CPACK_PACKAGE_CONTACT "Marble Vortex team <team@marblevortex.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "marble shooter with chains, combos, bosses and a leaderboard")
set(CPACK_PACKAGE_INSTALL_DIRECTORY marble-vortex)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The build keeps debug information; the package does not need it.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)
