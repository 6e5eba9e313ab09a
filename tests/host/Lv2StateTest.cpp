// The LV2 bundle's state restore as hosts call it, with what a host's saved state may hold beside or instead
// of the state text the wrapper writes: texts that hold no bytes, a value of no bytes at all, the Program key
// of a "program" preset, and texts of states the plug-in reads and refuses (damaged, garbage, another
// product's). The built bundle is loaded through the LV2 C interface, with this test as the
// host's side of the restore, so that a value can be handed as no host library hands one (a zero-size value
// whose data pointer points at an unreadable page) and the restore's status is seen (lilv, and so JUCE's
// hosting, drops it); and through JUCE's hosting, as a host restores a project. Whatever the state holds,
// the restore reports success only when the plug-in took a state, and a state text is loaded wherever there
// is one.

#include "HostKit.h"
#include "Lv2Descriptor.h"
#include "ShortHeap.h"
#include "../support/OwnDisplay.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/core/lv2.h>
#include <lv2/instance-access/instance-access.h>
#include <lv2/options/options.h>
#include <lv2/state/state.h>
#include <lv2/ui/ui.h>
#include <lv2/urid/urid.h>

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// After the test framework and JUCE: X11's macros (None, Bool, Status) would rename their names.
#include <X11/Xlib.h>

namespace wr
{
namespace
{
    juce::String environment (const char* name)
    {
        const char* value = std::getenv (name);
        return value != nullptr ? juce::String::fromUTF8 (value) : juce::String();
    }

    /** The display the program was started with: the editor's tests, which run in a program of their own,
        fall back to it when they cannot start an X server of their own. */
    const std::string startDisplay = environment ("DISPLAY").toStdString();

    // Nothing here is shown, and the bundle's JUCE opens the display DISPLAY names as it loads: none is named
    // (a name without ':' fails at once), so that no display server is needed or reached.
    [[maybe_unused]] const bool noDisplay = ::setenv ("DISPLAY", "none", 1) == 0;

    /** The bundle's library, found as a host finds it. */
    juce::File bundleLibrary()
    {
        const auto libraries =
            juce::File (environment ("WR_LV2_BUNDLE")).findChildFiles (juce::File::findFiles, false, "*.so");
        return libraries.size() == 1 ? libraries[0] : juce::File();
    }

    constexpr double rate = 48000.0;
    constexpr std::int32_t blockSize = 256;
    const juce::Identifier programName ("ProgramName");

    /** The keys of the wrapper's state properties. */
    std::string stateKey()
    {
        return environment ("WR_LV2_URI").toStdString() + ":StateString";
    }
    std::string programKey()
    {
        return environment ("WR_LV2_URI").toStdString() + ":Program";
    }

    /** URIDs as a host maps them: the plug-in maps from its own threads too. */
    class UridMap
    {
    public:
        UridMap() : m_feature{this, &UridMap::mapUri} {}

        LV2_URID map (const std::string& uri)
        {
            std::lock_guard<std::mutex> lock (m_lock);
            for (size_t i = 0; i < m_uris.size(); ++i)
                if (m_uris[i] == uri)
                    return static_cast<LV2_URID> (i + 1);
            m_uris.push_back (uri);
            return static_cast<LV2_URID> (m_uris.size());
        }

        LV2_URID_Map* feature() noexcept { return &m_feature; }

    private:
        static LV2_URID mapUri (LV2_URID_Map_Handle handle, const char* uri)
        {
            return static_cast<UridMap*> (handle)->map (uri);
        }

        std::mutex m_lock;
        std::vector<std::string> m_uris;
        LV2_URID_Map m_feature;
    };

    /** One property of a host's saved state as the host hands it to the restore. */
    struct Property
    {
        std::string key;
        const void* data;
        size_t size;
        std::string type;
    };

