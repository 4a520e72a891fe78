#pragma once

#include <string>
#include <vector>

namespace platform {

class DisplayObject;

// A text dump of a display tree, one line per object in paint order (parent before children), each
// of ten tab-separated fields: the name path from the root joined by '.', the class or symbol name,
// visible, alpha, x, y, width, height, the current frame (clips only) and the text shown. Tabs,
// line breaks and backslashes in names and texts are written as \t, \n, \r and \\.
//
// Paths of the dump's form name objects; as patterns a segment "*" stands for any one name and
// "**" for any number of them, none included ("**.startMenu.*.careerBtn"), since many objects are
// named by their drawing and the rest get running numbers.
class TreeDump {
public:
    static std::string of(const DisplayObject& root);
    // The first object, in the dump's order, that the path or pattern names; null when none.
    static DisplayObject* find(DisplayObject& root, const std::string& path);
    // Every object the path or pattern names, in the dump's order.
    static std::vector<DisplayObject*> findAll(DisplayObject& root, const std::string& path);
    // A name or text as the dump writes it (\t, \n, \r and \\).
    static std::string escape(const std::string& text);
    // The object's path as the dump writes it.
    static std::string pathOf(const DisplayObject& object);
    // What a player can see of it: on a stage, it and every ancestor visible and none fully
    // transparent.
    static bool isShown(const DisplayObject& object);
};

}  // namespace platform
