/*
 * Builds a tree of titled sections that describes the build, plug-in, host, operating system and
 * processor at the moment of the call. Control runs through collect: it takes the caller's Inputs,
 * lets the helpers in the unnamed namespace gather raw values from /proc, /etc, /sys, the account
 * database and JUCE, and passes numbers and flags through the public formatters before storing
 * them as properties. The helpers keep no state between calls. Where a system source cannot be
 * read, they turn to another source or hand on an empty or zero value, which the formatters or
 * collect then deal with.
 */
#include "texts/SystemInformation.h"

#include "runtime/prefs/PreferenceKey.h"
#include "runtime/prefs/PreferenceStore.h"
#include "resources/constants/PreferenceKeys.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/utsname.h>

#include <sstream>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

#ifndef WR_BUILD_ID
#define WR_BUILD_ID "0000000000000000000000000000000000000000---"
#endif

namespace wr
{
namespace SystemInformation
{
    namespace
    {
        /** A small text file of the system (under /proc or /etc), read whole; empty when unreadable. */
        juce::StringArray readSystemLines (const char* path)
        {
            juce::StringArray lines;
            const juce::File file (path);
            // A missing file leaves the array empty, so callers need no separate error check: a
            // key search finds nothing and their fallback applies.
            if (file.existsAsFile())
                lines.addLines (file.loadFileAsString());
            return lines;
        }

        /** The value of the first "key : value" line of /proc/cpuinfo with that key. */
        juce::String cpuInfoValue (const juce::StringArray& cpuInfo, const juce::String& key)
        {
            // Keys are compared whole after trimming the padding before the colon, so "model name"
            // does not match "model". Splitting at the first colon keeps later colons in the
            // value. With several processors listed, the first one answers for all.
            for (const auto& line : cpuInfo)
                if (line.upToFirstOccurrenceOf (":", false, false).trim() == key)
                    return line.fromFirstOccurrenceOf (":", false, false).trim();
            return {};
        }

        // Collects the three keys in one pass because their order in the file is not fixed, then
        // chooses: name with version, name alone, pretty name, and last JUCE's own answer.
        juce::String operatingSystemName()
        {
            juce::String name, version, pretty;
            for (const auto& line : readSystemLines ("/etc/os-release"))
            {
                const auto key = line.upToFirstOccurrenceOf ("=", false, false).trim();
                // Values may be quoted in this file: VERSION_ID="12" must yield 12, or the quotes
                // would show in the report.
                const auto value = line.fromFirstOccurrenceOf ("=", false, false).trim().unquoted();
                if (key == "NAME")
                    name = value;
                else if (key == "VERSION_ID")
                    version = value;
                else if (key == "PRETTY_NAME")
                    pretty = value;
            }
            if (name.isNotEmpty())
                return version.isNotEmpty() ? name + " " + version : name;
            return pretty.isNotEmpty() ? pretty : juce::SystemStats::getOperatingSystemName();
        }

        juce::String architecture()
        {
            utsname names{};
            // uname returns 0 on success and then gives, for example, "Linux x86_64".
            if (uname (&names) != 0)
                return "Linux";
            return juce::String (names.sysname) + " " + juce::String (names.machine);
        }

        std::int64_t memoryBytes()
        {
            // MemTotal is given in kibibytes.
            const auto value = cpuInfoValue (readSystemLines ("/proc/meminfo"), "MemTotal");
            // The value carries its unit, as in "16384000 kB"; cutting at the space leaves
            // 16384000, which becomes 16777216000 bytes.
            const auto kib = value.upToFirstOccurrenceOf (" ", false, false).getLargeIntValue();
            if (kib > 0)
                return kib * 1024;
            // JUCE counts in megabytes, so the factor here is 1024 * 1024.
            return static_cast<std::int64_t> (juce::SystemStats::getMemorySizeInMegabytes()) * 1048576;
        }

        std::uint32_t upTimeMilliseconds()
        {
            // Like a 32-bit millisecond counter since the system started: it wraps after about 49.7 days.
            const auto lines = readSystemLines ("/proc/uptime");
            // The file holds two numbers, seconds since start and idle time; only the first is
            // wanted.
            const double seconds =
                lines.isEmpty() ? 0.0 : lines[0].upToFirstOccurrenceOf (" ", false, false).getDoubleValue();
            // Written as a negation so that NaN takes the fallback too, not just zero and negative
            // values.
            if (!(seconds > 0.0))
                return juce::Time::getMillisecondCounter();
            // The detour through 64 bits matters: converting a double beyond the 32-bit range
            // straight to uint32_t is undefined. After 4300000 seconds the count is 4300000000 ms,
            // and the mask leaves 5032704.
            return static_cast<std::uint32_t> (static_cast<std::uint64_t> (seconds * 1000.0) & 0xffffffffu);
        }

