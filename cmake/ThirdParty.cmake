# Header-only libraries come from Debian's packages. em++ must not see the rest of /usr/include, so
# each library's folder is linked into an include folder of our own.
set(MUROVANT_THIRDPARTY_INCLUDE ${CMAKE_BINARY_DIR}/thirdparty/include)
file(MAKE_DIRECTORY ${MUROVANT_THIRDPARTY_INCLUDE})
foreach(lib nlohmann rapidxml stb)
    if(NOT EXISTS /usr/include/${lib})
        message(FATAL_ERROR "/usr/include/${lib} is missing: run ./test or tools/install-deps.sh first")
    endif()
    file(CREATE_LINK /usr/include/${lib} ${MUROVANT_THIRDPARTY_INCLUDE}/${lib} SYMBOLIC)
endforeach()
add_library(murovant_thirdparty INTERFACE)
target_include_directories(murovant_thirdparty SYSTEM INTERFACE ${MUROVANT_THIRDPARTY_INCLUDE})
# rapidxml reports parse errors through platform/xml's handler instead of throwing (the web build has
# exception catching off); every translation unit must see the same definition.
target_compile_definitions(murovant_thirdparty INTERFACE RAPIDXML_NO_EXCEPTIONS)
