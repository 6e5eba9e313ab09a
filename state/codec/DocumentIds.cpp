/*
 * Hands out the shared property names as function-local statics, each built on its first call and
 * returned by reference from then on, so that code running during static initialisation can ask
 * for them as well.
 */
#include "state/codec/DocumentIds.h"

namespace wr
{
namespace DocumentIds
{
    const juce::Identifier& id()
    {
        static const juce::Identifier name ("id");
        return name;
    }
    const juce::Identifier& value()
    {
        static const juce::Identifier name ("value");
        return name;
    }
    const juce::Identifier& empty()
    {
        static const juce::Identifier name ("empty");
        return name;
    }
    const juce::Identifier& version()
    {
        static const juce::Identifier name ("version");
        return name;
    }
    const juce::Identifier& parameters()
    {
        static const juce::Identifier name ("parameters");
        return name;
    }
} // namespace DocumentIds
} // namespace wr
