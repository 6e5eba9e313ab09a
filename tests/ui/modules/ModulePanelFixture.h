#pragma once

#include "plugin/processor/AudioProcessor.h"
#include "plugin/registry/WarpelRegistry.h"
#include "resources/tables/PenShape.h"
#include "state/document/PluginState.h"
#include "ui/modules/ModulePanels.h"
#include "ui/panels/WarpelUi.h"
#include "ui/panels/WarpelUiContext.h"
#include "ui/panels/PanelTestSupport.h"

namespace wr::test
{
/** A module's own panel over a real plug-in instance, built as the editor builds it: the module in the rack
    and on, its section selected, the panel context filled from the processor as the editor fills it, the
    panel added to a 1040 x 517 area and brought up to date as the editor's first tick does. */
class ModulePanelFixture : public PanelFixture
{
protected:
    /** Opens the panel of `module` showing `band` (the displayed band follows the band-split's selection).
        Fails the test when the module has no panel. */
    WarpelUi& openPanel (WarpelId module, int band = 1)
    {
        closePanel();
        area.setSize (WarpelUi::panelWidth, WarpelUi::panelHeight); // the editor's panel area
        auto& state = *document().getModuleState (module);
        set (state.VISIBLE, 1);
        set (state.on, 1);
        set (document().selectedSection, SectionId{module, getWarpelConfig (module).mainSectionIndex});
        selectBand (module, band);

        WarpelUiContext panelContext;
        panelContext.warpelId = static_cast<int> (module);
        panelContext.processor = processor->getWarpelProcessor (module);
        panelContext.carrier = &carrier;
        panelContext.penProvider = &pens;
        panelContext.parent = &area;
        panelContext.spectrumSource = &processor->getSpectrum();
        panelContext.traceSource = &processor->getTraceView();
        const auto& live = processor->getLiveValues();
        panelContext.liveValues = live.panelValues();
        panelContext.hostTempo = &live.tempo;
        panelContext.hostPlaying = &live.playing;
        if (module == WarpelId::Pan || module == WarpelId::Width)
            panelContext.vectorScope = &processor->getPorts().getVectorScope();

        panel = createModulePanel (module, panelContext);
        EXPECT_NE (panel, nullptr) << getWarpelConfig (module).name << " has no panel";
        area.addAndMakeVisible (*panel);
        panel->setTopLeftPosition (0, 0);
        panel->updateIfNeeded();
        return *panel;
    }

    void closePanel()
    {
        if (panel != nullptr)
            area.removeChildComponent (panel.get());
        panel.reset();
    }

    /** Lets the panel rebuild what went stale, as the editor's next tick does. */
    void tick()
    {
        if (panel != nullptr)
            panel->updateIfNeeded();
    }

    /** The controls strip of the open panel. */
    Box& controls() const
    {
        auto* split = dynamic_cast<WarpelUiBandSplitted*> (panel.get());
        EXPECT_NE (split, nullptr);
        EXPECT_NE (split->getControlsBox(), nullptr);
        return *split->getControlsBox();
    }

    /** The container in the controls strip that holds the module's controls and the band's mix slider (its
        controls' bounds are relative to it). */
    juce::Component& container() const
    {
        auto& strip = controls();
        EXPECT_EQ (strip.getNumChildComponents(), 1);
        return *strip.getChildComponent (0);
    }

    void TearDown() override { closePanel(); }

    std::vector<PenShape> pens = PenShape::createBuiltInShapes();
    juce::Component area;
    std::unique_ptr<WarpelUi> panel;

private:
    /** Splits the module's signal so that `band` exists (the outer bands need their crossover moved in) and
        selects it. */
    void selectBand (WarpelId module, int band)
    {
        auto& split = document().getModuleState (module)->split;
        if (band == 0)
            set (split.lowFrequencyParameter, 0.3f);
        if (band == 2)
            set (split.highFrequencyParameter, 0.7f);
        set (split.selectedBand, static_cast<Defs::Band> (band));
    }
};
} // namespace wr::test
