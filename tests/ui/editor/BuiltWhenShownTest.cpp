#include "EditorFixture.h"

#include "plugin/registry/WarpelRegistry.h"
#include "ui/editor/MainScreen.h"
#include "ui/editor/browser/WarpelScreen.h"
#include "ui/editor/line/WarpelLine.h"
#include "ui/editor/trigger/AudioTriggerGraphs.h"
#include "ui/editor/trigger/AudioTriggerPanel.h"
#include "ui/toolkit/controls/ClickControl.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/controls/ValueAdapter.h"

#include <string>
#include <typeinfo>
#include <vector>

namespace wr::test
{
namespace
{
    /** Two instances, each with its editor: the module browser and the trigger panel of one shown at its open
        (or its first tick), those of the other shown later; both open at once. */
    class BuiltWhenShownTest : public EditorFixture
    {
    protected:
        template <class Node, class Value> static void set (Node& node, const Value& value)
        {
            node.getSimpleModifier()->setValue (value, node.getDefaultContext());
        }

        static std::unique_ptr<TickedEditor> openOn (AudioProcessor& instance)
        {
            auto editor = std::make_unique<TickedEditor> (instance, userArea (1920, 1080));
            runUntil ([&] { return editor->isUiReady(); });
            return editor;
        }

        static void putInRack (PluginState& document, std::initializer_list<WarpelId> ids)
        {
            for (auto id : ids)
            {
                set (document.getModuleState (id)->VISIBLE, true);
                set (document.getModuleState (id)->on, true);
            }
        }

        /** The tip line's row at the bottom of the window, which scrolls on a timer of its own. */
        static constexpr int tipRowTop = 609;

        /** Every shown component of `editor` above the tip row in the focus traversal order, as its class and
            its place in the editor. */
        static std::vector<std::string> focusOrder (AudioEditor& editor)
        {
            std::vector<std::string> order;
            for (auto* c : juce::FocusTraverser().getAllComponents (&editor))
            {
                const auto area = editor.getLocalArea (c, c->getLocalBounds());
                if (area.getY() < tipRowTop)
                    order.push_back (std::string (typeid (*c).name()) + " " + area.toString().toStdString());
            }
            return order;
        }

        /** The pixels of `a` and `b` (above the tip row when they are editors) that differ. */
        static int differingPixels (juce::Component& a, juce::Component& b)
        {
            const auto area = [] (juce::Component& c)
            {
                return dynamic_cast<AudioEditor*> (&c) != nullptr ? c.getLocalBounds().withHeight (tipRowTop)
                                                                  : c.getLocalBounds();
            };
            const auto one = a.createComponentSnapshot (area (a));
            const auto two = b.createComponentSnapshot (area (b));
            if (one.getBounds() != two.getBounds())
                return -1;
            int count = 0;
            for (int y = 0; y < one.getHeight(); ++y)
                for (int x = 0; x < one.getWidth(); ++x)
                    count += one.getPixelAt (x, y) != two.getPixelAt (x, y) ? 1 : 0;
            return count;
        }

        std::unique_ptr<AudioProcessor> otherInstance = std::make_unique<AudioProcessor>();
        PluginState& other() { return otherInstance->getUserDocument(); }
    };

