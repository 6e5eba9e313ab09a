// The first screen of the Standalone whose last session's state it could not restore, as the Standalone makes
// it: the processor is made, handed the state through the call the Standalone's window makes, and its editor
// opened. The dialog says the session could not be restored and what the user starts with, and no preset is
// said to be anything; a session restored with repairs is said to be restored.

#include "tests/support/CallingKeeper.h"
#include "EditorFixture.h"
#include "plugin/context/ProductTexts.h"
#include "plugin/processor/HostState.h"
#include "plugin/processor/HostStateCalls.h"
#include "plugin/services/ProgramFile.h"
#include "state/persist/LoadReport.h"
#include "runtime/text/MarkupEscape.h"
#include "runtime/text/OutsideText.h"
#include "texts/Texts.h"
#include "ui/toolkit/controls/RegionClickControl.h"
#include "ui/editor/MainScreen.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/TextElement.h"
#include "ui/toolkit/elements/TextMarkup.h"

#include <optional>
#include <vector>
#include <string>

namespace wr::test
{
namespace
{
    /** The components of that type under `root`, in the order of the tree. */
    template <class Type> void findUnder (juce::Component& root, std::vector<Type*>& found)
    {
        if (auto* component = dynamic_cast<Type*> (&root))
            found.push_back (component);
        for (auto* child : root.getChildren())
            findUnder<Type> (*child, found);
    }

    /** What the dialog that shows that title shows, as its labels and paragraphs draw it; nothing while no
        dialog shows it. */
    struct Shown
    {
        juce::StringArray labels;
        juce::StringArray paragraphs;
    };

    std::optional<Shown> dialogTitled (juce::Component& layer, const juce::String& title)
    {
        std::vector<LabelElement*> labels;
        findUnder (layer, labels);
        for (auto* label : labels)
        {
            if (label->getShownText() != title)
                continue;
            // The dialog's panel holds its title, its paragraphs and its buttons.
            auto& panel = *label->getParentComponent();
            Shown shown;
            std::vector<LabelElement*> panelLabels;
            findUnder (panel, panelLabels);
            for (auto* each : panelLabels)
                shown.labels.add (each->getShownText());
            std::vector<RegionClickControl*> paragraphs;
            findUnder (panel, paragraphs);
            for (auto* paragraph : paragraphs)
            {
                std::vector<TextElement*> texts;
                findUnder (*paragraph, texts);
                juce::String plain;
                for (auto* text : texts)
                    for (const auto& segment : parseTextMarkup (text->getText()))
                        plain << segment.text;
                // An empty one (after the report's last blank line) shows nothing.
                if (plain.isNotEmpty())
                    shown.paragraphs.add (plain);
            }
            return shown;
        }
        return std::nullopt;
    }

    /** The Standalone's first screen: what the dialog titled `title` shows once the opened editor shows it;
        nothing while it never does. */
    class FirstScreenTest : public EditorFixture
    {
    protected:
        static std::optional<Shown> dialogOnFirstScreen (TickedEditor& editor, const juce::String& title)
        {
            auto& layer = editor.getMainScreen()->getDialogLayer();
            std::optional<Shown> shown;
            runUntil (
                [&]
                {
                    shown = dialogTitled (layer, title);
                    return shown.has_value();
                });
            return shown;
        }
    };

    struct FirstScreen
    {
        const char* name;
        bool startupSettings;
        const char* startsWith;
    };

    void PrintTo (const FirstScreen& screen, std::ostream* os)
    {
        *os << screen.name;
    }

    const FirstScreen firstScreens[] = {
        {"AFreshRack", false, LoadReport::lastSessionNotRestoredFreshRack},
        {"TheStartupSettings", true, LoadReport::lastSessionNotRestoredStartupSettings},
    };

    class LastSessionReport : public FirstScreenTest, public ::testing::WithParamInterface<FirstScreen>
    {
    };

