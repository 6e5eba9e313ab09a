/*
 * Copies a parsed drawable tree and recolours it on demand. Construction walks the tree once and
 * records its colours with the shapes that hold them; `setColour` then picks slots through the
 * current colour space and writes into those shapes. A written colour is worked out from the
 * authored and the new one, not from the current one, so repeated recolouring does not build up.
 * The index table points into the slot vector, which must therefore not change after construction.
 */
#include "ui/toolkit/svg/Svg.h"

#include <map>

namespace wr
{
namespace
{
    // Takes one bit per channel: bit 0 of blue gives 1, bit 1 of green gives 2, bit 2 of red gives
    // 4. So 0xff040200 gives 4 + 2 = 6; alpha plays no part.
    int eightColourIndex (juce::Colour authored) noexcept
    {
        const auto v = authored.getARGB();
        return (int)((v & 0x1u) | ((v >> 8) & 0x2u) | ((v >> 16) & 0x4u));
    }

    // An authored alpha of 0.5 makes an opaque replacement half transparent; an authored alpha of
    // 0 keeps the slot invisible whatever the replacement.
    juce::Colour joinAlpha (juce::Colour authored, juce::Colour replacement) noexcept
    {
        return replacement.withMultipliedAlpha (authored.getFloatAlpha());
    }
} // namespace

const Svg::IndexedColourSpace* Svg::IndexedColourSpace::SINGLE()
{
    struct Single final : IndexedColourSpace
    {
        int indexOf (juce::Colour) const noexcept override { return 0; }
        int numIndices() const noexcept override { return 1; }
        juce::Colour mapColour (juce::Colour, juce::Colour replacement) const noexcept override
        {
            return replacement;
        }
    };
    static const Single space;
    return &space;
}

const Svg::IndexedColourSpace* Svg::IndexedColourSpace::SINGLE_JOIN_ALPHA()
{
    struct SingleJoinAlpha final : IndexedColourSpace
    {
        int indexOf (juce::Colour) const noexcept override { return 0; }
        int numIndices() const noexcept override { return 1; }
        juce::Colour mapColour (juce::Colour authored, juce::Colour replacement) const noexcept override
        {
            return joinAlpha (authored, replacement);
        }
    };
    static const SingleJoinAlpha space;
    return &space;
}

namespace
{
    struct Eight final : Svg::IndexedColourSpace
    {
        explicit Eight (bool joinsAlpha) noexcept : m_joinsAlpha (joinsAlpha) {}
        int indexOf (juce::Colour authored) const noexcept override { return eightColourIndex (authored); }
        int numIndices() const noexcept override { return 8; }
        juce::Colour mapColour (juce::Colour authored, juce::Colour replacement) const noexcept override
        {
            return m_joinsAlpha ? joinAlpha (authored, replacement) : replacement;
        }