    /** The bundle's plug-in, instantiated through the LV2 C interface as a host's own code does. */
    class DirectInstance
    {
    public:
        DirectInstance()
        {
            const juce::File bundle (environment ("WR_LV2_BUNDLE"));
            const auto library = bundleLibrary();
            if (!library.existsAsFile())
                return;
            const auto found = test::findLv2Descriptor (library.getFullPathName().toStdString(),
                                                        environment ("WR_LV2_URI").toStdString());
            m_library = found.handle;
            m_descriptor = found.descriptor;
            if (m_descriptor == nullptr)
                return;

            m_handle = test::instantiateLv2 (*m_descriptor, rate, bundle.getFullPathName().toStdString(),
                                             *m_map.feature(), m_options, blockSize);
            if (m_handle != nullptr)
                m_state = static_cast<const LV2_State_Interface*> (
                    m_descriptor->extension_data (LV2_STATE__interface));
        }

        ~DirectInstance()
        {
            if (m_handle != nullptr)
                m_descriptor->cleanup (m_handle);
        }

        DirectInstance (const DirectInstance&) = delete;
        DirectInstance& operator= (const DirectInstance&) = delete;

        bool isValid() const noexcept { return m_handle != nullptr && m_state != nullptr; }

        LV2_Handle getHandle() const noexcept { return m_handle; }
        void* getLibrary() const noexcept { return m_library; }
        UridMap& getMap() noexcept { return m_map; }

        /** The restore's status, with `properties` as the host's saved state. */
        LV2_State_Status restore (const std::vector<Property>& properties)
        {
            Retrieval retrieval{*this, properties};
            return m_state->restore (m_handle, &DirectInstance::retrieve, &retrieval, 0, nullptr);
        }

        /** The plug-in's chunk, out of the state text the plug-in stores; empty when it stores none. */
        juce::MemoryBlock savedChunk()
        {
            juce::String text;
            Store store{*this, text};
            m_state->save (m_handle, &DirectInstance::store, &store, LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE,
                           nullptr);
            juce::MemoryBlock chunk;
            chunk.fromBase64Encoding (text);
            return chunk;
        }

        /** The save's status, and whether the plug-in stored its state text. */
        LV2_State_Status save (bool& stored)
        {
            juce::String text;
            Store store{*this, text};
            const auto status = m_state->save (m_handle, &DirectInstance::store, &store,
                                               LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, nullptr);
            stored = text.isNotEmpty();
            return status;
        }

        juce::String savedProgramName()
        {
            return host::readChunk (savedChunk()).getProperty (programName).toString();
        }

        /** Restores the plug-in's own state under `name`. */
        bool restoreNamed (const juce::String& name)
        {
            auto tree = host::readChunk (savedChunk());
            if (!tree.isValid())
                return false;
            tree.setProperty (programName, name, nullptr);
            const auto text = host::writeChunk (tree).toBase64Encoding();
            return restore ({{stateKey(), text.toRawUTF8(), text.getNumBytesAsUTF8() + 1,
                              LV2_ATOM__String}}) == LV2_STATE_SUCCESS &&
                   savedProgramName() == name;
        }

    private:
        struct Retrieval
        {
            DirectInstance& instance;
            const std::vector<Property>& properties;
        };
        struct Store
        {
            DirectInstance& instance;
            juce::String& text;
        };

        static const void* retrieve (LV2_State_Handle handle, std::uint32_t key, size_t* size,
                                     std::uint32_t* type, std::uint32_t* flags)
        {
            auto& retrieval = *static_cast<Retrieval*> (handle);
            for (const auto& property : retrieval.properties)
                if (retrieval.instance.m_map.map (property.key) == key)
                {
                    *size = property.size;
                    *type = retrieval.instance.m_map.map (property.type);
                    *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
                    return property.data;
                }
            return nullptr;
        }

