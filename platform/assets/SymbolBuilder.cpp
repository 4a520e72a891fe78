/*
 * Builds a tree of display objects from a symbol's definition. The public functions each use a
 * builder of their own, put the symbol in root_ and run build(), which makes the children through
 * child() and comes back to itself for nested symbols. root_ must be set before build(), because
 * share() ties every nested symbol to it. The objects are made once; afterwards the timeline
 * function alone decides, frame by frame, which of them show and in what state.
 */
#include "platform/assets/SymbolBuilder.h"

#include "platform/assets/ClassSpace.h"
#include "platform/assets/CodeClasses.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/SimpleButton.h"
#include "platform/text/TextField.h"

namespace platform {

namespace {

ColorTransform colorTransformOf(const ChildState& s) {
    ColorTransform t;
    t.redMultiplier = s.colorMultiplier[0];
    t.greenMultiplier = s.colorMultiplier[1];
    t.blueMultiplier = s.colorMultiplier[2];
    t.alphaMultiplier = s.colorMultiplier[3];
    t.redOffset = s.colorOffset[0];
    t.greenOffset = s.colorOffset[1];
    t.blueOffset = s.colorOffset[2];
    t.alphaOffset = s.colorOffset[3];
    return t;
}

// The line style is set or cleared for every item, since all items of a child go to the same
// Graphics and would otherwise take over the style of the one before.
void draw(Graphics& g, const ChildDefinition::ShapeItem& item) {
    using Type = ChildDefinition::ShapeItem::Type;
    if (item.line)
        g.lineStyle(item.line->width, item.line->rgb, item.line->alpha);
    else
        g.noLineStyle();
    if (item.fill) g.beginFill(item.fill->rgb, item.fill->alpha);
    switch (item.type) {
        case Type::Rect:
            // The corner size is passed as a diameter, so a radius of 5 goes in as 10; a circle
            // below gets its radius unchanged.
            if (item.radius > 0)
                g.drawRoundRect(item.x, item.y, item.width, item.height, 2 * item.radius);
            else
                g.drawRect(item.x, item.y, item.width, item.height);
            break;
        case Type::Circle:
            g.drawCircle(item.x, item.y, item.radius);
            break;
        case Type::Path:
            // front() needs at least one point. The break leaves only the switch, so a fill begun
            // above is still ended.
            if (item.points.empty()) break;
            g.moveTo(item.points.front().x, item.points.front().y);
            for (std::size_t i = 1; i < item.points.size(); ++i)
                g.lineTo(item.points[i].x, item.points[i].y);
            // Draws the last edge, back to the first point, so that the outline closes as well as
            // the fill.
            if (item.closed) g.lineTo(item.points.front().x, item.points.front().y);
            break;
    }
    // Each shape is filled on its own, so later shapes lie above earlier ones.
    if (item.fill) g.endFill();
}

}  // namespace

bool SymbolBuilder::lookUp(const std::string& name) {
    root_ = ClassSpace::current().symbol(name);
    if (!root_) log.error("no symbol \"{0}\" in the class space", name);
    return root_ != nullptr;
}

std::shared_ptr<MovieClip> SymbolBuilder::create(const std::string& name) {
    // This builder only resolves the name; the overload that takes a symbol makes another one for
    // the building.
    SymbolBuilder builder;
    return builder.lookUp(name) ? create(builder.root_) : nullptr;
}

std::shared_ptr<MovieClip> SymbolBuilder::create(std::shared_ptr<const SymbolDefinition> symbol) {
    if (!symbol) return nullptr;
    auto clip = std::make_shared<MovieClip>();
    SymbolBuilder builder;
    builder.root_ = std::move(symbol);
    builder.build(*clip, builder.root_);
    return clip;
}

bool SymbolBuilder::fill(MovieClip& clip, const std::string& name) {
    SymbolBuilder builder;
    return builder.lookUp(name) && fill(clip, builder.root_);
}

bool SymbolBuilder::fill(MovieClip& clip, std::shared_ptr<const SymbolDefinition> symbol) {
    if (!symbol) return false;
    SymbolBuilder builder;
    // build() sets the symbol name, so a name already there marks a clip that was built before.
    // The test comes before any change to the clip.
    if (!clip.symbolName().empty()) {
        builder.log.error("\"{0}\" is not built into a clip built from \"{1}\" before",
                          symbol->qualifiedName(), clip.symbolName());
        return false;
    }
    builder.root_ = std::move(symbol);
    builder.build(clip, builder.root_);
    return true;
}

// The result points at the given symbol but counts as a share of root_, so holding a nested symbol
// holds whatever root_ keeps alive. The symbol must therefore live as long as that does.
std::shared_ptr<const SymbolDefinition> SymbolBuilder::share(const SymbolDefinition* symbol) const {
    return std::shared_ptr<const SymbolDefinition>(root_, symbol);
}

// Works in a fixed order: the clip's own data, all children, the masks between them, the stops and
// the timeline, and only then the start of play. Nested symbols are complete before their parent,
// since child() builds them on the way.
void SymbolBuilder::build(MovieClip& clip, const std::shared_ptr<const SymbolDefinition>& symbol) {
    clip.setSymbolName(symbol->qualifiedName());
    clip.setTotalFrames(symbol->frames);
    for (const auto& [label, frame] : symbol->labels)
        clip.addFrameLabel(label, frame);
    for (const auto& [name, value] : symbol->properties)
        clip.setProperty(name, value);

    // Runs parallel to symbol->children: the masks and the timeline pair the two by index, so
    // every definition must add exactly one entry.
    std::vector<std::shared_ptr<DisplayObject>> objects;
    for (const ChildDefinition& c : symbol->children)
        objects.push_back(child(*symbol, c));
    // A second pass, because a mask may come later in the list than the child it covers. A mask
    // name that no sibling bears leaves the child unmasked, without a log line.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const std::string& mask = symbol->children[i].mask;
        if (mask.empty()) continue;
        for (std::size_t m = 0; m < objects.size(); ++m)
            if (symbol->children[m].name == mask) objects[i]->setMask(objects[m]);
    }

