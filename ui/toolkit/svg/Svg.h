#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>
#include "ui/toolkit/core/Observed.h"

namespace wr
{
/** A copy of a parsed SVG picture that can be recoloured at run time.

    Every solid fill, solid stroke and gradient stop of the picture is one colour slot, collected once in a
    depth-first walk. An indexed colour space, chosen by the resource's file name, decides which slots a
   colour index addresses and how the new colour is written: the style sheet hands out colours by index and
   the picture keeps its authored colours as the base of every recolouring. */
class Svg : public juce::DrawableComposite
{
public:
    /** How colour indices map onto the picture's slots. The five spaces are statics compared by address. */
    class IndexedColourSpace
    {
    public:
        virtual ~IndexedColourSpace() = default;

        /** The index a slot authored in this colour belongs to. */
        virtual int indexOf (juce::Colour authored) const noexcept = 0;
        virtual int numIndices() const noexcept = 0;
        /** The colour written into a slot authored in `authored` when `replacement` is set. */
        virtual juce::Colour mapColour (juce::Colour authored, juce::Colour replacement) const noexcept = 0;

        /** Every slot, index 0, the replacement as it is ("1"). */
        static const IndexedColourSpace* SINGLE();
        /** Every slot, index 0, the replacement's alpha times the authored alpha ("1a"). */
        static const IndexedColourSpace* SINGLE_JOIN_ALPHA();
        /** Eight indices from the low bits of the authored colour ("8"). */
        static const IndexedColourSpace* EIGHT();
        /** Eight indices with the joined alpha ("8a"). */
        static const IndexedColourSpace* EIGHT_JOIN_ALPHA();
        /** No index: the picture keeps its colours. */
        static const IndexedColourSpace* EMPTY();

        /** The space named by a resource's file name: the text between the last inner dot and ".svg". */
        static const IndexedColourSpace* fromFileName (juce::String name);
    };

    /** One recolourable colour of the picture. */
    struct ColourSlot
    {
        juce::Colour authored;
        /** The gradient stop, or -1 for a solid colour. */
        int stopIndex = -1;
        Observed<juce::DrawableShape> shape = nullptr;
        /** The slot is the shape's stroke rather than its fill. */
        bool stroke = false;
    };

    Svg (const juce::DrawableComposite& parsed, const juce::Rectangle<int>& bounds);

    /** Recolours the slots that `index` addresses; the caller repaints. An index outside an eight-index space
        is ignored. */
    void setColour (int index, juce::Colour colour);

    /** Changes the space; the shapes keep their current colours until the next `setColour`. */
    void setIndexedColourSpace (const IndexedColourSpace* space);
    const IndexedColourSpace* getIndexedColourSpace() const noexcept { return m_colourSpace; }

    /** The integer bounds of the parsed picture; its width and height are the picture's size. */
    const juce::Rectangle<int>& getContentBounds() const noexcept { return m_contentBounds; }

    const std::vector<ColourSlot>& getColourSlots() const noexcept { return m_slots; }

    /** Where the drawing's origin lies inside this component. */
    juce::Point<int> getOrigin() const noexcept { return originRelativeToComponent; }

    /** A copy of this picture (the same tree) whose slots still map from its authored colours. */
    std::unique_ptr<juce::Drawable> createCopy() const override;

    /** Only `createCopy` makes copies (the key is private): a copy is a drawable of its own. */
    class CopyKey
    {
        friend class Svg;
        CopyKey() = default;
    };
    Svg (CopyKey, const Svg& other);

private:
    void collectColourSlots (juce::Drawable& node);
    void writeSlot (const ColourSlot& slot, juce::Colour replacement) const;

    juce::Rectangle<int> m_contentBounds;
    Observed<const IndexedColourSpace> m_colourSpace = IndexedColourSpace::SINGLE_JOIN_ALPHA();
    std::vector<ColourSlot> m_slots;
    std::unique_ptr<std::vector<std::vector<const ColourSlot*>>> m_slotsByIndex;
};

/** Appends the path of every `juce::DrawablePath` under `root` (root first, then children in order). */
void collectDrawablePaths (const juce::Drawable& root, juce::Path& out);
} // namespace wr
