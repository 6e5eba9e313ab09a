#pragma once

#include <juce_core/juce_core.h>

namespace wr
{
/** The property names every stored document uses. */
namespace DocumentIds
{
    const juce::Identifier& id();
    const juce::Identifier& value();
    const juce::Identifier& empty();
    const juce::Identifier& version();
    const juce::Identifier& parameters();

    /** The names a document codec reads or writes for every element, taken once: each call above checks that
        its name exists, which a codec pays per element otherwise. */
    struct Names
    {
        const juce::Identifier& id = DocumentIds::id();
        const juce::Identifier& value = DocumentIds::value();
        const juce::Identifier& empty = DocumentIds::empty();
        const juce::Identifier& version = DocumentIds::version();
    };
} // namespace DocumentIds
} // namespace wr
