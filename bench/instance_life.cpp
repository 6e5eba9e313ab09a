// One instance's life as a host's plug-in scan lives it, through JUCE's own VST3 and LV2 hosting: the
// bundle's instance created, its parameters asked for (names, texts and values, as a scanner lists them),
// prepared, ten blocks, deleted. Counted, so that the figures hold on any machine:
// - "bytes": every byte asked of the heap over the life (this program replaces the C allocator, which the
//   loaded plug-in's code calls too);
// - "pages": the pages first touched over it (the process's minor and major faults);
// - "cpu": the process's CPU milliseconds over it, printed beside a plain `juce::AudioProcessor` with as
//   many host parameters living the same life in the same run (the yardstick: what any plug-in of that
//   size costs a host), as "cpu_ratio".
// Each format runs in a fresh process of its own (this program started again with `--child`), so that its
// first life is the process's first, as a host's scanner has it; later lives follow in the same process.
// Also printed: a life while another connection holds the preset library in a write, over a life without
// it (a scanner that meets another instance's sync must not wait for it).
//
// Run it with `build/bench/wr_instance_life` (no display needed; the plug-ins keep their library and
// preferences in a home of the program's own beside it).

#include "HostKit.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_events/juce_events.h>

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>

// The heap's bytes, counted on every way into it. glibc lets a program replace its allocator by defining
// these functions; each counts and forwards to the C library's own, so that memory from either side may be
// released by the other.
namespace
{
std::atomic<long long> g_bytes{0};

void note (std::size_t size)
{
    g_bytes.fetch_add (static_cast<long long> (size), std::memory_order_relaxed);
}
} // namespace

#pragma GCC visibility push(default)
extern "C"
{
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);
    void* __libc_memalign (std::size_t, std::size_t);

    void* malloc (std::size_t size)
    {
        note (size);
        return __libc_malloc (size);
    }

    void* calloc (std::size_t count, std::size_t size)
    {
        note (count * size);
        return __libc_calloc (count, size);
    }

    void* realloc (void* p, std::size_t size)
    {
        note (size);
        return __libc_realloc (p, size);
    }

    void* memalign (std::size_t alignment, std::size_t size)
    {
        note (size);
        return __libc_memalign (alignment, size);
    }

    void* aligned_alloc (std::size_t alignment, std::size_t size)
    {
        return memalign (alignment, size);
    }

    int posix_memalign (void** result, std::size_t alignment, std::size_t size)
    {
        void* p = memalign (alignment, size);
        if (p == nullptr)
            return ENOMEM;
        *result = p;
        return 0;
    }
}
#pragma GCC visibility pop

namespace wr
{
namespace
{
    constexpr double rate = 48000.0;
    constexpr int blockSize = 512;
    constexpr int lives = 4;
    constexpr const char* childFlag = "--child";

    struct Figures
    {
        long long bytes = 0;
        long pages = 0;
        double cpuMs = 0.0;
    };

    long faults()
    {
        rusage usage{};
        getrusage (RUSAGE_SELF, &usage);
        return usage.ru_minflt + usage.ru_majflt;
    }

    double cpuMs()
    {
        timespec t{};
        clock_gettime (CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double> (t.tv_sec) * 1000.0 + static_cast<double> (t.tv_nsec) / 1.0e6;
    }

    /** Counts what `life` costs. */
    template <class Life> Figures measure (Life&& life)
    {
        const auto bytes = g_bytes.load();
        const auto pages = faults();
        const auto cpu = cpuMs();
        life();
        return {g_bytes.load() - bytes, faults() - pages, cpuMs() - cpu};
    }

    /** What a scanner does with an instance once it has one. */
    void live (juce::AudioProcessor& processor)
    {
        for (auto* parameter : processor.getParameters())
        {
            juce::ignoreUnused (parameter->getName (64), parameter->getLabel(), parameter->getDefaultValue());
            juce::ignoreUnused (parameter->getText (parameter->getValue(), 64));
        }
        processor.prepareToPlay (rate, blockSize);
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        for (int block = 0; block < 10; ++block)
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (c, i,
                                      0.1f * std::sin (0.01f * static_cast<float> (block * blockSize + i)));
            processor.processBlock (buffer, midi);
        }
        processor.releaseResources();
    }