    TEST_P (LastSessionReport, SaysTheSessionWasNotRestoredAndWhatTheUserStartsWith)
    {
        if (GetParam().startupSettings)
        {
            // The settings chosen for start-up, which the next instance starts with.
            user().masterMix.setValue (0.25f, StateUpdateContext (0));
            const auto startup = processor().getBaseContext().getStartupPreset().getFile();
            ASSERT_TRUE (startup.getParentDirectory().createDirectory());
            auto& transmitter = processor().getTransmitter();
            ASSERT_TRUE (ProgramFile::save (transmitter, startup, 0, transmitter.getFormat(), std::nullopt));
            m_processor = std::make_unique<AudioProcessor>();
            ASSERT_EQ (user().masterMix.m_value, 0.25f);
        }
        // The status line's texts (the editor's welcome among them).
        juce::StringArray statuses;
        const auto responder = EventResponder::callFunctionOn (
            *processor().getBaseContext().getEventDispatcher(),
            {static_cast<ActionId> (LoadReport::statusMessageEventId)},
            [&statuses] (const Event& event) { statuses.add (event.getStringValue()); });

        const auto before = user().masterMix.m_value;
        const char notAState[] = "abc";
        EXPECT_FALSE (restoreLastSession (processor(), notAState, 3));
        auto editor = openReady();
        auto& layer = editor->getMainScreen()->getDialogLayer();
        const auto text = [] (const char* key) { return ProductTexts::get (key); };
        const auto shown = dialogOnFirstScreen (*editor, text (LoadReport::lastSessionNotRestored));
        ASSERT_TRUE (shown.has_value()) << "no dialog says the session could not be restored";

        ASSERT_EQ (shown->paragraphs.size(), 2) << shown->paragraphs.joinIntoString ("|");
        EXPECT_EQ (shown->paragraphs[0], text (GetParam().startsWith));
        EXPECT_TRUE (shown->paragraphs[1].startsWith ("Errors:\n- The data (3 bytes)"))
            << shown->paragraphs[1];
        std::vector<LabelElement*> all;
        findUnder (layer, all);
        for (auto* label : all)
            EXPECT_FALSE (label->getShownText().contains ("could not be loaded")) << label->getShownText();
        EXPECT_TRUE (statuses.contains (text (LoadReport::lastSessionNotRestored)))
            << statuses.joinIntoString ("|");
        for (const auto& line : statuses)
            EXPECT_FALSE (line.contains ("could not be loaded")) << line;
        EXPECT_EQ (user().masterMix.m_value, before);
    }

    INSTANTIATE_TEST_SUITE_P (Starts, LastSessionReport, ::testing::ValuesIn (firstScreens),
                              [] (const auto& info) { return std::string (info.param.name); });

    class LastSessionKept : public FirstScreenTest
    {
    };

    // Where the Standalone kept the session aside, the first screen says so under what the user starts with,
    // the path shown as it stands whatever it holds.
    TEST_F (LastSessionKept, TheFirstScreenSaysWhereTheSessionWasKept)
    {
        const juce::File copy ("/tmp/a <b> & \"c\".settings.unrestored");
        test::CallingKeeper keeper (
            [&copy] (bool)
            {
                return Texts::get().lastSessionKeptAside.format (
                    {{"path", escapeTextMarkup (OutsideText::quoted (copy.getFullPathName()))}});
            });
        const char notAState[] = "abc";
        EXPECT_FALSE (restoreLastSession (processor(), notAState, 3, &keeper));
        auto editor = openReady();
        const auto shown =
            dialogOnFirstScreen (*editor, ProductTexts::get (LoadReport::lastSessionNotRestored));
        ASSERT_TRUE (shown.has_value());
        ASSERT_EQ (shown->paragraphs.size(), 3) << shown->paragraphs.joinIntoString ("|");
        EXPECT_EQ (shown->paragraphs[0], ProductTexts::get (LoadReport::lastSessionNotRestoredFreshRack));
        EXPECT_EQ (shown->paragraphs[1], Texts::get().lastSessionKeptAside.format (
                                             {{"path", OutsideText::quoted (copy.getFullPathName())}}));
        EXPECT_TRUE (shown->paragraphs[1].contains ("\"/tmp/a <b> & \\\"c\\\".settings.unrestored\""))
            << shown->paragraphs[1];
    }

    class LastSessionRepaired : public FirstScreenTest
    {
    };

    // A last session restored with values it repaired: the first screen's dialog calls it the last session
    // restored, names what was repaired, and calls nothing a preset; nothing is kept aside.
    TEST_F (LastSessionRepaired, TheFirstScreenCallsItTheLastSessionRestoredAndNamesTheRepair)
    {
        int kept = 0;
        test::CallingKeeper keeper (
            [&kept] (bool)
            {
                ++kept;
                return juce::String ("It was kept.");
            });
        const auto state = savedHolding (processor(), {{"volume/bands/0/volume/lfo/timingMode", 99}});
        EXPECT_TRUE (
            restoreLastSession (processor(), state.getData(), static_cast<int> (state.getSize()), &keeper));
        auto editor = openReady();
        const auto shown = dialogOnFirstScreen (*editor, ProductTexts::get ("lastSessionRestored"));
        ASSERT_TRUE (shown.has_value()) << "no dialog says the session was restored";
        ASSERT_EQ (shown->paragraphs.size(), 1) << shown->paragraphs.joinIntoString ("|");
        EXPECT_TRUE (shown->paragraphs[0].startsWith ("Warnings:\n- Volume Low Timing Mode ("))
            << shown->paragraphs[0];
        for (const auto& label : shown->labels)
            EXPECT_FALSE (label.containsIgnoreCase ("preset")) << label;
        EXPECT_EQ (kept, 0);
    }

    class LastSessionRestore : public ProcessorTest
    {
    };

    TEST_F (LastSessionRestore, AStateIsRestoredAsAHostsIs)
    {
        AudioProcessor source;
        source.getUserDocument().masterMix.setValue (0.25f, StateUpdateContext (0));
        juce::MemoryBlock saved;
        source.getStateInformation (saved);
        EXPECT_TRUE (restoreLastSession (processor(), saved.getData(), static_cast<int> (saved.getSize())));
        EXPECT_EQ (user().masterMix.m_value, 0.25f);
    }
} // namespace
} // namespace wr::test
