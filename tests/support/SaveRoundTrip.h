#pragma once

// A document loaded, saved in each of the transmitter's forms and loaded again must come back as it was: the
// second load succeeds where the first did, reads the same settings and kept elements (its binary save is the
// first document's), and saves the same bytes in that form. The suite's round-trip test and its fuzzer both
// ask this of their inputs.

#include "state/persist/PluginStateTraits.h"
#include "state/persist/StateContainer.h"
#include "tests/support/QuietPluginStateContext.h"

#include <juce_core/juce_core.h>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace wr::test
{
template <class Context = QuietPluginStateContext> class SaveRoundTrip
{
public:
    using Format = PluginStateTransmitter::Format;

    static constexpr std::pair<Format, const char*> forms[] = {
        {Format::Binary, "binary"},
        {Format::Zip, "#zip#"},
        {Format::Xml, "XML"},
        {Format::ZipFile, "#zipFile#"},
    };

    /** Why the bytes fail the round trip in some form, in a line naming the form; empty when they pass or
        when the first load already refuses them. */
    juce::String faultOf (const void* data, size_t size)
    {
        if (!m_first.load (data, size))
            return {};
        const auto loaded = m_first.save (Format::Binary);
        for (const auto& [format, name] : forms)
        {
            const auto fault = [name = name] (const juce::String& what)
            { return juce::String ("Saved as ") + name + ", " + what; };
            const auto saved = m_first.save (format);
            if (!m_second.load (saved.getData(), saved.getSize()))
                return fault ("the document is refused: " + m_second.lastErrors.joinIntoString (" | "));
            if (const auto at = firstDifference (m_second.save (Format::Binary), loaded); at >= 0)
                return fault ("it reads back otherwise (the binary saves differ at byte " +
                              juce::String (at) + ")");
            const auto again = m_second.save (format);
            if (const auto at = firstDifference (contentOf (again, format), contentOf (saved, format));
                at >= 0)
                return fault ("its second save differs from the first at byte " + juce::String (at));
        }
        return {};
    }

private:
    /** The transmitter bound to a document that takes what each load posts. */
    struct Owner : PluginStateUpdateTarget<PluginStateTraits>
    {
        Owner()
        {
            auto binding = std::make_unique<PluginStateTransmitter::Binding>();
            binding->m_updateTarget = this;
            binding->m_document = &bound;
            transmitter.bind (std::move (binding));
        }

        void postRootUpdate (std::shared_ptr<PluginState> document) override
        {
            posted = std::move (document);
        }

        bool load (const void* data, size_t size)
        {
            PluginStateTransmitter::Request request;
            request.m_data = data;
            request.m_size = static_cast<int32_t> (size);
            request.m_requester = LoadingRequester::Daw;
            posted.reset();
            lastErrors.clear();
            const bool loaded =
                transmitter.loadState (request, [this] (auto& result) { lastErrors = result.m_errors; });
            if (loaded && posted != nullptr)
                PluginStateTraits::assign (bound, *posted);
            posted.reset();
            return loaded;
        }

        juce::MemoryBlock save (Format format)
        {
            juce::MemoryBlock saved;
            PluginStateTransmitter::SaveRequest request (saved);
            request.m_format = format;
            transmitter.saveState (request);
            return saved;
        }

        Context context;
        PluginState bound;
        PluginStateTransmitter transmitter{context};
        std::shared_ptr<PluginState> posted;
        juce::StringArray lastErrors;
    };

    /** What a save of the form holds that another save of the same document holds alike: a "#zipFile#"'s
        entry, whose archive also holds the time of the save. */
    static juce::MemoryBlock contentOf (const juce::MemoryBlock& saved, Format format)
    {
        if (format != Format::ZipFile)
            return saved;
        const auto prefix = std::strlen (StateContainer::zipFilePrefix) + 1;
        juce::MemoryBlock entry;
        if (saved.getSize() < prefix ||
            StateContainer::extractZipEntry (static_cast<const char*> (saved.getData()) + prefix,
                                             saved.getSize() - prefix, StateContainer::zipFileEntryName,
                                             entry) != StateContainer::Unpacked::ok)
            return saved;
        return entry;
    }

    /** The first byte at which the two differ (the shorter one's end where one begins the other); -1 when
        they are the same. */
    static juce::int64 firstDifference (const juce::MemoryBlock& a, const juce::MemoryBlock& b)
    {
        const auto common = std::min (a.getSize(), b.getSize());
        const auto* x = static_cast<const char*> (a.getData());
        const auto* y = static_cast<const char*> (b.getData());
        for (size_t i = 0; i < common; ++i)
            if (x[i] != y[i])
                return static_cast<juce::int64> (i);
        return a.getSize() == b.getSize() ? -1 : static_cast<juce::int64> (common);
    }

    Owner m_first, m_second;
};
} // namespace wr::test
