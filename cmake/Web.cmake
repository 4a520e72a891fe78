# The em++ build: the portable core and its smoke test, run under node.
enable_testing()
add_executable(web_smoke tests/web/smoke.cpp)
target_link_libraries(web_smoke PRIVATE murovant_games)
set_target_properties(web_smoke PROPERTIES SUFFIX ".js")
# NODERAWFS: the smoke test reads the content folder from the disk, as the native tests do. Decoded
# pictures outgrow the default 16 MB heap at once, so the heap grows as the game's will.
target_link_options(web_smoke PRIVATE -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sNODERAWFS=1
                    -sALLOW_MEMORY_GROWTH=1)
target_compile_definitions(web_smoke PRIVATE MUROVANT_CONTENT_DIR="${MUROVANT_CONTENT_DIR}"
                                             MUROVANT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_dependencies(web_smoke murovant_content)
add_test(NAME web_smoke COMMAND node --no-experimental-fetch $<TARGET_FILE:web_smoke>)
