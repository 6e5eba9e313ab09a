#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace wr
{
/** Keeps an opaque component (with its children) as a picture, so that a paint over an unchanged component
    (a window uncovered, a host's full repaint) copies the picture instead of drawing everything again. A
    repaint anywhere in the component invalidates its part of the picture, which is painted again before the
    copy, from nothing (JUCE paints no parent under an opaque component). Off the screen JUCE repaints nothing
    for a component moved, resized or taken away, so there a changed layout of the component's tree (bounds,
    visibility, transforms, children) has the whole picture painted again.

    Only a paint without scaling is served from the picture: then the copy is one of whole pixels and shows
    exactly what painting the component shows. Under a scaling transform the paint's transform may not be the
    uniform one a picture could be painted with (a snapshot at 150 % scales the height by 953 / 635), so the
    component paints directly, as it does under an ancestor that keeps a picture of its own (an OpenGL context
    keeps the window's: a copy would be work twice).

    Where the picture is opaque, a copy over unchanged pixels is served from a copy of them without alpha,
    which JUCE copies at a fraction of the cost of blending the picture (over an opaque pixel a blend gives
    that pixel exactly); only the rows that hold a pixel that is not opaque are blended. Message thread. */
class KeptPicture final : public juce::CachedComponentImage
{
public:
    explicit KeptPicture (juce::Component& owner) : m_owner (owner) {}
    ~KeptPicture() override;

    /** Gives `component`, which must be opaque, a picture of this kind, replacing any cache it had. */
    static void attachTo (juce::Component& component);

    void paint (juce::Graphics& g) override;
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>& area) override;
    void releaseResources() override;

    /** Whether a picture is held (none before the first paint, under a keeping ancestor and once released).
     */
    bool isKept() const noexcept { return m_image.isValid(); }

private:
    bool isUnderAKeepingAncestor() const;
    /** A digest of the layout of the component's tree. */
    size_t layoutDigest() const;
    /** Paints what was invalidated into the picture, made anew at a new size. */
    void update();
    /** Brings the opaque copy and the list of areas that are not opaque up to date with the picture in
        `areas`. */
    void updateOpaqueCopy (const juce::RectangleList<int>& areas);
    /** Copies the picture: its opaque part from the opaque copy, the rest blended. */
    void drawPicture (juce::Graphics& g) const;

    juce::Component& m_owner;
    juce::Image m_image;
    /** The picture's colours without alpha, made at the first paint that copies an unchanged picture. */
    juce::Image m_opaqueCopy;
    /** Where the picture holds a pixel that is not opaque: row spans, merged. */
    juce::RectangleList<int> m_seeThrough;
    juce::RectangleList<int> m_invalid;
    size_t m_layout = 0;
};
} // namespace wr
