/*
 * Writes a display tree as text and looks objects up by dotted name path. The dump walks depth
 * first and hands each child its parent's path plus its own name, while find() goes the other way
 * and takes a path apart one name at a time from the root.
 */
#include "platform/host/headless/TreeDump.h"

#include "platform/core/Numbers.h"
#include "platform/display/MovieClip.h"

namespace platform {

namespace {

// Escaping the backslash as well keeps a real tab (written \t) distinct from a backslash followed
// by the letter t (written \\t).
std::string escaped(const std::string& text) {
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

void dump(const DisplayObject& o, const std::string& path, std::string& out) {
    const auto* clip = dynamic_cast<const MovieClip*>(&o);
    // The path is passed down raw and escaped only when printed; passing the escaped form down
    // would double a parent's backslashes again at each level.
    out += escaped(path);
    // An object that is no clip still adds an empty frame field, so the columns after it don't
    // shift.
    for (const std::string& field :
         {o.className(), std::string(o.visible() ? "true" : "false"), formatNumber(o.alpha()),
          formatNumber(o.x()), formatNumber(o.y()), formatNumber(o.width()), formatNumber(o.height()),
          clip ? std::to_string(clip->currentFrame()) : std::string(), escaped(o.dumpText())}) {
        out += '\t';
        out += field;
    }
    out += '\n';
    if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(&o))
        for (const auto& child : c->children())
            dump(*child, path + "." + child->name(), out);
}

}  // namespace

std::string TreeDump::of(const DisplayObject& root) {
    std::string out;
    dump(root, root.name(), out);
    return out;
}

DisplayObject* TreeDump::find(DisplayObject& root, const std::string& path) {
    DisplayObject* at = &root;
    size_t start = 0;
    size_t dot = path.find('.');
    // The first name must be the root's own. Without a dot, substr takes the whole path, the loop
    // is skipped and the root is returned.
    if (path.substr(0, dot) != root.name()) return nullptr;
    while (dot != std::string::npos) {
        start = dot + 1;
        dot = path.find('.', start);
        const std::string name =
            path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // For "stage.main.bg" the loop looks up "main" in the stage and then "bg" in main. A name
        // left over below an object that can't have children gives null.
        auto* container = dynamic_cast<DisplayObjectContainer*>(at);
        if (!container) return nullptr;
        at = container->getChildByName(name).get();
        if (!at) return nullptr;
    }
    return at;
}

}  // namespace platform
