#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace wr
{
/** Keeps a see-through component (with its children) as an image, exactly as `setBufferedToImage` does, but
    copies to the screen only the bands of rows that hold a visible pixel. A trace, a hatched corner or a few
    grid lines leave most of a large image clear, and a clear pixel copied changes nothing but costs as much
   as any other: an idle repaint of a wave area copied several such images whole.

    The image is painted, kept and invalidated as JUCE's own cache does. Only at a physical scale of 1, where
    the copy is a plain blit in whole pixels, is it copied in bands; at any other scale the whole image is
    drawn through the same transform as before, so that every pixel stays what it was. */
class SparseImageCache final : public juce::CachedComponentImage
{
public:
    explicit SparseImageCache (juce::Component& owner) : m_owner (owner) {}

    /** Gives `component` a cache of this kind, replacing any it had. */
    static void attachTo (juce::Component& component);

    void paint (juce::Graphics& g) override;
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>& area) override;
    void releaseResources() override;

    /** The areas of the image a copy draws: rows that hold a pixel other than clear black, in bands. */
    const std::vector<juce::Rectangle<int>>& getDrawnBands() const noexcept { return m_bands; }

private:
    /** Finds again which pixels of rows `top` to `bottom` (excluded) are not clear, and the bands. */
    void scanRows (int top, int bottom);

    juce::Component& m_owner;
    juce::Image m_image;
    juce::RectangleList<int> m_validArea;
    float m_scale = 1.0f;
    struct Span
    {
        int left = 0, right = 0; // the row's pixels other than clear lie within [left, right)
    };
    std::vector<Span> m_rows;
    std::vector<juce::Rectangle<int>> m_bands;
};
} // namespace wr
