#pragma once

// The Standalone's settings file, in the XML form JUCE's PropertiesFile writes:
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <PROPERTIES>
//     <VALUE name="filterState" val="..."/>
//     <VALUE name="audioSetup">
//       <DEVICESETUP .../>
//     </VALUE>
//   </PROPERTIES>
//
// A value is held in "val", or, where its text is one XML element, as that element. The file is read here,
// and a value that the Standalone's window takes as XML (its audio set-up) is read by `readElement`, never by
// JUCE's XML parser: it steps through UTF-8 by its lead bytes (malformed text made it read past the file's
// bytes), follows a document type's entities (one defined through itself made it loop for ever) and keeps
// no limits, so a damaged file stopped the Standalone at every start.

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

namespace wr::SettingsFile
{
/** The largest file read: far more than the largest state of the plug-in takes as text. */
constexpr std::size_t maxBytes = 64u * 1024u * 1024u;
/** The deepest nesting of elements, the most elements and attributes in a file (or in a value's text), the
    most attributes of one element and the most values in a file. JUCE writes a few dozen elements at most,
    nested three deep. */
constexpr int maxDepth = 32;
constexpr int maxItems = 2048;
constexpr int maxAttributesPerElement = 256;
constexpr int maxValues = 512;

struct Reading
{
    /** The values by name, in the order of the file; a name given twice holds its last value, as JUCE's
        reader leaves it. */
    juce::StringPairArray values{false};
    /** Why the bytes are no settings file, in the user's words; empty when they were read. */
    juce::String problem;

    bool isRead() const noexcept { return problem.isEmpty(); }
};

/** The values of a settings file's bytes, or why it holds none. Whatever JUCE's PropertiesFile writes reads
    back as JUCE reads it; bytes outside that form (malformed UTF-8, a zero byte, a document type, a
    comment, an entity other than the five predefined ones and numeric references to characters, tags that
    do not match, text after the root, more than the limits above) are refused. Each byte is looked at a
    bounded number of times. */
Reading read (const void* data, std::size_t size);

/** A value's text as one element (surrounded by nothing but ASCII white space), read as `read` reads the
    elements of a file; nothing where the text is no such element. */
std::unique_ptr<juce::XmlElement> readElement (const juce::String& text);

/** The bytes of the file that holds the values, as JUCE's PropertiesFile writes them: a value that reads as
    one element (`readElement`) is written as that element, any other in "val". */
juce::MemoryBlock write (const juce::StringPairArray& values);
} // namespace wr::SettingsFile
