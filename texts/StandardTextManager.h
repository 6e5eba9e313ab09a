#pragma once

#include "texts/TextManager.h"

#include <atomic>
#include <mutex>
#include <string>
#include <unordered_map>

namespace wr
{
/** The working catalogue: keeps the registered entries, reads a texts file into a table of key and text,
    resolves references and escapes once per key, and reports what the file and the declared keys disagree on.

    Texts are written only while the catalogue is first initialised; afterwards they are only read, from any
    thread, without a lock. A catalogue is therefore loaded once: later `initialise` and `load` calls leave
    the texts as they are, so no reader ever sees an entry being rewritten. */
class StandardTextManager : public TextManager
{
public:
    StandardTextManager() = default;
    ~StandardTextManager() override = default;

    void initialise (const TextSource& source, bool developerMode) override;
    bool isLoaded() const override { return m_loaded.load (std::memory_order_acquire); }
    bool isDeveloperMode() const override { return m_developerMode; }
    const TextSource& getSource() const override { return m_source; }
    void registerText (TextEntry& entry) override;
    std::vector<TextEntry*> getTexts() const override { return m_entries; }
    void load() override;
    bool checkConsistency() override;
    const juce::StringArray& getMessages() const override { return m_messages; }

    /** Texts files larger than this are not read (the built-in one is a few tens of kilobytes). */
    static constexpr juce::int64 maxFileBytes = 4 * 1024 * 1024;

    /** The texts to parse when the source is the built-in file; the product's catalogue returns the
        embedded "texts.txt". */
    virtual juce::MemoryBlock getBuiltInTexts() const { return {}; }

private:
    struct LoadedText
    {
        juce::String text;
        bool resolved = false;
        /** Set while the key's references are being resolved, so that a ring of references ends. */
        bool resolving = false;
    };

    void parse (const juce::StringArray& lines);
    /** The lines of the current source, or of the built-in texts when a file cannot be used (with a message).
     */
    juce::StringArray readSource();
    const juce::String& resolveText (const juce::String& key);
    void applyText (TextEntry& entry);

    std::vector<TextEntry*> m_entries;
    std::unordered_map<juce::String, LoadedText> m_loadedTexts;
    /** The keys of `m_loadedTexts` in file order, so that reports list them stably. */
    juce::StringArray m_loadedOrder;
    TextSource m_source;
    bool m_developerMode = false;
    std::atomic<bool> m_loaded{false};
    std::mutex m_initialiseLock;
    juce::StringArray m_messages;
};
} // namespace wr
