# The em++ build: the portable core and its smoke test, run under node.
enable_testing()
add_executable(web_smoke tests/web/smoke.cpp)
target_link_libraries(web_smoke PRIVATE murovant_games)
set_target_properties(web_smoke PROPERTIES SUFFIX ".js")
target_link_options(web_smoke PRIVATE -sENVIRONMENT=node -sEXIT_RUNTIME=1)
add_test(NAME web_smoke COMMAND node --no-experimental-fetch $<TARGET_FILE:web_smoke>)
