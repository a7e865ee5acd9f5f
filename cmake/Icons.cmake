# The program's icon at the usual sizes, drawn at build time from its SVG source
# (data/desktop/sonorith.svg): ${SONORITH_ICON_DIR}/<size>x<size>/sonorith.png.
set(SONORITH_APP_ID org.sonorith.Sonorith)   # the launcher's and the metainfo's name
set(SONORITH_DESKTOP_SOURCES ${PROJECT_SOURCE_DIR}/data/desktop)
find_program(SONORITH_RSVG_CONVERT rsvg-convert REQUIRED)   # librsvg2-bin
set(SONORITH_ICON_SIZES 16 22 24 32 48 64 128 256)
set(SONORITH_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(icon_files)
foreach(size IN LISTS SONORITH_ICON_SIZES)
  set(png ${SONORITH_ICON_DIR}/${size}x${size}/sonorith.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SONORITH_ICON_DIR}/${size}x${size}
    COMMAND ${SONORITH_RSVG_CONVERT} --width ${size} --height ${size} --output ${png}
            ${SONORITH_DESKTOP_SOURCES}/sonorith.svg
    DEPENDS ${SONORITH_DESKTOP_SOURCES}/sonorith.svg
    VERBATIM)
  list(APPEND icon_files ${png})
endforeach()
add_custom_target(sonorith_icons ALL DEPENDS ${icon_files})

