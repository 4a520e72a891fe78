#!/usr/bin/env bash
# Checks the include rules between the layers (docs/ARCHITECTURE.md, "Include rules") over the sources under
# ROOT (default: this repository). Prints each broken rule as FILE:LINE: the include, and the rule;
# exits with 1 when any is broken.
#   tools/check-includes.sh [ROOT]
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"

mapfile -t files < <(find platform coreLib games server -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \) \
    2>/dev/null | LC_ALL=C sort)
[ ${#files[@]} -eq 0 ] && { echo "check-includes: no sources under $PWD" >&2; exit 2; }

# What the portable core may include with <>: the C++ standard library that both g++ 12's libstdc++ and
# em++'s libc++ 14 ship (not <format> or <ranges>), the C++ ABI's <cxxabi.h> (in both of them), and
# the header-only libraries that also build for the web, and the compilers' own vector intrinsics
# (wasm_simd128.h, behind the compiler's __wasm_simd128__).
portable='algorithm any array atomic bit bitset cassert cctype cerrno cfenv cfloat charconv chrono cinttypes
climits clocale cmath compare complex concepts condition_variable csetjmp csignal cstdarg cstddef cstdint
cstdio cstdlib cstring ctime cwchar cwctype deque exception filesystem forward_list fstream functional future
initializer_list iomanip ios iosfwd iostream istream iterator limits list locale map memory mutex new numbers
numeric optional ostream queue random ratio regex set shared_mutex span sstream stack stdexcept streambuf
string string_view system_error thread tuple type_traits typeindex typeinfo unordered_map unordered_set
utility valarray variant vector version cxxabi.h wasm_simd128.h'

awk -v portable="$portable" '
BEGIN {
    n = split(portable, list, /[ \n]+/)
    for (i = 1; i <= n; i++) allowed[list[i]] = 1
    broken = 0
}
function report(rule) {
    printf "%s:%d: %s: %s\n", FILENAME, FNR, include, rule
    broken++
}
function under(prefix) { return index(FILENAME, prefix) == 1 }
function names(prefix) { return index(target, prefix) == 1 }
/^[ \t]*#[ \t]*include[ \t]*[<"]/ {
    line = $0
    sub(/^[ \t]*#[ \t]*include[ \t]*/, "", line)
    quoted = substr(line, 1, 1) == "\""
    target = substr(line, 2)
    sub(/[>"].*$/, "", target)
    include = quoted ? "\"" target "\"" : "<" target ">"
    core = (under("platform/") && !under("platform/host/")) || under("coreLib/") || under("games/")

    if (quoted) {
        if (under("platform/") && !names("platform/"))
            report("platform/ includes only platform/ (neither coreLib/ nor games/)")
        else if (under("coreLib/") && !names("platform/") && !names("coreLib/"))
            report("coreLib/ includes only platform/ and coreLib/ (not games/)")
        else if (under("games/") && !names("platform/") && !names("coreLib/") && !names("games/"))
            report("games/ includes only platform/, coreLib/ and games/")
        else if (under("server/") && !names("server/") && !names("platform/"))
            report("server/ includes only server/ and platform/ (its test hooks live in tests/)")
        else if ((core || under("server/")) && names("platform/host/"))
            report("only platform/host/* and programs/ include a host backend")
    } else if (core && !(target in allowed) && !names("nlohmann/") && !names("rapidxml/") && !names("stb/")) {
        report("the portable core includes only the C++ standard library, compiler intrinsics," \
               " nlohmann, rapidxml and stb (system and native libraries: platform/host/* and programs/)")
    } else if ((names("SDL") || names("SDL2/")) && !under("platform/host/sdl/")) {
        report("only platform/host/sdl/ and programs/ include SDL")
    } else if ((target == "emscripten.h" || names("emscripten/")) && !under("platform/host/web/")) {
        report("only platform/host/web/ and programs/ include emscripten")
    }
}
END {
    if (broken > 0) {
        printf "check-includes: %d broken include rule%s\n", broken, broken == 1 ? "" : "s"
        exit 1
    }
}
' "${files[@]}"
echo "check-includes: ${#files[@]} files, every include rule kept"
