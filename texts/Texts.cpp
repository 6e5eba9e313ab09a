/*
 * Hands a callback to BaseContext during static initialisation. When run, it picks a texts source
 * from two preferences and initialises the single catalogue with it, unless that is already
 * loaded. The catalogue itself is built on the first call of get(), not by the registration.
 */
#include "texts/Texts.h"

#include "resources/EmbeddedResources.h"
#include "resources/constants/PreferenceKeys.h"
#include "state/context/BaseContext.h"

namespace wr
{
Texts& Texts::get()
{
    static Texts catalogue;
    return catalogue;
}

juce::MemoryBlock Texts::getBuiltInTexts() const
{
    // The block copies the resource's bytes, so the caller owns the result.
    return juce::MemoryBlock (Resources::texts_txt.data, static_cast<size_t> (Resources::texts_txt.size));
}

namespace TextCatalogue
{
    const juce::StringArray& getDeveloperUserNames()
    {
        static const juce::StringArray names{"quorvane-dev", "quorvane-texts", "quorvane-qa",
                                             "quorvane-support"};
        return names;
    }

    TextSource chooseSource (const juce::String& userName, const juce::String& textsFilePath,
                             bool& developerMode)
    {
        // Set on both paths, whatever the caller passed in: "Quorvane-dev" differs in case, so it
        // gives false and the built-in texts.
        developerMode = getDeveloperUserNames().contains (userName, false);
        if (developerMode)
            return {TextSourceKind::file, textsFilePath};
        return {};
    }

    void initialiseFromPreferences()
    {
        auto& catalogue = Texts::get();
        // Later calls stop here, so a preference changed after the first load does not switch the
        // source.
        if (catalogue.isLoaded())
            return;

        bool developerMode = false;
        const auto source = chooseSource (PreferenceKeys::username.getValue(),
                                          PreferenceKeys::textsFilePath.getValue(), developerMode);
        catalogue.initialise (source, developerMode);
    }

    void install()
    {
        BaseContext::setTextCatalogueInitialiser (&initialiseFromPreferences);
    }

    namespace
    {
        // Whatever links the catalogue makes every base context load it, before anything reads a text.
        const bool installed = (install(), true);
    } // namespace
} // namespace TextCatalogue
} // namespace wr
