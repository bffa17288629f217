# Installs the game in the Debian Games layout: the program in games/ and its
# data in share/games/zarnovel/ under the prefix, plus the menu entry, icons,
# software-centre metadata and manual page.
#
# The program finds its data from its own folder (beside it, else
# ../share/games/zarnovel), so these two folders are fixed relative to the
# prefix rather than taken from CMAKE_INSTALL_BINDIR / CMAKE_INSTALL_DATADIR.
include(GNUInstallDirs)

set(ZARNOVEL_VERSION ${PROJECT_VERSION})
set(ZARNOVEL_HOMEPAGE "https://zarnovel.example" CACHE STRING
    "Web address of the project; the metadata's screenshots are under <address>/docs/")
set(ZARNOVEL_GAMES_DIR games)
set(ZARNOVEL_DATA_DIR share/games/zarnovel)
set(ZARNOVEL_METAINFO_ID example.zarnovel.episode)

install(TARGETS zarnovel RUNTIME DESTINATION ${ZARNOVEL_GAMES_DIR})
install(DIRECTORY levels synthPatches pitches DESTINATION ${ZARNOVEL_DATA_DIR})

# The font stays the system's: a link to the font package's file (Debian
# packages carry no copies of packaged fonts), with its licence beside it.
install(FILES ${ZARNOVEL_FONT_LICENSE}
        DESTINATION ${ZARNOVEL_DATA_DIR}/fonts RENAME LICENSE-DotGothic16.txt)
install(CODE "
  set(fontLink \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ZARNOVEL_DATA_DIR}/fonts/${ZARNOVEL_FONT_FILE}\")
  message(STATUS \"Installing: \${fontLink} -> ${ZARNOVEL_FONT_SOURCE}\")
  file(REMOVE \"\${fontLink}\")
  file(CREATE_LINK \"${ZARNOVEL_FONT_SOURCE}\" \"\${fontLink}\" SYMBOLIC)
")

# The menu entry starts the program where this install puts it, so its path
# is written at install time (cmake --install --prefix may change it).
install(CODE "
  set(ZARNOVEL_INSTALLED_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${ZARNOVEL_GAMES_DIR}/zarnovel\")
  set(desktopFile \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/zarnovel.desktop\")
  message(STATUS \"Installing: \${desktopFile}\")
  configure_file(\"${CMAKE_SOURCE_DIR}/packaging/zarnovel.desktop.in\" \"\${desktopFile}\" @ONLY)
")

configure_file(packaging/${ZARNOVEL_METAINFO_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${ZARNOVEL_METAINFO_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${ZARNOVEL_METAINFO_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY packaging/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES packaging/zarnovel.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The installed game and files, checked from a fresh install of this tree.
if(ZARNOVEL_TESTS AND NOT ZARNOVEL_SANITIZE)
  foreach(script installed_game installed_files)
    add_test(NAME install.${script}
             COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/${script}.sh ${CMAKE_BINARY_DIR})
    # Both write the build tree's install manifest.
    set_tests_properties(install.${script} PROPERTIES
      LABELS e2e TIMEOUT 300 RESOURCE_LOCK install_manifest)
  endforeach()
endif()
