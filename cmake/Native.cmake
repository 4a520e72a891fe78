# Native hosts, programs, tests and benchmarks.
find_package(CURL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED)
# Debian builds cpp-httplib as a library; its pkg-config flags carry the options it was built with.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
pkg_check_modules(TURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)

murovant_glob(HOST_NATIVE_SOURCES platform/host/native)
murovant_glob(HOST_HEADLESS_SOURCES platform/host/headless)
murovant_library(murovant_host SOURCES ${HOST_NATIVE_SOURCES} ${HOST_HEADLESS_SOURCES}
    DEPS murovant_platform CURL::libcurl PkgConfig::MPG123 PkgConfig::TURBOJPEG)
# The desktop window; only this library and the programs see SDL.
murovant_glob(HOST_SDL_SOURCES platform/host/sdl)
murovant_library(murovant_host_sdl SOURCES ${HOST_SDL_SOURCES} DEPS murovant_platform SDL2::SDL2)

add_executable(murovant programs/murovant/main.cpp)
target_link_libraries(murovant PRIVATE murovant_games murovant_host murovant_host_sdl)
add_dependencies(murovant murovant_content)

# The local community server for local play, and the peer of every server test (which adds its test
# hooks in tests/support).
murovant_glob(SERVER_SOURCES server)
murovant_library(murovant_server SOURCES ${SERVER_SOURCES}
    DEPS murovant_platform PkgConfig::HTTPLIB SQLite::SQLite3 OpenSSL::Crypto Threads::Threads)
add_executable(murovant-server programs/murovant-server/main.cpp)
target_link_libraries(murovant-server PRIVATE murovant_server)
# What starts the server program and loads it over loopback: the soak command and the tests that
# start the program.
murovant_glob(LOAD_SOURCES tests/load)
murovant_library(murovant_load SOURCES ${LOAD_SOURCES} DEPS murovant_server)
add_executable(murovant-soak programs/murovant-soak/main.cpp)
target_link_libraries(murovant-soak PRIVATE murovant_load)
add_dependencies(murovant-soak murovant-server)

if(MUROVANT_TESTS)
    enable_testing()
    find_package(GTest REQUIRED)
    # Window tests drive their own X server (Xvfb) with XTest.
    find_package(X11 REQUIRED)
    if(NOT X11_Xtst_FOUND)
        message(FATAL_ERROR "the window tests need XTest (Debian package libxtst-dev)")
    endif()
    include(GoogleTest)
    # Also the test programs' main (tests/support/TestMain.cpp), which holds a passing test's output.
    murovant_glob(TEST_SUPPORT_SOURCES tests/support)
    murovant_library(murovant_test_support SOURCES ${TEST_SUPPORT_SOURCES}
        DEPS murovant_games murovant_host murovant_host_sdl murovant_server murovant_load GTest::gtest GTest::gmock
        X11::X11 X11::Xtst)
    target_compile_definitions(murovant_test_support PRIVATE MUROVANT_CONTENT_DIR="${MUROVANT_CONTENT_DIR}")
    # System libraries' leaks that LeakSanitizer finds in window runs (none of them ours); the programs
    # the tests start inherit the setting.
    set(MUROVANT_LSAN "LSAN_OPTIONS=set:suppressions=${CMAKE_SOURCE_DIR}/tests/support/lsan-suppressions.txt")
    foreach(layer platform coreLib games server)
        murovant_glob(TESTS_${layer} tests/${layer})
        if(NOT TESTS_${layer})
            continue()
        endif()
        add_executable(${layer}_tests ${TESTS_${layer}})
        target_link_libraries(${layer}_tests PRIVATE murovant_test_support)
        add_dependencies(${layer}_tests murovant_content)
        gtest_discover_tests(${layer}_tests DISCOVERY_TIMEOUT 60
            PROPERTIES ENVIRONMENT "MUROVANT_SOURCE_DIR=${CMAKE_SOURCE_DIR}" ENVIRONMENT_MODIFICATION "${MUROVANT_LSAN}")
    endforeach()
    # Tests that start the programs themselves: the test program of a folder, told where they are.
    function(murovant_program_tests name folder)
        murovant_glob(sources ${folder})
        if(NOT sources)
            return()
        endif()
        add_executable(${name} ${sources})
        target_link_libraries(${name} PRIVATE murovant_test_support)
        add_dependencies(${name} murovant murovant-server)
        target_compile_definitions(${name} PRIVATE MUROVANT_EXE="$<TARGET_FILE:murovant>"
            MUROVANT_SERVER_EXE="$<TARGET_FILE:murovant-server>" ${ARGN})
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT_MODIFICATION "${MUROVANT_LSAN}")
    endfunction()
    murovant_program_tests(program_tests tests/programs)
    # Journeys: the player's ways through the real programs, the shipped content and the local
    # server. What each leaves (logs, dumps, screenshots) stays in build/*/journeys/ for looking at.
    murovant_program_tests(journey_tests tests/journeys MUROVANT_JOURNEY_DIR="${CMAKE_BINARY_DIR}/journeys")
    # The include rules' and the layout's checks (./test runs them over the tree) must fail on what
    # breaks them.
    add_test(NAME CheckIncludes.ReportsEveryBrokenRule COMMAND ${CMAKE_SOURCE_DIR}/tests/tools/check-includes-test.sh)
    add_test(NAME CheckFormat.ReportsAMisformattedFile COMMAND ${CMAKE_SOURCE_DIR}/tests/tools/check-format-test.sh)
endif()

if(MUROVANT_BENCH)
    find_package(benchmark REQUIRED)
    murovant_glob(BENCH_SOURCES bench)
    if(BENCH_SOURCES)
        add_executable(murovant_bench ${BENCH_SOURCES})
        target_link_libraries(murovant_bench PRIVATE murovant_games murovant_host benchmark::benchmark_main)
        target_compile_definitions(murovant_bench PRIVATE MUROVANT_CONTENT_DIR="${MUROVANT_CONTENT_DIR}")
        add_dependencies(murovant_bench murovant_content)
    endif()
endif()
