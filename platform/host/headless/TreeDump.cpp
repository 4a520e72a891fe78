/*
 * Writes a display tree as text and finds objects in it by dotted paths. The dump and the search
 * walk the tree in the same order, parent first and then the children as the container holds them,
 * so matches come in the order of the dump's lines. A pattern is split once into segments, and
 * each object's chain of names from the root is then matched against them. The tree is only read.
 */
#include "platform/host/headless/TreeDump.h"

#include "platform/core/Numbers.h"
#include "platform/display/MovieClip.h"

namespace platform {

namespace {

// The path travels unescaped and is escaped only when written; escaping it before the recursion
// would double the backslashes at each level. An object that is no clip writes an empty frame
// field, which keeps the columns in place.
void dump(const DisplayObject& o, const std::string& path, std::string& out) {
    const auto* clip = dynamic_cast<const MovieClip*>(&o);
    out += TreeDump::escape(path);
    for (const std::string& field :
         {o.className(), std::string(o.visible() ? "true" : "false"), formatNumber(o.alpha()),
          formatNumber(o.x()), formatNumber(o.y()), formatNumber(o.width()), formatNumber(o.height()),
          clip ? std::to_string(clip->currentFrame()) : std::string(), TreeDump::escape(o.dumpText())}) {
        out += '\t';
        out += field;
    }
    out += '\n';
    if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(&o))
        for (const auto& child : c->children())
            dump(*child, path + "." + child->name(), out);
}

// Gives at least one segment, even for an empty path, and "a..b" gives "a", "" and "b". Since
// segments hold no dot, an object whose name has one is matched only by a wildcard.
std::vector<std::string> segmentsOf(const std::string& path) {
    std::vector<std::string> segments;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = path.find('.', start);
        segments.push_back(path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) return segments;
        start = dot + 1;
    }
}

// Whether the names from name on match the pattern's segments from segment on.
bool matches(const std::vector<std::string>& pattern, std::size_t segment,
             const std::vector<std::string>& names, std::size_t name) {
    // Pattern and names must run out together, so "root.menu" does not name what lies below the
    // menu.
    if (segment == pattern.size()) return name == names.size();
    // Lets "**" take no name first, then one more each time. For "**.ok" against root, ok: taking
    // none compares "ok" with root and fails, taking one matches.
    if (pattern[segment] == "**")
        for (std::size_t skip = name; skip <= names.size(); ++skip)
            if (matches(pattern, segment + 1, names, skip)) return true;
    if (name == names.size()) return false;
    return (pattern[segment] == "*" || pattern[segment] == names[name]) &&
           matches(pattern, segment + 1, names, name + 1);
}

// The list holds the names from the root down to this object, so the push and the pop must stay
// paired. The root's own name is part of it, and the search goes on below a match.
void collect(DisplayObject& o, const std::vector<std::string>& pattern, std::vector<std::string>& names,
             std::vector<DisplayObject*>& found) {
    names.push_back(o.name());
    if (matches(pattern, 0, names, 0)) found.push_back(&o);
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&o))
        for (const auto& child : c->children())
            collect(*child, pattern, names, found);
    names.pop_back();
}

}  // namespace

// The backslash is doubled so that a backslash and an n in a name can be told from a line break.
std::string TreeDump::escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string TreeDump::of(const DisplayObject& root) {
    std::string out;
    dump(root, root.name(), out);
    return out;
}

std::vector<DisplayObject*> TreeDump::findAll(DisplayObject& root, const std::string& path) {
    std::vector<DisplayObject*> found;
    std::vector<std::string> names;
    collect(root, segmentsOf(path), names, found);
    return found;
}

DisplayObject* TreeDump::find(DisplayObject& root, const std::string& path) {
    const auto found = findAll(root, path);
    return found.empty() ? nullptr : found.front();
}

// Climbs to the topmost parent, putting each name in front.
std::string TreeDump::pathOf(const DisplayObject& object) {
    std::string path = object.name();
    for (const DisplayObject* at = object.parent(); at; at = at->parent())
        path = at->name() + "." + path;
    return path;
}

// Goes by the stage, visibility and alpha alone; size, position and objects painted over it play
// no part.
bool TreeDump::isShown(const DisplayObject& object) {
    if (!object.stage()) return false;
    for (const DisplayObject* at = &object; at; at = at->parent())
        if (!at->visible() || at->alpha() <= 0) return false;
    return true;
}

}  // namespace platform
