#pragma once

#include "texts/StandardTextManager.h"
#include "texts/TextEntry.h"
#include "texts/TextKeys.h"

namespace wr
{
/** The process-wide catalogue of user-visible texts: one member per key, in registration order, each
    named after its key (`Texts::get().deletePresetTitle.text`). Nothing looks a text up by a key string at
    run time. Built empty on first use; the first plug-in instance loads it (`TextCatalogue`). */
class Texts final : public StandardTextManager
{
public:
    /** The single catalogue; safe to call first from any thread. */
    static Texts& get();

    /** The built-in texts file, an embedded resource. */
    juce::MemoryBlock getBuiltInTexts() const override;

#define WR_DECLARE_TEXT(key) TextEntry key{*this, #key};
#define WR_DECLARE_TEXT_NAMED(key, ...) TextEntry key{*this, #key, {__VA_ARGS__}};
    WR_TEXT_KEYS (WR_DECLARE_TEXT, WR_DECLARE_TEXT_NAMED)
#undef WR_DECLARE_TEXT
#undef WR_DECLARE_TEXT_NAMED

private:
    Texts() = default;
};

/** Decides where the catalogue's texts come from and loads it once per process. */
namespace TextCatalogue
{
    /** The user names whose "TextsFilePath" preference names a texts file to use instead of the built-in one.
     */
    const juce::StringArray& getDeveloperUserNames();

    /** The source for a user name and texts-file preference: a developer's file, or the built-in texts. The
        comparison is exact and case-sensitive. */
    TextSource chooseSource (const juce::String& userName, const juce::String& textsFilePath,
                             bool& developerMode);

    /** Loads the catalogue from the source the preferences choose, unless it is loaded already. */
    void initialiseFromPreferences();

    /** Makes every new base context load the catalogue first (installed before the first plug-in instance).
     */
    void install();
} // namespace TextCatalogue
} // namespace wr
