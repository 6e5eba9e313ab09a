/*
 * Caps the error lines of one request by kind and merges them into one list on demand. Both ways
 * of reporting a line of a kind raise the same counter, which alone decides whether the next text
 * is stored. Stored lines share one array, so each kind's last index is remembered to place its
 * summary.
 */
#include "state/codec/ValueTreeTranscoderSettings.h"

#include "runtime/text/CappedList.h"
#include "state/codec/UpgradeTrail.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace wr
{
ValueTreeTranscoderSettings::ValueTreeTranscoderSettings (std::shared_ptr<ServiceProvider> provider)
    : m_provider (provider != nullptr ? std::move (provider) : std::make_shared<ServiceProvider>())
{
    m_provider->setService (getServiceName(), this);
}

ValueTreeTranscoderSettings::~ValueTreeTranscoderSettings()
{
    m_provider->removeService (getServiceName(), this);
}

const juce::String& ValueTreeTranscoderSettings::getServiceName()
{
    static const juce::String name ("ValueTreeTranscoderSettings");
    return name;
}

// The flag is set even for an invalid root, and a valid one passed later then starts no trail.
void ValueTreeTranscoderSettings::markUpgraded (const juce::ValueTree& storedRoot)
{
    // Only the first step sees the root as stored; the later ones see what the earlier left.
    if (!std::exchange (m_upgraded, true) && storedRoot.isValid())
        m_trail = std::make_unique<UpgradeTrail> (storedRoot);
}

bool ValueTreeTranscoderSettings::keeps (DecodeMessages::Kind kind) const noexcept
{
    return m_counts[static_cast<size_t> (kind)] < CappedList::named;
}

void ValueTreeTranscoderSettings::addError (DecodeMessages::Kind kind, const juce::String& text)
{
    const auto k = static_cast<size_t> (kind);
    if (keeps (kind))
    {
        // Taken before the add, when the size is still the index the new line will get.
        m_lastKept[k] = m_errors.size();
        m_errors.add (text);
    }
    ++m_counts[k];
}

void ValueTreeTranscoderSettings::countError (DecodeMessages::Kind kind) noexcept
{
    ++m_counts[static_cast<size_t> (kind)];
}

int ValueTreeTranscoderSettings::getCount (DecodeMessages::Kind kind) const noexcept
{
    return m_counts[static_cast<size_t> (kind)];
}

juce::StringArray ValueTreeTranscoderSettings::getErrors() const
{
    auto lines = m_errors;
    // From the last place on, so that each insertion leaves the places before it as they are.
    std::vector<std::pair<int, size_t>> counts;
    for (size_t k = 0; k < m_counts.size(); ++k)
        if (m_counts[k] > CappedList::named)
            counts.push_back ({m_lastKept[k], k});
    std::sort (counts.rbegin(), counts.rend());
    for (const auto& [at, k] : counts)
    {
        auto list = DecodeMessages::capped (static_cast<DecodeMessages::Kind> (k));
        list.count (m_counts[k]);
        lines.insert (at + 1, list.restLine());
    }
    return lines;
}
} // namespace wr
