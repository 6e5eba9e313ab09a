// Writes the seed corpus of the settings file's fuzzer: settings files as the Standalone writes them
// (app/SettingsFile.h, in the form of JUCE's PropertiesFile): its own settings with the plug-in's chunks as
// its state, each of them alone, and texts and elements of every kind, each checked to read back as written;
// and files that once stopped JUCE's reader (an entity expanded for ever, malformed UTF-8 in an attribute),
// each checked to be refused.

#include "app/SettingsFile.h"
#include "fuzz/ProductChunks.h"

#include <string>

using namespace wr;

namespace
{
/** The audio set-up as the Standalone's window stores it: JUCE's device manager's state, one line of XML. */
juce::String audioSetup()
{
    juce::XmlElement setup ("DEVICESETUP");
    setup.setAttribute ("deviceType", "ALSA");
    setup.setAttribute ("audioOutputDeviceName", "Built-in Audio Analog Stereo");
    setup.setAttribute ("audioInputDeviceName", "");
    setup.setAttribute ("audioDeviceRate", 48000.0);
    setup.setAttribute ("audioDeviceBufSize", 512);
    setup.setAttribute ("audioDeviceInChans", "11");
    setup.setAttribute ("audioDeviceOutChans", "11");
    auto* midi = setup.createNewChildElement ("MIDIINPUT");
    midi->setAttribute ("name", "Midi Through Port-0");
    midi->setAttribute ("identifier", "14-0");
    return setup.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
}

juce::StringPairArray valuesOf (std::initializer_list<std::pair<juce::String, juce::String>> pairs)
{
    juce::StringPairArray values (false);
    for (const auto& [name, value] : pairs)
        values.set (name, value);
    return values;
}
} // namespace

int main (int argc, char** argv)
{
    const auto folder = fuzz::corpusFolder (argc, argv);
    if (folder == juce::File())
        return 2;

    bool allRead = true;
    const auto write = [&] (const juce::String& name, const juce::StringPairArray& values)
    {
        const auto bytes = SettingsFile::write (values);
        const auto reading = SettingsFile::read (bytes.getData(), bytes.getSize());
        allRead = reading.isRead() && reading.values.getAllKeys() == values.getAllKeys() &&
                  reading.values.getAllValues() == values.getAllValues() &&
                  fuzz::writeSeed (folder, name, bytes.getData(), bytes.getSize()) && allRead;
    };

    for (const auto& [name, chunk] : fuzz::productChunks())
    {
        const auto settings = valuesOf ({{"filterState", chunk.toBase64Encoding()},
                                         {"windowX", "119"},
                                         {"windowY", "-20"},
                                         {"audioSetup", audioSetup()},
                                         {"shouldMuteInput", "1"},
                                         {"lastStateFile", "/home/someone/My States/a & b <c> \"d\".wrp"}});
        write ("standalone-" + name, settings);
        if (name == "reduced")
            for (int i = 0; i < settings.size(); ++i)
                write ("alone-" + settings.getAllKeys()[i],
                       valuesOf ({{settings.getAllKeys()[i], settings.getAllValues()[i]}}));
    }
    write ("texts",
           valuesOf ({{"empty", ""},
                      {"markup", "&<>\"';&amp;"},
                      {"breaks", "a\nb\r\nc\rd\t"},
                      {"controls", "\x01\x1f\x7f"},
                      {"outside-ascii", juce::CharPointer_UTF8 ("\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x98\x80")},
                      {"not-xml", "<not xml"}}));
    write ("elements", valuesOf ({{"nested", "<a b=\"1\"><c>text &amp; more</c><d e=\"&lt;&#10;\"/></a>"},
                                  {"mixed", "<a>one<b/>two<c>three</c> four </a>"},
                                  {"wrapped", "<a one=\"1111111111\" two=\"2222222222\" three=\"3333333333\" "
                                              "four=\"4444444444\" five=\"5555555555\"/>"},
                                  {"lines", "<a>x\ny</a>"}}));

    const std::pair<const char*, std::string> refused[] = {
        {"entity-expanded-for-ever", "<!DOCTYPE PROPERTIES [<!ENTITY e \"ab;&c\">]>\n<PROPERTIES>\n"
                                     "  <VALUE name=\"x\" val=\"&e;\"/>\n</PROPERTIES>\n"},
        {"lead-byte-at-the-end", "<PROPERTIES><VALUE name=\"x\" val=\"\xf0"},
        {"lead-byte-before-the-quote", "<PROPERTIES><VALUE name=\"x\" val=\"abc\xe0\"/></PROPERTIES>"},
    };
    for (const auto& [name, bytes] : refused)
        allRead = !SettingsFile::read (bytes.data(), bytes.size()).isRead() &&
                  fuzz::writeSeed (folder, name, bytes.data(), bytes.size()) && allRead;

    std::printf ("seeds written to %s\n", folder.getFullPathName().toRawUTF8());
    return allRead ? 0 : 1;
}
