#pragma once

// The save forms of the transmitter as the load tests use them: a document loaded as a host loads it, saved
// in a form, and the tree the saved bytes hold read back.

#include "state/persist/StateContainer.h"
#include "support/QuietBoundTransmitter.h"

#include <gtest/gtest.h>

#include <cstring>

namespace wr::test
{
using SaveFormat = PluginStateTransmitter::Format;

/** Every form a save writes: the host chunk's "#zip#", the binary tree, the XML text and the zipped XML. */
constexpr SaveFormat saveFormats[] = {SaveFormat::Zip, SaveFormat::Binary, SaveFormat::Xml,
                                      SaveFormat::ZipFile};

inline const char* nameOf (SaveFormat format)
{
    switch (format)
    {
    case SaveFormat::Zip:
        return "#zip#";
    case SaveFormat::Xml:
        return "XML";
    case SaveFormat::ZipFile:
        return "zipped XML";
    case SaveFormat::Binary:
    default:
        return "binary";
    }
}

/** The tree saved bytes hold, whatever their container. */
inline juce::ValueTree treeOf (const juce::MemoryBlock& bytes, SaveFormat format)
{
    const auto* data = static_cast<const char*> (bytes.getData());
    const auto size = bytes.getSize();
    StateContainer::UnpackedBytes content;
    switch (format)
    {
    case SaveFormat::Xml:
        return StateContainer::readXml (data, size);
    case SaveFormat::Zip:
    {
        const auto prefix = std::strlen (StateContainer::zipPrefix) + 1;
        EXPECT_EQ (StateContainer::inflateZlib (data + prefix, size - prefix, content),
                   StateContainer::Unpacked::ok);
        return StateContainer::readBinary (content.getData(), content.getSize());
    }
    case SaveFormat::ZipFile:
    {
        const auto prefix = std::strlen (StateContainer::zipFilePrefix) + 1;
        EXPECT_EQ (StateContainer::extractZipEntry (data + prefix, size - prefix,
                                                    StateContainer::zipFileEntryName, content),
                   StateContainer::Unpacked::ok);
        // The archive's entry is the XML text.
        return StateContainer::readXml (content.getData(), content.getSize());
    }
    case SaveFormat::Binary:
    default:
        return StateContainer::readBinary (data, size);
    }
}

/** Loads the bytes as a host does and lets the bound document take what was posted. */
inline void load (QuietBoundTransmitter& owner, const juce::MemoryBlock& bytes)
{
    owner.side.posted.clear();
    ASSERT_TRUE (
        owner.transmitter.loadState (QuietBoundTransmitter::request (bytes.getData(), bytes.getSize())));
    ASSERT_EQ (owner.side.posted.size(), 1u);
    PluginStateTraits::assign (owner.bound, *owner.side.posted.back());
}

inline juce::MemoryBlock saveBytes (QuietBoundTransmitter& owner, SaveFormat format)
{
    juce::MemoryBlock saved;
    PluginStateTransmitter::SaveRequest request (saved);
    request.m_format = format;
    owner.transmitter.saveState (request);
    return saved;
}

inline juce::ValueTree save (QuietBoundTransmitter& owner, SaveFormat format)
{
    return treeOf (saveBytes (owner, format), format);
}
} // namespace wr::test
