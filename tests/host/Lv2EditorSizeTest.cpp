// The LV2 bundle's editor in hosts that size their window themselves, through the LV2 C interface with this
// program as the host: a host that calls the editor's ui:resize interface, one that resizes the editor's own
// window (jalv and every host built on suil, when the user resizes their window), and one that resizes only
// the parent window it gave the editor. The editor takes the largest size of its shape that fits, within its
// smallest and largest scale, and tells the host that size through the host's ui:resize. On an X server of
// the program's own (the editor is shown).

#include "HostHarness.h"

#include <gtest/gtest.h>

#include <lv2/instance-access/instance-access.h>
#include <lv2/ui/ui.h>

#include <dlfcn.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

// After the test framework: X11's macros (None, Bool, Status) would rename their names.
#include <X11/Xlib.h>

namespace wr
{
namespace
{
    using Size = std::pair<int, int>;

    struct Area
    {
        int x, y, width, height;
        bool operator== (const Area& other) const
        {
            return x == other.x && y == other.y && width == other.width && height == other.height;
        }
    };

    std::string text (const std::optional<Area>& area)
    {
        if (!area)
            return "none";
        return std::to_string (area->width) + " x " + std::to_string (area->height) + " at " +
               std::to_string (area->x) + ", " + std::to_string (area->y);
    }

    std::string bundleLibrary()
    {
        std::error_code error;
        for (const auto& file :
             std::filesystem::directory_iterator (test::environment ("WR_LV2_BUNDLE"), error))
            if (file.is_regular_file (error) && file.path().extension() == ".so")
                return file.path().string();
        return {};
    }

    /** How the host gives the editor a size. */
    enum class Sizing
    {
        interface,  ///< it calls the editor's LV2UI_Resize::ui_resize
        ownWindow,  ///< it resizes the editor's window, as suil does
        parentOnly, ///< it resizes the parent window it gave the editor, and nothing else
    };

    const char* nameOf (Sizing sizing)
    {
        switch (sizing)
        {
        case Sizing::interface:
            return "the editor's resize interface";
        case Sizing::ownWindow:
            return "the editor's own window";
        case Sizing::parentOnly:
            return "the parent window only";
        }
        return "";
    }

    /** The host's side: a parent window of the display's, the editor made in it with the features hosts hand
        it, the sizes the editor asks for kept, and the host's idle turns. */
    class SizingHost
    {
    public:
        SizingHost() : m_display (::XOpenDisplay (nullptr))
        {
            if (m_display == nullptr)
                return;
            m_parent =
                ::XCreateSimpleWindow (m_display, DefaultRootWindow (m_display), 0, 0, 1040, 635, 0, 0, 0);
            ::XMapWindow (m_display, m_parent);
            ::XSync (m_display, 0);
        }

        ~SizingHost()
        {
            if (m_ui != nullptr)
                m_descriptor->cleanup (m_ui);
            if (m_display == nullptr)
                return;
            ::XDestroyWindow (m_display, m_parent);
            ::XCloseDisplay (m_display);
        }

        SizingHost (const SizingHost&) = delete;
        SizingHost& operator= (const SizingHost&) = delete;

        bool hasDisplay() const noexcept { return m_display != nullptr; }