    MovieClip* self = &clip;  // the scripts belong to the clip, so they never outlive it
    for (int frame : symbol->stops)
        clip.addFrameScript(frame, [self] { self->stop(); });
    // The captured copies keep the definition and all objects alive, including children that the
    // current frame leaves out. A child that returns on a later frame is thus the same object, not
    // a new one.
    clip.setTimeline([symbol, objects](int frame) {
        std::vector<MovieClip::FrameChild> shown;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const auto state = symbol->children[i].stateAt(frame);
            if (!state) continue;
            shown.push_back(
                {objects[i],
                 Matrix::fromTransform(state->x, state->y, state->scaleX, state->scaleY, state->rotation),
                 state->alpha, colorTransformOf(*state), state->visible});
        }
        return shown;
    });
    // Comes last so that the stop scripts and the timeline are in place when frame 1 is entered.
    clip.gotoAndPlay(1);
}

// A null symbol gives an empty clip rather than null, so a button state without a symbol still
// gets an object.
std::shared_ptr<MovieClip> SymbolBuilder::instance(const SymbolDefinition* symbol) {
    auto clip = std::make_shared<MovieClip>();
    if (symbol) build(*clip, share(symbol));
    return clip;
}

// Only clips and bitmaps are given the owner, which they need to name the child in their log
// lines.
std::shared_ptr<DisplayObject> SymbolBuilder::child(const SymbolDefinition& owner, const ChildDefinition& c) {
    switch (c.kind) {
        case ChildDefinition::Kind::Clip:
            return clipChild(owner, c);
        case ChildDefinition::Kind::Bitmap:
            return bitmapChild(owner, c);
        case ChildDefinition::Kind::Shape:
            return shapeChild(c);
        case ChildDefinition::Kind::Button:
            return buttonChild(c);
        case ChildDefinition::Kind::Text:
            return textChild(c);
    }
    return nullptr;
}

