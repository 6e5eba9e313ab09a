#pragma once

#include "resources/embedded/BinaryObject.h"
#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/core/UicCarrier.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace wr::snapshot
{
/** A component tree the snapshot program can paint: its UI context (with the style sheet it is drawn with)
    and the tree itself, built for a carrier of that context. */
struct Tree
{
    juce::String name;
    juce::String description;
    juce::Point<int> defaultSize;
    std::function<std::unique_ptr<UiContextData>()> createContextData;
    std::function<std::unique_ptr<juce::Component> (const UicCarrier&)> createTree;
};

/** The trees by name. Screens add theirs in `registerTrees` (SnapshotTrees.cpp). */
class Registry
{
public:
    void add (Tree tree);
    const Tree* find (const juce::String& name) const;
    const std::vector<Tree>& getTrees() const noexcept { return m_trees; }

    /** Every tree of the program. */
    static const Registry& getInstance();

private:
    std::vector<Tree> m_trees;
};

/** Adds the program's trees; one line per registering screen. */
void registerTrees (Registry& registry);

struct Request
{
    juce::String tree;
    /** The tree's size in component units; the tree's default size when absent. */
    std::optional<juce::Point<int>> size;
    /** Pixels per component unit. */
    float scale = 1.0f;
    /** The mouse hovers here (component units) while the tree is painted. */
    std::optional<juce::Point<int>> hover;
};

/** Builds the tree, sizes it, moves the mouse to the hover point with synthetic events and paints it. An
    unknown tree or an unusable size or scale gives an invalid image and says why in `error`. */
juce::Image render (const Registry& registry, const Request& request, juce::String& error);

/** An embedded resource whose bytes are `text`, stored plain as a resource without a key; one per name, kept
    until exit. Trees use it for the pictures they draw. */
const BinaryObject& embedText (const char* name, const char* text);

/** Reads the command line: <tree> <output.png> [--size WxH] [--scale S] [--hover X,Y]. */
std::optional<Request> parseArguments (const juce::StringArray& arguments, juce::File& output,
                                       juce::String& error);
} // namespace wr::snapshot
