/*
 * Keeps stores in the browser's localStorage, with small JavaScript functions doing the access and
 * the class turning their number codes into results and error texts. Bytes pass through base64 in
 * both directions. The JavaScript side catches the exceptions that localStorage throws, so a
 * blocked or full storage comes back as a code and never as an exception in the C++ code.
 */
#include "platform/host/web/WebStoreBackend.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

#include "platform/storage/StoreLocation.h"

namespace {

// -1: no entry; -2: storage not available; otherwise the byte count, the bytes in *out (malloc'd).
// clang-format off
EM_JS(int, murovant_store_load, (const char* name, unsigned char** out), {
    let text;
    try { text = window.localStorage.getItem(UTF8ToString(name)); } catch (e) { return -2; }
    if (text === null) return -1;
    let binary;
    try { binary = atob(text); } catch (e) { return -3; }
    const size = binary.length;
    const buffer = _malloc(Math.max(size, 1));
    for (let i = 0; i < size; i++) HEAPU8[buffer + i] = binary.charCodeAt(i);
    HEAPU32[out >> 2] = buffer;
    return size;
});
// clang-format on

// 0 stored; 1 storage not available or full.
// clang-format off
EM_JS(int, murovant_store_save, (const char* name, const unsigned char* bytes, int size), {
    let binary = "";
    for (let i = 0; i < size; i += 0x8000)
        binary += String.fromCharCode.apply(null, HEAPU8.subarray(bytes + i, bytes + Math.min(size, i + 0x8000)));
    try { window.localStorage.setItem(UTF8ToString(name), btoa(binary)); } catch (e) { return 1; }
    return 0;
});
// clang-format on

// 0 moved (or nothing there); 1 failed.
// clang-format off
EM_JS(int, murovant_store_move, (const char* from, const char* to), {
    try {
        // Merely reading window.localStorage can throw when the page is denied storage, so this
        // too stays inside the try.
        const storage = window.localStorage;
        const text = storage.getItem(UTF8ToString(from));
        if (text === null) return 0;
        // The copy is written before the original is removed, so a quota error leaves the original
        // where it was. For a moment the storage has to hold both.
        storage.setItem(UTF8ToString(to), text);
        storage.removeItem(UTF8ToString(from));
    } catch (e) { return 1; }
    return 0;
});
// clang-format on

// clang-format off
EM_JS(int, murovant_store_has, (const char* name), {
    try { return window.localStorage.getItem(UTF8ToString(name)) === null ? 0 : 1; } catch (e) { return 0; }
});
// clang-format on

}  // namespace

namespace platform {

// localStorage is shared by all pages of the same origin, and the prefix keeps these entries apart
// from theirs. Changing it would make existing stores unreachable.
std::string WebStoreBackend::entryName(const StoreLocation& location) {
    return "murovant:" + location.key();
}

StoreBackend::LoadResult WebStoreBackend::load(const StoreLocation& location, std::string& bytes,
                                               std::string& error) {
    unsigned char* data = nullptr;
    const int size = murovant_store_load(entryName(location).c_str(), &data);
    // Tested before the other negative codes, because a store that was never saved is no failure.
    // An entry saved with no bytes has size 0 and counts as loaded.
    if (size == -1) return LoadResult::Missing;
    if (size < 0) {
        error = size == -2 ? "the browser's storage is not available" : "the stored entry is not base64";
        return LoadResult::Failed;
    }
    bytes.assign(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
    // The buffer came from malloc on the JavaScript side and is owned here; on the negative codes
    // none was allocated.
    std::free(data);
    return LoadResult::Loaded;
}

bool WebStoreBackend::save(const StoreLocation& location, std::string_view bytes, std::string& error) {
    if (murovant_store_save(entryName(location).c_str(), reinterpret_cast<const unsigned char*>(bytes.data()),
                            static_cast<int>(bytes.size())) != 0) {
        error = "the browser's storage is full or not available";
        return false;
    }
    return true;
}

bool WebStoreBackend::setAside(const StoreLocation& location, std::string& where, std::string& error) {
    const std::string from = entryName(location);
    std::string to;
    // Takes the first free number, so earlier damaged copies are kept: with ".damaged-1" present
    // the entry goes to ".damaged-2". When storage is blocked the lookup answers 0, so the loop
    // still ends and the move reports the failure.
    for (int n = 1;; ++n) {
        to = from + ".damaged-" + std::to_string(n);
        if (!murovant_store_has(to.c_str())) break;
    }
    if (murovant_store_move(from.c_str(), to.c_str()) != 0) {
        error = "the browser's storage is full or not available";
        return false;
    }
    where = to;
    return true;
}

}  // namespace platform