        /** Makes the editor of `instance`; false when the bundle has none or it could not be made. */
        bool open (test::Lv2Instance& instance)
        {
            // Loaded already, by the instance: only its editor's descriptor is looked up.
            void* library = ::dlopen (bundleLibrary().c_str(), RTLD_NOW | RTLD_LOCAL);
            using Entry = const LV2UI_Descriptor* (*)(std::uint32_t);
            const auto entry = library != nullptr
                                   ? reinterpret_cast<Entry> (::dlsym (library, "lv2ui_descriptor"))
                                   : nullptr;
            m_descriptor = entry != nullptr ? entry (0) : nullptr;
            if (m_descriptor == nullptr)
                return false;
            m_idle = static_cast<const LV2UI_Idle_Interface*> (
                m_descriptor->extension_data (LV2_UI__idleInterface));
            m_resize = static_cast<const LV2UI_Resize*> (m_descriptor->extension_data (LV2_UI__resize));

            const LV2_Feature access{LV2_INSTANCE_ACCESS_URI, instance.handle()};
            const LV2_Feature parent{LV2_UI__parent, reinterpret_cast<void*> (m_parent)};
            const LV2_Feature resize{LV2_UI__resize, &m_hostResize};
            const LV2_Feature map{LV2_URID__map, instance.map().feature()};
            const LV2_Feature* features[] = {&access, &parent, &resize, &map, nullptr};
            const auto bundle = test::environment ("WR_LV2_BUNDLE") + "/";
            LV2UI_Widget widget = nullptr;
            m_ui = m_descriptor->instantiate (
                m_descriptor, test::environment ("WR_LV2_URI").c_str(), bundle.c_str(),
                [] (LV2UI_Controller, std::uint32_t, std::uint32_t, std::uint32_t, const void*) {}, this,
                &widget, features);
            m_widget = static_cast<::Window> (reinterpret_cast<std::uintptr_t> (widget));
            return m_ui != nullptr && m_idle != nullptr && m_resize != nullptr;
        }

        /** Gives the editor `size` as the host of `sizing` does; the answer of the editor's resize interface
            (0 for success), 0 for the others. */
        int give (Sizing sizing, Size size)
        {
            const auto width = static_cast<unsigned int> (size.first);
            const auto height = static_cast<unsigned int> (size.second);
            switch (sizing)
            {
            case Sizing::interface:
                return m_resize->ui_resize (m_ui, size.first, size.second);
            case Sizing::ownWindow:
                ::XResizeWindow (m_display, m_widget, width, height);
                break;
            case Sizing::parentOnly:
                ::XResizeWindow (m_display, m_parent, width, height);
                break;
            }
            ::XSync (m_display, 0);
            return 0;
        }

        /** Idle turns, a frame apart, until `done` holds (true) or a minute has passed (false). */
        template <class Done> bool idleUntil (Done done, int ms = 60000)
        {
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (ms);
            while (!done())
            {
                if (std::chrono::steady_clock::now() > end)
                    return false;
                ::XSync (m_display, 0);
                m_idle->idle (m_ui);
                std::this_thread::sleep_for (std::chrono::milliseconds (20));
            }
            return true;
        }

        /** The editor's area in its window: that of the window JUCE makes for its OpenGL context, which it
            keeps on the editor's bounds; none before the editor's deferred set-up has attached OpenGL. */
        std::optional<Area> editorArea() const
        {
            ::Window root = 0, parent = 0, *children = nullptr;
            unsigned int count = 0;
            if (::XQueryTree (m_display, m_widget, &root, &parent, &children, &count) == 0)
                return std::nullopt;
            const auto child = count > 0 ? children[0] : 0;
            if (children != nullptr)
                ::XFree (children);
            int x = 0, y = 0;
            unsigned int width = 0, height = 0, border = 0, depth = 0;
            if (child == 0 ||
                ::XGetGeometry (m_display, child, &root, &x, &y, &width, &height, &border, &depth) == 0)
                return std::nullopt;
            return Area{x, y, static_cast<int> (width), static_cast<int> (height)};
        }

        /** The sizes the editor asked the host for, in order. */
        const std::vector<Size>& asked() const noexcept { return m_asked; }

    private:
        static int askedFor (LV2UI_Feature_Handle handle, int width, int height)
        {
            static_cast<SizingHost*> (handle)->m_asked.emplace_back (width, height);
            return 0;
        }

