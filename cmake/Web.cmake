# The em++ build: the portable core and its smoke test, run under node.
enable_testing()
add_executable(web_smoke tests/web/smoke.cpp)
target_link_libraries(web_smoke PRIVATE murovant_games murovant_host_web)
set_target_properties(web_smoke PROPERTIES SUFFIX ".js")
# NODERAWFS: the smoke test reads the content folder from the disk, as the native tests do. Decoded
# pictures outgrow the default 16 MB heap at once, so the heap grows as the game's will.
target_link_options(web_smoke PRIVATE -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sNODERAWFS=1
                    -sALLOW_MEMORY_GROWTH=1 "-sEXPORTED_FUNCTIONS=_main,_malloc,_free")
target_compile_definitions(web_smoke PRIVATE MUROVANT_CONTENT_DIR="${MUROVANT_CONTENT_DIR}"
                                             MUROVANT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_dependencies(web_smoke murovant_content)
add_test(NAME web_smoke COMMAND node --no-experimental-fetch $<TARGET_FILE:web_smoke>)

# The browser program: the web host, and the content folder packed beside it (mounted at /content).
murovant_glob(HOST_WEB_SOURCES platform/host/web)
murovant_library(murovant_host_web SOURCES ${HOST_WEB_SOURCES} DEPS murovant_platform)
set(MUROVANT_WEB_DIR ${CMAKE_BINARY_DIR}/web)
add_executable(murovant-web programs/murovant-web/main.cpp)
target_link_libraries(murovant-web PRIVATE murovant_games murovant_host_web)
set_target_properties(murovant-web PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${MUROVANT_WEB_DIR})
target_link_options(murovant-web PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sFETCH=1
    "-sEXPORTED_FUNCTIONS=_main,_malloc,_free"
    --preload-file ${MUROVANT_CONTENT_DIR}@/content)
# Train packages and spot pictures stay out of the data file the page loads: the program fetches each
# from content/ beside the page when it is first needed.
target_link_options(murovant-web PRIVATE "SHELL:--exclude-file ${MUROVANT_CONTENT_DIR}/trains"
                                         "SHELL:--exclude-file ${MUROVANT_CONTENT_DIR}/images")
add_custom_command(TARGET murovant-web POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${MUROVANT_CONTENT_DIR}/trains ${MUROVANT_WEB_DIR}/content/trains
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${MUROVANT_CONTENT_DIR}/images ${MUROVANT_WEB_DIR}/content/images
    VERBATIM)
# The page in Chromium: its load brings no train, picking a spot fetches that spot's.
add_test(NAME web_trains COMMAND node ${CMAKE_SOURCE_DIR}/tests/web/trains.js ${MUROVANT_WEB_DIR})
add_dependencies(murovant-web murovant_content)
# A content change must repack the program's data file.
set_property(TARGET murovant-web APPEND PROPERTY LINK_DEPENDS ${murovant_content_files})
add_custom_command(TARGET murovant-web POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/index.html ${MUROVANT_WEB_DIR}/index.html
    VERBATIM)
# The browser program in node, with stand-ins for the page's canvas, events and storage.
add_test(NAME web_browser COMMAND node --no-experimental-fetch ${CMAKE_SOURCE_DIR}/tests/web/browser.js ${MUROVANT_WEB_DIR})
