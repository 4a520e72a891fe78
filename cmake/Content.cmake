# The built content folder. The fonts are copied from Debian's fonts-dejavu-core so that every machine,
# and the web build, lays out and draws the same glyphs.
set(MUROVANT_CONTENT_DIR ${CMAKE_BINARY_DIR}/content)
set(MUROVANT_FONT_FOLDER /usr/share/fonts/truetype/dejavu)
set(MUROVANT_FONTS DejaVuSans.ttf DejaVuSans-Bold.ttf)

set(copied_fonts)
foreach(font ${MUROVANT_FONTS})
    if(NOT EXISTS ${MUROVANT_FONT_FOLDER}/${font})
        message(FATAL_ERROR "${MUROVANT_FONT_FOLDER}/${font} is missing: run ./test or tools/install-deps.sh first")
    endif()
    add_custom_command(
        OUTPUT ${MUROVANT_CONTENT_DIR}/fonts/${font}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${MUROVANT_FONT_FOLDER}/${font} ${MUROVANT_CONTENT_DIR}/fonts/${font}
        DEPENDS ${MUROVANT_FONT_FOLDER}/${font}
        COMMENT "Copying ${font} into the content"
        VERBATIM)
    list(APPEND copied_fonts ${MUROVANT_CONTENT_DIR}/fonts/${font})
endforeach()
add_custom_target(murovant_content ALL DEPENDS ${copied_fonts})
