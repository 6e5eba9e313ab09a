/*
 * Drives a probe module panel through document changes and update ticks and checks what is built,
 * kept, shown or hidden. A change marks the panel, and updateIfNeeded then replaces the affected
 * parts among the spectrum strip, the controls strip and the wave panel. The probe's switches are
 * set between makePanel and the first updateIfNeeded, because the build reads them. Overlay key,
 * selector state and the closing of the trigger set-up do not wait for the tick, so they are
 * checked straight after the change.
 */
#include "PanelTestSupport.h"

#include "plugin/registry/WarpelRegistry.h"
#include "ui/factory/PanelDocument.h"
#include "plugin/registry/ValueFormatters.h"
#include "ui/panels/WarpelUi.h"
#include "state/schema/base/WarpelBandStateBase.h"
#include "state/schema/base/WarpelSectionState.h"
#include "state/schema/lfo/LfoEnums.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/controls/MoveControl.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/factory/WarpelControlFactory.h"
#include "ui/styles/ProductStyles.h"
#include "ui/styles/keys/ViewStyleKeys.h"

namespace wr::test
{
namespace
{
    /** A module panel that counts its controls builds and records the factory's module and band. */
    class ProbePanel : public WarpelUiBandSplitted
    {
    public:
        explicit ProbePanel (const WarpelUiContext& context) : WarpelUiBandSplitted (context) {}
        using WarpelUiBandSplitted::toggleWaveEnlarged;

        // Runs once for each controls strip the panel builds, so controlsBuilt tells a rebuilt
        // strip from a kept one. The band and module are copied out because the factory is only
        // passed in for the call.
        void createControls (Box* container, WarpelControlFactory& factory, AttachLayout&,
                             ListenerArray&) override
        {
            ++controlsBuilt;
            lastContainer = container;
            addSliders();
            factoryBand = factory.getBand();
            factoryModule = factory.getWarpelId();
        }

        /** With sections, `createControls` adds a section slider per section, 70 pixels apart. */
        int sectionSliders = 0;
        // Plain pointers to the sliders of the strip built last. They are filled anew on each
        // build, so a test must not hold on to one across a rebuild.
        std::vector<MoveControl*> sliders;

        void addSliders()
        {
            // Without this, pointers from an earlier build would stay in front and index 0 would
            // no longer be the current strip's first slider.
            sliders.clear();
            for (int i = 0; i < sectionSliders; ++i)
                sliders.push_back (addSectionSlider ({10 + 70 * i, 0, 60, 102}, ControlCorners::all, i, false,
                                                     ValueFormatters::formatPercent, {}, "tip"));
        }

        int controlsBuilt = 0;
        // The value -1 means that no controls have been built yet, as it is neither a band nor a
        // module that the tests expect.
        int factoryBand = -1, factoryModule = -1;
        Box* lastContainer = nullptr;
        /** Whether a band switch keeps the shown strip, as some modules' panels do. */
        bool keepsStrips = false;

    protected:
        bool keepsControlsPerBand() const override { return keepsStrips; }
    };
} // namespace

class ModulePanel : public PanelFixture
{
protected:
    // Returns a panel whose parts are not built yet. That leaves the caller room to set
    // sectionSliders and keepsStrips before the first updateIfNeeded.
    std::unique_ptr<ProbePanel> makePanel (WarpelId id)
    {
        WarpelUiContext ui;
        ui.warpelId = static_cast<int> (id);
        ui.carrier = &carrier;
        return std::make_unique<ProbePanel> (ui);
    }

