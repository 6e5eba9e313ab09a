/*
 * Puts a holder of controls into a vertically scrolling viewport and fits the dialog to their
 * height. The order is fixed: createHolder, then the subclass's controls, then createScrollArea,
 * and fitToContentHeight once the height they need is known.
 */
#include "ui/dialogs/standard/ScrollingDialog.h"

#include "ui/toolkit/core/QvComponent.h"

namespace wr
{
QvComponent* ScrollingDialog::createHolder (const UicCarrier& carrier)
{
    // Owns the holder until createScrollArea releases it to the viewport; m_holder only observes
    // it throughout.
    m_unplacedHolder = std::make_unique<QvComponent> (carrier);
    m_holder = m_unplacedHolder.get();
    return m_holder;
}

void ScrollingDialog::createScrollArea()
{
    auto viewport = std::make_unique<juce::Viewport> (juce::String());
    const auto thickness = viewport->getScrollBarThickness();
    // The holder later gets the old width back: 300 with a bar of 8 makes the content 308 and the
    // holder 300.
    m_content->setSize (juce::jmax (0, m_content->getWidth() + thickness), m_content->getHeight());
    viewport->setBounds (0, 0, m_content->getWidth(), m_content->getHeight());
    m_viewport = &addOwnedAndMakeVisible (*m_content, std::move (viewport));
    // JUCE's viewport takes its viewed component as a pointer; it deletes it (the flag) with itself.
    m_viewport->setViewedComponent (m_unplacedHolder.release(), true);
    m_holder->setVisible (true);
    m_holder->setBounds (0, 0, juce::jmax (0, m_viewport->getWidth() - thickness), m_viewport->getHeight());
    m_viewport->setScrollBarsShown (true, false);
}

void ScrollingDialog::fitToContentHeight (int height)
{
    // With a holder of 200, a height of 260 grows the holder alone, which then scrolls; 150 passes
    // -50 to resizeBy, which shrinks the dialog, holder and viewport together.
    if (height >= m_holder->getHeight())
        m_holder->setSize (m_holder->getWidth(), height);
    else
        resizeBy ({0, height - m_holder->getHeight()});
}

void ScrollingDialog::resizeBy (juce::Point<int> delta)
{
    ButtonRowDialog::resizeBy (delta);
    // Both are null until the scroll area is built, so an earlier resize skips them.
    for (juce::Component* component :
         {static_cast<juce::Component*> (m_holder), static_cast<juce::Component*> (m_viewport)})
        if (component != nullptr)
            component->setSize (juce::jmax (0, component->getWidth() + delta.x),
                                juce::jmax (0, component->getHeight() + delta.y));
}
} // namespace wr
