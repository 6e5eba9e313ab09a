// A character that is no text in a stored name costs that character, not the document: it becomes U+FFFD and
// the load warns about the name.

#include "support/QuietBoundTransmitter.h"

#include <gtest/gtest.h>

#include <string>

namespace wr
{
namespace
{
    /** The bound document saved as XML text under the program name. */
    std::string savedXml (wr::test::QuietBoundTransmitter& owner, const juce::String& programName)
    {
        juce::MemoryBlock bytes;
        PluginStateTransmitter::SaveRequest request (bytes);
        request.m_programName = programName;
        request.m_format = PluginStateTransmitter::Format::Xml;
        owner.transmitter.saveState (request);
        return bytes.toString().toStdString();
    }

    /** The text with its first occurrence of `from` replaced by `to` (bytes, as stored). */
    std::string replaced (std::string text, const std::string& from, const std::string& to)
    {
        const auto at = text.find (from);
        EXPECT_NE (at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace (at, from.size(), to);
    }

    juce::String utf8 (const char* bytes)
    {
        return juce::String::fromUTF8 (bytes);
    }
} // namespace

TEST (NameRepair, ACharacterThatIsNoTextInAProgramNameBecomesAReplacementAndAWarning)
{
    struct Case
    {
        const char* what;
        std::string stored; // in place of the "X" of "Bass X Line"
        const char* name;   // UTF-8
    };
    const Case cases[] = {
        {"a reference to character 0", "&#0;", "Bass \xef\xbf\xbd Line"},
        {"a reference to a surrogate", "&#xD800;", "Bass \xef\xbf\xbd Line"},
        {"a reference past U+10FFFF", "&#x110000;", "Bass \xef\xbf\xbd Line"},
        {"a decimal reference past U+10FFFF", "&#1114112;", "Bass \xef\xbf\xbd Line"},
        {"a zero byte", std::string (1, '\0'), "Bass \xef\xbf\xbd Line"},
        // Each byte that starts no well-formed sequence is one replacement, as Unicode recommends.
        {"an overlong slash", "\xc0\xaf", "Bass \xef\xbf\xbd\xef\xbf\xbd Line"},
        {"an overlong three-byte form", "\xe0\x80\xaf", "Bass \xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd Line"},
        {"a lone continuation byte", "\x80", "Bass \xef\xbf\xbd Line"},
        // Every character XML 1.0 does not allow is treated alike, referenced or as it is.
        {"a reference to control character 1", "&#1;", "Bass \xef\xbf\xbd Line"},
        {"a reference to U+FFFE", "&#xFFFE;", "Bass \xef\xbf\xbd Line"},
        {"a reference to U+FFFF", "&#xffff;", "Bass \xef\xbf\xbd Line"},
        {"a control character as it is", "\x1f", "Bass \xef\xbf\xbd Line"},
        {"U+FFFE as it is", "\xef\xbf\xbe", "Bass \xef\xbf\xbd Line"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        wr::test::QuietBoundTransmitter owner;
        const auto text =
            replaced (savedXml (owner, "Bass X Line"), "Bass X Line", "Bass " + c.stored + " Line");
        const auto request = wr::test::QuietBoundTransmitter::request (text.data(), text.size());
        const auto result = owner.transmitter.runLoaders (request);
        ASSERT_TRUE (result.m_success) << result.m_errors.joinIntoString ("|");
        EXPECT_TRUE (result.m_errors.isEmpty()) << result.m_errors.joinIntoString ("|");
        EXPECT_EQ (result.m_message, LoadReport::loadPresetSuccess);
        EXPECT_EQ (result.m_state->metaData.programName.m_value, utf8 (c.name));
        ASSERT_EQ (result.m_warnings.size(), 1);
        EXPECT_TRUE (result.m_warnings[0].contains ("\"" + utf8 (c.name) + "\"")) << result.m_warnings[0];
        EXPECT_TRUE (result.m_warnings[0].contains ("the program name")) << result.m_warnings[0];
        EXPECT_TRUE (owner.transmitter.loadState (request));
        EXPECT_EQ (owner.side.posted.size(), 1u);
    }
}

TEST (NameRepair, ADamagedByteInsideANumberNamesTheValueAndLoadsItsDefault)
{
    wr::test::QuietBoundTransmitter owner;
    owner.bound.volume.getBand (1)->mix.setValue (0.5f);
    const auto text = savedXml (owner, "Bass");
    // The volume's mid band mix, 0.5, with a byte that is no text in it.
    const auto mix = text.find ("id=\"mix\" value=\"0.5\"", text.find ("<VolumeState"));
    ASSERT_NE (mix, std::string::npos) << text.substr (text.find ("<VolumeState"), 600);
    const auto at = text.find ("\"0.5\"", mix);
    auto damaged = text;
    damaged.replace (at, 5,
                     "\"0\xd1"
                     "5\"");
    const auto result = owner.transmitter.runLoaders (
        wr::test::QuietBoundTransmitter::request (damaged.data(), damaged.size()));
    ASSERT_TRUE (result.m_success) << result.m_errors.joinIntoString ("|");
    const auto warnings = result.m_warnings.joinIntoString ("\n");
    EXPECT_TRUE (
        warnings.contains ("in the value of \"volume/bands/1/mix\": \"0" + utf8 ("\xef\xbf\xbd") + "5\""))
        << warnings;
    EXPECT_TRUE (warnings.contains ("\"volume/bands/1/mix\" held no number and was set to 1 (it held \"0" +
                                    utf8 ("\xef\xbf\xbd") + "5\")."))
        << warnings;
    EXPECT_EQ (result.m_state->volume.getBand (1)->mix.m_value, 1.0f);
}

// The value is named by its path as the document stored it: a path of names whole, any other quoted as every
// text from outside is, its length counted whatever its ids hold.
TEST (NameRepair, ARepairedValueIsNamedByItsPathAsStored)
{
    struct Case
    {
        const char* what;
        std::string bandsId; // the stored id of the Volume's list of bands
        std::string named;
    };
    const std::string letters (100000, 'b');
    const Case cases[] = {
        {"the ids of a setting", "bands", "\"volume/bands/1/mix\""},
        {"an id with a line break and a quote mark", "ba\nn&quot;ds", "\"volume/ba\\nn\\\"ds/1/mix\""},
        {"an id of 100,000 letters", letters,
         "\"volume/" + letters.substr (0, 25) + "\"... (100013 characters)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        wr::test::QuietBoundTransmitter owner;
        owner.bound.volume.getBand (1)->mix.setValue (0.5f);
        auto text = savedXml (owner, "Bass");
        const auto volume = text.find ("<VolumeState");
        const auto mix = text.find ("id=\"mix\" value=\"0.5\"", volume);
        ASSERT_NE (mix, std::string::npos);
        text.replace (text.find ("\"0.5\"", mix), 5,
                      "\"0\xd1"
                      "5\"");
        const auto bands = text.find ("<enumeration id=\"bands\">", volume);
        ASSERT_NE (bands, std::string::npos);
        text.replace (bands, 24, "<enumeration id=\"" + c.bandsId + "\">");
        const auto result = owner.transmitter.runLoaders (
            wr::test::QuietBoundTransmitter::request (text.data(), text.size()));
        const auto warnings = result.m_warnings.joinIntoString ("\n");
        EXPECT_TRUE (
            warnings.contains ("in the value of " + juce::String::fromUTF8 (c.named.c_str()) + ": \"0"))
            << warnings.substring (0, 1000);
    }
}

TEST (NameRepair, SoundNamesAndMalformedMarkupAreLeftAsTheyWere)
{
    wr::test::QuietBoundTransmitter owner;
    // A stored replacement character and escaped markup are no repair.
    const auto sound = savedXml (owner, utf8 ("Bass \xef\xbf\xbd &#233; Line"));
    auto result =
        owner.transmitter.runLoaders (wr::test::QuietBoundTransmitter::request (sound.data(), sound.size()));
    ASSERT_TRUE (result.m_success);
    EXPECT_TRUE (result.m_warnings.isEmpty()) << result.m_warnings.joinIntoString ("|");

    // What is no reference at all, and a zero byte in the markup, still refuse the document.
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"Bass X Line", "Bass &#; Line"},
                                   {"Bass X Line", "Bass &nbsp; Line"},
                                   {"<PluginState ", std::string ("<Plugin\0State ", 14)}})
    {
        SCOPED_TRACE (to);
        const auto text = replaced (savedXml (owner, "Bass X Line"), from, to);
        result = owner.transmitter.runLoaders (
            wr::test::QuietBoundTransmitter::request (text.data(), text.size()));
        EXPECT_FALSE (result.m_success);
    }
}
} // namespace wr

