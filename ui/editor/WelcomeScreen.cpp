/*
 * Dims whatever lies behind it with a translucent fill and opens the welcome page when the mouse
 * is released over it.
 */
#include "ui/editor/WelcomeScreen.h"

#include "ui/styles/WebPages.h"

namespace wr
{
WelcomeScreen::WelcomeScreen (const UicCarrier& carrier, UrlLauncher launcher)
    : QvComponent (carrier), TimerSlave (&carrier), m_launcher (std::move (launcher))
{
    // Guarantees a callable launcher, since mouseUp calls it without a test.
    if (!m_launcher)
        m_launcher = [] (const juce::URL& url) { url.launchInDefaultBrowser(); };
    setInterceptsMouseClicks (true, true);
}

void WelcomeScreen::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (dimColour));
}

void WelcomeScreen::mouseUp (const juce::MouseEvent&)
{
    m_launcher (juce::URL (WebPages::welcome));
}
} // namespace wr
