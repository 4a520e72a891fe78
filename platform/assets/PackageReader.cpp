/*
 * Turns the bytes of a package into a shared Package, or into one error text that names the
 * package and the place. PackageReader::read opens the container, parses its first entry as JSON
 * and hands it to ManifestParser, which writes straight into the package's own symbols, sounds and
 * exports. Symbol references are first stored as names; resolve() turns them into pointers, and
 * noCycles() and smallEnough() then walk the linked graph. Each of these passes relies on what the
 * one before has proved. A failure at any step drops the half-filled package, so callers never see
 * one.
 */
#include "platform/assets/PackageReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <tuple>

#include <nlohmann/json.hpp>

#include "platform/assets/PackageFile.h"
#include "platform/core/Numbers.h"

namespace platform {

namespace {

using Json = nlohmann::json;

constexpr double kMaxCoordinate = 1e6;
constexpr double kMaxScale = 1e4;

// Names are 1 to 128 ASCII letters, digits or underscores and do not start with a digit: "hero_2"
// passes, "2hero" and "" do not. The ranges are spelled out so that the result does not depend on
// the locale.
bool isIdentifier(const std::string& s) {
    if (s.empty() || s.size() > 128 || (s[0] >= '0' && s[0] <= '9')) return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// The size test must come first: for a shorter string, s.size() - suffix.size() would wrap round
// to a huge position and compare() would throw.
bool endsWith(const std::string& s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string inQuotes(const std::string& s) {
    return "\"" + s + "\"";
}

// Fills a Package from its manifest. Every check names the place it failed at; the first failure is
// the one reported.
class ManifestParser {
public:
    // Keeps references only, so the file, the package and its containers must outlive the parser.
    // After a failure the containers hold whatever was read up to then.
    ManifestParser(const PackageFile& file, Package& package,
                   std::map<std::string, SymbolDefinition>& symbols,
                   std::map<std::string, std::shared_ptr<const PcmSound>>& sounds,
                   std::vector<std::string>& exports)
        : file_(file), package_(package), symbols_(symbols), sounds_(sounds), exports_(exports) {}

    const std::string& error() const { return error_; }

    // The order of the calls is part of the checking. Sounds come after symbols because a sound
    // may not reuse a symbol's name, exports after both because they may name either, and
    // resolve() after the readers because a child may refer to a symbol defined later in the
    // manifest. A missing or empty package name is accepted.
    bool parse(const Json& m, std::string& packageName) {
        if (!m.is_object()) return fail("the manifest is not a JSON object");
        if (!allowOnly(m, {"package", "exports", "symbols", "sounds"}, "the manifest")) return false;
        if (!text(m, "package", packageName, "the manifest")) return false;
        if (!packageName.empty() && !isIdentifier(packageName))
            return fail("the package name " + inQuotes(packageName) + " is not a name");
        if (!parseSymbols(m) || !parseSounds(m) || !parseExports(m)) return false;
        return resolve() && noCycles() && smallEnough();
    }

private:
    // Returns false so that a check can end with return fail(...). Code here that gives up must
    // come through this function, or read() would report an empty reason.
    bool fail(std::string reason) {
        if (error_.empty()) error_ = std::move(reason);
        return false;
    }

    // Refuses a field that is not in keys, so a misspelt optional field is an error instead of
    // being silently left at its default. The suffix adds context, as in: unknown field "font" for
    // a bitmap.
    bool allowOnly(const Json& object, const std::vector<const char*>& keys, const std::string& where,
                   const std::string& suffix = "") {
        for (const auto& item : object.items())
            if (std::find_if(keys.begin(), keys.end(), [&](const char* k) { return item.key() == k; }) ==
                keys.end())
                return fail(where + ": unknown field " + inQuotes(item.key()) + suffix);
        return true;
    }

    // Runs fn(name, value, where) for each entry of the optional object m[field], whose keys are names.
    template <class Fn>
    bool eachNamed(const Json& m, const char* field, const std::string& what, Fn fn) {
        auto it = m.find(field);
        if (it == m.end()) return true;
        if (!it->is_object()) return fail(std::string(field) + " must be an object of " + what + "s by name");
        for (const auto& item : it->items()) {
            const std::string where = what + " " + inQuotes(item.key());
            if (!isIdentifier(item.key())) return fail(where + ": the " + what + " name is not a name");
            if (!fn(item.key(), item.value(), where)) return false;
        }
        return true;
    }

    // Each reader leaves out untouched when the field is absent and fails when it is of the wrong type.
    bool number(const Json& o, const char* key, double& out, const std::string& where, double min,
                double max) {
        auto it = o.find(key);
        if (it == o.end()) return true;
        if (!it->is_number()) return fail(where + ": " + key + " must be a number");
        const double v = it->get<double>();
        // Written as a negated range test so that NaN, which fails both comparisons, is refused
        // too.
        if (!(v >= min && v <= max))
            return fail(where + ": " + key + " must lie from " + formatNumber(min) + " to " +
                        formatNumber(max));
        out = v;
        return true;
    }
    bool integer(const Json& o, const char* key, int& out, const std::string& where, int min, int max) {
        auto it = o.find(key);
        if (it == o.end()) return true;
        return integerValue(*it, out, where + ": " + key, min, max);
    }
    // A number written with a fraction, such as 3.0, is refused, since JSON reads it as floating
    // point. An unsigned value too large for long long turns negative in the conversion and then
    // falls below min, because the callers all pass a min of at least 1.
    bool integerValue(const Json& v, int& out, const std::string& what, int min, int max) {
        if (!v.is_number_integer()) return fail(what + " must be a whole number");
        const long long n = v.get<long long>();
        if (n < min || n > max)
            return fail(what + " must lie from " + std::to_string(min) + " to " + std::to_string(max));
        out = static_cast<int>(n);
        return true;
    }
    bool flag(const Json& o, const char* key, bool& out, const std::string& where) {
        auto it = o.find(key);
        if (it == o.end()) return true;
        if (!it->is_boolean()) return fail(where + ": " + key + " must be true or false");
        out = it->get<bool>();
        return true;
    }
    bool text(const Json& o, const char* key, std::string& out, const std::string& where) {
        auto it = o.find(key);
        if (it == o.end()) return true;
        if (!it->is_string()) return fail(where + ": " + key + " must be a text");
        out = it->get<std::string>();
        return true;
    }
    // An absent field leaves out as it was, but a present empty string fails, since isIdentifier()
    // refuses it. So an empty name in a definition means that the field was not given, which
    // resolveRef() and the mask checks depend on.
    bool name(const Json& o, const char* key, std::string& out, const std::string& where) {
        if (!text(o, key, out, where)) return false;
        if (o.contains(key) && !isIdentifier(out))
            return fail(where + ": " + key + " " + inQuotes(out) + " is not a name");
        return true;
    }
    // "#rrggbb"
    bool color(const Json& o, const char* key, std::uint32_t& out, const std::string& where) {
        std::string s;
        if (!text(o, key, s, where)) return false;
        if (!o.contains(key)) return true;
        const bool hex = s.size() == 7 && s[0] == '#' && std::all_of(s.begin() + 1, s.end(), [](char c) {
                             return std::isxdigit(static_cast<unsigned char>(c));
                         });
        if (!hex)
            return fail(where + ": " + key + " " + inQuotes(s) + " is not a colour of the form #rrggbb");
        // The test above leaves exactly six hex digits, so stoul can neither throw nor overflow:
        // "#ff8000" gives 0xff8000, with red in bits 16 to 23.
        out = static_cast<std::uint32_t>(std::stoul(s.substr(1), nullptr, 16));
        return true;
    }

    bool parseSymbols(const Json& m) {
        return eachNamed(m, "symbols", "symbol",
                         [&](const std::string& n, const Json& j, const std::string& where) {
                             // std::map does not move its nodes, so the address of a definition
                             // stays good while others are added, and resolve() can later hand out
                             // pointers to it.
                             SymbolDefinition& s = symbols_[n];
                             s.name = n;
                             s.package = &package_;
                             return parseSymbol(j, s, where);
                         });
    }

    bool parseSymbol(const Json& j, SymbolDefinition& s, const std::string& where) {
        if (!j.is_object()) return fail(where + " must be an object");
        if (!allowOnly(j, {"frames", "labels", "stops", "properties", "children"}, where)) return false;
        // Frames must be read before the labels, stops and children, because each of those is
        // range-checked against s.frames.
        if (!integer(j, "frames", s.frames, where, 1, PackageReader::kMaxFrames)) return false;
        if (auto labels = j.find("labels"); labels != j.end()) {
            if (!labels->is_object()) return fail(where + ": labels must be an object of frames by label");
            for (const auto& l : labels->items()) {
                int frame = 1;
                if (l.key().empty()) return fail(where + ": a frame label is empty");
                if (!integerValue(l.value(), frame, where + ": label " + inQuotes(l.key()), 1, s.frames))
                    return false;
                s.labels.emplace_back(l.key(), frame);
            }
            // Labels end up ordered by frame, and by name within a frame: {"b": 5, "a": 5, "z": 1}
            // becomes z at 1, a at 5, b at 5.
            std::sort(s.labels.begin(), s.labels.end(), [](const auto& a, const auto& b) {
                return std::tie(a.second, a.first) < std::tie(b.second, b.first);
            });
        }
        if (auto stops = j.find("stops"); stops != j.end()) {
            if (!stops->is_array()) return fail(where + ": stops must be a list of frames");
            for (const auto& f : *stops) {
                int frame = 1;
                if (!integerValue(f, frame, where + ": a stop", 1, s.frames)) return false;
                s.stops.push_back(frame);
            }
            // Sorting first puts duplicates side by side, where unique() can find them, so [5, 1,
            // 5] becomes [1, 5].
            std::sort(s.stops.begin(), s.stops.end());
            s.stops.erase(std::unique(s.stops.begin(), s.stops.end()), s.stops.end());
        }
        if (auto props = j.find("properties"); props != j.end()) {
            if (!props->is_object()) return fail(where + ": properties must be an object of values by name");
            for (const auto& p : props->items()) {
                if (!isIdentifier(p.key()))
                    return fail(where + ": property " + inQuotes(p.key()) + " is not a name");
                if (p.value().is_number())
                    s.properties[p.key()] = p.value().get<double>();
                else if (p.value().is_string())
                    s.properties[p.key()] = p.value().get<std::string>();
                else
                    return fail(where + ": property " + inQuotes(p.key()) + " must be a number or a text");
            }
        }
        if (auto children = j.find("children"); children != j.end()) {
            if (!children->is_array()) return fail(where + ": children must be a list");
            std::set<std::string> names;
            for (std::size_t i = 0; i < children->size(); ++i) {
                ChildDefinition c;
                if (!parseChild((*children)[i], c, s.frames, where, i)) return false;
                // Unnamed children may repeat, but a given name must be unique within the symbol,
                // so that a mask name points to one child.
                if (!c.name.empty() && !names.insert(c.name).second)
                    return fail(where + ": two children are named " + inQuotes(c.name));
                s.children.push_back(std::move(c));
            }
        }
        return true;
    }

    // Reads the fields common to all kinds, then hands over to the reader for the child's kind.
    // frames is the length of the enclosing symbol and bounds the child's own range. The name is
    // read first so that later messages can use it in place of the position, which counts from 1.
    bool parseChild(const Json& j, ChildDefinition& c, int frames, const std::string& symbolWhere,
                    std::size_t index) {
        std::string where = symbolWhere + ", child " + std::to_string(index + 1);
        if (!j.is_object()) return fail(where + " must be an object");
        if (!name(j, "name", c.name, where)) return false;
        if (!c.name.empty()) where = symbolWhere + ", child " + inQuotes(c.name);

        std::string kind;
        if (!text(j, "kind", kind, where)) return false;
        static const std::map<std::string, ChildDefinition::Kind> kinds{
            {"clip", ChildDefinition::Kind::Clip},
            {"bitmap", ChildDefinition::Kind::Bitmap},
            {"shape", ChildDefinition::Kind::Shape},
            {"text", ChildDefinition::Kind::Text},
            {"button", ChildDefinition::Kind::Button}};
        auto k = kinds.find(kind);
        if (k == kinds.end())
            return fail(where + (kind.empty() ? ": kind is missing" : ": unknown kind " + inQuotes(kind)));
        c.kind = k->second;

        static const std::initializer_list<const char*> common{
            "name",   "kind",   "mask",     "frames", "keys",    "tween",           "x",          "y",
            "scaleX", "scaleY", "rotation", "alpha",  "visible", "colorMultiplier", "colorOffset"};
        // The fields allowed depend on the kind, so one that belongs to another kind, such as font
        // on a bitmap, is refused and not ignored. A new field must be added both here and to the
        // reader that uses it.
        std::vector<const char*> allowed(common);
        switch (c.kind) {
            case ChildDefinition::Kind::Clip:
                allowed.insert(allowed.end(), {"symbol", "class"});
                break;
            case ChildDefinition::Kind::Bitmap:
                allowed.insert(allowed.end(), {"picture", "smoothing"});
                break;
            case ChildDefinition::Kind::Shape:
                allowed.push_back("shapes");
                break;
            case ChildDefinition::Kind::Button:
                allowed.insert(allowed.end(), {"up", "over", "down", "hit"});
                break;
            case ChildDefinition::Kind::Text:
                allowed.insert(allowed.end(),
                               {"width", "height", "text", "font", "size", "bold", "italic", "color", "align",
                                "leading", "multiline", "wordWrap", "input", "password"});
                break;
        }
        if (!allowOnly(j, allowed, where, " for a " + kind)) return false;

        if (!name(j, "class", c.className, where) || !name(j, "mask", c.mask, where)) return false;
        // Whether the mask exists is left to resolve(), since it may be a sibling listed after
        // this child.
        if (!c.mask.empty() && c.mask == c.name) return fail(where + ": a child cannot mask itself");
        if (!parseTimeline(j, c, frames, where)) return false;

        switch (c.kind) {
            case ChildDefinition::Kind::Clip:
                return name(j, "symbol", c.symbol.name, where);
            case ChildDefinition::Kind::Bitmap:
                return parseBitmap(j, c, where);
            case ChildDefinition::Kind::Shape:
                return parseShapes(j, c, where);
            case ChildDefinition::Kind::Text:
                return parseText(j, c.text, where);
            case ChildDefinition::Kind::Button:
                return parseButton(j, c.button, where);
        }
        return true;
    }

    // The fields of a state that the object holds, over the state given.
    bool parseState(const Json& j, ChildState& s, const std::string& where) {
        if (!number(j, "x", s.x, where, -kMaxCoordinate, kMaxCoordinate) ||
            !number(j, "y", s.y, where, -kMaxCoordinate, kMaxCoordinate) ||
            !number(j, "scaleX", s.scaleX, where, -kMaxScale, kMaxScale) ||
            !number(j, "scaleY", s.scaleY, where, -kMaxScale, kMaxScale) ||
            !number(j, "rotation", s.rotation, where, -36000, 36000) ||
            !number(j, "alpha", s.alpha, where, 0, 1) || !flag(j, "visible", s.visible, where))
            return false;
        return channels(j, "colorMultiplier", s.colorMultiplier, where, -kMaxScale, kMaxScale) &&
               channels(j, "colorOffset", s.colorOffset, where, -255, 255);
    }

    bool channels(const Json& j, const char* key, std::array<double, 4>& out, const std::string& where,
                  double min, double max) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        // All four values are checked before the first is written, so a bad list never changes
        // part of out.
        if (!it->is_array() || it->size() != 4 || !std::all_of(it->begin(), it->end(), [&](const Json& v) {
                return v.is_number() && v.get<double>() >= min && v.get<double>() <= max;
            }))
            return fail(where + ": " + key + " must be four numbers (red, green, blue, alpha) from " +
                        formatNumber(min) + " to " + formatNumber(max));
        for (std::size_t i = 0; i < 4; ++i)
            out[i] = (*it)[i].get<double>();
        return true;
    }

    // Builds the child's list of keys. The child's own fields make the first key, placed at its
    // first frame, so c.keys is not empty after a success; each entry of the keys list adds one
    // more. Without a frames range the child lasts for the whole symbol.
    bool parseTimeline(const Json& j, ChildDefinition& c, int frames, const std::string& where) {
        c.firstFrame = 1;
        c.lastFrame = frames;
        if (auto range = j.find("frames"); range != j.end()) {
            if (!range->is_array() || range->size() != 2)
                return fail(where + ": frames must be [first, last]");
            // The last frame is checked against the first just read, so [4, 4] is a range of one
            // frame and [5, 4] is refused.
            if (!integerValue((*range)[0], c.firstFrame, where + ": the first frame", 1, frames) ||
                !integerValue((*range)[1], c.lastFrame, where + ": the last frame", c.firstFrame, frames))
                return false;
        }
        ChildDefinition::Key base;
        base.frame = c.firstFrame;
        if (!parseState(j, base.state, where) || !flag(j, "tween", base.tween, where)) return false;
        c.keys.push_back(base);
        auto keys = j.find("keys");
        if (keys == j.end()) return true;
        if (!keys->is_array()) return fail(where + ": keys must be a list");
        for (const auto& k : *keys) {
            // The base key already sits at position 0, so c.keys.size() is 1 for the first listed
            // key and messages count from 1.
            const std::string keyWhere = where + ", key " + std::to_string(c.keys.size());
            if (!k.is_object()) return fail(keyWhere + " must be an object");
            if (!allowOnly(k,
                           {"frame", "tween", "x", "y", "scaleX", "scaleY", "rotation", "alpha", "visible",
                            "colorMultiplier", "colorOffset"},
                           keyWhere))
                return false;
            ChildDefinition::Key key;
            // A key starts from the full state of the one before and changes only what it names.
            // With x 50 at frame 10 and just alpha 0 at frame 20, the second of these has x 50 and
            // alpha 0. The tween flag is not carried over.
            key.state = c.keys.back().state;
            // integer() accepts an absent field, so presence must be tested here.
            if (!k.contains("frame")) return fail(keyWhere + ": frame is missing");
            // The lower bound makes the frames rise strictly: after a key at 10 the next may be at
            // 11 or later. It also keeps listed keys off the child's first frame, which the base
            // key occupies.
            if (!integer(k, "frame", key.frame, keyWhere, c.keys.back().frame + 1, c.lastFrame)) return false;
            if (!parseState(k, key.state, keyWhere) || !flag(k, "tween", key.tween, keyWhere)) return false;
            c.keys.push_back(key);
        }
        return true;
    }

    bool parseBitmap(const Json& j, ChildDefinition& c, const std::string& where) {
        if (!text(j, "picture", c.pictureName, where) || !flag(j, "smoothing", c.smoothing, where))
            return false;
        if (c.pictureName.empty()) return fail(where + ": picture is missing");
        c.picture = picture(c.pictureName, where);
        return c.picture != nullptr;
    }

    // Children that use the same resource share one decoded Picture, because results are kept in
    // pictures_ under the resource name. A null return has already gone through fail(), so the
    // caller has nothing to report. The cache goes with the parser; the pictures live on through
    // the children that hold them.
    std::shared_ptr<const Picture> picture(const std::string& resource, const std::string& where) {
        if (auto known = pictures_.find(resource); known != pictures_.end()) return known->second;
        const PackageFile::Entry* entry = file_.find(resource);
        if (!endsWith(resource, ".png") || !entry) {
            fail(where + ": picture " + inQuotes(resource) + " is not a PNG of the package");
            return nullptr;
        }
        std::string why;
        auto picture = Picture::fromPng(entry->bytes, why);
        if (!picture) fail(where + ": picture " + inQuotes(resource) + ": " + why);
        pictures_[resource] = picture;
        return picture;
    }

    bool parseShapes(const Json& j, ChildDefinition& c, const std::string& where) {
        auto shapes = j.find("shapes");
        if (shapes == j.end() || !shapes->is_array() || shapes->empty())
            return fail(where + ": shapes must be a list of at least one shape");
        for (const auto& s : *shapes) {
            const std::string shapeWhere = where + ", shape " + std::to_string(c.shapes.size() + 1);
            if (!s.is_object()) return fail(shapeWhere + " must be an object");
            ChildDefinition::ShapeItem item;
            std::string type;
            if (!text(s, "type", type, shapeWhere)) return false;
            static const std::initializer_list<const char*> paint{"type", "fill",      "fillAlpha",
                                                                  "line", "lineWidth", "lineAlpha"};
            std::vector<const char*> allowed(paint);
            if (type == "rect") {
                item.type = ChildDefinition::ShapeItem::Type::Rect;
                allowed.insert(allowed.end(), {"x", "y", "width", "height", "radius"});
            } else if (type == "circle") {
                item.type = ChildDefinition::ShapeItem::Type::Circle;
                allowed.insert(allowed.end(), {"x", "y", "radius"});
            } else if (type == "path") {
                item.type = ChildDefinition::ShapeItem::Type::Path;
                allowed.insert(allowed.end(), {"points", "closed"});
            } else {
                return fail(shapeWhere +
                            (type.empty() ? ": type is missing" : ": unknown type " + inQuotes(type)));
            }
            if (!allowOnly(s, allowed, shapeWhere, " for a " + type)) return false;
            // These reads cover the fields of all three types. allowOnly() has already refused
            // those foreign to this type, so for them the reads find nothing and the item keeps
            // its defaults.
            if (!number(s, "x", item.x, shapeWhere, -kMaxCoordinate, kMaxCoordinate) ||
                !number(s, "y", item.y, shapeWhere, -kMaxCoordinate, kMaxCoordinate) ||
                !number(s, "width", item.width, shapeWhere, 0, kMaxCoordinate) ||
                !number(s, "height", item.height, shapeWhere, 0, kMaxCoordinate) ||
                !number(s, "radius", item.radius, shapeWhere, 0, kMaxCoordinate) ||
                !flag(s, "closed", item.closed, shapeWhere) || !parsePoints(s, item, shapeWhere) ||
                !parsePaint(s, item, shapeWhere))
                return false;
            c.shapes.push_back(std::move(item));
        }
        return true;
    }

    bool parsePoints(const Json& s, ChildDefinition::ShapeItem& item, const std::string& where) {
        if (item.type != ChildDefinition::ShapeItem::Type::Path) return true;
        auto points = s.find("points");
        // Four numbers are the least that give two points, and the count must be even because the
        // loop takes them in pairs: [0, 0, 10, 5] gives (0, 0) and (10, 5).
        const bool ok = points != s.end() && points->is_array() && points->size() >= 4 &&
                        points->size() % 2 == 0 &&
                        std::all_of(points->begin(), points->end(), [](const Json& v) {
                            return v.is_number() && std::abs(v.get<double>()) <= kMaxCoordinate;
                        });
        if (!ok) return fail(where + ": points must be a list x1, y1, x2, y2, ... of at least two points");
        for (std::size_t i = 0; i < points->size(); i += 2)
            item.points.push_back({(*points)[i].get<double>(), (*points)[i + 1].get<double>()});
        return true;
    }

    // A fill or a line exists only when its colour field is present, and the item's member is set
    // only then. An alpha or width alone is refused, since it would have nothing to apply to. At
    // least one of the two is required.
    bool parsePaint(const Json& s, ChildDefinition::ShapeItem& item, const std::string& where) {
        if (s.contains("fill")) {
            ChildDefinition::Fill fill;
            if (!color(s, "fill", fill.rgb, where) || !number(s, "fillAlpha", fill.alpha, where, 0, 1))
                return false;
            item.fill = fill;
        } else if (s.contains("fillAlpha")) {
            return fail(where + ": fillAlpha without a fill");
        }
        if (s.contains("line")) {
            ChildDefinition::Line line;
            if (!color(s, "line", line.rgb, where) || !number(s, "lineAlpha", line.alpha, where, 0, 1) ||
                !number(s, "lineWidth", line.width, where, 0, 1000))
                return false;
            item.line = line;
        } else if (s.contains("lineAlpha") || s.contains("lineWidth")) {
            return fail(where + ": lineWidth or lineAlpha without a line");
        }
        if (!item.fill && !item.line) return fail(where + ": a shape needs a fill, a line or both");
        return true;
    }

    bool parseText(const Json& j, ChildDefinition::TextField& t, const std::string& where) {
        std::string align = "left";
        if (!number(j, "width", t.width, where, 0, kMaxCoordinate) ||
            !number(j, "height", t.height, where, 0, kMaxCoordinate) || !text(j, "text", t.text, where) ||
            !text(j, "font", t.font, where) || !number(j, "size", t.size, where, 1, 512) ||
            !flag(j, "bold", t.bold, where) || !flag(j, "italic", t.italic, where) ||
            !color(j, "color", t.color, where) || !text(j, "align", align, where) ||
            !number(j, "leading", t.leading, where, -1000, 1000) ||
            !flag(j, "multiline", t.multiline, where) || !flag(j, "wordWrap", t.wordWrap, where) ||
            !flag(j, "input", t.input, where) || !flag(j, "password", t.password, where))
            return false;
        if (t.font.empty()) return fail(where + ": font is empty");
        static const std::map<std::string, ChildDefinition::TextField::Align> aligns{
            {"left", ChildDefinition::TextField::Align::Left},
            {"center", ChildDefinition::TextField::Align::Center},
            {"right", ChildDefinition::TextField::Align::Right},
            {"justify", ChildDefinition::TextField::Align::Justify}};
        // An absent align keeps "left", so the default goes through the same lookup as a given
        // value.
        auto a = aligns.find(align);
        if (a == aligns.end()) return fail(where + ": align must be left, center, right or justify");
        t.align = a->second;
        return true;
    }

    bool parseButton(const Json& j, ChildDefinition::Button& b, const std::string& where) {
        if (!name(j, "up", b.up.name, where) || !name(j, "over", b.over.name, where) ||
            !name(j, "down", b.down.name, where) || !name(j, "hit", b.hit.name, where))
            return false;
        if (b.up.name.empty()) return fail(where + ": up is missing");
        // States not given fall back to up by name, so resolve() links them like the others. With
        // all four names set, a button that passes resolve() has a definition for each state.
        for (auto* state : {&b.over, &b.down, &b.hit})
            if (state->name.empty()) state->name = b.up.name;
        return true;
    }

    bool parseSounds(const Json& m) {
        return eachNamed(
            m, "sounds", "sound", [&](const std::string& n, const Json& j, const std::string& where) {
                // Symbols and sounds share one set of names because exports refer to either by
                // name alone. The test works only because the symbols have been read already.
                if (symbols_.count(n)) return fail(where + ": a symbol has the same name");
                if (!j.is_object()) return fail(where + " must be an object with a file");
                std::string resource;
                if (!allowOnly(j, {"file"}, where) || !text(j, "file", resource, where)) return false;
                const PackageFile::Entry* entry = file_.find(resource);
                // A missing file field leaves resource empty, which cannot end in .wav, so it is
                // refused here as well.
                if (!endsWith(resource, ".wav") || !entry)
                    return fail(where + ": file " + inQuotes(resource) + " is not a WAV of the package");
                std::string why;
                auto sound = PcmSound::fromWav(entry->bytes, why);
                if (!sound) return fail(where + ": file " + inQuotes(resource) + ": " + why);
                sounds_[n] = std::move(sound);
                return true;
            });
    }

    bool parseExports(const Json& m) {
        auto it = m.find("exports");
        // Exports are required, unlike symbols and sounds, though the list may be empty. Its order
        // is kept in exports_.
        if (it == m.end() || !it->is_array()) return fail("exports must be a list of names");
        std::set<std::string> seen;
        for (const auto& e : *it) {
            if (!e.is_string()) return fail("exports must be a list of names");
            const std::string n = e.get<std::string>();
            if (!symbols_.count(n) && !sounds_.count(n))
                return fail("export " + inQuotes(n) + " is neither a symbol nor a sound of the package");
            if (!seen.insert(n).second) return fail("export " + inQuotes(n) + " is listed twice");
            exports_.push_back(n);
        }
        return true;
    }

    // Links a reference to its definition in the map. An empty name is an absent reference and
    // stays unlinked: a clip may have no symbol, and children that are not buttons leave the four
    // state names empty.
    bool resolveRef(ChildDefinition::SymbolRef& ref, const std::string& where) {
        if (ref.name.empty()) return true;
        auto it = symbols_.find(ref.name);
        if (it == symbols_.end())
            return fail(where + ": symbol " + inQuotes(ref.name) + " is not in the package");
        ref.definition = &it->second;
        return true;
    }

    // Runs once all symbols are in symbols_, so the order of definition does not matter. The
    // pointers it sets lead into that map, so its entries must not be erased while definitions are
    // in use.
    bool resolve() {
        for (auto& [symbolName, s] : symbols_) {
            for (std::size_t i = 0; i < s.children.size(); ++i) {
                ChildDefinition& c = s.children[i];
                const std::string where = "symbol " + inQuotes(symbolName) + ", child " +
                                          (c.name.empty() ? std::to_string(i + 1) : inQuotes(c.name));
                if (!c.mask.empty() && !s.child(c.mask))
                    return fail(where + ": mask " + inQuotes(c.mask) + " is not a child of the symbol");
                // A mask may serve only one child of a symbol, so the earlier children are
                // searched for the same name. If children 1 and 3 both name "m", child 3 is
                // reported.
                for (std::size_t k = 0; k < i; ++k)
                    if (!c.mask.empty() && s.children[k].mask == c.mask)
                        return fail(where + ": mask " + inQuotes(c.mask) + " already masks another child");
                if (!resolveRef(c.symbol, where) || !resolveRef(c.button.up, where) ||
                    !resolveRef(c.button.over, where) || !resolveRef(c.button.down, where) ||
                    !resolveRef(c.button.hit, where))
                    return false;
            }
        }
        return true;
    }

    // A symbol that contains itself, however deep, could never be built.
    bool noCycles() {
        std::map<const SymbolDefinition*, int> state;  // 1: being visited, 2: done
        std::function<bool(const SymbolDefinition&)> visit = [&](const SymbolDefinition& s) {
            int& mark = state[&s];
            if (mark == 2) return true;
            // A symbol met while its own visit is still open lies on the current path. If a
            // contains b and b contains a, visiting a, then b, then a again finds mark 1 and
            // fails. Symbols with mark 2 are skipped, so one shared by many parents is searched
            // once.
            if (mark == 1) return fail("symbol " + inQuotes(s.name) + " contains itself");
            mark = 1;
            for (const auto& c : s.children)
                for (const auto* ref :
                     {&c.symbol, &c.button.up, &c.button.over, &c.button.down, &c.button.hit})
                    if (ref->definition && !visit(*ref->definition)) return false;
            state[&s] = 2;
            return true;
        };
        for (const auto& [n, s] : symbols_)
            if (!visit(s)) return false;
        return true;
    }

    // How many display objects an instance of a symbol makes, itself included: each child is one, a clip
    // child is an instance of its symbol, a button an instance per state. A small file could otherwise
    // nest its way to billions. Runs after noCycles().
    bool smallEnough() {
        const long long limit = PackageReader::kMaxObjects;
        std::map<const SymbolDefinition*, long long> sizes;
        std::function<long long(const SymbolDefinition*)> size = [&](const SymbolDefinition* s) -> long long {
            if (!s) return 1;
            // The entry is made before the children are counted and gets the true total below.
            // Later requests return the stored total, so the work grows with the children listed
            // and not with the objects they would make. The provisional 1 would be taken for a
            // total if a symbol contained itself, which is why noCycles() must have passed.
            auto [it, fresh] = sizes.emplace(s, 1);
            if (!fresh) return it->second;
            long long total = 1;
            for (const auto& c : s->children) {
                // A button counts itself plus all four states, even when several fall back to the
                // same symbol. With just an up symbol of 3 objects it adds 1 + 4 * 3 = 13.
                if (c.kind == ChildDefinition::Kind::Button)
                    total += 1 + size(c.button.up.definition) + size(c.button.over.definition) +
                             size(c.button.down.definition) + size(c.button.hit.definition);
                else
                    total += c.symbol.definition ? size(c.symbol.definition) : 1;
                // One above the limit is enough to fail this symbol and those that contain it, so
                // the exact total no longer matters beyond that.
                total = std::min(total, limit + 1);  // no overflow, however deep
            }
            sizes[s] = total;
            return total;
        };
        // Symbols that nothing refers to are measured too. One with 10 plain children counts 11,
        // and one with 10 clips of it counts 1 + 10 * 11 = 111.
        for (const auto& [n, s] : symbols_)
            if (size(&s) > limit)
                return fail("symbol " + inQuotes(n) + " makes more than " + std::to_string(limit) +
                            " display objects");
        return true;
    }

    const PackageFile& file_;
    Package& package_;
    std::map<std::string, SymbolDefinition>& symbols_;
    std::map<std::string, std::shared_ptr<const PcmSound>>& sounds_;
    std::vector<std::string>& exports_;
    std::map<std::string, std::shared_ptr<const Picture>> pictures_;
    // Empty until the first failure, which is how fail() knows to keep the first reason.
    std::string error_;
};

}  // namespace

// On success error is left as it was, so callers should test the returned pointer and not the
// text.
std::shared_ptr<const Package> PackageReader::read(std::string_view bytes, const std::string& origin,
                                                   std::string& error) {
    const auto refuse = [&](const std::string& reason) {
        error = "package " + inQuotes(origin) + ": " + reason;
        return nullptr;
    };
    PackageFile file;
    std::string why;
    if (!file.read(bytes, why)) return refuse(why);
    // The first entry is taken as the manifest, so a successful read must leave at least one. The
    // reference leads into file, which the parser also searches for pictures and sounds, so file
    // has to stay alive until parsing ends.
    const std::string& text = file.entries().front().bytes;
    // The last argument turns parse exceptions off, so malformed JSON comes back as a discarded
    // value, which is tested next.
    const Json manifest = Json::parse(text.begin(), text.end(), nullptr, false);
    if (manifest.is_discarded()) return refuse("the manifest is not valid JSON");

    std::string name;
    // The package must exist before parsing because each symbol stores its address. It is filled
    // while non-const and handed out as const; its name is set only after the checks have passed.
    auto package = std::make_shared<Package>("", origin);
    ManifestParser parser(file, *package, package->symbols_, package->sounds_, package->exports_);
    if (!parser.parse(manifest, name)) return refuse(parser.error());
    package->name_ = name;
    return package;
}

}  // namespace platform