        ::Display* m_display;
        ::Window m_parent = 0;
        ::Window m_widget = 0;
        const LV2UI_Descriptor* m_descriptor = nullptr;
        const LV2UI_Idle_Interface* m_idle = nullptr;
        const LV2UI_Resize* m_resize = nullptr;
        LV2UI_Handle m_ui = nullptr;
        LV2UI_Resize m_hostResize{this, &SizingHost::askedFor};
        std::vector<Size> m_asked;
    };

    std::string text (Size size)
    {
        return std::to_string (size.first) + " x " + std::to_string (size.second);
    }

    /** The editor made and set up for each test; the plug-in outlives it (the host closes the editor first).
     */
    class Lv2EditorSize : public ::testing::TestWithParam<Sizing>
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE (instance.isValid()) << "the bundle could not be instantiated";
            ASSERT_TRUE (host.hasDisplay()) << "no display";
            ASSERT_TRUE (host.open (instance)) << "no editor";
            // The user resizes the host's window once the editor is set up.
            ASSERT_TRUE (host.idleUntil ([&] { return host.editorArea().has_value(); }))
                << "the editor was never set up";
        }

        test::Lv2Instance instance{48000.0, 256, false};
        SizingHost host;
    };

    TEST_P (Lv2EditorSize, TakesTheLargestSizeOfItsShapeThatFitsCentredWithinItsLimits)
    {
        // The editor asked for its own size as it opened: its base size at the scale of a fresh home.
        ASSERT_EQ (host.asked(), std::vector<Size> ({{1040, 635}}));

        struct Case
        {
            Size given;
            Area taken;
            bool told; ///< whether the host is asked for room: only where the editor does not fit
        };
        const Case cases[] = {
            {{1400, 875}, {0, 10, 1400, 854}, false},      // jalv's window at 1400 x 900: the width fills
            {{2000, 700}, {427, 0, 1146, 700}, false},     // the height fills
            {{4000, 3000}, {960, 865, 2080, 1270}, false}, // too large: the largest scale's size
            {{300, 200}, {0, 0, 780, 476}, true},          // too small: the smallest scale's size
            {{1300, 793}, {0, 0, 1300, 793}, false},       // a scale's own size, taken as it is
        };
        for (const auto& c : cases)
        {
            const auto askedBefore = host.asked().size();
            ASSERT_EQ (host.give (GetParam(), c.given), 0) << text (c.given);
            EXPECT_TRUE (host.idleUntil ([&] { return host.editorArea() == c.taken; }))
                << "given " << text (c.given) << " through " << nameOf (GetParam()) << ", the editor took "
                << text (host.editorArea()) << ", not " << text (c.taken);
            if (c.told)
            {
                EXPECT_TRUE (host.idleUntil ([&] { return host.asked().size() > askedBefore; }))
                    << "given " << text (c.given) << ", the host was not asked for room";
            }
            if (host.asked().size() > askedBefore)
            {
                EXPECT_EQ (host.asked().back(), Size (c.taken.width, c.taken.height)) << text (c.given);
            }
            EXPECT_EQ (host.asked().size(), askedBefore + (c.told ? 1 : 0)) << text (c.given);
        }
    }

    // Hosts make their calls back to back: the editor takes the last size, and asks for no room that the
    // sizes before it would have needed.
    TEST_P (Lv2EditorSize, ResizesBetweenTwoIdleTurnsEndAtTheLastSize)
    {
        for (const auto& size : {Size (1300, 1200), Size (500, 400), Size (1400, 875)})
            ASSERT_EQ (host.give (GetParam(), size), 0);
        const Area taken{0, 10, 1400, 854};
        EXPECT_TRUE (host.idleUntil ([&] { return host.editorArea() == taken; })) << text (host.editorArea());
        EXPECT_EQ (host.asked(), std::vector<Size> ({{1040, 635}}));
    }

    INSTANTIATE_TEST_SUITE_P (Sizings, Lv2EditorSize,
                              ::testing::Values (Sizing::interface, Sizing::ownWindow, Sizing::parentOnly));
} // namespace
} // namespace wr
