#include "ui/editor/OpenGlAttachment.h"

#include <gtest/gtest.h>

namespace wr::test
{
TEST (OpenGlAttachment, WithoutAnOpenGl32ContextTheWindowKeepsSoftwareRendering)
{
    juce::ScopedJuceInitialiser_GUI gui;
    juce::Component window;
    window.setSize (104, 63);

    auto none = OpenGlAttachment::attach (window, [] { return false; });
    EXPECT_EQ (none, nullptr);
    EXPECT_EQ (window.getCachedComponentImage(), nullptr);

    auto context = OpenGlAttachment::attach (window, [] { return true; });
    ASSERT_NE (context, nullptr);
    EXPECT_EQ (context->getTargetComponent(), &window);
    OpenGlAttachment::release (context);
    EXPECT_EQ (context, nullptr);
    EXPECT_EQ (window.getCachedComponentImage(), nullptr);
}

TEST (OpenGlAttachment, ThePlatformIsAskedOnceAndAnswersWithoutFailing)
{
    // Under Xvfb without GLX, or without any display, the answer is no; either way asking is safe and stable.
    const bool first = OpenGlAttachment::canCreateOpenGl32();
    EXPECT_EQ (OpenGlAttachment::canCreateOpenGl32(), first);
}
} // namespace wr::test
