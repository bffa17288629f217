# The game's font comes from a Debian font package; it is copied beside the
# executable under the name the game looks for (the one in
# render/LogicalScreen.h), with its licence.
file(STRINGS ${CMAKE_SOURCE_DIR}/render/LogicalScreen.h fontLine REGEX "fontFile = \"")
string(REGEX REPLACE ".*fontFile = \"([^\"]+)\".*" "\\1" ZARNOVEL_FONT_FILE "${fontLine}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/render/LogicalScreen.h)
set(ZARNOVEL_FONT_PACKAGE fonts-dotgothic16)
set(ZARNOVEL_FONT_SOURCE /usr/share/fonts/truetype/dotgothic16/DotGothic16-Regular.ttf)
set(ZARNOVEL_FONT_LICENSE /usr/share/doc/${ZARNOVEL_FONT_PACKAGE}/copyright)

foreach(required ${ZARNOVEL_FONT_SOURCE} ${ZARNOVEL_FONT_LICENSE})
  if(NOT EXISTS ${required})
    message(FATAL_ERROR
      "The game's font is missing: ${required} not found.\n"
      "Install the Debian package ${ZARNOVEL_FONT_PACKAGE} (tools/setup.sh does).")
  endif()
endforeach()

# After the data-folder copy, so fonts/ exists and this file is not overwritten.
add_custom_command(TARGET zarnovel POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:zarnovel>/fonts
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ZARNOVEL_FONT_SOURCE}
          $<TARGET_FILE_DIR:zarnovel>/fonts/${ZARNOVEL_FONT_FILE}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ZARNOVEL_FONT_LICENSE}
          $<TARGET_FILE_DIR:zarnovel>/fonts/LICENSE-DotGothic16.txt
  VERBATIM)
