# Fuzz targets (tests/fuzz/<Name>Fuzz.cpp), one per parser of outside input, built with clang's
# libFuzzer; every library of the build is instrumented for it (CMakeLists.txt). tools/fuzz.sh
# builds and runs them.
file(GLOB murovant_fuzz_support CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/Fuzz*.cpp)
add_library(murovant_fuzz_support STATIC ${murovant_fuzz_support})
target_link_libraries(murovant_fuzz_support PUBLIC murovant_games murovant_host murovant_server)
file(GLOB murovant_fuzz_targets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*Fuzz.cpp)
add_custom_target(murovant_fuzz)
foreach(source ${murovant_fuzz_targets})
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE murovant_fuzz_support)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(murovant_fuzz ${name})
endforeach()
