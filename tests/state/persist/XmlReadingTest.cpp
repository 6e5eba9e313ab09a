// The XML container's reader: what it makes of a document, checked against the library's own XML reader, and
// the work it does, which grows with the size of the document and nothing else.

#include "support/QuietBoundTransmitter.h"
#include "support/TestHelpers.h"
#include "state/persist/PluginStateTraits.h"
#include "state/persist/StateContainer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wr
{
namespace
{
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n";

    std::string repeated (const std::string& piece, int count)
    {
        std::string text;
        text.reserve (piece.size() * static_cast<size_t> (count));
        for (int i = 0; i < count; ++i)
            text += piece;
        return text;
    }

    juce::ValueTree read (const std::string& text)
    {
        return StateContainer::readXml (text.data(), text.size());
    }

    /** The document read into a flat tree, as a juce::ValueTree (invalid where the reading fails). */
    juce::ValueTree readFlat (const std::string& text)
    {
        FlatTree tree;
        if (!StateContainer::readXml (text.data(), text.size(), tree))
            return {};
        return tree.getRoot().toValueTree();
    }
} // namespace

TEST (XmlReading, ElementsAndAttributesComeOutAsTheLibrarysReaderMakesThem)
{
    const char* bodies[] = {
        "<R a=\"1 &amp; &lt;2&gt; &quot;q&quot; &apos;s&apos;\" b='x'/>",
        "<R n=\"&#233;&#xE9;&#XE9; &#x10FFFF; &#128512; \xc3\xa9 \xf0\x9f\x98\x80\"/>",
        "<R>text &amp; more<C v=\"1\">inner</C><![CDATA[<raw> & ]]><D/>tail</R>",
        "<R><A><B><C d=\"deep\"/></B></A><A/></R>",
        "<R base64:data=\"4.AQIDBA\" base64:bad=\"not base64!\" plain=\"base64:AQID\"/>",
        "<R s=\"  spaces\ttab\nline  \" e=\"\"/>",
        "<R   a = \"spaced\"  ></R  >",
    };
    for (const auto* body : bodies)
    {
        const auto text = declaration + body;
        const auto tree = read (text);
        ASSERT_TRUE (tree.isValid()) << body;
        const auto library =
            juce::ValueTree::fromXml (juce::String::fromUTF8 (text.data(), (int)text.size()));
        ASSERT_TRUE (library.isValid()) << body;
        EXPECT_TRUE (tree.isEquivalentTo (library))
            << body << "\nours: " << tree.toXmlString() << "\nlibrary's: " << library.toXmlString();
    }

    // Loads read into a flat tree, which shares names and texts: it holds the same tree, also where a name
    // repeats (the first holds, whether or not it is binary data) and a text is shared with references.
    std::vector<const char*> flatCases (std::begin (bodies), std::end (bodies));
    flatCases.push_back ("<R a=\"v\" b=\"v\" a=\"w\"><C a=\"v\" base64:a=\"4.AQIDBA\" b=\"&#118;\"/>"
                         "<C base64:a=\"4.AQIDBA\" a=\"v\"/></R>");
    for (const auto* body : flatCases)
    {
        const auto text = declaration + body;
        const auto flat = readFlat (text);
        ASSERT_TRUE (flat.isValid()) << body;
        EXPECT_TRUE (flat.isEquivalentTo (read (text))) << body << "\nflat: " << flat.toXmlString();
    }

    // The worked values, independent of any reader; binary data comes in the library's own base64 form.
    const auto encoded = juce::MemoryBlock ("\x01\x02\x03", 3).toBase64Encoding().toStdString();
    const auto text = declaration + "<R a=\"&#x41;&#66;&amp;\" base64:d=\"" + encoded + "\"><C/></R>";
    const auto tree = read (text);
    EXPECT_EQ (tree["a"].toString(), "AB&");
    const auto* data = tree["d"].getBinaryData();
    ASSERT_NE (data, nullptr);
    EXPECT_EQ (*data, juce::MemoryBlock ("\x01\x02\x03", 3));
    EXPECT_EQ (tree.getNumChildren(), 1);
}

TEST (XmlReading, ABase64SizeItsCharactersCannotHoldIsText)
{
    // The library's base64 form declares the size before the characters. A size that they cannot hold (at 6
    // bits each) would have the library allocate it as declared: an exception for one that reads as negative,
    // gigabytes for a few bytes of text. Such a value is text under the attribute's whole name, as one that
    // does not decode; the largest size the characters hold still decodes.
    const char* unholdable[] = {"-1.AQID", "4294967295.AQID", "2000000000.AQID",
                                "4.AQID",  "99999999999.AQ",  "x3.AQID"};
    for (const auto* value : unholdable)
    {
        const auto text = declaration + "<R base64:d=\"" + value + "\"/>";
        for (const auto& tree : {read (text), readFlat (text)})
        {
            ASSERT_TRUE (tree.isValid()) << value;
            EXPECT_FALSE (tree.hasProperty ("d")) << value;
            EXPECT_EQ (tree["base64:d"].toString(), value);
        }
    }

    // Four characters carry three bytes: exactly the size declared.
    const auto encoded = juce::MemoryBlock ("\x01\x02\x03", 3).toBase64Encoding().toStdString();
    ASSERT_EQ (encoded.size(), 6u);
    const auto text = declaration + "<R base64:d=\"" + encoded + "\"/>";
    for (const auto& tree : {read (text), readFlat (text)})
    {
        const auto* data = tree["d"].getBinaryData();
        ASSERT_NE (data, nullptr);
        EXPECT_EQ (*data, juce::MemoryBlock ("\x01\x02\x03", 3));
    }
}

TEST (XmlReading, ReferencesCostTheirLengthOnly)
{
    // As many references as one text may hold, of the longest and of the commonest kind. The reader
    // allocates a bounded number of times per element, however many references a text holds.
    struct Case
    {
        const char* reference;
        juce::String character;
    };
    const Case cases[] = {
        {"&#x10FFFF;", juce::String::charToString (0x10ffff)},
        {"&amp;", "&"},
    };
    for (const auto& c : cases)
    {
        const auto count = StateContainer::maxReferencesPerText;
        const auto text = declaration + "<R a=\"" + repeated (c.reference, count) + "\">" +
                          repeated (c.reference, count) + "</R>";
        juce::ValueTree tree;
        {
            wr::test::AllocationCounter counter;
            tree = read (text);
            EXPECT_LT (counter.count(), 200) << c.reference;
        }
        ASSERT_TRUE (tree.isValid()) << c.reference;
        const auto value = tree["a"].toString();
        EXPECT_EQ (value.length(), count) << c.reference;
        EXPECT_EQ (value, juce::String::repeatedString (c.character, count)) << c.reference;
    }
}

TEST (XmlReading, AProgramNameOfManyReferencesLoadsThroughTheTransmitter)
{
    wr::test::QuietBoundTransmitter source;
    juce::MemoryBlock saved;
    PluginStateTransmitter::SaveRequest save (saved);
    save.m_format = PluginStateTransmitter::Format::Xml;
    const auto name = juce::String::repeatedString (juce::String::charToString (0x10ffff) + "&", 10000);
    save.m_programName = name;
    source.transmitter.saveState (save);

    wr::test::QuietBoundTransmitter target;
    const auto result = target.transmitter.runLoaders (
        wr::test::QuietBoundTransmitter::request (saved.getData(), saved.getSize()));
    ASSERT_TRUE (result.m_success) << result.m_errors.joinIntoString ("|");
    EXPECT_EQ (result.m_state->metaData.programName.m_value, name);
}
} // namespace wr
