// The built Standalone application started over a damaged settings file (on the test process's display, with
// a home of its own): its window opens, the file is kept aside under another name with its bytes intact, the
// user is told once, and the settings it writes afterwards are fresh and read at the next start without a
// word. A good settings file, written by JUCE's own PropertiesFile, is read as before.

#include "HostKit.h"
#include "StandaloneProcess.h"
#include "app/SettingsFile.h"

#include <gtest/gtest.h>

#include <functional>

// After the test framework: X11's macros (None, Bool) would rename its names.
#include "StandaloneDisplay.h"

namespace wr
{
namespace
{
    using standalone::environmentText;
    using standalone::Standalone;
    using standalone::waitUntil;
    using standalone::waitUntilBuilt;
    using standalone::XConnection;

    const juce::String settingsPath = ".config/WarpelRack 3.settings";
    const juce::String alertTitle = "Settings not read";
    const juce::String told = "could not be read";

    /** A settings file as the Standalone writes it, with a value of its own that no fresh file holds. */
    juce::MemoryBlock goodSettings()
    {
        juce::XmlElement properties ("PROPERTIES");
        for (const auto& [name, value] : {std::pair<const char*, const char*>{"windowX", "40"},
                                          {"windowY", "40"},
                                          {"shouldMuteInput", "1"},
                                          {"oldValue", "kept only in the damaged file"}})
        {
            auto* element = properties.createNewChildElement ("VALUE");
            element->setAttribute ("name", name);
            element->setAttribute ("val", value);
        }
        juce::MemoryOutputStream out;
        properties.writeTo (out);
        return out.getMemoryBlock();
    }

    juce::MemoryBlock bytesOf (const std::string& text)
    {
        return {text.data(), text.size()};
    }

    struct DamagedSettings
    {
        const char* name;
        std::function<juce::MemoryBlock()> bytes;
    };

    void PrintTo (const DamagedSettings& settings, std::ostream* os)
    {
        *os << settings.name;
    }

    const DamagedSettings damagedSettings[] = {
        // JUCE's XML parser expands this attribute's entity for ever: the Standalone spun and opened no
        // window.
        {"EntityExpandedForEver",
         []
         {
             return bytesOf ("<!DOCTYPE PROPERTIES [<!ENTITY e \"ab;&c\">]>\n<PROPERTIES>\n"
                             "  <VALUE name=\"oldValue\" val=\"&e;\"/>\n</PROPERTIES>\n");
         }},
        // A lead byte before an attribute's closing quote: JUCE's parser stepped over the quote.
        {"MalformedUtf8InAnAttribute",
         []
         {
             auto text = goodSettings().toString().toStdString();
             text.insert (text.find ("kept only") + 4, "\xf0");
             return bytesOf (text);
         }},
        {"Truncated",
         []
         {
             auto bytes = goodSettings();
             bytes.setSize (bytes.getSize() / 2);
             return bytes;
         }},
        {"BinaryJunk",
         []
         {
             juce::MemoryBlock junk (4096);
             juce::Random (93).fillBitsRandomly (junk.getData(), junk.getSize());
             return junk;
         }},
        // A value whose name is 4 MiB long and which holds text: the refusal quoted the whole name, a
        // character at a time, and the Standalone showed no window for minutes at every start.
        {"ValueOfALongNameHoldingText",
         []
         {
             return bytesOf ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n  <VALUE name=\"" +
                             std::string (4u << 20, 'n') + "\">text</VALUE>\n</PROPERTIES>\n");
         }},
        {"TooLarge",
         []
         {
             auto bytes = goodSettings();
             const auto size = bytes.getSize();
             bytes.setSize (SettingsFile::maxBytes + 1);
             std::memset (static_cast<char*> (bytes.getData()) + size, ' ', bytes.getSize() - size);
             return bytes;
         }},
    };

    class StandaloneDamagedSettings : public ::testing::TestWithParam<DamagedSettings>
    {
    };

    struct StandaloneRun
    {
        int status = -1;
        bool windowShown = false;
        bool alertShown = false;
        juce::String errorOutput;
    };

    /** Starts the Standalone, waits for its window (and, if `alert`, the alert over it), and quits it. */
    void startAndQuit (const juce::File& home, bool alert, StandaloneRun& run)
    {
        const juce::File program (environmentText ("WR_STANDALONE"));
        ASSERT_TRUE (program.existsAsFile()) << program.getFullPathName();
        const auto display = environmentText ("DISPLAY");
        ASSERT_TRUE (display.isNotEmpty()) << "no display: run under xvfb-run";
        const XConnection x (display);
        ASSERT_NE (x.get(), nullptr);
        const auto errors = home.getChildFile ("stderr.txt");
        {
            Standalone standalone (program, home, display, errors);
            ASSERT_TRUE (standalone.isStarted());
            ASSERT_TRUE (waitUntilBuilt (home)) << "the Standalone never built its plug-in";
            run.windowShown =
                waitUntil ([&] { return x.findWindowOf (standalone.getPid(), "WarpelRack 3") != 0; });
            ASSERT_TRUE (run.windowShown) << "the Standalone never showed its window";
            if (alert)
            {
                run.alertShown =
                    waitUntil ([&] { return x.findWindowOf (standalone.getPid(), alertTitle) != 0; });
                ASSERT_TRUE (run.alertShown) << "the user was not told";
            }
            standalone.signal (SIGTERM);
            ASSERT_TRUE (standalone.waitForEnd (run.status)) << "still running after the signal";
        }
        // What it said, seen only once it has ended: a run told nothing has nothing to show for it.
        run.errorOutput = errors.loadFileAsString();
        ASSERT_TRUE (WIFEXITED (run.status)) << "ended by a signal, status " << run.status;
        EXPECT_EQ (WEXITSTATUS (run.status), 0);
    }

