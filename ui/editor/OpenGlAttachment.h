#pragma once

#include <juce_opengl/juce_opengl.h>

#include <functional>
#include <memory>

namespace wr
{
/** The editor window's OpenGL context. Message thread. */
namespace OpenGlAttachment
{
    /** Whether an OpenGL 3.2 context can be made. */
    using Probe = std::function<bool()>;

    /** The platform's answer, asked once per process. */
    bool canCreateOpenGl32();

    /** A new context requesting OpenGL 3.2 (JUCE's defaults otherwise) attached to `component` when `probe`
        (by default `canCreateOpenGl32`) says such a context can be made; otherwise none, and the component
       keeps JUCE's software rendering, so the window never stays black. */
    std::unique_ptr<juce::OpenGLContext> attach (juce::Component& component, const Probe& probe = {});

    /** Detaches and deletes a context, if any. */
    void release (std::unique_ptr<juce::OpenGLContext>& context);
} // namespace OpenGlAttachment
} // namespace wr
