#pragma once

#include <string>

#include "platform/xml/XmlNode.h"

namespace games {

// One entry of the music playlist, from a "sound" element of the configuration's "sounds" section:
// a track of the music service (id), or else a sound file (path), with its page (url) and title.
class SoundVO {
public:
    SoundVO() = default;
    // Each field is the attribute of the same name, "" when absent.
    explicit SoundVO(const platform::XmlNode& sound);

    std::string toString() const;

    std::string id;
    std::string url;
    std::string path;
    std::string title;
};

}  // namespace games