    private:
        bool m_joinsAlpha;
    };
} // namespace

const Svg::IndexedColourSpace* Svg::IndexedColourSpace::EIGHT()
{
    static const Eight space (false);
    return &space;
}

const Svg::IndexedColourSpace* Svg::IndexedColourSpace::EIGHT_JOIN_ALPHA()
{
    static const Eight space (true);
    return &space;
}

// With no indices, `setColour` still writes `mapColour`'s result to every slot, so setting a
// colour under this space puts the authored colours back.
const Svg::IndexedColourSpace* Svg::IndexedColourSpace::EMPTY()
{
    struct None final : IndexedColourSpace
    {
        int indexOf (juce::Colour) const noexcept override { return -1; }
        int numIndices() const noexcept override { return 0; }
        juce::Colour mapColour (juce::Colour authored, juce::Colour) const noexcept override
        {
            return authored;
        }
    };
    static const None space;
    return &space;
}

const Svg::IndexedColourSpace* Svg::IndexedColourSpace::fromFileName (juce::String name)
{
    static const std::map<juce::String, const IndexedColourSpace*> spaces{{"1", SINGLE()},
                                                                          {"1a", SINGLE_JOIN_ALPHA()},
                                                                          {"8", EIGHT()},
                                                                          {"8a", EIGHT_JOIN_ALPHA()},
                                                                          {"", EMPTY()}};

    if (!name.endsWithIgnoreCase (".svg"))
        return EMPTY();
    const auto stem = name.dropLastCharacters (4);
    // Without an inner dot `lastIndexOfChar` gives -1 and the whole stem is the suffix:
    // "icon.8A.svg" gives "8a", while "icon.svg" gives "icon", which is not in the map and ends as
    // `EMPTY`.
    const auto suffix = stem.substring (stem.lastIndexOfChar ('.') + 1).toLowerCase();
    const auto found = spaces.find (suffix);
    return found != spaces.end() ? found->second : EMPTY();
}

Svg::Svg (const juce::DrawableComposite& parsed, const juce::Rectangle<int>& bounds)
    : juce::DrawableComposite (parsed), m_contentBounds (bounds)
{
    // The base constructor has copied the tree by now, so the slots point at this object's shapes,
    // not the parsed ones.
    collectColourSlots (*this);
}

Svg::Svg (CopyKey, const Svg& other)
    : juce::DrawableComposite (other), m_contentBounds (other.m_contentBounds),
      m_colourSpace (other.m_colourSpace)
{
    collectColourSlots (*this);
    // The copied tree has the same shape, so the slots line up; keep mapping from the original's authored
    // colours rather than from whatever the original has been recoloured to.
    for (size_t i = 0; i < m_slots.size() && i < other.m_slots.size(); ++i)
        m_slots[i].authored = other.m_slots[i].authored;
}

std::unique_ptr<juce::Drawable> Svg::createCopy() const
{
    return std::make_unique<Svg> (CopyKey(), *this);
}

// Records a shape's fill, then its stroke, then goes into its children; the copying constructor
// pairs slots by position and relies on this order.
void Svg::collectColourSlots (juce::Drawable& node)
{
    if (auto* shape = dynamic_cast<juce::DrawableShape*> (&node))
    {
        const auto& fill = shape->getFill();
        if (fill.isGradient())
        {
            for (int stop = 0; stop < fill.gradient->getNumColours(); ++stop)
                m_slots.push_back ({fill.gradient->getColour (stop), stop, shape, false});
        }
        else if (!fill.isTiledImage())
        {
            m_slots.push_back ({fill.colour, -1, shape, false});
        }

        const auto& strokeFill = shape->getStrokeFill();
        if (!strokeFill.isGradient() && !strokeFill.isTiledImage())
            m_slots.push_back ({strokeFill.colour, -1, shape, true});
    }

    for (auto* child : node.getChildren())
        if (auto* drawable = dynamic_cast<juce::Drawable*> (child))
            collectColourSlots (*drawable);
}

void Svg::writeSlot (const ColourSlot& slot, juce::Colour replacement) const
{
    const auto colour = m_colourSpace->mapColour (slot.authored, replacement);
    // The fill is copied, changed in one place and set back, so a gradient's other stops keep
    // their current colours. A stop that no longer exists is left alone.
    auto fill = slot.stroke ? slot.shape->getStrokeFill() : slot.shape->getFill();
    if (slot.stopIndex < 0)
        fill.setColour (colour);
    else if (fill.isGradient() && slot.stopIndex < fill.gradient->getNumColours())
        fill.gradient->setColour (slot.stopIndex, colour);
    else
        return;

    if (slot.stroke)
        slot.shape->setStrokeFill (fill);
    else
        slot.shape->setFill (fill);
}

void Svg::setColour (int index, juce::Colour colour)
{
    const auto count = m_colourSpace->numIndices();
    // With one index or none, `index` is not looked at: 5 acts like 0.
    if (count <= 1)
    {
        for (const auto& slot : m_slots)
            writeSlot (slot, colour);
        return;
    }
    if (index < 0 || index >= count)
        return;

    // Built on the first call that needs it and kept until the space changes. The pointers stay
    // valid because only the constructors fill `m_slots`.
    if (m_slotsByIndex == nullptr)
    {
        m_slotsByIndex = std::make_unique<std::vector<std::vector<const ColourSlot*>>> ((size_t)count);
        for (const auto& slot : m_slots)
        {
            const auto slotIndex = m_colourSpace->indexOf (slot.authored);
            if (slotIndex >= 0 && slotIndex < count)
                (*m_slotsByIndex)[(size_t)slotIndex].push_back (&slot);
        }
    }
    for (const auto* slot : (*m_slotsByIndex)[(size_t)index])
        writeSlot (*slot, colour);
}

void Svg::setIndexedColourSpace (const IndexedColourSpace* space)
{
    // Null leaves the space in force, which for a newly parsed picture is `SINGLE_JOIN_ALPHA`.
    if (space == nullptr || space == m_colourSpace)
        return;
    m_colourSpace = space;
    // The table is grouped by the old space's indices and would address the wrong slots under the
    // new one.
    m_slotsByIndex.reset();
}

// Adds to `out` without clearing it, so a caller wanting only this picture passes an empty path.
void collectDrawablePaths (const juce::Drawable& root, juce::Path& out)
{
    if (auto* path = dynamic_cast<const juce::DrawablePath*> (&root))
        out.addPath (path->getPath());
    for (auto* child : root.getChildren())
        if (auto* drawable = dynamic_cast<const juce::Drawable*> (child))
            collectDrawablePaths (*drawable, out);
}
} // namespace wr
