#pragma once

#include <string>

namespace platform {

class DisplayObject;

// A text dump of a display tree, one line per object in paint order (parent before children), each
// of ten tab-separated fields: the name path from the root joined by '.', the class or symbol name,
// visible, alpha, x, y, width, height, the current frame (clips only) and the text shown. Tabs,
// line breaks and backslashes in names and texts are written as \t, \n, \r and \\.
class TreeDump {
public:
    static std::string of(const DisplayObject& root);
    // The object at a path of the dump's form ("stage.main.bg"), or null.
    static DisplayObject* find(DisplayObject& root, const std::string& path);
};

}  // namespace platform
