#pragma once

#include "plugin/processor/HostStateCalls.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <utility>

namespace wr::test
{
/** A keeper of a last session that answers what its function does, as the Standalone's settings answer
    where they kept the session. */
class CallingKeeper final : public LastSessionKeeper
{
public:
    explicit CallingKeeper (std::function<juce::String (bool restored)> keep) : m_keep (std::move (keep)) {}

    juce::String keepAside (bool restored) override { return m_keep (restored); }

private:
    std::function<juce::String (bool restored)> m_keep;
};
} // namespace wr::test
