/*
 * Pins down the wording of the system information report. The formatting functions are first
 * called one by one with fixed values; then collect builds whole reports, whose sections, row
 * order and selected values are compared. Besides its inputs, collect depends on state of the
 * process, namely the preferences and the TZ variable, so the tests make a temporary preferences
 * home before calling it and change the zone in short scopes.
 */
#include "runtime/prefs/PreferenceKey.h"
#include "runtime/prefs/PreferenceStore.h"
#include "support/TemporaryEnvironment.h"
#include "texts/SystemInformation.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <ctime>

namespace wr
{
namespace
{
    TEST (SystemInformation, RowFormats)
    {
        using namespace SystemInformation;
        EXPECT_EQ (formatTempo (120.0), "120");
        EXPECT_EQ (formatTempo (92.5), "92.5");
        EXPECT_EQ (formatTempo (0.125), "0.125");
        EXPECT_EQ (formatSampleRate (44100.0f), "44100");
        EXPECT_EQ (formatSampleRate (96000.0f), "96000");
        // The cast comes before the shift because 16 << 30 does not fit in an int. The 17179869184
        // bytes divided by 2^30 give 16.000, so the unit is 1024-based.
        EXPECT_EQ (formatMemory (std::int64_t (16) << 30), "16.000 GB (total)");
        // 36 hours are 129600000 milliseconds, which still fits in 32 bits; divided by the
        // 86400000 of a day they give 1.500.
        EXPECT_EQ (formatUpTime (36u * 3600u * 1000u), "1.500 days");
        EXPECT_EQ (formatSpeed (2600000000LL), "2.600 GHz (current)");
        // One hertz below a megahertz counts as no usable reading, so the row says Unknown instead
        // of 0.001 GHz.
        EXPECT_EQ (formatSpeed (999999), "Unknown");
        // Modes are octal in the row too and padded to three digits, so 07 reads 007. The two
        // flags add U and G.
        EXPECT_EQ (formatPermissions (0644, true, true), "644UG");
        EXPECT_EQ (formatPermissions (0600, true, false), "600U");
        EXPECT_EQ (formatPermissions (07, false, false), "007");
        EXPECT_EQ (formatChannels (2, 2, 2), "Stereo In, Stereo Out, Sidechain");
        EXPECT_EQ (formatChannels (1, 1, 0), "Mono In, Mono Out");
        // No input channel reads the same as one, and one sidechain channel the same as two.
        EXPECT_EQ (formatChannels (0, 2, 1), "Mono In, Stereo Out, Sidechain");
        EXPECT_EQ (describeWrapperType (2), "VST3");
        EXPECT_EQ (describeWrapperType (6), "Standalone");
        EXPECT_EQ (describeWrapperType (8), "LV2");
        EXPECT_EQ (describeWrapperType (9), "");
        EXPECT_EQ (describeVendor ("  GenuineIntel ", ""), "GenuineIntel");
        // With an empty vendor the model name decides, and Unknown is left for a name that gives
        // no maker.
        EXPECT_EQ (describeVendor ("", "Apple M2"), "Apple");
        EXPECT_EQ (describeVendor ("", "Other"), "Unknown");
    }

    class ScopedTimeZone
    {
    public:
        explicit ScopedTimeZone (const char* zone)
        {
            m_environment.set ("TZ", zone);
            tzset();
        }
        ~ScopedTimeZone() { tzset(); }

    private:
        wr::test::ScopedEnvironment m_environment;
    };

    // Builds a new report at each call, so the time in a failure message can be later than the one
    // tested. A missing section or row gives an empty string, which fails the suffix checks.
    juce::String reportedTime()
    {
        const auto report = SystemInformation::collect ({});
        return report.getChildWithProperty ("SectionTitle", "System").getProperty ("Time").toString();
    }