    /** A module whose default section is not its only one. */
    WarpelId moduleWithSections()
    {
        for (auto id : getDefaultWarpelOrder())
            if (id != WarpelId::Time && getWarpelConfig (id).enabled &&
                getWarpelConfig (id).sections.size() > 1)
                return id;
        return WarpelId::Time;
    }
} // namespace

TEST_F (BuiltWhenShownTest, TheTriggerPanelComesWithItsFirstSetUpRequestAsAnOpenWithItAskedForBuildsIt)
{
    for (auto* document : {&user(), &other()})
    {
        set (document->audioTriggering.threshold, 0.3f);
        set (document->bypassed, true);
    }
    set (other().audioTriggering.setupIsVisible, true);
    auto late = openOn (processor());
    auto early = openOn (*otherInstance);
    EXPECT_FALSE (late->isTriggerPanelBuilt());
    EXPECT_TRUE (early->isTriggerPanelBuilt());
    for (auto* editor : {late.get(), early.get()})
        editor->tick(); // both racks are empty: the browser under both, whenever their timers tick

    set (user().audioTriggering.setupIsVisible, true);
    ASSERT_TRUE (late->isTriggerPanelBuilt());
    for (auto* editor : {late.get(), early.get()})
    {
        auto* panel = editor->getTriggerPanel();
        auto& header = editor->getMainScreen()->getHeaderParent();
        EXPECT_TRUE (panel->isVisible());
        EXPECT_EQ (panel->getParentComponent(), &header);
        EXPECT_EQ (header.getIndexOfChildComponent (panel),
                   header.getIndexOfChildComponent (editor->getModuleLine()) + 1);
        EXPECT_EQ (editor->getLocalArea (panel, panel->getLocalBounds()),
                   juce::Rectangle<int> (0, 44, 1040, 170));
        EXPECT_FALSE (editor->getModuleLine()->isVisible()); // the panel lies over it
        EXPECT_EQ (panel->getFloatingGraph()->getThreshold(), 0.3f);
        EXPECT_TRUE (panel->isBypassOverlayShown());
    }
    EXPECT_EQ (focusOrder (*late), focusOrder (*early));
    EXPECT_EQ (differingPixels (*late->getTriggerPanel(), *early->getTriggerPanel()), 0);
    EXPECT_EQ (differingPixels (*late, *early), 0);

    // Closed and asked for again, it is the same panel; the line comes back in between.
    auto* built = late->getTriggerPanel();
    built->getCloseButton()->performClick ({});
    EXPECT_FALSE (built->isVisible());
    EXPECT_TRUE (late->getModuleLine()->isVisible());
    set (user().audioTriggering.setupIsVisible, true);
    EXPECT_EQ (late->getTriggerPanel(), built);
    EXPECT_TRUE (built->isVisible());
}

TEST_F (BuiltWhenShownTest, TheModuleBrowserComesWhenFirstShownAndPicksWithTheSectionsRememberedSinceTheOpen)
{
    const auto module = moduleWithSections();
    ASSERT_NE (module, WarpelId::Time);
    // The late one opens on a rack: no browser until the line's add button.
    putInRack (user(), {WarpelId::Time, module});
    set (user().selectedSection, SectionId{WarpelId::Time, 0});
    auto late = openOn (processor());
    late->tick();
    EXPECT_FALSE (late->isWarpelScreenBuilt());
    // The early one opens on an empty rack: its first tick shows the browser.
    auto early = openOn (*otherInstance);
    early->tick();
    ASSERT_TRUE (early->isWarpelScreenBuilt());
    putInRack (other(), {WarpelId::Time, module});

    // Sections selected while the late editor has no browser are remembered all the same.
    for (auto* document : {&user(), &other()})
    {
        set (document->selectedSection, SectionId{module, 1});
        set (document->selectedSection, SectionId{WarpelId::Time, 0});
    }
    late->tick();
    early->tick();
    EXPECT_FALSE (late->isWarpelScreenBuilt());
    late->getModuleLine()->getAddButton().performClick ({});
    ASSERT_TRUE (late->isWarpelScreenBuilt());

    for (auto* editor : {late.get(), early.get()})
    {
        auto* browser = editor->getWarpelScreen();
        EXPECT_TRUE (browser->isVisible());
        EXPECT_EQ (browser->getParentComponent(), editor->getMainScreen());
        EXPECT_EQ (editor->getMainScreen()->getIndexOfChildComponent (browser),
                   editor->getMainScreen()->getIndexOfChildComponent (editor->getPanelArea()) + 1);
        EXPECT_EQ (browser->getPosition(), juce::Point<int> (0, 92));
        EXPECT_FALSE (editor->getModuleLine()->getAddButton().isVisible()); // the browser is open
        EXPECT_EQ (browser->findBox (module)->getAddButton().getValueAdapter()->getIndex(), 1);
        EXPECT_EQ (editor->getShownModule(), static_cast<int> (WarpelId::Time));
    }
    EXPECT_EQ (focusOrder (*late), focusOrder (*early));
    EXPECT_EQ (differingPixels (*late->getWarpelScreen(), *early->getWarpelScreen()), 0);
    EXPECT_EQ (differingPixels (*late, *early), 0);

    // A box of a module in the rack picks the section remembered for it, and the browser goes.
    for (auto* editor : {late.get(), early.get()})
    {
        auto* browser = editor->getWarpelScreen();
        browser->findBox (module)->getAddButton().performClick ({});
        EXPECT_FALSE (browser->isVisible());
        EXPECT_TRUE (editor->getModuleLine()->getAddButton().isVisible());
    }
    EXPECT_EQ (user().selectedSection.m_value, (SectionId{module, 1}));
    EXPECT_EQ (other().selectedSection.m_value, (SectionId{module, 1}));
}
} // namespace wr::test
