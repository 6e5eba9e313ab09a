#include "ui/editor/OpenGlAttachment.h"

#include "ui/editor/OpenGlProbe.h"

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
