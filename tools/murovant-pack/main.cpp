// murovant-pack: turns a package's manifest and its resource files into one package file, and reads
// the result back with the program's own reader, so that a package the build writes always loads.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/PackageFile.h"
#include "platform/assets/PackageReader.h"

namespace {

// Printed to stdout with status 0 for --help, and to stderr with status 2 for a wrong command
// line.
constexpr const char* kUsage =
    "usage: murovant-pack --manifest FILE [--part FILE]... --out FILE [RESOURCE...]\n"
    "  Packs the manifest (JSON) and the resource files (PNG pictures, WAV sounds; each entered under\n"
    "  its file name) into the package file, after checking that the result is a valid package.\n"
    "  Each part (JSON with \"exports\", \"symbols\" and \"sounds\") is merged into the manifest, in\n"
    "  the order given: its exports follow the manifest's.\n";

// Returns the exit status 1, so that main can report and leave in one statement. Status 2 is kept
// for usage errors.
int fail(const std::string& message) {
    std::fprintf(stderr, "murovant-pack: %s\n", message.c_str());
    return 1;
}

// Replaces whatever out held before. An empty file counts as read and gives an empty string; false
// means the file could not be opened or a read broke off.
bool readFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Merges one part into the manifest; a name defined twice is an error rather than a silent override.
bool mergePart(nlohmann::json& manifest, const std::filesystem::path& path, std::string& error) {
    std::string text;
    if (!readFile(path, text)) {
        error = "cannot read " + path.string();
        return false;
    }
    // With the last argument false, bad JSON comes back as a discarded value instead of an
    // exception, hence the test below.
    const nlohmann::json part = nlohmann::json::parse(text, nullptr, false);
    if (part.is_discarded() || !part.is_object()) {
        error = path.string() + ": not a JSON object";
        return false;
    }
    for (const auto& [key, value] : part.items()) {
        // Names are appended without a look for duplicates: ["A"] in the manifest and ["B"] in the
        // part give ["A", "B"]. If the manifest has no exports yet, push_back turns the new null
        // entry into an array.
        if (key == "exports" && value.is_array()) {
            for (const auto& name : value)
                manifest[key].push_back(name);
        } else if ((key == "symbols" || key == "sounds") && value.is_object()) {
            for (const auto& [name, definition] : value.items()) {
                // Earlier parts are already merged in, so this also catches two parts that define
                // the same name. After an error the manifest stays half merged, and the caller
                // gives up on it.
                if (manifest.contains(key) && manifest[key].contains(name)) {
                    error = path.string() + ": \"" + name + "\" is defined already";
                    return false;
                }
                manifest[key][name] = definition;
            }
        } else {
            // Also reached by a known key of the wrong type, such as "exports" holding an object.
            error = path.string() + ": unknown or malformed field \"" + key + "\" in a part";
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path manifest, out;
    std::vector<std::filesystem::path> parts, resources;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that comes last, without its value, matches neither this branch nor the next
        // and ends in the usage error. If an option is repeated, the last value counts.
        if ((arg == "--manifest" || arg == "--out") && i + 1 < argc) {
            (arg == "--manifest" ? manifest : out) = argv[++i];
        } else if (arg == "--part" && i + 1 < argc) {
            parts.emplace_back(argv[++i]);
        } else if (arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            std::fputs(kUsage, stderr);
            return 2;
        } else {
            resources.emplace_back(arg);
        }
    }
    if (manifest.empty() || out.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    platform::PackageFile file;
    std::string bytes;
    if (!readFile(manifest, bytes)) return fail("cannot read " + manifest.string());
    if (!parts.empty()) {
        // Only a manifest with parts is parsed and written anew, which makes it compact and sorts
        // its keys. Without parts its bytes go into the package exactly as read.
        nlohmann::json merged = nlohmann::json::parse(bytes, nullptr, false);
        if (merged.is_discarded() || !merged.is_object())
            return fail(manifest.string() + ": not a JSON object");
        std::string error;
        for (const auto& part : parts)
            if (!mergePart(merged, part, error)) return fail(error);
        bytes = merged.dump();
    }
    file.add(platform::PackageFile::MANIFEST, std::move(bytes));
    // Holding the manifest's own name from the start, the set also turns away a resource file of
    // that name.
    std::set<std::string> names{platform::PackageFile::MANIFEST};
    for (const auto& path : resources) {
        // The folder is dropped, so a/x.png and b/x.png clash and the second one is refused.
        const std::string name = path.filename().string();
        if (!platform::PackageFile::isEntryName(name))
            return fail(path.string() + ": \"" + name + "\" is not a resource name (letters, digits, _ - .)");
        if (!names.insert(name).second)
            return fail(path.string() + ": a resource named \"" + name + "\" is in already");
        if (!readFile(path, bytes)) return fail("cannot read " + path.string());
        file.add(name, std::move(bytes));
    }

    const std::string packed = file.write();
    if (packed.size() > platform::PackageFile::kMaxBytes) return fail(out.string() + " would be too large");
    std::string error;
    // Only success matters here; what was read is thrown away. Nothing has been written to disk
    // yet, so an invalid package leaves an older output file as it was.
    if (!platform::PackageReader::read(packed, manifest.string(), error)) return fail(error);

    // Written aside and renamed, so that a failed run never leaves a file the build takes as up to date.
    std::error_code ec;
    // The error is not looked at: it is also set when out has no folder part, and a folder that is
    // really absent shows up when the file is opened.
    std::filesystem::create_directories(out.parent_path(), ec);
    const std::filesystem::path partial = out.string() + ".partial";
    {
        // The inner block ends the stream's life, which flushes and closes the file before it is
        // renamed.
        std::ofstream o(partial, std::ios::binary | std::ios::trunc);
        o.write(packed.data(), static_cast<std::streamsize>(packed.size()));
        if (!o) return fail("cannot write " + partial.string());
    }
    // The partial file lies beside the target, so the rename stays within one folder and replaces
    // an older package in one step.
    std::filesystem::rename(partial, out, ec);
    if (ec) return fail("cannot write " + out.string() + ": " + ec.message());
    return 0;
}
