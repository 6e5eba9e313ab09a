#include "ui/editor/UncoveredRepaint.h"

#include <juce_opengl/juce_opengl.h>

namespace wr
{
UncoveredRepaint::UncoveredRepaint (juce::Component& component) : m_component (component) {}

void UncoveredRepaint::check()
{
    bool gone = false;
    for (const auto& window : m_windows)
        gone = gone || window == nullptr || !window->isOnDesktop() || !window->isVisible();
    auto* peer = m_component.getPeer();
    const auto* own = peer != nullptr ? &peer->getComponent() : nullptr;
    auto& desktop = juce::Desktop::getInstance();
    m_windows.clear();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent (i); window != own && window->isVisible())
            m_windows.emplace_back (window);
    if (gone)
        repaintWindow();
}

void UncoveredRepaint::repaintWindow()
{
    // What the server's notice would have had painted: the whole window, as an uncovered one (the components'
    // kept pictures stay valid, their copies serve it), and the frame of an OpenGL context, which a repaint
    // of the window alone does not render.
    if (auto* peer = m_component.getPeer())
        peer->repaint (peer->getComponent().getLocalBounds());
    if (auto* context = juce::OpenGLContext::getContextAttachedTo (m_component))
        context->triggerRepaint();
}
} // namespace wr
