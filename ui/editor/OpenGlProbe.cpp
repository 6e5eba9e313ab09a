// Kept apart from JUCE's headers: Xlib's macros (None, Bool, Status) would clash with them.
#include "ui/editor/OpenGlProbe.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

namespace wr::OpenGlProbe
{
namespace
{
    using CreateContextAttribs = GLXContext (*) (Display*, GLXFBConfig, GLXContext, Bool, const int*);

    constexpr int contextMajorVersion = 0x2091; // GLX_CONTEXT_MAJOR_VERSION_ARB
    constexpr int contextMinorVersion = 0x2092; // GLX_CONTEXT_MINOR_VERSION_ARB
    constexpr int contextProfileMask = 0x9126;  // GLX_CONTEXT_PROFILE_MASK_ARB
    constexpr int coreProfileBit = 0x0001;      // GLX_CONTEXT_CORE_PROFILE_BIT_ARB

    // Xlib ignores the returned value; what counts is that the handler returns, since Xlib's
    // default one ends the process.
    int ignoreErrors (Display*, XErrorEvent*)
    {
        return 0;
    }

    // Checks GLX step by step and finishes with a real trial context, destroyed again at once. The
    // display stays the caller's to close.
    bool createOnDisplay (Display* display, int major, int minor)
    {
        int errorBase = 0, eventBase = 0, glxMajor = 0, glxMinor = 0;
        // Framebuffer configurations came with GLX 1.3, so 1.2 is turned down here and 1.4 passes.
        if (!glXQueryExtension (display, &errorBase, &eventBase) ||
            !glXQueryVersion (display, &glxMajor, &glxMinor) || (glxMajor == 1 && glxMinor < 3))
            return false;

        const auto create = reinterpret_cast<CreateContextAttribs> (
            glXGetProcAddressARB (reinterpret_cast<const GLubyte*> ("glXCreateContextAttribsARB")));
        if (create == nullptr)
            return false;

        const int configAttributes[] = {
            GLX_RENDER_TYPE, GLX_RGBA_BIT, GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_DOUBLEBUFFER, True, None};
        int numConfigs = 0;
        GLXFBConfig* configs =
            glXChooseFBConfig (display, DefaultScreen (display), configAttributes, &numConfigs);
        if (configs == nullptr)
            return false;

        bool created = false;
        if (numConfigs > 0)
        {
            const int contextAttributes[] = {
                contextMajorVersion, major, contextMinorVersion, minor, contextProfileMask,
                coreProfileBit,      None};
            // A refused version is reported as an X error: caught here instead of ending the process.
            const auto previousHandler = XSetErrorHandler (ignoreErrors);
            GLXContext context = create (display, configs[0], nullptr, True, contextAttributes);
            // Xlib buffers requests and errors come back later. This round trip brings any refusal
            // in while `ignoreErrors` is still installed; restoring the handler first could pass
            // the error to the previous one.
            XSync (display, False);
            XSetErrorHandler (previousHandler);
            created = context != nullptr;
            if (created)
                glXDestroyContext (display, context);
        }
        // The array belongs to this function even when it holds no configuration, so it is freed
        // on both paths.
        XFree (configs);
        return created;
    }
} // namespace

bool canCreateCoreContext (int major, int minor)
{
    // A null name selects the display given by the DISPLAY environment variable. The connection is
    // the probe's own, so closing it below leaves other connections alone.
    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return false;
    const bool created = createOnDisplay (display, major, minor);
    XCloseDisplay (display);
    return created;
}
} // namespace wr::OpenGlProbe
