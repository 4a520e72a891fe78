#pragma once

#include <memory>
#include <string>

#include "platform/assets/SymbolDefinition.h"
#include "platform/display/MovieClip.h"
#include "platform/log/Logger.h"

namespace platform {

// Turns drawn symbols into display trees. An instance is a clip with the symbol's name (its
// className()), frames, labels and properties, that plays unless it stands on one of the symbol's
// stops and loops at the end; on every frame its timeline shows the children whose frame range holds
// the frame, each in its state of that frame. Children are made once per instance, by kind: clips
// (an instance of their symbol, an empty holder, or an object of their code class, CodeClasses),
// bitmaps (sharing the decoded picture with every other instance), vector shapes, text fields in
// their drawn format, buttons with an instance of a symbol per state, and masks between siblings. Two
// instances share nothing but decoded pictures, and keep their package loaded while they live.
class SymbolBuilder {
public:
    // An instance of the symbol of that linked name or "package::name" in the run's class space; null
    // (logged) when no package defined it.
    static std::shared_ptr<MovieClip> create(const std::string& name);
    static std::shared_ptr<MovieClip> create(std::shared_ptr<const SymbolDefinition> symbol);
    // Builds the symbol into a clip that code made (a view that is itself a drawn symbol), as create()
    // would build it, below the children code gave it. False (logged, the clip untouched) for an
    // unknown symbol or a clip built from a symbol before.
    static bool fill(MovieClip& clip, const std::string& name);
    static bool fill(MovieClip& clip, std::shared_ptr<const SymbolDefinition> symbol);

private:
    SymbolBuilder() = default;

    // Takes the symbol of that name as the root; false (logged) when the class space lacks it.
    bool lookUp(const std::string& name);
    // A symbol of the root's package, sharing the root's hold on the package.
    std::shared_ptr<const SymbolDefinition> share(const SymbolDefinition* symbol) const;
    void build(MovieClip& clip, const std::shared_ptr<const SymbolDefinition>& symbol);
    std::shared_ptr<MovieClip> instance(const SymbolDefinition* symbol);
    // The child's object, named and complete.
    std::shared_ptr<DisplayObject> child(const SymbolDefinition& owner, const ChildDefinition& c);
    std::shared_ptr<DisplayObject> clipChild(const SymbolDefinition& owner, const ChildDefinition& c);
    std::shared_ptr<DisplayObject> bitmapChild(const SymbolDefinition& owner, const ChildDefinition& c);
    std::shared_ptr<DisplayObject> buttonChild(const ChildDefinition& c);
    static std::shared_ptr<DisplayObject> shapeChild(const ChildDefinition& c);
    static std::shared_ptr<DisplayObject> textChild(const ChildDefinition& c);
    static std::string where(const SymbolDefinition& owner, const ChildDefinition& c);

    // The symbol built at the top, whose hold on its package every nested symbol shares.
    std::shared_ptr<const SymbolDefinition> root_;
    Logger log{"platform.assets::SymbolBuilder"};
};

}  // namespace platform
