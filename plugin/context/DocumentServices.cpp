/*
 * Turns an impulse-response reference into a Source for the loader. The generated suffix decides
 * the route: references without it are resolved to a file path, while those with it give either
 * the embedded hall or no response.
 */
#include "plugin/context/DocumentServices.h"

#include "resources/EmbeddedResources.h"
#include "state/context/WarpelRackFilePathProvider.h"

namespace wr
{
ThreadedImpulseResponseLoader::Source
DocumentServices::resolveImpulseResponse (const juce::String& reference, FileStateModel& file,
                                          const WarpelRackFilePathProvider& provider)
{
    using Source = ThreadedImpulseResponseLoader::Source;
    // Stored before the branches, so the shared file state takes the new reference even when no
    // response comes of it.
    file.getSimpleModifier()->setValue (reference, StateUpdateContext (0));

    Source source;
    const auto& suffix = provider.getSettings().generatedSuffix;
    if (reference.isEmpty() || !reference.endsWith (suffix))
    {
        // The prefix alone picks the kind, so a reference that resolves to no file keeps its kind
        // with an empty path.
        source.kind = provider.hasOwnPrefix (reference, provider.getSettings().userSourceId)
                          ? Source::userFile
                          : Source::responseFile;
        // Resolution keeps the reference inside its folder; anything else resolves to no file.
        auto* resolver = file.getProvider() != nullptr ? file.getProvider() : &provider;
        const auto resolved = reference.isEmpty() ? juce::File() : resolver->resolve (reference);
        if (resolved != juce::File())
            source.path = resolved.getFullPathName();
        return source;
    }

    if (reference == standardResponse)
    {
        source.kind = Source::openedReader;
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        const auto& hall = Resources::ir_standard_hall_1_wav;
        // The reader owns the stream, and `true` gives the stream its own copy of the data.
        source.reader.reset (formats.createReaderFor (
            std::make_unique<juce::MemoryInputStream> (hall.data, static_cast<size_t> (hall.size), true)));
        return source;
    }

    source.kind = Source::noResponse;
    return source;
}
} // namespace wr