        std::int64_t currentCpuHertz (const juce::StringArray& cpuInfo)
        {
            // The kernel gives this frequency in kHz, so 2400000 becomes 2400000000 Hz. The file
            // is absent on systems without frequency scaling, and the empty text then parses as 0.
            const auto khz = juce::File ("/sys/devices/system/cpu/cpu0/cpufreq/scaling_cur_freq")
                                 .loadFileAsString()
                                 .trim();
            if (khz.getLargeIntValue() > 0)
                return khz.getLargeIntValue() * 1000;
            // Here the unit is MHz with decimals, hence the double. If this key is missing as
            // well, the result is 0, which formatSpeed shows as "Unknown".
            return static_cast<std::int64_t> (cpuInfoValue (cpuInfo, "cpu MHz").getDoubleValue() * 1.0e6);
        }

        juce::String cpuVendorId (const juce::StringArray& cpuInfo)
        {
#if defined(__x86_64__) || defined(__i386__)
            unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
            // Leaf 0 returns the vendor text in the registers; a result of 0 means the leaf is not
            // supported and the lookup below takes over.
            if (__get_cpuid (0, &eax, &ebx, &ecx, &edx) != 0)
            {
                // Twelve characters plus a terminating zero, which the initialiser supplies. The
                // processor spreads the text over EBX, EDX and ECX in that order, so the copies
                // must not be rearranged.
                char vendor[13] = {};
                std::memcpy (vendor, &ebx, 4);
                std::memcpy (vendor + 4, &edx, 4);
                std::memcpy (vendor + 8, &ecx, 4);
                return juce::String (vendor);
            }
#endif
            return cpuInfoValue (cpuInfo, "vendor_id");
        }

        juce::String accountName (uid_t uid)
        {
            // getpwuid returns null for an id without an account, and otherwise a record that
            // later lookups may overwrite; the name is copied into the returned String before that
            // can happen.
            if (const auto* entry = getpwuid (uid))
                return entry->pw_name;
            return {};
        }

        /** The preferences file's permissions: mode bits, "U" when the file belongs to the account whose home
            folder holds it, "G" when its group is that account's own group (Linux has no shared "staff"
           group). */
        juce::String preferencesPermissions()
        {
            const auto file = PreferenceStore::getFileForDomain (PreferenceKey::getDomain());
            struct stat info
            {
            };
            // An empty result makes collect leave the row out.
            if (stat (file.getFullPathName().toRawUTF8(), &info) != 0 || S_ISDIR (info.st_mode))
                return {};

            // The last part of the home path serves as the account name: /home/dev gives "dev".
            const auto homeName =
                juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFileName();
            const bool ownedByUser = accountName (info.st_uid) == homeName;
            bool groupOfUser = false;
            if (const auto* user = getpwnam (homeName.toRawUTF8()))
                groupOfUser = user->pw_gid == info.st_gid;
            // The mask drops the file type bits and keeps permissions with setuid, setgid and
            // sticky: 0100644 becomes 0644.
            return formatPermissions (static_cast<unsigned int> (info.st_mode & 07777), ownedByUser,
                                      groupOfUser);
        }

        juce::ValueTree section (const juce::String& title)
        {
            juce::ValueTree tree ("Section");
            // Set before any row is added, so that the title stays the first property. The null
            // argument means no undo manager records the change.
            tree.setProperty ("SectionTitle", title, nullptr);
            return tree;
        }
    } // namespace

    juce::String formatTempo (double beatsPerMinute)
    {
        // Traced for 92.5: "92.50000000" loses its zeros and becomes "92.5"; for 120,
        // "120.00000000" becomes "120." and then "120".
        auto text = juce::String (beatsPerMinute, 8);
        // Zeros may go only behind a decimal point; without this check "120" would shrink to "12".
        if (text.containsChar ('.'))
            text = text.trimCharactersAtEnd ("0");
        return text.trimCharactersAtEnd (".");
    }

    juce::String formatSampleRate (float sampleRate)
    {
        std::ostringstream stream;
        // The stream's default precision sets the digits: 44117.647 prints as 44117.6.
        stream << sampleRate;
        return stream.str();
    }

    juce::String formatMemory (std::int64_t bytes)
    {
        // The integer division drops any part megabyte first. 16777216000 bytes are 16000
        // megabytes, printed as "15.625 GB (total)".
        const auto megabytes = static_cast<int> (bytes / 1048576);
        return juce::String (megabytes / 1024.0, 3) + " GB (total)";
    }

    juce::String formatUpTime (std::uint32_t milliseconds)
    {
        // A day has 86400000 milliseconds. As the counter wraps at 32 bits, the largest value
        // shown is about 49.710.
        return juce::String (static_cast<float> (milliseconds) / 86400000.0f, 3) + " days";
    }

    juce::String formatSpeed (std::int64_t hertz)
    {
        // Fractions of a megahertz are cut off, so 2400900000 Hz prints as "2.400 GHz (current)"
        // and 999999 Hz counts as 0.
        const auto megahertz = static_cast<int> (hertz / 1000000);
        if (megahertz == 0)
            return "Unknown";
        return juce::String (megahertz / 1000.0, 3) + " GHz (current)";
    }

    juce::String formatPermissions (unsigned int mode, bool ownedByUser, bool groupOfUser)
    {
        // Three is a minimum width: 0007 prints as "007", while 04755 keeps its four digits. With
        // both flags, 0644 reads "644UG".
        auto text = juce::String::formatted ("%03o", mode);
        if (ownedByUser)
            text << "U";
        if (groupOfUser)
            text << "G";
        return text;
    }