        static LV2_State_Status store (LV2_State_Handle handle, std::uint32_t key, const void* value,
                                       size_t size, std::uint32_t type, std::uint32_t)
        {
            auto& store = *static_cast<Store*> (handle);
            if (key == store.instance.m_map.map (stateKey()) &&
                type == store.instance.m_map.map (LV2_ATOM__String))
                // The wrapper's text and its terminating zero.
                store.text = juce::String::fromUTF8 (static_cast<const char*> (value),
                                                     static_cast<int> (size > 0 ? size - 1 : 0));
            return LV2_STATE_SUCCESS;
        }

        UridMap m_map;
        LV2_Options_Option m_options[2] = {};
        void* m_library = nullptr;
        const LV2_Descriptor* m_descriptor = nullptr;
        LV2_Handle m_handle = nullptr;
        const LV2_State_Interface* m_state = nullptr;
    };

    /** The plug-in's own state under the name "restored", as the wrapper writes it ("<bytes>.<base64>"). */
    juce::String restoredText (DirectInstance& instance)
    {
        auto tree = host::readChunk (instance.savedChunk());
        tree.setProperty (programName, "restored", nullptr);
        return host::writeChunk (tree).toBase64Encoding();
    }

    // ---------------------------------------------------------------------------------------------------
    // What a host's saved state holds

    struct HostState
    {
        const char* name;
        /** The state text, from the whole text of a state named "restored"; none without one. */
        std::optional<juce::String> (*text) (const juce::String& whole);
        /** The Program the state names, if any. */
        std::optional<std::int32_t> program;
        /** Whether the plug-in takes the "restored" state (else it keeps its document). */
        bool loads;
        /** Whether the restore reports success. */
        bool succeeds;
    };

    std::optional<juce::String> theWholeText (const juce::String& whole)
    {
        return whole;
    }
    std::optional<juce::String> noText (const juce::String&)
    {
        return std::nullopt;
    }
    std::optional<juce::String> anEmptyText (const juce::String&)
    {
        return juce::String();
    }

    /** The state text of `chunk`, as the wrapper writes one. */
    juce::String textOf (const juce::MemoryBlock& chunk)
    {
        return chunk.toBase64Encoding();
    }
    juce::MemoryBlock chunkOf (const juce::String& text)
    {
        juce::MemoryBlock chunk;
        chunk.fromBase64Encoding (text);
        return chunk;
    }
    /** The state's chunk with 64 bytes in its middle overwritten, its length kept. */
    std::optional<juce::String> aDamagedChunk (const juce::String& whole)
    {
        auto chunk = chunkOf (whole);
        auto* bytes = static_cast<char*> (chunk.getData());
        for (size_t i = chunk.getSize() / 2; i < chunk.getSize() / 2 + 64 && i < chunk.getSize(); ++i)
            bytes[i] = static_cast<char> (0xa5 ^ i);
        return textOf (chunk);
    }
    std::optional<juce::String> aCutChunk (const juce::String& whole)
    {
        const auto chunk = chunkOf (whole);
        return textOf (juce::MemoryBlock (chunk.getData(), chunk.getSize() / 2));
    }
    std::optional<juce::String> garbage (const juce::String&)
    {
        juce::Random random (94);
        juce::MemoryBlock bytes (4096);
        random.fillBitsRandomly (bytes.getData(), bytes.getSize());
        return textOf (bytes);
    }
    /** The state another JUCE plug-in keeps: its XML in JUCE's binary form. */
    std::optional<juce::String> anotherProductsState (const juce::String&)
    {
        juce::XmlElement state ("OtherSynthState");
        state.setAttribute ("gain", 0.5);
        state.setAttribute ("ProgramName", "restored");
        juce::MemoryBlock chunk;
        juce::AudioProcessor::copyXmlToBinary (state, chunk);
        return textOf (chunk);
    }