    /** The yardstick: a processor with nothing but the same number of host parameters. */
    class PlainProcessor : public juce::AudioProcessor
    {
    public:
        explicit PlainProcessor (int parameters)
            : juce::AudioProcessor (BusesProperties()
                                        .withInput ("Input", juce::AudioChannelSet::stereo())
                                        .withOutput ("Output", juce::AudioChannelSet::stereo()))
        {
            for (int i = 0; i < parameters; ++i)
                addParameter (new juce::AudioParameterFloat (
                    juce::ParameterID ("p" + juce::String (i), 1), "Parameter " + juce::String (i),
                    juce::NormalisableRange<float> (0.0f, 1.0f), 0.5f));
        }

        const juce::String getName() const override { return "Plain"; }
        void prepareToPlay (double, int) override {}
        void releaseResources() override {}
        void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override
        {
            buffer.applyGain (0.5f);
        }
        double getTailLengthSeconds() const override { return 0.0; }
        bool acceptsMidi() const override { return false; }
        bool producesMidi() const override { return false; }
        juce::AudioProcessorEditor* createEditor() override { return nullptr; }
        bool hasEditor() const override { return false; }
        int getNumPrograms() override { return 1; }
        int getCurrentProgram() override { return 0; }
        void setCurrentProgram (int) override {}
        const juce::String getProgramName (int) override { return {}; }
        void changeProgramName (int, const juce::String&) override {}
        void getStateInformation (juce::MemoryBlock&) override {}
        void setStateInformation (const void*, int) override {}
    };

    juce::File bundle (bool vst3)
    {
        return juce::File (vst3 ? WR_VST3_BUNDLE_PATH : WR_LV2_BUNDLE_PATH);
    }

    void print (const char* what, int life, const Figures& f)
    {
        std::printf ("%s %d %lld %ld %.3f\n", what, life, f.bytes, f.pages, f.cpuMs);
        std::fflush (stdout);
    }

    /** The lives of one format in this process; prints "<format> <life> <bytes> <pages> <cpu ms>" lines, then
        the plain processor's lives in the same process, then one life with the library held by another. */
    int childMain (const juce::String& formatName)
    {
        juce::ScopedJuceInitialiser_GUI juce;
        const bool vst3 = formatName == "vst3";
        const auto format = vst3 ? host::Format::vst3 : host::Format::lv2;
        host::PluginLoader loader;
        int parameters = 0;
        for (int life = 1; life <= lives; ++life)
        {
            juce::String error;
            bool ok = true;
            const auto figures = measure (
                [&]
                {
                    auto instance =
                        loader.load (format, bundle (vst3), WR_LV2_URI_TEXT, rate, blockSize, error);
                    if (instance == nullptr)
                    {
                        ok = false;
                        return;
                    }
                    parameters = instance->getParameters().size();
                    live (*instance);
                });
            if (!ok)
            {
                std::fprintf (stderr, "%s\n", error.toRawUTF8());
                return 1;
            }
            print (formatName.toRawUTF8(), life, figures);
        }
        for (int life = 1; life <= lives; ++life)
            print ("plain", life,
                   measure (
                       [&]
                       {
                           PlainProcessor plain (parameters);
                           live (plain);
                       }));

        // The library the lives made, held in a write by another connection for one more life.
        juce::Array<juce::File> found;
        juce::File (WR_BENCH_HOME).findChildFiles (found, juce::File::findFiles, true, "presets.db");
        if (found.isEmpty())
            return 0;
        sqlite3* other = nullptr;
        if (sqlite3_open_v2 (found.getFirst().getFullPathName().toRawUTF8(), &other, SQLITE_OPEN_READWRITE,
                             nullptr) != SQLITE_OK)
            return 0;
        sqlite3_busy_timeout (other, 30000);
        if (sqlite3_exec (other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr) == SQLITE_OK)
        {
            const auto start = juce::Time::getMillisecondCounterHiRes();
            juce::String error;
            {
                auto instance = loader.load (format, bundle (vst3), WR_LV2_URI_TEXT, rate, blockSize, error);
                if (instance != nullptr)
                    live (*instance);
            }
            std::printf ("held %.3f\n", juce::Time::getMillisecondCounterHiRes() - start);
            const auto free = juce::Time::getMillisecondCounterHiRes();
            sqlite3_exec (other, "ROLLBACK;", nullptr, nullptr, nullptr);
            {
                auto instance = loader.load (format, bundle (vst3), WR_LV2_URI_TEXT, rate, blockSize, error);
                if (instance != nullptr)
                    live (*instance);
            }
            std::printf ("free %.3f\n", juce::Time::getMillisecondCounterHiRes() - free);
        }
        sqlite3_close (other);
        return 0;
    }

