#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace wr
{
/** Names one user preference, a single text value in the per-user preferences store of the
    product's domain. Reads and writes go to the store at once: no cache, no notification.
    Keys are immutable after construction and may be used from any thread. */
class PreferenceKey
{
public:
    explicit PreferenceKey (juce::String key);
    virtual ~PreferenceKey() = default;

    /** The stored value, or the empty string when none is stored. */
    juce::String getValue() const;

    /** Stores the value; it is on disk when the call returns. Writing "" clears a value. */
    void setValue (const juce::String& value) const;

    /** Stores the value only when `accept` holds for the stored one, deciding and writing as one step that
        no other process or thread can come between; true when it was accepted (even if the write then
        failed). */
    bool setValueIf (const std::function<bool (const juce::String& stored)>& accept,
                     const juce::String& value) const;

    /** The name under which the value is stored. */
    const juce::String& getStoredName() const noexcept { return m_key; }

    /** The preferences domain: the maker's reverse domain and ".warpelrack3". */
    static const juce::String& getDomain();

protected:
    juce::String m_key;
};

/** A key stored separately for each program version: the key followed directly by "3.5.2". */
class PreferenceKeyWithVersion : public PreferenceKey
{
public:
    explicit PreferenceKeyWithVersion (juce::String key);
};

/** A key stored per program version and build variant: the key, "3.5.2", then "Full". */
class PreferenceKeyWithVersionAndVariant : public PreferenceKey
{
public:
    explicit PreferenceKeyWithVersionAndVariant (juce::String key);
};
} // namespace wr
