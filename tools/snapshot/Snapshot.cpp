/*
 * Turns a command line into a painted picture of a named component tree. `parseArguments` yields a
 * `Request` and an output file; `render` looks the tree up in the registry, builds a fresh UI
 * context and the tree for it, applies size and hover, and returns the image, leaving the file to
 * the caller. Both write `error` only when they fail.
 */
#include "Snapshot.h"

#include <cmath>
#include <cstring>
#include <map>

namespace wr::snapshot
{
void Registry::add (Tree tree)
{
    // Names must be unique. Where the assertion is compiled out, a second tree of the same name is
    // stored but `find` keeps returning the first.
    jassert (find (tree.name) == nullptr);
    m_trees.push_back (std::move (tree));
}

const Tree* Registry::find (const juce::String& name) const
{
    // The result points into `m_trees`, so a later `add` may invalidate it.
    for (const auto& tree : m_trees)
        if (tree.name == name)
            return &tree;
    return nullptr;
}

const Registry& Registry::getInstance()
{
    // The lambda runs once, at the first call. The result is const and takes no more trees, so
    // pointers that `find` gives from it stay valid.
    static const Registry registry = []
    {
        Registry r;
        registerTrees (r);
        return r;
    }();
    return registry;
}

namespace
{
    constexpr int maxSide = 16384;

    juce::MouseEvent makeMouseEvent (juce::Component& target, juce::Point<int> position)
    {
        const auto now = juce::Time::getCurrentTime();
        const auto at = position.toFloat();
        return juce::MouseEvent (
            juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys(),
            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
            juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
            juce::MouseInputSource::defaultTiltY, &target, &target, now, at, now, 0, false);
    }

    /** The mouse enters and moves over the deepest component at `point` that takes the mouse, as a peer would
        deliver it. */
    void hover (juce::Component& root, juce::Point<int> point)
    {
        // Gives `root` itself where no child takes the point, and null outside it; then nothing is
        // hovered.
        auto* target = root.getComponentAt (point);
        if (target == nullptr)
            return;
        const auto local = target->getLocalPoint (&root, point);
        // A handler may delete its own component: the pointer then turns null and the move is
        // skipped.
        juce::Component::SafePointer<juce::Component> safe (target);
        target->mouseEnter (makeMouseEvent (*target, local));
        if (safe != nullptr)
            safe->mouseMove (makeMouseEvent (*safe, local));
    }
} // namespace

const BinaryObject& embedText (const char* name, const char* text)
{
    struct Embedded
    {
        std::vector<unsigned char> storage;
        std::unique_ptr<BinaryObject> object;
    };
    static std::map<juce::String, Embedded> embedded;

    // Only the first call for a name stores its text; later calls return that resource and ignore
    // theirs. Map nodes do not move, so references handed out earlier survive new entries.
    auto& entry = embedded[name];

    if (entry.object == nullptr)
    {
        const auto size = std::strlen (text);
        // One zero byte precedes the text and is left out of the size: "abc" takes 4 bytes of
        // storage and gives a size of 3.
        entry.storage.assign (size + 1, 0);
        std::memcpy (entry.storage.data() + 1, text, size);
        entry.object = std::make_unique<BinaryObject> (name, entry.storage.data(), (int)size);
    }

    return *entry.object;
}

juce::Image render (const Registry& registry, const Request& request, juce::String& error)
{
    const auto* tree = registry.find (request.tree);
    if (tree == nullptr)
    {
        error = "No component tree is registered as \"" + request.tree + "\"";
        return {};
    }
    const auto size = request.size.value_or (tree->defaultSize);
    if (size.x <= 0 || size.y <= 0 || size.x > maxSide || size.y > maxSide)
    {
        error = "The size " + juce::String (size.x) + " x " + juce::String (size.y) + " cannot be painted";
        return {};
    }
    // NaN would pass the comparisons, so it is refused by `isfinite`. A tree 1040 wide passes at
    // scale 15 (15600 pixels) and is refused at 16 (16640).
    if (!std::isfinite (request.scale) || request.scale <= 0.0f || size.x * request.scale > maxSide ||
        size.y * request.scale > maxSide)
    {
        error = "The scale " + juce::String (request.scale) + " cannot be painted";
        return {};
    }

    // Locals are destroyed in reverse order, so the component goes before the carrier and the
    // context it was built with. Keep this order of declarations.
    UiContext context (tree->createContextData());
    const UicCarrier carrier (nullptr, &context);
    auto component = tree->createTree (carrier);
    // Bounds and visibility must come before the hover: `getComponentAt` finds nothing in an
    // invisible or empty component.
    component->setBounds (0, 0, size.x, size.y);
    component->setVisible (true);
    if (request.hover.has_value())
        hover (*component, *request.hover);
    return component->createComponentSnapshot (component->getLocalBounds(), true, request.scale);
}

namespace
{
    std::optional<juce::Point<int>> parsePair (const juce::String& text, juce::juce_wchar separator)
    {
        const auto at = text.indexOfChar (separator);
        // Refuses a missing separator (-1) and a leading one (0). "1040x517" splits at 4 into 1040
        // and 517.
        if (at <= 0)
            return std::nullopt;
        const auto first = text.substring (0, at).trim(), second = text.substring (at + 1).trim();
        if (!first.containsOnly ("-0123456789") || !second.containsOnly ("-0123456789") || second.isEmpty())
            return std::nullopt;
        return juce::Point<int> (first.getIntValue(), second.getIntValue());
    }
} // namespace

std::optional<Request> parseArguments (const juce::StringArray& arguments, juce::File& output,
                                       juce::String& error)
{
    Request request;
    juce::StringArray positional;
    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];
        if (!argument.startsWith ("--"))
        {
            positional.add (argument);
            continue;
        }
        if (i + 1 >= arguments.size())
        {
            error = argument + " needs a value";
            return std::nullopt;
        }
        // The value is taken whatever it begins with, so "-5,10" can follow --hover. `argument`
        // still refers to the option's name after the increment.
        const auto value = arguments[++i];
        if (argument == "--size")
        {
            request.size = parsePair (value.toLowerCase(), 'x');
            if (!request.size)
            {
                error = "--size takes WIDTHxHEIGHT, not " + value;
                return std::nullopt;
            }
        }
        else if (argument == "--hover")
        {
            request.hover = parsePair (value, ',');
            if (!request.hover)
            {
                error = "--hover takes X,Y, not " + value;
                return std::nullopt;
            }
        }
        else if (argument == "--scale")
        {
            if (!value.containsOnly ("0123456789.") || value.isEmpty())
            {
                error = "--scale takes a positive number, not " + value;
                return std::nullopt;
            }
            request.scale = value.getFloatValue();
        }
        else
        {
            error = "Unknown option " + argument;
            return std::nullopt;
        }
    }
    if (positional.size() != 2)
    {
        error = "Usage: wr-snapshot <tree> <output.png> [--size WxH] [--scale S] [--hover X,Y]";
        return std::nullopt;
    }
    request.tree = positional[0];
    // A relative path is resolved against the working directory, an absolute one is taken as it
    // is. `output` is set only here, after the checks have passed.
    output = juce::File::getCurrentWorkingDirectory().getChildFile (positional[1]);
    return request;
}
} // namespace wr::snapshot
