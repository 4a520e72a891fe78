// Packages (.mvp): the container, its manifest and every reference, then an instance of each export,
// so what the reader lets through is what the builder can make.
#include <string>

#include "platform/assets/ClassSpace.h"
#include "platform/assets/Package.h"
#include "platform/assets/PackageReader.h"
#include "platform/assets/SymbolBuilder.h"
#include "tests/fuzz/FuzzRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::FuzzRuntime run;
    std::string error;
    const auto package =
        platform::PackageReader::read(fuzzsupport::FuzzRuntime::text(data, size), "fuzz.mvp", error);
    if (!package) return 0;
    platform::ClassSpace::current().add(package);
    for (const auto& name : package->exportNames())
        platform::SymbolBuilder::create(name);
    return 0;
}
