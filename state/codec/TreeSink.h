#pragma once

#include <juce_core/juce_core.h>

namespace wr
{
/** Receives a document tree in document order: an element begins, receives its properties, then its children
    (each begun and ended in turn), then ends. An element begun while none is open is the root; one begun
    after the root has ended becomes the root's last child, as appending to a finished tree would. */
class TreeSink
{
public:
    virtual ~TreeSink() = default;

    virtual void beginElement (const juce::String& type) = 0;
    /** Sets a property of the innermost open element, replacing one of the same name in place. */
    virtual void setProperty (const juce::Identifier& name, const juce::var& value) = 0;
    virtual void endElement() = 0;
};
} // namespace wr
