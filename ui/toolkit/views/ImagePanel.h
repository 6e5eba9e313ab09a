#pragma once

#include "resources/embedded/BinaryObject.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/core/QvComponent.h"

namespace wr
{
class Svg;

/** Shows one embedded picture at its natural size: SVG text becomes a scalable picture child (parsed once per
    UI context), anything else is decoded once per process as a bitmap and painted, at half its pixel size
    when asked. Undecodable data leaves the panel 0 x 0. The base of the editor's screens and of the splash.
 */
class ImagePanel : public QvComponent
{
public:
    explicit ImagePanel (const UicCarrier& carrier) : QvComponent (carrier) {}
    ~ImagePanel() override;

    /** Shows `resource` and sizes the panel to it, keeping its position. A bitmap replaces the previous one;
       an SVG is added as a further picture (callers set the picture once). */
    virtual void setImage (const BinaryObject& resource, bool halfSize);

    void paint (juce::Graphics& g) override;

    const juce::Image& getImage() const noexcept { return m_image; }
    bool isHalfSize() const noexcept { return m_halfSize; }

private:
    juce::Image m_image;
    bool m_halfSize = false;
    Observed<Svg> m_svg = nullptr; // a child, deleted with the others
};

/** An overlay picture that a click hides. */
class Splash : public ImagePanel
{
public:
    using ImagePanel::ImagePanel;

    void mouseUp (const juce::MouseEvent&) override { setVisible (false); }
};
} // namespace wr