    const HostState hostStates[] = {
        {"TheWholeText", theWholeText, std::nullopt, true, true},
        // States the plug-in reads and refuses: it keeps its document, and the host hears that nothing was
        // loaded.
        {"ADamagedChunk", aDamagedChunk, std::nullopt, false, false},
        {"ACutChunk", aCutChunk, std::nullopt, false, false},
        {"Garbage", garbage, std::nullopt, false, false},
        {"AnotherProductsState", anotherProductsState, std::nullopt, false, false},
        // Texts that hold no bytes: the plug-in is handed an empty state, which it refuses.
        {"ALengthOfZero",
         [] (const juce::String& whole) -> std::optional<juce::String>
         { return "0." + whole.fromFirstOccurrenceOf (".", false, false); },
         std::nullopt, false, false},
        {"ADotAlone", [] (const juce::String&) -> std::optional<juce::String> { return juce::String ("."); },
         std::nullopt, false, false},
        {"ALengthAlone",
         [] (const juce::String& whole) -> std::optional<juce::String>
         { return whole.upToFirstOccurrenceOf (".", true, false); },
         std::nullopt, false, false},
        {"AnEmptyText", anEmptyText, std::nullopt, false, false},
        // A Program beside the state text: the text is the state.
        {"AProgramBesideTheText", theWholeText, 0, true, true},
        {"AProgramBesideAnEmptyText", anEmptyText, 0, false, false},
        // A "program" preset, as the bundle lists one for its one program: selecting the program it plays
        // succeeds and keeps the document; a program it has not is refused.
        {"AProgramAlone", noText, 0, false, true},
        {"AProgramThePluginHasNot", noText, 1, false, false},
        {"Nothing", noText, std::nullopt, false, false},
    };

    void PrintTo (const HostState& state, std::ostream* os)
    {
        *os << state.name;
    }

    class Lv2Restore : public ::testing::TestWithParam<HostState>
    {
    };

    TEST_P (Lv2Restore, ReportsSuccessOnlyForAStateTaken)
    {
        DirectInstance instance;
        ASSERT_TRUE (instance.isValid()) << "the bundle could not be instantiated";
        ASSERT_TRUE (instance.restoreNamed ("before"));

        const auto whole = restoredText (instance);
        const auto text = GetParam().text (whole);
        const auto program = GetParam().program;
        std::vector<Property> properties;
        if (text.has_value())
            properties.push_back (
                {stateKey(), text->toRawUTF8(), text->getNumBytesAsUTF8() + 1, LV2_ATOM__String});
        if (program.has_value())
            properties.push_back ({programKey(), &*program, sizeof (*program), LV2_ATOM__Int});

        const auto status = instance.restore (properties);
        EXPECT_EQ (instance.savedProgramName(), GetParam().loads ? "restored" : "before");
        EXPECT_EQ (status == LV2_STATE_SUCCESS, GetParam().succeeds) << "status " << status;
    }

    INSTANTIATE_TEST_SUITE_P (States, Lv2Restore, ::testing::ValuesIn (hostStates),
                              [] (const auto& info) { return std::string (info.param.name); });