// A class that is unknown or makes nothing is logged and replaced by a plain clip, so one bad name
// does not stop the rest of the tree from being built.
std::shared_ptr<DisplayObject> SymbolBuilder::clipChild(const SymbolDefinition& owner,
                                                        const ChildDefinition& c) {
    const CodeClasses::Class* codeClass = nullptr;
    if (!c.className.empty()) {
        codeClass = CodeClasses::current().find(c.className);
        if (!codeClass)
            log.error("{0}: no code class \"{1}\", made as a plain clip", where(owner, c), c.className);
    }
    std::shared_ptr<MovieClip> clip = codeClass ? codeClass->make() : nullptr;
    if (codeClass && !clip)
        log.error("{0}: code class \"{1}\" made nothing, made as a plain clip", where(owner, c), c.className);
    if (!clip) clip = std::make_shared<MovieClip>();
    if (!c.name.empty()) clip->setName(c.name);
    if (c.symbol.definition) build(*clip, share(c.symbol.definition));
    // Runs after naming and building, so the class's code finds its drawn children already made.
    if (codeClass && codeClass->init) codeClass->init(*clip);
    return clip;
}

std::shared_ptr<DisplayObject> SymbolBuilder::bitmapChild(const SymbolDefinition& owner,
                                                          const ChildDefinition& c) {
    // This text stays when the definition has no picture, as bitmap() is then not called to
    // replace it. Either way a Bitmap without pixels is made, which keeps the child's place in the
    // list.
    std::string error = "no picture";
    auto pixels = c.picture ? c.picture->bitmap(error) : nullptr;
    if (!pixels) log.error("{0}: picture \"{1}\" shows nothing: {2}", where(owner, c), c.pictureName, error);
    auto bitmap = std::make_shared<Bitmap>(std::move(pixels), c.smoothing);
    if (!c.name.empty()) bitmap->setName(c.name);
    return bitmap;
}

// Needs neither the log nor root_, so it is static, as textChild() is. All items are drawn into
// one Shape, in list order.
std::shared_ptr<DisplayObject> SymbolBuilder::shapeChild(const ChildDefinition& c) {
    auto shape = std::make_shared<Shape>();
    for (const auto& item : c.shapes)
        draw(shape->graphics(), item);
    if (!c.name.empty()) shape->setName(c.name);
    return shape;
}

std::shared_ptr<DisplayObject> SymbolBuilder::textChild(const ChildDefinition& c) {
    using Align = ChildDefinition::TextField::Align;
    const auto& t = c.text;
    TextFormat format;
    format.font = t.font;
    format.size = t.size;
    format.bold = t.bold;
    format.color = t.color;
    format.leading = t.leading;
    // Justified text shows left-aligned, as the last line of a justified paragraph does.
    format.align = t.align == Align::Center  ? TextFormat::Align::Center
                   : t.align == Align::Right ? TextFormat::Align::Right
                                             : TextFormat::Align::Left;
    auto field = std::make_shared<TextField>();
    field->setDefaultTextFormat(format);
    field->setSize(t.width, t.height);
    field->setMultiline(t.multiline);
    field->setWordWrap(t.wordWrap);
    field->setType(t.input ? TextField::Type::Input : TextField::Type::Dynamic);
    field->setDisplayAsPassword(t.password);
    field->setText(t.text);
    if (!c.name.empty()) field->setName(c.name);
    return field;
}

// Each state gets its own instance, even when two states name the same symbol, so no clip serves
// two states.
std::shared_ptr<DisplayObject> SymbolBuilder::buttonChild(const ChildDefinition& c) {
    const auto& b = c.button;
    auto button = std::make_shared<SimpleButton>(instance(b.up.definition), instance(b.over.definition),
                                                 instance(b.down.definition), instance(b.hit.definition));
    if (!c.name.empty()) button->setName(c.name);
    return button;
}

std::string SymbolBuilder::where(const SymbolDefinition& owner, const ChildDefinition& c) {
    // The position comes from pointer distance, so c must be an element of owner.children and not
    // a copy. The third child without a name is reported as child 3, counting from 1.
    const std::string child =
        c.name.empty() ? std::to_string(&c - owner.children.data() + 1) : "\"" + c.name + "\"";
    return "symbol \"" + owner.qualifiedName() + "\", child " + child;
}

}  // namespace platform
