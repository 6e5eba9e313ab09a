#pragma once

#include "ui/toolkit/core/QvComponent.h"
#include "ui/toolkit/editor/TimerSlave.h"

#include <functional>

namespace wr
{
/** A full-editor overlay that dims the editor and opens the welcome page when clicked. The main screen builds
    one per editor, hidden; it blocks no clicks until something shows it. Message thread. */
class WelcomeScreen : public QvComponent, public TimerSlave
{
public:
    /** Opens a page in the user's browser. */
    using UrlLauncher = std::function<void (const juce::URL&)>;

    static constexpr juce::uint32 dimColour = 0xcc606060;

    /** `launcher` opens the page (the system browser when none is given). */
    explicit WelcomeScreen (const UicCarrier& carrier, UrlLauncher launcher = {});

    void paint (juce::Graphics& g) override;
    void mouseUp (const juce::MouseEvent&) override;
    void timerCallback() override {}

private:
    UrlLauncher m_launcher;
};
} // namespace wr
