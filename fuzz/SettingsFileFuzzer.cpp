// Feeds arbitrary bytes to the reader of the Standalone's settings file (app/SettingsFile.h), as the
// Standalone hands it a file's bytes. The reader reads only within them (a block of exactly the bytes),
// holds no more than a small multiple of them at once, and a file it reads gives no more text than the bytes
// allow (a character reference or an element's text written again is at most six times its bytes). What it
// reads is what JUCE's own reader makes of the same bytes (which, being of the form read, JUCE reads
// safely, but for the elements its writer fails to write on one line), and what the Standalone then writes
// reads back, as it was written from the second writing on.

#include "app/SettingsFile.h"
#include "fuzz/HeapPeak.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace wr;

namespace
{
bool sameValues (const juce::StringPairArray& a, const juce::StringPairArray& b)
{
    return a.getAllKeys() == b.getAllKeys() && a.getAllValues() == b.getAllValues();
}

/** Whether JUCE's writer writes the element on one line without failing: it fails on some elements that
    follow a text of the same parent (SettingsFile.cpp says how), so none of those is asked of it. */
bool juceWritesOnOneLine (const juce::XmlElement& element)
{
    bool afterText = false;
    for (const auto* child = element.getFirstChildElement(); child != nullptr;
         child = child->getNextElement())
    {
        if (!child->isTextElement() && (afterText || !juceWritesOnOneLine (*child)))
            return false;
        afterText = child->isTextElement();
    }
    return true;
}

/** The values JUCE's PropertiesFile reads from the bytes (its loadAsXml, on the text the file holds); false
    where its writer would fail on one of them. */
bool readByJuce (const uint8_t* data, size_t size, juce::StringPairArray& values)
{
    const size_t mark = size >= 3 && std::memcmp (data, "\xef\xbb\xbf", 3) == 0 ? 3 : 0;
    const auto text =
        juce::String::fromUTF8 (reinterpret_cast<const char*> (data + mark), static_cast<int> (size - mark));
    if (const auto document = juce::parseXMLIfTagMatches (text, "PROPERTIES"))
        for (const auto* value : document->getChildWithTagNameIterator ("VALUE"))
        {
            const auto name = value->getStringAttribute ("name");
            if (name.isEmpty())
                continue;
            const auto* element = value->getFirstChildElement();
            if (element != nullptr && !juceWritesOnOneLine (*element))
                return false;
            values.set (name,
                        element != nullptr
                            ? element->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader())
                            : value->getStringAttribute ("val"));
        }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    SettingsFile::Reading reading;
    fuzz::HeapPeak::check (size, 16, 1 << 20, [&] { reading = SettingsFile::read (data, size); });
    if (!reading.isRead())
    {
        if (reading.values.size() != 0)
            std::abort();
        return 0;
    }

    size_t text = 0;
    for (int i = 0; i < reading.values.size(); ++i)
        text += reading.values.getAllKeys()[i].getNumBytesAsUTF8() +
                reading.values.getAllValues()[i].getNumBytesAsUTF8();
    if (text > 6 * size)
        std::abort();

    juce::StringPairArray byJuce (false);
    if (readByJuce (data, size, byJuce) && !sameValues (byJuce, reading.values))
        std::abort();

    // Written and read back: the same settings, and from the second writing on the same values (the first
    // may turn carriage returns in an element's text into line feeds, as JUCE's reader does).
    const auto written = SettingsFile::write (reading.values);
    const auto again = SettingsFile::read (written.getData(), written.getSize());
    if (!again.isRead() || again.values.getAllKeys() != reading.values.getAllKeys())
        std::abort();
    const auto rewritten = SettingsFile::write (again.values);
    const auto third = SettingsFile::read (rewritten.getData(), rewritten.getSize());
    if (!third.isRead() || !sameValues (third.values, again.values))
        std::abort();
    return 0;
}
