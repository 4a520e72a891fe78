add_library(murovant_warnings INTERFACE)
target_compile_options(murovant_warnings INTERFACE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
