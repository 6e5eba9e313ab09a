#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace wr
{
class TextEntry;

/** Where the catalogue's texts come from: the texts file built into the program, or one on disk. */
enum class TextSourceKind
{
    builtIn,
    file
};

struct TextSource
{
    TextSourceKind kind = TextSourceKind::builtIn;
    /** The file's full path for `file`; empty for `builtIn`. */
    juce::String path;
};

/** A catalogue of user-visible texts: entries register themselves, a texts file gives them their texts. */
class TextManager
{
public:
    virtual ~TextManager() = default;

    /** Stores the source and the developer flag, loads, and marks the catalogue loaded. */
    virtual void initialise (const TextSource& source, bool developerMode) = 0;
    virtual bool isLoaded() const = 0;
    virtual bool isDeveloperMode() const = 0;
    virtual const TextSource& getSource() const = 0;

    /** Adds an entry (called by the entry's constructor) and gives it the current texts. */
    virtual void registerText (TextEntry& entry) = 0;

    /** The registered entries in registration order. */
    virtual std::vector<TextEntry*> getTexts() const = 0;

    /** Reads the texts of the current source and applies them to every entry. */
    virtual void load() = 0;

    /** Compares the declared keys and names with the loaded texts; writes what differs into the messages. */
    virtual bool checkConsistency() = 0;

    /** What the last load and the consistency reports found, in order. */
    virtual const juce::StringArray& getMessages() const = 0;
};
} // namespace wr