    // Dereferences the lookup directly, so the id must name a module the document has.
    WarpelStateBase& module (WarpelId id) { return *document().getModuleState (id); }
};

TEST_F (ModulePanel, ThePanelsDocumentIsTheEditedUserSide)
{
    EXPECT_EQ (findUserDocument (carrier), &document());
    // Without a base context there is no processor to reach, so the lookup answers null even
    // though the UI context is present.
    EXPECT_EQ (findUserDocument (UicCarrier (nullptr, &context)), nullptr);
}

TEST_F (ModulePanel, OverlayFollowsModuleOnAndBypass)
{
    auto panel = makePanel (WarpelId::Drive);
    const auto& colours = static_cast<const ProductStyles&> (*context.getStyles()).getColours();
    struct Case
    {
        bool on, bypassed;
        const ColourKey* key;
    };
    // Bypass wins over the module's own switch: off and bypassed together give the bypass overlay.
    // Only a module that is on and not bypassed has no overlay, which the null key stands for.
    for (auto c : {Case{false, false, &WarpelUiKeys::INACTIVE_OVERLAY},
                   Case{true, true, &WarpelUiKeys::BYPASS_OVERLAY},
                   Case{false, true, &WarpelUiKeys::BYPASS_OVERLAY}, Case{true, false, nullptr}})
    {
        set (module (WarpelId::Drive).on, c.on);
        set (document().bypassed, c.bypassed);
        EXPECT_EQ (panel->getOverlayKey(), c.key) << c.on << c.bypassed;

        // The whole panel, children included, is dimmed by the overlay colour (here over the empty wave area
        // box).
        panel->updateIfNeeded();
        const auto pixel = snapshot (*panel).getPixelAt (500, 300);
        // Keys are told apart by address, so this must compare with the same static key objects
        // that the cases name.
        const auto expected = c.key == &WarpelUiKeys::INACTIVE_OVERLAY ? colours.inactiveOverlay
                              : c.key != nullptr                       ? colours.bypassOverlay
                                                                       : juce::Colours::transparentBlack;
        EXPECT_EQ (pixel.getAlpha(), expected.getAlpha()) << c.on << c.bypassed;
    }
}

TEST_F (ModulePanel, PartsAreBuiltOnTheTickAtTheirPlaces)
{
    auto panel = makePanel (WarpelId::Filter);
    EXPECT_EQ (panel->getBounds(), juce::Rectangle<int> (0, 0, 1040, 517));
    EXPECT_TRUE (panel->needsUpdate());
    EXPECT_EQ (panel->getSpectrumBox(), nullptr); // nothing is built in the constructor

    panel->updateIfNeeded();
    EXPECT_FALSE (panel->needsUpdate());
    ASSERT_NE (panel->getSpectrumBox(), nullptr);
    ASSERT_NE (panel->getControlsBox(), nullptr);
    EXPECT_EQ (panel->getSpectrumBox()->getBounds(), juce::Rectangle<int> (0, 0, 360, 122));
    EXPECT_EQ (panel->getControlsBox()->getBounds(), juce::Rectangle<int> (360, 0, 680, 122));
    ASSERT_NE (panel->lastContainer, nullptr);
    // The container is 10 narrower than the 680 wide strip, and 10 + 102 = 112 leaves 10 free
    // below it in the height of 122.
    EXPECT_EQ (panel->lastContainer->getBounds(), juce::Rectangle<int> (0, 10, 670, 102));
    EXPECT_EQ (panel->factoryModule, static_cast<int> (WarpelId::Filter));
    EXPECT_EQ (panel->controlsBuilt, 1);

    // A tick without changes rebuilds nothing.
    auto* spectrum = panel->getSpectrumBox();
    panel->updateIfNeeded();
    EXPECT_EQ (panel->getSpectrumBox(), spectrum);
    EXPECT_EQ (panel->controlsBuilt, 1);
}

TEST_F (ModulePanel, SectionChangesWithinOneTickRebuildSpectrumAndWaveOnceAndKeepTheControls)
{
    auto panel = makePanel (WarpelId::Crush);
    panel->updateIfNeeded();
    auto* controls = panel->getControlsBox();
    // A safe pointer turns null when its component is deleted, which is how the checks below
    // recognise a replaced part.
    juce::Component::SafePointer<Box> spectrum (panel->getSpectrumBox());
    juce::Component::SafePointer<juce::Component> wave (panel->getWaveUi());

    for (int i = 0; i < 10; ++i)
        set (document().selectedSection, SectionId{WarpelId::Crush, i % 2});
    EXPECT_TRUE (panel->needsUpdate());
    // The panel's section follows the document at once, before the tick; only the parts wait. The
    // loop ends with i = 9, and 9 % 2 selects section 1.
    EXPECT_EQ (panel->getSection(), &getSectionConfig (SectionId{WarpelId::Crush, 1}));
    panel->updateIfNeeded();

    EXPECT_EQ (panel->controlsBuilt, 1);
    EXPECT_EQ (panel->getControlsBox(), controls);
    EXPECT_EQ (spectrum, nullptr); // replaced
    EXPECT_NE (panel->getSpectrumBox(), nullptr);
    EXPECT_EQ (wave, nullptr); // replaced
    ASSERT_NE (panel->getWaveUi(), nullptr);
    // The probe adds no section sliders here, so there are no selectors among the panel's children
    // to raise this count.
    EXPECT_EQ (panel->getNumChildComponents(), 3); // both strips and the wave panel
}

TEST_F (ModulePanel, EffectiveBandFallsBackToTheMiddleForAnEmptyOuterBand)
{
    struct Case
    {
        int selected;
        float low, high;
        int expected;
    };
    // The low band is empty when low is 0 and the high band when high is 1. Selecting 0 with low
    // 0.0 therefore gives 1, but with low 0.3 it stays 0; selecting 2 with high 1.0 gives 1, but
    // with high 0.7 it stays 2. The middle band needs no fallback.
    for (auto c : {Case{0, 0.0f, 1.0f, 1}, Case{0, 0.3f, 1.0f, 0}, Case{1, 0.0f, 1.0f, 1},
                   Case{2, 0.3f, 1.0f, 1}, Case{2, 0.0f, 0.7f, 2}})
    {
        auto& split = module (WarpelId::Volume).split;
        set (split.lowFrequencyParameter, c.low);
        set (split.highFrequencyParameter, c.high);
        set (split.selectedBand, static_cast<Defs::Band> (c.selected));
        EXPECT_EQ (WarpelUiBandSplitted::effectiveBand (split), c.expected)
            << c.selected << " " << c.low << " " << c.high;
    }

    // The controls strip is built for the effective band.
    set (module (WarpelId::Volume).split.selectedBand, Defs::Band::High);
    // The last case left high at 0.7, so the high band has a width and the selection of High holds
    // as band 2.
    auto panel = makePanel (WarpelId::Volume);
    panel->updateIfNeeded();
    EXPECT_EQ (panel->getBand(), 2);
    EXPECT_EQ (panel->factoryBand, 2);
}

TEST_F (ModulePanel, AnotherBandRebuildsTheControlsAndTheWaveButKeepsTheSpectrumStrip)
{
    // Gives the low band a width. With low at 0 the later switch to Low would fall back to the
    // middle band and the expected band 0 would not be reached.
    set (module (WarpelId::Volume).split.lowFrequencyParameter, 0.3f);
    auto panel = makePanel (WarpelId::Volume);
    panel->updateIfNeeded();
    // Safe pointers: a rebuilt part may come back at the address of the one it replaced.
    juce::Component::SafePointer<Box> spectrum (panel->getSpectrumBox());
    juce::Component::SafePointer<Box> controls (panel->getControlsBox());
    ASSERT_NE (spectrum, nullptr);
    ASSERT_EQ (panel->controlsBuilt, 1);

    set (module (WarpelId::Volume).split.selectedBand, Defs::Band::Low);
    panel->updateIfNeeded();
    EXPECT_EQ (panel->getBand(), 0);
    EXPECT_EQ (panel->controlsBuilt, 2);
    EXPECT_EQ (controls, nullptr);
    // The crossover editor follows the band itself: rebuilding it would cost a band switch its first paint.
    EXPECT_EQ (panel->getSpectrumBox(), spectrum.getComponent());
}

TEST_F (ModulePanel, EnlargingTheWaveClosesTheTriggerSetupAndDropsTheStrips)
{
    auto panel = makePanel (WarpelId::Time);
    panel->updateIfNeeded();
    set (document().audioTriggering.setupIsVisible, true);

    // Toggled twice within one tick: one rebuild, in the final (shrunk) state.
    panel->toggleWaveEnlarged();
    panel->toggleWaveEnlarged();
    panel->updateIfNeeded();
    EXPECT_NE (panel->getControlsBox(), nullptr);
    // One build at the start and one for both toggles. The second toggle restores the old state
    // but does not cancel the pending rebuild.
    EXPECT_EQ (panel->controlsBuilt, 2);
    EXPECT_FALSE (document().audioTriggering.setupIsVisible.m_value);

    set (document().audioTriggering.setupIsVisible, true);
    panel->toggleWaveEnlarged();
    // Checked before the tick on purpose: the toggle itself closes the set-up, while the strips go
    // only with the update that follows.
    EXPECT_FALSE (document().audioTriggering.setupIsVisible.m_value);
    panel->updateIfNeeded();
    EXPECT_TRUE (panel->isWaveEnlarged());
    EXPECT_EQ (panel->getSpectrumBox(), nullptr);
    EXPECT_EQ (panel->getControlsBox(), nullptr);
    ASSERT_EQ (panel->getNumChildComponents(), 1); // the wave panel alone, over the whole panel
    EXPECT_EQ (panel->getChildComponent (0), panel->getWaveUi());
    EXPECT_EQ (panel->getWaveUi()->getBounds(), juce::Rectangle<int> (0, 0, 1040, 517));

    panel->exitEnlargedWave();
    panel->updateIfNeeded();
    EXPECT_FALSE (panel->isWaveEnlarged());
    EXPECT_NE (panel->getControlsBox(), nullptr);
    EXPECT_EQ (panel->getBounds(), juce::Rectangle<int> (0, 0, 1040, 517));
}

TEST_F (ModulePanel, MixSliderAtTheContainersRightEdge)
{
    // The same stored 0.5 reads as "50%" under Mix and as "100:100" under Dry/Wet, so both the
    // caption and the text format depend on the module.
    for (auto [id, caption, text] :
         {std::tuple{WarpelId::Drive, "Mix", "50%"}, std::tuple{WarpelId::Reverb, "Dry/Wet", "100:100"}})
    {
        set (module (id).getBand (1)->mix, 0.5f);
        auto panel = makePanel (id);
        panel->updateIfNeeded();
        ASSERT_NE (panel->lastContainer, nullptr);
        // With no section sliders the mix slider is the container's only child, which makes index
        // 0 below reliable.
        ASSERT_EQ (panel->lastContainer->getNumChildComponents(), 1);
        auto* mix = dynamic_cast<MoveControl*> (panel->lastContainer->getChildComponent (0));
        ASSERT_NE (mix, nullptr);
        EXPECT_EQ (mix->getBounds(), juce::Rectangle<int> (670 - 77, 0, 77, 102));
        EXPECT_EQ (static_cast<LabelElement*> (mix->findElement ("CAPTION"))->getShownText(), caption);
        EXPECT_EQ (static_cast<LabelElement*> (mix->findElement ("VALUE"))->getShownText(), text);
    }
}

TEST_F (ModulePanel, SectionSelectorsSitBelowTheirSlidersAndSelectTheSection)
{
    set (document().selectedSection, SectionId{WarpelId::Crush, 0});
    auto panel = makePanel (WarpelId::Crush);
    // Has to come before the first update, since createControls reads the number while it builds
    // the strip.
    panel->sectionSliders = 2;
    panel->updateIfNeeded();
    ASSERT_EQ (panel->getSelectorCount(), 2);

    // The selectors are direct children of the panel, not of the controls strip. They are
    // collected in child order, which the checks below take as section order.
    std::vector<SetControl*> selectors;
    for (int i = 0; i < panel->getNumChildComponents(); ++i)
        if (auto* selector = dynamic_cast<SetControl*> (panel->getChildComponent (i)))
            selectors.push_back (selector);
    ASSERT_EQ (selectors.size(), 2u);
    // At panel x = 360 + container x + width / 2 - 9, y = 112.
    EXPECT_EQ (selectors[0]->getPosition(), juce::Point<int> (391, 112));
    // The sliders stand at container x 10 and 80 and are 60 wide: 360 + 10 + 30 - 9 = 391 and 360
    // + 80 + 30 - 9 = 461. The y of 112 is the container's lower edge, 10 + 102.
    EXPECT_EQ (selectors[1]->getPosition(), juce::Point<int> (461, 112));
    EXPECT_TRUE (selectors[0]->isToggled());
    EXPECT_FALSE (selectors[1]->isToggled());

    // A click (on press) selects the section; the controls strip and its selectors stay.
    selectors[1]->performClick ({});
    // The document and both toggle states are read before the next tick, so the selectors must
    // follow the selection without a rebuild.
    EXPECT_EQ (document().selectedSection.m_value, (SectionId{WarpelId::Crush, 1}));
    EXPECT_FALSE (selectors[0]->isToggled());
    EXPECT_TRUE (selectors[1]->isToggled());
    panel->updateIfNeeded();
    // Still one build, so the selector and slider pointers gathered above remain usable for the
    // hover checks.
    EXPECT_EQ (panel->controlsBuilt, 1);
    EXPECT_EQ (panel->getSelectorCount(), 2);

    // A hovered slider highlights its selector.
    panel->sliders[0]->setStateIndex (1, 0);
    EXPECT_EQ (selectors[0]->findElement ("FRONT")->getKindIndex(), 1);
    EXPECT_EQ (selectors[1]->findElement ("FRONT")->getKindIndex(), 0);
    panel->sliders[0]->setStateIndex (0, 1);
    EXPECT_EQ (selectors[0]->findElement ("FRONT")->getKindIndex(), 0);

    panel->setSelectorsVisible (false);
    EXPECT_FALSE (selectors[0]->isVisible());
    EXPECT_FALSE (selectors[1]->isVisible());
}

TEST_F (ModulePanel, SectionSelectorsStayHiddenWhileTheTriggerSetUpIsOpenOnEveryStripShown)
{
    auto& split = module (WarpelId::Crush).split;
    // Makes Low a band of its own; at 0 the switch to Low below would fall back to Mid and no
    // other strip would be shown.
    set (split.lowFrequencyParameter, 0.3f);
    set (document().selectedSection, SectionId{WarpelId::Crush, 0});
    // The set-up stays open only while the shown section restarts on audio (its button shows).
    for (int band = 0; band < 3; ++band)
    {
        // Each band has its own LFO for the section, so all three are prepared. Otherwise a band
        // switch could show one that does not trigger on audio, and the set-up would not stay
        // open.
        auto& lfo = module (WarpelId::Crush).getBand (band)->getSection (0)->lfo;
        set (lfo.triggerMode, LfoTriggerMode::Loop);
        set (lfo.triggerSource, LfoTriggerSource::Audio);
    }
    auto& setUp = document().audioTriggering.setupIsVisible;
    for (const bool keeps : {false, true})
    {
        SCOPED_TRACE (keeps ? "strips kept per band" : "strips built anew");
        // Restores the starting state, because the first pass ends on the low band with the set-up
        // closed.
        set (split.selectedBand, Defs::Band::Mid);
        set (setUp, true);
        auto panel = makePanel (WarpelId::Crush);
        panel->keepsStrips = keeps;
        panel->sectionSliders = 2;
        // Counts the selectors among the panel's direct children and returns the visible ones
        // first, then all of them. Hidden selectors remain children, so (0, 2) means built but not
        // shown, which differs from never built.
        const auto shownSelectors = [&panel]
        {
            int shown = 0, all = 0;
            for (auto* child : panel->getChildren())
                if (dynamic_cast<SetControl*> (child) != nullptr)
                {
                    ++all;
                    shown += child->isVisible() ? 1 : 0;
                }
            return std::make_pair (shown, all);
        };

        panel->updateIfNeeded();
        EXPECT_EQ (shownSelectors(), std::make_pair (0, 2)) << "a panel made while the set-up is open";
        set (setUp, false);
        // No tick lies between closing the set-up and this check: the selectors must reappear with
        // the change itself.
        EXPECT_EQ (shownSelectors(), std::make_pair (2, 2));

        set (setUp, true);
        set (split.selectedBand, Defs::Band::Low);
        panel->updateIfNeeded();
        // From here only the visible count is compared, as the total may include selectors of a
        // strip that is kept for another band.
        EXPECT_EQ (shownSelectors().first, 0) << "a strip for another band";
        set (split.selectedBand, Defs::Band::Mid);
        panel->updateIfNeeded();
        EXPECT_EQ (shownSelectors().first, 0) << "the first band's strip again";

        set (setUp, false);
        // Both bands have had a strip by now. If closing the set-up also revealed the selectors of
        // a kept strip, the count would exceed 2.
        EXPECT_EQ (shownSelectors().first, 2) << "the shown strip's, not the kept one's";
        set (split.selectedBand, Defs::Band::Low);
        panel->updateIfNeeded();
        // A band switch with the set-up closed must bring its own two selectors into view and
        // leave none of the middle band's visible.
        EXPECT_EQ (shownSelectors().first, 2);
    }
}
} // namespace wr::test
