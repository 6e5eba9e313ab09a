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
} // namespace DocumentIds
} // namespace wr