    TEST (SystemInformation, SectionsRowsAndTimeZones)
    {
        wr::test::TemporaryConfigHome preferences;
        PreferenceKey ("Username").setValue ("tester");
        const auto file = PreferenceStore::getFileForDomain (PreferenceKey::getDomain());
        ASSERT_TRUE (file.existsAsFile());
        // A fixed mode makes the Permissions row independent of the umask under which the file was
        // created.
        ASSERT_EQ (chmod (file.getFullPathName().toRawUTF8(), 0600), 0);

        SystemInformation::Inputs inputs;
        inputs.mainInputChannels = 2;
        inputs.mainOutputChannels = 2;
        inputs.wrapperType = 8;
        inputs.tempo = 92.5;
        inputs.sampleRate = 48000.0f;
        inputs.isLibraryAdministrator = [] (const juce::String& name) { return name == "tester"; };
        const auto report = SystemInformation::collect (inputs);

        EXPECT_EQ (report.getType().toString(), "Section");
        EXPECT_EQ (report.getProperty ("SectionTitle").toString(), "System Information");
        const juce::StringArray titles{"Build", "Plugin", "Host", "System", "CPU"};
        ASSERT_EQ (report.getNumChildren(), titles.size());
        const std::vector<juce::StringArray> rows{
            {"SectionTitle", "Hash", "Architecture", "Timestamp"},
            {"SectionTitle", "Name", "Version", "User", "Channels", "Type", "Permissions", "Path"},
            {"SectionTitle", "Name", "BPM", "Sample rate", "Path"},
            {"SectionTitle", "OS name", "Region", "Memory", "Up Time", "Time"},
            {"SectionTitle", "Model", "Vendor", "Cores", "Threads", "Speed"}};
        for (int i = 0; i < titles.size(); ++i)
        {
            const auto child = report.getChild (i);
            EXPECT_EQ (child.getProperty ("SectionTitle").toString(), titles[i]);
            juce::StringArray names;
            for (int p = 0; p < child.getNumProperties(); ++p)
                names.add (child.getPropertyName (p).toString());
            // The comparison includes the order, and a ValueTree keeps its properties as they were
            // added, so a row that is added, dropped or moved fails here.
            EXPECT_EQ (names, rows[std::size_t (i)]) << titles[i];
        }

        const auto plugin = report.getChild (1);
        EXPECT_EQ (plugin["Name"].toString(), "WarpelRack");
        EXPECT_EQ (plugin["Version"].toString(), "3.5.2");
        EXPECT_EQ (plugin["User"].toString(), "tester (Admin)");
        EXPECT_EQ (plugin["Channels"].toString(), "Stereo In, Stereo Out");
        EXPECT_EQ (plugin["Type"].toString(), "LV2");
        EXPECT_TRUE (plugin["Permissions"].toString().startsWith ("600"));
        const auto host = report.getChild (2);
        EXPECT_EQ (host["Name"].toString(), "Unknown");
        EXPECT_EQ (host["BPM"].toString(), "92.5");
        EXPECT_EQ (host["Sample rate"].toString(), "48000");
        EXPECT_EQ (report.getChild (0)["Hash"].toString().length(), 10);
        EXPECT_TRUE (report.getChild (3)["Memory"].toString().endsWith (" GB (total)"));
        EXPECT_TRUE (report.getChild (4)["Cores"].isInt());
        EXPECT_GT (int (report.getChild (4)["Threads"]), 0);

        {
            ScopedTimeZone utc ("UTC0");
            EXPECT_TRUE (reportedTime().endsWith ("Z")) << reportedTime();
        }
        {
            // POSIX zone strings count hours west of Greenwich, so the sign is the reverse of the
            // reported one: XXX-2 is +02:00 and YYY3:30 is -03:30.
            ScopedTimeZone east ("XXX-2");
            EXPECT_TRUE (reportedTime().endsWith ("+02:00")) << reportedTime();
        }
        {
            ScopedTimeZone west ("YYY3:30");
            EXPECT_TRUE (reportedTime().endsWith ("-03:30")) << reportedTime();
        }
    }

    // A fresh preferences home holds neither a user name nor a file whose mode could be read, so
    // both rows are absent rather than empty. Channels stays, with the default counts reading as
    // mono.
    TEST (SystemInformation, OptionalRowsAreLeftOutWhenTheirSourceIsMissing)
    {
        wr::test::TemporaryConfigHome preferences;
        const auto plugin = SystemInformation::collect ({}).getChild (1);
        EXPECT_FALSE (plugin.hasProperty ("User"));
        EXPECT_FALSE (plugin.hasProperty ("Permissions"));
        EXPECT_EQ (plugin["Channels"].toString(), "Mono In, Mono Out");
    }
} // namespace
} // namespace wr