    // A value of no bytes is read as none, wherever its data pointer points: here at a page that cannot be
    // read, so that a read of its first byte ends the test.
    TEST (Lv2StateValue, OfNoBytesIsNeverRead)
    {
        DirectInstance instance;
        ASSERT_TRUE (instance.isValid()) << "the bundle could not be instantiated";
        ASSERT_TRUE (instance.restoreNamed ("before"));

        const auto page = static_cast<size_t> (::sysconf (_SC_PAGESIZE));
        void* unreadable = ::mmap (nullptr, page, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE (unreadable, MAP_FAILED);
        const auto status = instance.restore ({{stateKey(), unreadable, 0, LV2_ATOM__String}});
        ::munmap (unreadable, page);
        EXPECT_NE (status, LV2_STATE_SUCCESS);
        EXPECT_EQ (instance.savedProgramName(), "before");
    }

    // A "program" preset's Program is an Int of four bytes: one of another size or type names no program
    // (a value read as four bytes past its two would name whatever follows it) and is refused as such. The
    // bytes after the value's own are those of program 0, which the plug-in has.
    TEST (Lv2StateValue, AProgramOfAnotherSizeOrTypeIsABadType)
    {
        DirectInstance instance;
        ASSERT_TRUE (instance.isValid()) << "the bundle could not be instantiated";
        ASSERT_TRUE (instance.restoreNamed ("before"));
        const std::int32_t programs[2] = {0, 0};
        struct Case
        {
            size_t size;
            const char* type;
        };
        for (const auto& [size, type] :
             {Case{2, LV2_ATOM__Int}, Case{1, LV2_ATOM__Int}, Case{8, LV2_ATOM__Int}, Case{4, LV2_ATOM__Long},
              Case{4, LV2_ATOM__String}})
        {
            EXPECT_EQ (instance.restore ({{programKey(), programs, size, type}}), LV2_STATE_ERR_BAD_TYPE)
                << size << " bytes of " << type;
            EXPECT_EQ (instance.savedProgramName(), "before");
        }
        // Four bytes of an Int are a program.
        EXPECT_EQ (instance.restore ({{programKey(), programs, 4, LV2_ATOM__Int}}), LV2_STATE_SUCCESS);
    }

    // Memory that runs out in the middle of a state call: the plug-in's code is refused every block of half
    // the state text's size or more, on the host's thread (its copy of the text, its encoding of a save).
    // The call answers an error, as the C interface has no other way to say so (an exception would unwind
    // into a host written in C), and the plug-in keeps its document; once memory is there again, the
    // instance saves and restores as before.
    /** What a call made while the bundle's heap refuses its requests of `bytes` or more on this thread came
        to: whether an exception left it, and how many requests were refused. */
    struct ShortOfMemory
    {
        bool threw = false;
        std::int64_t refusals = 0;
    };

    template <class Call> ShortOfMemory shortOfMemory (std::size_t bytes, Call&& call)
    {
        ShortOfMemory result;
        const host::ShortHeap shortHeap (bytes);
        try
        {
            call();
        }
        catch (...)
        {
            result.threw = true;
        }
        result.refusals = shortHeap.refusals();
        return result;
    }

    struct ShortCall
    {
        const char* name;
        LV2_State_Status (*call) (DirectInstance& instance, const juce::String& text);
    };

    const ShortCall shortCalls[] = {
        {"Restore",
         [] (DirectInstance& instance, const juce::String& text)
         {
             return instance.restore (
                 {{stateKey(), text.toRawUTF8(), text.getNumBytesAsUTF8() + 1, LV2_ATOM__String}});
         }},
        {"Save",
         [] (DirectInstance& instance, const juce::String&)
         {
             bool stored = false;
             const auto status = instance.save (stored);
             EXPECT_FALSE (stored) << "a state was stored whose making ran out of memory";
             return status;
         }},
    };

    void PrintTo (const ShortCall& call, std::ostream* os)
    {
        *os << call.name;
    }

    class Lv2StateShortOfMemory : public ::testing::TestWithParam<ShortCall>
    {
    };

    TEST_P (Lv2StateShortOfMemory, AnswersAnErrorAndKeepsTheDocument)
    {
        DirectInstance instance;
        ASSERT_TRUE (instance.isValid()) << "the bundle could not be instantiated";
        ASSERT_TRUE (instance.restoreNamed ("before"));
        const auto text = restoredText (instance);
        ASSERT_GT (text.length(), 256);

        LV2_State_Status status = LV2_STATE_SUCCESS;
        const auto [threw, refusals] = shortOfMemory (static_cast<size_t> (text.length()) / 2,
                                                      [&] { status = GetParam().call (instance, text); });
        ASSERT_FALSE (threw) << "an exception left the plug-in's C entry point";
        EXPECT_GT (refusals, 0) << "the call asked for no block the heap could refuse";
        EXPECT_EQ (status, LV2_STATE_ERR_UNKNOWN);
        EXPECT_EQ (instance.savedProgramName(), "before");
        EXPECT_TRUE (instance.restoreNamed ("after"));
    }

    INSTANTIATE_TEST_SUITE_P (Calls, Lv2StateShortOfMemory, ::testing::ValuesIn (shortCalls),
                              [] (const auto& info) { return std::string (info.param.name); });

    // Through JUCE's hosting, as a host restores a project: a saved state holding a Program beside the state
    // text restores the text.
    TEST (Lv2HostedRestore, TakesTheStateTextBesideAProgram)
    {
        const juce::ScopedJuceInitialiser_GUI juce;
        host::PluginLoader loader;
        juce::String error;
        auto instance = loader.load (host::Format::lv2, juce::File (environment ("WR_LV2_BUNDLE")),
                                     environment ("WR_LV2_URI"), rate, blockSize, error);
        ASSERT_NE (instance, nullptr) << error;
        instance->prepareToPlay (rate, blockSize);
        auto tree = host::readChunk (host::savedChunk (*instance));
        ASSERT_TRUE (tree.isValid());
        tree.setProperty (programName, "before", nullptr);
        host::applyChunk (*instance, host::writeChunk (tree));
        ASSERT_EQ (host::readChunk (host::savedChunk (*instance)).getProperty (programName), "before");

        // The host's saved state (Turtle) with the state text of a state named "restored" in place of its
        // own, and a Program put before it.
        tree.setProperty (programName, "restored", nullptr);
        juce::MemoryBlock hostState;
        instance->getStateInformation (hostState);
        auto turtle = hostState.toString();
        const auto key = turtle.indexOf (":StateString>");
        const auto keyStart = key < 0 ? -1 : turtle.substring (0, key).lastIndexOfChar ('<');
        const auto open = key < 0 ? -1 : turtle.indexOfChar (key, '"');
        const auto quotes = turtle.substring (open, open + 3) == "\"\"\"" ? 3 : 1;
        const auto close =
            open < 0 ? -1 : turtle.indexOf (open + quotes, turtle.substring (open, open + quotes));
        ASSERT_GE (keyStart, 0);
        ASSERT_GT (close, open);
        turtle = turtle.substring (0, keyStart) + "<" + juce::String (programKey()) +
                 "> \"0\"^^<http://www.w3.org/2001/XMLSchema#int> ;\n" +
                 turtle.substring (keyStart, open + quotes) + host::writeChunk (tree).toBase64Encoding() +
                 turtle.substring (close);
        hostState.replaceAll (turtle.toRawUTF8(), turtle.getNumBytesAsUTF8());
        instance->setStateInformation (hostState.getData(), static_cast<int> (hostState.getSize()));
        EXPECT_EQ (host::readChunk (host::savedChunk (*instance)).getProperty (programName).toString(),
                   "restored");
    }

    // ---------------------------------------------------------------------------------------------------
    // The editor's entry points

    /** The bundle's editor as a host's own code makes it, in a window of the program's display. */
    class DirectEditor
    {
    public:
        DirectEditor (DirectInstance& instance, ::Display* display, ::Window parent) : m_instance (instance)
        {
            using Entry = const LV2UI_Descriptor* (*)(std::uint32_t);
            const auto entry = reinterpret_cast<Entry> (::dlsym (instance.getLibrary(), "lv2ui_descriptor"));
            m_descriptor = entry != nullptr ? entry (0) : nullptr;
            m_features[0] = {LV2_INSTANCE_ACCESS_URI, instance.getHandle()};
            m_features[1] = {LV2_UI__parent, reinterpret_cast<void*> (parent)};
            m_features[2] = {LV2_URID__map, instance.getMap().feature()};
            m_display = display;
        }

        bool isValid() const noexcept { return m_descriptor != nullptr; }

        /** The editor's handle, or null when it could not be made. */
        LV2UI_Handle instantiate()
        {
            const LV2_Feature* features[] = {&m_features[0], &m_features[1], &m_features[2], nullptr};
            LV2UI_Widget widget = nullptr;
            const auto path = juce::File (environment ("WR_LV2_BUNDLE")).getFullPathName() + "/";
            return m_descriptor->instantiate (m_descriptor, environment ("WR_LV2_URI").toRawUTF8(),
                                              path.toRawUTF8(), &DirectEditor::write, this, &widget,
                                              features);
        }

        /** The host's idle turns for a while, and the editor's end. */
        void showAndClose (LV2UI_Handle ui)
        {
            const auto* idle = static_cast<const LV2UI_Idle_Interface*> (
                m_descriptor->extension_data (LV2_UI__idleInterface));
            for (int turn = 0; turn < 20; ++turn)
            {
                if (idle != nullptr)
                    idle->idle (ui);
                ::XSync (m_display, 0);
                juce::Thread::sleep (10);
            }
            m_descriptor->cleanup (ui);
        }

    private:
        static void write (LV2UI_Controller, std::uint32_t, std::uint32_t, std::uint32_t, const void*) {}

        DirectInstance& m_instance;
        const LV2UI_Descriptor* m_descriptor = nullptr;
        LV2_Feature m_features[3] = {};
        ::Display* m_display = nullptr;
    };

    /** A connection to the display DISPLAY names, closed at the end. */
    struct XConnection
    {
        XConnection() : display (::XOpenDisplay (nullptr)) {}
        ~XConnection()
        {
            if (display != nullptr)
                ::XCloseDisplay (display);
        }
        ::Display* display;
    };

    // Memory that runs out on the host's thread while the editor is made: the host is answered that there is
    // no editor, the plug-in goes on as before, and an editor made afterwards opens and closes.
    TEST (Lv2EditorShortOfMemory, IsNoEditorAndThePluginGoesOn)
    {
        if (::dlopen (bundleLibrary().getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_NOLOAD) != nullptr)
            GTEST_SKIP() << "the bundle was loaded without a display: this test runs in a program of its own";
        // An X server of the test's own, named before the bundle loads: the editor's window stays off the
        // display the other test programs share.
        ::setenv ("DISPLAY", startDisplay.c_str(), 1);
        test::useOwnDisplay();
        const XConnection x;
        ASSERT_NE (x.display, nullptr) << "no display: " << environment ("DISPLAY");
        const auto parent =
            ::XCreateSimpleWindow (x.display, DefaultRootWindow (x.display), 0, 0, 1200, 800, 0, 0, 0);
        ::XMapWindow (x.display, parent);
        ::XSync (x.display, 0);

        DirectInstance instance;
        ASSERT_TRUE (instance.isValid()) << "the bundle could not be instantiated";
        ASSERT_TRUE (instance.restoreNamed ("before"));
        DirectEditor editor (instance, x.display, parent);
        ASSERT_TRUE (editor.isValid()) << "the bundle has no editor";

        for (const std::size_t bytes : {std::size_t{64}, std::size_t{512}, std::size_t{4096}})
        {
            LV2UI_Handle ui = nullptr;
            const auto [threw, refusals] = shortOfMemory (bytes, [&] { ui = editor.instantiate(); });
            ASSERT_FALSE (threw) << "an exception left the editor's C entry point, blocks of " << bytes;
            if (refusals == 0)
                ADD_FAILURE() << "the editor asked for no block of " << bytes << " bytes or more";
            if (ui != nullptr) // made with what the heap still gave
                editor.showAndClose (ui);
        }

        EXPECT_EQ (instance.savedProgramName(), "before");
        const auto ui = editor.instantiate();
        ASSERT_NE (ui, nullptr) << "no editor with memory enough";
        editor.showAndClose (ui);
        EXPECT_TRUE (instance.restoreNamed ("after"));
        ::XDestroyWindow (x.display, parent);
    }
} // namespace
} // namespace wr
