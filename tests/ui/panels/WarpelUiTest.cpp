#include "PanelTestSupport.h"

#include "plugin/registry/WarpelRegistry.h"
#include "ui/panels/PanelDocument.h"
#include "ui/panels/WarpelUi.h"
#include "ui/panels/factory/WarpelControlFactory.h"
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

        void createControls (Box* container, WarpelControlFactory& factory, AttachLayout&, ListenerArray&) override
        {
            ++controlsBuilt;
            lastContainer = container;
            factoryBand = factory.getBand();
            factoryModule = factory.getWarpelId();
        }

        int controlsBuilt = 0;
        int factoryBand = -1, factoryModule = -1;
        Box* lastContainer = nullptr;
    };
} // namespace

class ModulePanel : public PanelFixture
{
protected:
    std::unique_ptr<ProbePanel> makePanel (WarpelId id)
    {
        WarpelUiContext ui;
        ui.warpelId = static_cast<int> (id);
        ui.carrier = &carrier;
        return std::make_unique<ProbePanel> (ui);
    }

    WarpelStateBase& module (WarpelId id) { return *document().getModuleState (id); }
};

TEST_F (ModulePanel, ThePanelsDocumentIsTheEditedUserSide)
{
    EXPECT_EQ (findUserDocument (carrier), &document());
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
    for (auto c : { Case { false, false, &WarpelUiKeys::INACTIVE_OVERLAY }, Case { true, true, &WarpelUiKeys::BYPASS_OVERLAY },
                    Case { false, true, &WarpelUiKeys::BYPASS_OVERLAY }, Case { true, false, nullptr } })
    {
        set (module (WarpelId::Drive).on, c.on);
        set (document().bypassed, c.bypassed);
        EXPECT_EQ (panel->getOverlayKey(), c.key) << c.on << c.bypassed;

        // The whole panel, children included, is dimmed by the overlay colour (the wave area has no child).
        panel->updateIfNeeded();
        const auto pixel = snapshot (*panel).getPixelAt (500, 300);
        const auto expected = c.key == &WarpelUiKeys::INACTIVE_OVERLAY ? colours.inactiveOverlay
                              : c.key != nullptr                      ? colours.bypassOverlay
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
    juce::Component::SafePointer<Box> spectrum (panel->getSpectrumBox());

    for (int i = 0; i < 10; ++i)
        set (document().selectedSection, SectionId { WarpelId::Crush, i % 2 });
    EXPECT_TRUE (panel->needsUpdate());
    EXPECT_EQ (panel->getSection(), &getSectionConfig (SectionId { WarpelId::Crush, 1 }));
    panel->updateIfNeeded();

    EXPECT_EQ (panel->controlsBuilt, 1);
    EXPECT_EQ (panel->getControlsBox(), controls);
    EXPECT_EQ (spectrum, nullptr); // replaced
    EXPECT_NE (panel->getSpectrumBox(), nullptr);
    EXPECT_EQ (panel->getNumChildComponents(), 2);
}

TEST_F (ModulePanel, EffectiveBandFallsBackToTheMiddleForAnEmptyOuterBand)
{
    struct Case
    {
        int selected;
        float low, high;
        int expected;
    };
    for (auto c : { Case { 0, 0.0f, 1.0f, 1 }, Case { 0, 0.3f, 1.0f, 0 }, Case { 1, 0.0f, 1.0f, 1 }, Case { 2, 0.3f, 1.0f, 1 },
                    Case { 2, 0.0f, 0.7f, 2 } })
    {
        auto& split = module (WarpelId::Volume).split;
        set (split.lowFrequencyParameter, c.low);
        set (split.highFrequencyParameter, c.high);
        set (split.selectedBand, static_cast<Defs::Band> (c.selected));
        EXPECT_EQ (WarpelUiBandSplitted::effectiveBand (split), c.expected) << c.selected << " " << c.low << " " << c.high;
    }

    // The controls strip is built for the effective band.
    set (module (WarpelId::Volume).split.selectedBand, Defs::Band::High);
    auto panel = makePanel (WarpelId::Volume);
    panel->updateIfNeeded();
    EXPECT_EQ (panel->getBand(), 2);
    EXPECT_EQ (panel->factoryBand, 2);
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
    EXPECT_EQ (panel->controlsBuilt, 2);
    EXPECT_FALSE (document().audioTriggering.setupIsVisible.m_value);

    set (document().audioTriggering.setupIsVisible, true);
    panel->toggleWaveEnlarged();
    EXPECT_FALSE (document().audioTriggering.setupIsVisible.m_value);
    panel->updateIfNeeded();
    EXPECT_TRUE (panel->isWaveEnlarged());
    EXPECT_EQ (panel->getSpectrumBox(), nullptr);
    EXPECT_EQ (panel->getControlsBox(), nullptr);
    EXPECT_EQ (panel->getNumChildComponents(), 0);

    panel->exitEnlargedWave();
    panel->updateIfNeeded();
    EXPECT_FALSE (panel->isWaveEnlarged());
    EXPECT_NE (panel->getControlsBox(), nullptr);
    EXPECT_EQ (panel->getBounds(), juce::Rectangle<int> (0, 0, 1040, 517));
}
} // namespace wr::test
