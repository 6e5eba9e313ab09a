#pragma once

namespace wr
{
/** Asks the platform, without JUCE, whether an OpenGL context of the given core version can be made for
    windows of the default display. False where there is no display, no GLX (an X server without it, some
    remote desktops) or no such version. Message thread; makes and destroys a context of its own. */
namespace OpenGlProbe
{
    bool canCreateCoreContext (int major, int minor);
} // namespace OpenGlProbe
} // namespace wr
