/*
 * Copies the four attributes of a playlist entry out of its XML element into strings of its own,
 * and writes them out as text for dumps.
 */
#include "games/model/vo/SoundVO.h"

#include <nlohmann/json.hpp>

#include "coreLib/utils/Objects.h"
#include "coreLib/utils/XMLs.h"

namespace games {

using corelib::XMLs;

SoundVO::SoundVO(const platform::XmlNode& sound)
    : id(XMLs::str(sound.attribute("id"))),
      url(XMLs::str(sound.attribute("url"))),
      path(XMLs::str(sound.attribute("path"))),
      title(XMLs::str(sound.attribute("title"))) {}

std::string SoundVO::toString() const {
    return corelib::Objects::toString({{"id", id}, {"url", url}, {"path", path}, {"title", title}});
}

}  // namespace games