namespace wr
{
// An int setting read from a crafted document: any integer, however large, and any text that is no number
// loads, held to the setting's range and named; none refuses the document.
TEST (NameRepair, AnyTextInAnIntSettingIsHeldToItsRangeAndNamed)
{
    struct Case
    {
        const char* stored;
        const char* setTo;
    };
    const Case cases[] = {{"-2147483648", "was outside its range and was set to 0 "},
                          {"-9223372036854775808", "was outside its range and was set to 0 "},
                          {"99999999999999999999", "was outside its range and was set to "},
                          {"1e38", "was outside its range and was set to "},
                          {"inf", "was outside its range and was set to "},
                          {"nan", "held no number and was set to 0 (it held \"nan\")"},
                          {"loud", "held no number and was set to 0 (it held \"loud\")"},
                          {"0\xd1"
                           "5",
                           "held no number and was set to 0 (it held \"0\xef\xbf\xbd"
                           "5\")"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored);
        wr::test::QuietBoundTransmitter owner;
        const auto text = savedXml (owner, "Bass");
        // The depth of the volume's first envelope follower, stored as an int.
        const auto depth = text.find ("<int id=\"depth\" value=\"", text.find ("<VolumeState"));
        ASSERT_NE (depth, std::string::npos);
        const auto at = text.find ("value=\"", depth) + 7;
        auto damaged = text;
        damaged.replace (at, text.find ('"', at) - at, c.stored);
        const auto result = owner.transmitter.runLoaders (
            wr::test::QuietBoundTransmitter::request (damaged.data(), damaged.size()));
        ASSERT_TRUE (result.m_success) << result.m_errors.joinIntoString ("|");
        const auto warnings = result.m_warnings.joinIntoString ("\n");
        EXPECT_TRUE (warnings.contains ("/depth\" " + juce::String::fromUTF8 (c.setTo))) << warnings;
    }
}

// Both stored forms read bytes that are no text alike: in a binary document as in its XML text each becomes
// U+FFFD, the value is named by its path, and the preset loads.
TEST (NameRepair, BytesThatAreNoTextAreReadAlikeInBothStoredForms)
{
    wr::test::QuietBoundTransmitter owner;
    const auto saved = [&owner] (PluginStateTransmitter::Format format)
    {
        juce::MemoryBlock bytes;
        PluginStateTransmitter::SaveRequest request (bytes);
        request.m_programName = "Bass X Line";
        request.m_format = format;
        owner.transmitter.saveState (request);
        return std::string (static_cast<const char*> (bytes.getData()), bytes.getSize());
    };
    auto xml = saved (PluginStateTransmitter::Format::Xml);
    auto binary = saved (PluginStateTransmitter::Format::Binary);
    ASSERT_EQ (binary.rfind ("PluginState", 0), 0u);
    // The product's name, a text inside the metadata, and the program name, each with its first byte made
    // one that is no UTF-8: the same bytes in place of the same bytes, so that a binary text keeps its
    // length.
    const std::string attribute = "id=\"productName\" value=\"";
    const auto at = xml.find (attribute);
    ASSERT_NE (at, std::string::npos);
    const auto start = at + attribute.size();
    const auto product = xml.substr (start, xml.find ('"', start) - start);
    ASSERT_FALSE (product.empty());
    const auto damaged = "\x80" + product.substr (1);
    for (auto* text : {&xml, &binary})
        *text = replaced (replaced (*text, "Bass X Line", "Bass \x80 Line"), product, damaged);

    const auto fromXml =
        owner.transmitter.runLoaders (wr::test::QuietBoundTransmitter::request (xml.data(), xml.size()));
    const auto fromBinary = owner.transmitter.runLoaders (
        wr::test::QuietBoundTransmitter::request (binary.data(), binary.size()));
    ASSERT_TRUE (fromBinary.m_success) << fromBinary.m_errors.joinIntoString ("|");
    ASSERT_TRUE (fromXml.m_success) << fromXml.m_errors.joinIntoString ("|");
    EXPECT_EQ (fromBinary.m_state->metaData.programName.m_value, utf8 ("Bass \xef\xbf\xbd Line"));
    EXPECT_EQ (fromBinary.m_warnings.joinIntoString ("\n"), fromXml.m_warnings.joinIntoString ("\n"));
    const auto warnings = fromBinary.m_warnings.joinIntoString ("\n");
    EXPECT_TRUE (warnings.contains ("in the program name: \"Bass " + utf8 ("\xef\xbf\xbd") + " Line\""))
        << warnings;
    EXPECT_TRUE (warnings.contains ("in the value of \"metaData/productName\": \"" + utf8 ("\xef\xbf\xbd") +
                                    juce::String (product.substr (1)) + "\""))
        << warnings;
}
} // namespace wr
