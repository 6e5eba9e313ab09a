#include "ui/editor/OpenGlAttachment.h"

#include "ui/editor/OpenGlProbe.h"

#include <new>

namespace wr::OpenGlAttachment
{
bool canCreateOpenGl32()
{
    static const bool available = OpenGlProbe::canCreateCoreContext (3, 2);
    return available;
}

std::unique_ptr<juce::OpenGLContext> attach (juce::Component& component, const Probe& probe)
{
    if (!(probe ? probe() : canCreateOpenGl32()))
        return nullptr;
    // JUCE keeps each thread's current context in a slot it makes at the thread's first look, from noexcept
    // functions (a refused allocation there ends the host), the detach's among them: this thread's slot is
    // made here for the detach that comes on the same thread, once memory for it has been found. Short of it,
    // no context: JUCE's software rendering draws the window.
    try
    {
        // Through a volatile pointer: an allocation whose block is never used may be left out by the
        // compiler.
        void* volatile room = ::operator new (4 * sizeof (void*));
        ::operator delete (room);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
    (void)juce::OpenGLContext::getCurrentContext();
    auto context = std::make_unique<juce::OpenGLContext>();
    context->setOpenGLVersionRequired (juce::OpenGLContext::openGL3_2);
    context->attachTo (component);
    return context;
}

void release (std::unique_ptr<juce::OpenGLContext>& context)
{
    if (context != nullptr)
        context->detach();
    context.reset();
}
} // namespace wr::OpenGlAttachment
