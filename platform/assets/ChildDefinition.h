#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/ChildState.h"
#include "platform/assets/Picture.h"
#include "platform/geom/Point.h"

namespace platform {

struct SymbolDefinition;

// One drawn child of a symbol, as its package describes it: what it is (its kind and the fields of that
// kind), its name, the code class it is bound to, the sibling that masks it, and where it stands on
// each frame of the symbol. Definitions are immutable once their package is read; the symbols they
// point to belong to the same package and live as long as it does.
struct ChildDefinition {
    enum class Kind { Clip, Bitmap, Shape, Text, Button };

    // A symbol of the same package, by its name in the package.
    struct SymbolRef {
        std::string name;
        const SymbolDefinition* definition = nullptr;
    };
    struct Fill {
        std::uint32_t rgb = 0;
        double alpha = 1;
    };
    struct Line {
        std::uint32_t rgb = 0;
        double alpha = 1;
        double width = 1;
    };
    struct ShapeItem {
        enum class Type { Rect, Circle, Path };
        Type type = Type::Rect;
        // Rect: top-left corner and size, radius rounds the corners. Circle: centre and radius.
        double x = 0, y = 0, width = 0, height = 0, radius = 0;
        // Path: the points in order; a closed path ends where it began.
        std::vector<Point> points;
        bool closed = true;
        std::optional<Fill> fill;
        std::optional<Line> line;
    };
    struct TextField {
        enum class Align { Left, Center, Right, Justify };
        double width = 100, height = 20;
        std::string text;
        // The drawn format, which every character of the initial text has.
        std::string font = "DejaVu Sans";
        double size = 12;
        bool bold = false, italic = false;
        std::uint32_t color = 0;
        Align align = Align::Left;
        double leading = 0;
        bool multiline = false, wordWrap = false;
        bool input = false, password = false;
    };
    struct Button {
        SymbolRef up, over, down, hit;
    };
    // The state from frame on, until the next key; with tween the numbers move linearly to the next key.
    struct Key {
        int frame = 1;
        ChildState state;
        bool tween = false;
    };

    static const char* kindName(Kind kind);

    // The state on a frame of the symbol (from 1), or none on frames where the child is absent.
    std::optional<ChildState> stateAt(int frame) const;

    std::string name;  // empty for an unnamed child
    Kind kind = Kind::Clip;
    std::string className;  // the code class the child is made of; empty for the kind's own class
    std::string mask;       // the sibling that masks this child; empty for none
    int firstFrame = 1, lastFrame = 1;
    std::vector<Key> keys;  // the first at firstFrame, frames ascending

    SymbolRef symbol;                        // Clip: its symbol; no name for an empty holder
    std::shared_ptr<const Picture> picture;  // Bitmap
    std::string pictureName;
    bool smoothing = true;
    std::vector<ShapeItem> shapes;  // Shape, drawn in order
    TextField text;                 // Text
    Button button;                  // Button: over, down and hit default to up
};

}  // namespace platform
