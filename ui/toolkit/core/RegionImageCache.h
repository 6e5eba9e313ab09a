#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace wr
{
/** Keeps a component (with its children) as an image, as `setBufferedToImage` does, but copies to the screen
    only the parts of the image that the paint's clip covers. A copy of the whole image clipped to a few thin
    strips (a crosshair's rows, a marker) costs as much as one of the whole component; this one costs what
    the strips cover. What was invalidated is painted again into the image, and nothing else.

    A paint over most of the component where the image would have to be painted again anyway (the first, or
    one after a change of the whole, such as a running light's) draws the component directly: painting the
    image and then copying it would cost more, for a picture no later repaint may need. */
class RegionImageCache final : public juce::CachedComponentImage
{
public:
    explicit RegionImageCache (juce::Component& owner) : m_owner (owner) {}

    /** Gives `component` a cache of this kind, replacing any it had. */
    static void attachTo (juce::Component& component);

    void paint (juce::Graphics& g) override;
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>& area) override;
    void releaseResources() override;

private:
    /** Paints what was invalidated into the image, made anew at a new size or scale. */
    void update (float scale);

    juce::Component& m_owner;
    juce::Image m_image;
    juce::RectangleList<int> m_invalid;
    float m_scale = 1.0f;
    std::vector<juce::Rectangle<int>> m_runs; // reused by every paint
};
} // namespace wr
