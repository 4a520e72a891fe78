#pragma once

#include <string>

namespace platform {

// One file of a batch: where it comes from, the id it is fetched by later, its share of the weighted
// progress, how its bytes are read, and how far it got.
struct BatchItem {
    enum class Kind { Xml, Package, Picture, Sound, Text };
    enum class Status { Waiting, Loading, Loaded, Failed };

    static const char* kindName(Kind kind);

    std::string address;
    std::string id;
    double weight = 0;
    Kind kind = Kind::Text;
    Status status = Status::Waiting;
    std::string error;  // why it failed
};

}  // namespace platform