    struct Row
    {
        Figures figures;
        bool seen = false;
    };

    int parentMain (const char* self)
    {
        for (const char* formatName : {"vst3", "lv2"})
        {
            juce::ChildProcess child;
            if (!child.start (juce::StringArray{self, childFlag, formatName}))
            {
                std::fprintf (stderr, "could not start the %s child\n", formatName);
                return 1;
            }
            const auto output = child.readAllProcessOutput();
            Row product[lives + 1], plain[lives + 1];
            double held = 0.0, free = 0.0;
            for (const auto& line : juce::StringArray::fromLines (output))
            {
                juce::StringArray words;
                words.addTokens (line, " ", "");
                if (words.size() == 2 && (words[0] == "held" || words[0] == "free"))
                    (words[0] == "held" ? held : free) = words[1].getDoubleValue();
                if (words.size() != 5)
                    continue;
                const int life = words[1].getIntValue();
                if (life < 1 || life > lives)
                    continue;
                auto& row = (words[0] == "plain" ? plain : product)[life];
                row = {{words[2].getLargeIntValue(), static_cast<long> (words[3].getLargeIntValue()),
                        words[4].getDoubleValue()},
                       true};
            }
            if (!product[1].seen || !plain[1].seen)
            {
                std::fprintf (stderr, "the %s child printed no figures:\n%s\n", formatName,
                              output.toRawUTF8());
                return 1;
            }
            std::printf ("%-5s life  bytes         pages    cpu_ms    plain_cpu_ms  cpu_ratio\n", formatName);
            for (int life = 1; life <= lives; ++life)
            {
                if (!product[life].seen || !plain[life].seen)
                    continue;
                const auto& f = product[life].figures;
                const auto& p = plain[life].figures;
                std::printf ("%-5s %-5s %-13lld %-8ld %-9.2f %-13.2f %.2f\n", formatName,
                             life == 1 ? "first" : "later", f.bytes, f.pages, f.cpuMs, p.cpuMs,
                             f.cpuMs / std::max (1.0e-3, p.cpuMs));
            }
            if (free > 0.0)
                std::printf ("%-5s a life with the library held ÷ without: %.2f (%.1f ms, %.1f ms)\n",
                             formatName, held / free, held, free);
            std::fflush (stdout);
        }
        return 0;
    }
} // namespace
} // namespace wr

int main (int argc, char** argv)
{
    // The plug-ins keep their library and preferences in a home of this program's own.
    const std::string home = WR_BENCH_HOME;
    const std::pair<const char*, const char*> folders[] = {{"HOME", ""},
                                                           {"XDG_DATA_HOME", "/data"},
                                                           {"XDG_CONFIG_HOME", "/config"},
                                                           {"XDG_CACHE_HOME", "/cache"},
                                                           {"XDG_STATE_HOME", "/state"}};
    for (const auto& [variable, folder] : folders)
    {
        const auto path = home + folder;
        juce::File (path).createDirectory();
        ::setenv (variable, path.c_str(), 1);
    }
    if (argc == 3 && std::strcmp (argv[1], wr::childFlag) == 0)
        return wr::childMain (argv[2]);
    return wr::parentMain (argv[0]);
}