    juce::String formatChannels (int inputChannels, int outputChannels, int sidechainChannels)
    {
        // More than one channel reads as stereo; one and zero both read as mono.
        juce::String text = inputChannels > 1 ? "Stereo In" : "Mono In";
        text << ", " << (outputChannels > 1 ? "Stereo Out" : "Mono Out");
        if (sidechainChannels >= 1)
            text << ", Sidechain";
        return text;
    }

    juce::String describeWrapperType (int wrapperType)
    {
        // The position in this table is the wrapper number, so entries must keep their order and a
        // new type belongs at its own number.
        static const char* const names[] = {"Undefined", "VST",        "VST3",  "AU", "AUv3",
                                            "AAX",       "Standalone", "Unity", "LV2"};
        if (wrapperType < 0 || wrapperType >= static_cast<int> (std::size (names)))
            return {};
        return names[wrapperType];
    }

    juce::String describeVendor (const juce::String& vendorId, const juce::String& model)
    {
        // Trimming first makes a vendor of blanks count as empty, so that the model decides.
        const auto vendor = vendorId.trim();
        if (vendor.isNotEmpty())
            return vendor;
        return model.startsWith ("Apple") ? "Apple" : "Unknown";
    }

    juce::ValueTree collect (const Inputs& inputs)
    {
        auto root = section ("System Information");

        auto build = section ("Build");
        const juce::String buildId (WR_BUILD_ID);
        // Only the first ten characters of the build id are shown.
        build.setProperty ("Hash", buildId.substring (0, 10), nullptr);
        build.setProperty ("Architecture", architecture(), nullptr);
        // The compiler fills these in when it compiles this source file, so the stamp does not
        // move when only other files are rebuilt.
        build.setProperty ("Timestamp", juce::String (__DATE__) + ", " + juce::String (__TIME__), nullptr);
        root.appendChild (build, nullptr);

        auto plugin = section ("Plugin");
        plugin.setProperty ("Name", juce::String ("WarpelRack 3").trimCharactersAtEnd ("0123456789 "),
                            nullptr);
        plugin.setProperty ("Version", "3.5.2", nullptr);
        const auto user = PreferenceKeys::username.getValue();
        if (user.isNotEmpty())
        {
            // The callback is optional; calling an empty std::function would throw, so it is
            // tested before use.
            const bool admin = inputs.isLibraryAdministrator && inputs.isLibraryAdministrator (user);
            plugin.setProperty ("User", admin ? user + " (Admin)" : user, nullptr);
        }
        plugin.setProperty (
            "Channels",
            formatChannels (inputs.mainInputChannels, inputs.mainOutputChannels, inputs.sidechainChannels),
            nullptr);
        plugin.setProperty ("Type", describeWrapperType (inputs.wrapperType), nullptr);
        const auto permissions = preferencesPermissions();
        if (permissions.isNotEmpty())
            plugin.setProperty ("Permissions", permissions, nullptr);
        plugin.setProperty (
            "Path", juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName(),
            nullptr);
        root.appendChild (plugin, nullptr);

        auto host = section ("Host");
        host.setProperty (
            "Name", inputs.hostDescription.isNotEmpty() ? inputs.hostDescription : juce::String ("Unknown"),
            nullptr);
        host.setProperty ("BPM", formatTempo (inputs.tempo), nullptr);
        host.setProperty ("Sample rate", formatSampleRate (inputs.sampleRate), nullptr);
        host.setProperty ("Path",
                          juce::File::getSpecialLocation (juce::File::hostApplicationPath).getFullPathName(),
                          nullptr);
        root.appendChild (host, nullptr);

        auto system = section ("System");
        system.setProperty ("OS name", operatingSystemName(), nullptr);
        system.setProperty ("Region", juce::SystemStats::getUserRegion(), nullptr);
        system.setProperty ("Memory", formatMemory (memoryBytes()), nullptr);
        system.setProperty ("Up Time", formatUpTime (upTimeMilliseconds()), nullptr);
        system.setProperty ("Time", juce::Time::getCurrentTime().toISO8601 (true), nullptr);
        root.appendChild (system, nullptr);

        // Read once and shared by model, vendor and speed, so all three come from the same
        // snapshot.
        const auto cpuInfo = readSystemLines ("/proc/cpuinfo");
        const auto model = cpuInfoValue (cpuInfo, "model name").substring (0, 64);
        auto cpu = section ("CPU");
        cpu.setProperty ("Model", model, nullptr);
        cpu.setProperty ("Vendor", describeVendor (cpuVendorId (cpuInfo), model), nullptr);
        cpu.setProperty ("Cores", juce::SystemStats::getNumPhysicalCpus(), nullptr);
        cpu.setProperty ("Threads", juce::SystemStats::getNumCpus(), nullptr);
        cpu.setProperty ("Speed", formatSpeed (currentCpuHertz (cpuInfo)), nullptr);
        root.appendChild (cpu, nullptr);

        return root;
    }
} // namespace SystemInformation
} // namespace wr