    /** The settings in the file, as JUCE's PropertiesFile reads them. */
    juce::StringPairArray settingsIn (const juce::File& file)
    {
        juce::PropertiesFile::Options options;
        options.millisecondsBeforeSaving = -1;
        juce::PropertiesFile properties (file, options);
        return properties.getAllProperties();
    }

    TEST_P (StandaloneDamagedSettings, StartsKeepsTheFileAsideSaysSoOnceAndWritesFreshSettings)
    {
        const auto home = juce::File::createTempFile ("wr-standalone-home");
        ASSERT_TRUE (home.createDirectory());
        const auto settings = home.getChildFile (settingsPath);
        ASSERT_TRUE (settings.getParentDirectory().createDirectory());
        const auto damaged = GetParam().bytes();
        ASSERT_TRUE (settings.replaceWithData (damaged.getData(), damaged.getSize()));
        const auto keptAside = settings.getSiblingFile (settings.getFileName() + ".unreadable");

        StandaloneRun first;
        startAndQuit (home, true, first);
        ASSERT_TRUE (first.alertShown);
        juce::MemoryBlock kept;
        ASSERT_TRUE (keptAside.loadFileAsData (kept)) << "the damaged file was not kept aside";
        EXPECT_TRUE (kept == damaged) << "the file kept aside is not the damaged file";
        EXPECT_TRUE (first.errorOutput.contains (told)) << first.errorOutput;
        EXPECT_EQ (first.errorOutput.indexOf (told), first.errorOutput.lastIndexOf (told))
            << first.errorOutput;
        EXPECT_TRUE (first.errorOutput.contains ("\"" + keptAside.getFullPathName() + "\""))
            << first.errorOutput;

        // The settings written on quit are fresh: the plug-in's state, none of the damaged file's values.
        ASSERT_TRUE (settings.existsAsFile());
        const auto fresh = settingsIn (settings);
        EXPECT_TRUE (fresh.containsKey ("filterState"));
        EXPECT_FALSE (fresh.containsKey ("oldValue"));

        // Read at the next start without a word; nothing more is kept aside.
        StandaloneRun second;
        startAndQuit (home, false, second);
        EXPECT_FALSE (second.errorOutput.contains (told)) << second.errorOutput;
        EXPECT_FALSE (settings.getSiblingFile (settings.getFileName() + ".unreadable-2").exists());
        juce::MemoryBlock keptAfter;
        ASSERT_TRUE (keptAside.loadFileAsData (keptAfter));
        EXPECT_TRUE (keptAfter == damaged);
        home.deleteRecursively();
    }

    INSTANTIATE_TEST_SUITE_P (Files, StandaloneDamagedSettings, ::testing::ValuesIn (damagedSettings),
                              [] (const auto& info) { return std::string (info.param.name); });

    TEST (StandaloneSettings, AGoodFileIsReadAsBefore)
    {
        // A state of the plug-in's own, named so that its load shows, from an instance of the VST3 bundle.
        juce::MemoryBlock chunk;
        {
            const juce::ScopedJuceInitialiser_GUI juce;
            host::PluginLoader loader;
            juce::String error;
            auto instance = loader.load (host::Format::vst3, juce::File (environmentText ("WR_VST3_BUNDLE")),
                                         {}, 48000.0, 256, error);
            ASSERT_NE (instance, nullptr) << error;
            auto tree = host::readChunk (host::savedChunk (*instance));
            ASSERT_TRUE (tree.isValid());
            tree.setProperty ("ProgramName", "from the settings", nullptr);
            chunk = host::writeChunk (tree);
        }

        const auto home = juce::File::createTempFile ("wr-standalone-home");
        ASSERT_TRUE (home.createDirectory());
        const auto settings = home.getChildFile (settingsPath);
        const juce::String text = juce::CharPointer_UTF8 ("a & <b> \"c\" 'd'\n\t\xc3\xa9 \xf0\x9f\x98\x80");
        const juce::String xml = "<a b=\"1 &amp; 2\"><c>text</c><d/></a>";
        {
            juce::PropertiesFile::Options options;
            options.millisecondsBeforeSaving = -1;
            juce::PropertiesFile properties (settings, options);
            properties.setValue ("filterState", chunk.toBase64Encoding());
            properties.setValue ("text", text);
            properties.setValue ("xml", xml);
            ASSERT_TRUE (properties.save());
        }

        StandaloneRun run;
        startAndQuit (home, false, run);
        EXPECT_FALSE (run.errorOutput.contains (told)) << run.errorOutput;
        EXPECT_FALSE (settings.getSiblingFile (settings.getFileName() + ".unreadable").exists());

        // The values the Standalone does not set are as they were; its state was loaded and saved again.
        const auto after = settingsIn (settings);
        EXPECT_EQ (after["text"], text);
        EXPECT_EQ (after["xml"], xml);
        juce::MemoryBlock saved;
        ASSERT_TRUE (saved.fromBase64Encoding (after["filterState"]));
        EXPECT_EQ (host::readChunk (saved).getProperty ("ProgramName").toString(), "from the settings");
        home.deleteRecursively();
    }
} // namespace
} // namespace wr
