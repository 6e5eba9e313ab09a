#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

namespace wr
{
class BinaryObject;
class WarpelRackStateTransmitter;

/** One quick preset of a module: a small built-in bank applied to that module alone. Copyable. */
class QuickPresetDescriptor
{
public:
    QuickPresetDescriptor (WarpelRackStateTransmitter* transmitter, std::int32_t moduleId,
                           const juce::String& name, const BinaryObject* bank, const juce::String& text)
        : m_transmitter (transmitter), m_moduleId (moduleId), m_name (name), m_bank (bank), m_text (text)
    {
    }

    /** The state transmitter of the base context (not owned). */
    WarpelRackStateTransmitter* m_transmitter = nullptr;
    std::int32_t m_moduleId = 0;
    /** The display name, for example "Init". */
    juce::String m_name;
    /** An opaque-chunk program bank (not owned): its state chunk begins at byte 160. */
    const BinaryObject* m_bank = nullptr;
    /** A further display text; empty for the "Init" presets. */
    juce::String m_text;
};

/** What the product context hands in for one quick preset. */
struct QuickPresetEntry
{
    const juce::String& m_name;
    const BinaryObject& m_bank;
    const juce::String& m_text;
};

using QuickPresetGroup = std::vector<QuickPresetDescriptor>;
} // namespace wr
