#pragma once

#include "runtime/service/ServiceProvider.h"
#include "state/codec/DecodeMessages.h"

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <memory>

namespace wr
{
class UpgradeTrail;

/** The context of one encode or decode request: the request's services and the decoder's error texts.
    Registered in its provider under "ValueTreeTranscoderSettings" (without ownership) for its lifetime.

    A damaged document can give a decoder's line (`DecodeMessages`) in every element: each comes with its
    kind, and of each kind the first `CappedList::named` are kept and the rest only counted, so that the line
    of one past them is never made (`keeps`). */
class ValueTreeTranscoderSettings : public Service
{
public:
    /** Holds the given provider, or a new one when none is given, and registers itself in it. */
    explicit ValueTreeTranscoderSettings (std::shared_ptr<ServiceProvider> provider = {});
    ~ValueTreeTranscoderSettings() override;

    ValueTreeTranscoderSettings (const ValueTreeTranscoderSettings&) = delete;
    ValueTreeTranscoderSettings& operator= (const ValueTreeTranscoderSettings&) = delete;

    static const juce::String& getServiceName();

    ServiceProvider* getServiceProvider() const noexcept { return m_provider.get(); }
    const std::shared_ptr<ServiceProvider>& getSharedServiceProvider() const noexcept { return m_provider; }

    /** A line of no kind of the decoder's: every one is kept. */
    void addError (const juce::String& text) { m_errors.add (text); }
    /** Whether the next line of the kind is kept (else it is only counted: see `countError`). */
    bool keeps (DecodeMessages::Kind kind) const noexcept;
    /** A line of the kind, kept while `keeps` and counted always. */
    void addError (DecodeMessages::Kind kind, const juce::String& text);
    /** Counts a line of the kind without its text. */
    void countError (DecodeMessages::Kind kind) noexcept;
    /** How many lines of the kind came, kept or counted. */
    int getCount (DecodeMessages::Kind kind) const noexcept;

    /** The kept lines in the order they came, each kind's count of the lines past the kept ones right after
        its last kept line ("And 12 more elements were missing."). */
    juce::StringArray getErrors() const;

    /** The tree being decoded is rewritten by upgrade steps, the first of which is about to edit the root as
        it was stored: what its elements hold beside the members of the newest version may be members of the
        version it was stored in, which a step left. What the steps reach of the stored elements is followed
        from then on (`getUpgradeTrail`), so that what no version knows can be told from those. */
    void markUpgraded (const juce::ValueTree& storedRoot);
    bool isUpgraded() const noexcept { return m_upgraded; }
    /** What the upgrade did to the stored elements; null where no step ran on a stored root. */
    UpgradeTrail* getUpgradeTrail() const noexcept { return m_trail.get(); }

    std::shared_ptr<ServiceProvider> m_provider;

private:
    bool m_upgraded = false;
    std::unique_ptr<UpgradeTrail> m_trail;
    juce::StringArray m_errors;
    std::array<int, DecodeMessages::numKinds> m_counts{};
    /** Where the last kept line of each kind stands in `m_errors`. */
    std::array<int, DecodeMessages::numKinds> m_lastKept{};
};
} // namespace wr
