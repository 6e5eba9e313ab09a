#pragma once

#include "state/model/StateModel.h"
#include "ui/panels/WarpelUiContext.h"
#include "ui/factory/ControlLook.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/elements/Box.h"

#include <functional>
#include <memory>
#include <vector>

namespace wr
{
class AttachLayout;
class MoveControl;
class BandSplitState;
class PluginState;
class StateModelListener;
class WarpelControlFactory;
class WarpelWaveUi;
struct WarpelSectionConfig;

/** The base of every module's panel: the fixed 1040 x 517 area of the editor that shows the module of the
    selected section. Dims itself with "INACTIVE_OVERLAY" while the module is off and with "BYPASS_OVERLAY"
    while the plug-in is bypassed. Rebuilding is deferred: listeners only mark parts stale, and the editor's
    50 ms timer calls `updateIfNeeded`, which rebuilds what is stale once per tick. Message thread only. */
class WarpelUi : public Box
{
public:
    ~WarpelUi() override;

    static StyleClass& getStyleClassId();
    const StyleClass& getStyleClass() const override;

    void paintOverChildren (juce::Graphics& g) override;

    /** Shows or hides the section selectors (the audio-trigger setup hides them). */
    virtual void setSelectorsVisible (bool visible);
    /** Leaves the enlarged-wave state (the audio-trigger setup opening). */
    virtual void exitEnlargedWave();
    /** Called by the editor on every timer tick: runs `updateUi` when a part is stale. */
    virtual void updateIfNeeded();

    /** The overlay colour key now painted: "INACTIVE_OVERLAY", "BYPASS_OVERLAY" or none. */
    const ColourKey* getOverlayKey() const noexcept { return m_overlayKey; }
    bool needsUpdate() const noexcept { return m_needsUpdate; }
    const WarpelUiContext& getContext() const noexcept { return m_context; }
    int getWarpelId() const noexcept { return m_warpelId; }

    static constexpr int panelWidth = 1040;
    static constexpr int panelHeight = 517;

protected:
    /** Only the band-split panel derives from this base. */
    explicit WarpelUi (const WarpelUiContext& context);

    /** Rebuilds the stale parts. */
    virtual void updateUi();

    PluginState& getDocument() const noexcept { return *m_document; }
    const UicCarrier& getPanelCarrier() const noexcept { return *this; }

    /** Re-applies the panel size and asks for an update (after the enlarged-wave state changed). */
    void applyPanelSize();

    bool m_needsUpdate = true;

private:
    void updateOverlay();

    Observed<PluginState> m_document;
    Observed<const ColourKey> m_overlayKey = nullptr;
    std::unique_ptr<StateModel::ListenerBase> m_stateListener;
    WarpelUiContext m_context;
    int m_warpelId;

protected:
    bool m_appliedEnlarged = false;
};

/** The panel every module's panel derives from: the spectrum strip (top left, 360 x 122), the controls strip
    (top right: the module's controls and the band's mix slider, built with a control factory for the module
    and the displayed band), and the wave area below (1040 x 395, or the whole panel while the wave is
    enlarged). Each part is rebuilt on its own when it becomes stale. */
class WarpelUiBandSplitted : public WarpelUi
{
public:
    ~WarpelUiBandSplitted() override;

    void setSelectorsVisible (bool visible) override;
    void exitEnlargedWave() override;

    /** The band the panel shows: the selected band, or the middle one when the selected outer band is empty
        (low crossover at 0, high crossover at 1). */
    static int effectiveBand (const BandSplitState& split);

    int getBand() const noexcept { return m_band; }
    bool isWaveEnlarged() const noexcept { return m_waveEnlarged; }
    const WarpelSectionConfig* getSection() const noexcept { return m_section; }
    Box* getSpectrumBox() const noexcept { return m_spectrumBox; }
    Box* getControlsBox() const noexcept { return m_controlsBox; }
    juce::Component* getWaveUi() const noexcept { return m_waveUi; }
    int getSelectorCount() const noexcept { return m_selectors.size(); }

    using ListenerArray = juce::OwnedArray<StateModelListener>;
    using Formatter = std::function<juce::String (float)>;

    /** For the module panels' `createControls`: the main slider of the module's section `sectionIndex` at
        `bounds` (in the controls container), with its section selector below it on the panel. The selector
       and a drag on the slider select the section; the selector shows whether its section is selected. The
        slider moves the section's wave in the displayed band as a whole (`SliderWaveConnector`): `formatter`
        gives its value text while the wave is flat, `shaped` (the formatter when empty) while it is shaped.
       Always in the module's colours: the look's `active` is not read.
     */
    MoveControl* addSectionSlider (juce::Rectangle<int> bounds, const ControlLook& look, int sectionIndex,
                                   bool bipolar, Formatter formatter, Formatter shaped,
                                   const juce::String& tip);

protected:
    explicit WarpelUiBandSplitted (const WarpelUiContext& context);

    void updateUi() override;

    /** Builds the module's controls in `container` (through `factory`), registering their listeners into
        `listeners`. The rightmost `WarpelStrip::sliderWidth` pixels belong to the mix slider. */
    virtual void createControls (Box* container, WarpelControlFactory& factory, AttachLayout& layout,
                                 ListenerArray& listeners);
    /** The band's mix (or dry/wet) slider at the container's right edge. */
    virtual void createMixSlider (Box* container, WarpelControlFactory& factory, AttachLayout& layout,
                                  ListenerArray& listeners);
    /** A new wave panel for the selected section and the displayed band (not yet added), or none. */
    virtual std::unique_ptr<juce::Component> createWaveUi (ListenerArray& listeners,
                                                           std::function<void()> toggle);
    /** Hands the wave panel (not null) to the panel at its place. */
    virtual void placeWaveUi (std::unique_ptr<juce::Component> waveUi, ListenerArray& listeners);
    /** Removes and deletes the controls strip. */
    virtual void removeControls();

    /** What a panel holds of one controls strip beside its components (pointers into it, helpers that write
        to it), kept with the strip while it is hidden for a return to its band. */
    struct StripParts
    {
        virtual ~StripParts() = default;
    };
    /** Whether a band switch keeps the shown controls strip, hidden, and shows the one kept for the new band
        instead of building it again. Only for panels whose strip follows its band's document by itself:
        every listener it needs holds the strip's own parts, none the panel's current ones. */
    virtual bool keepsControlsPerBand() const { return false; }
    /** The shown strip is about to be kept: hands over the panel's parts of it, leaving none behind. */
    virtual std::unique_ptr<StripParts> controlsKept() { return nullptr; }
    /** A kept strip (now `getControlsBox()`) shows again: takes back the parts `controlsKept` gave. */
    virtual void controlsShownAgain (std::unique_ptr<StripParts>) {}
    /** The band a wave panel built now would show. */
    virtual int waveUiBand() const { return getBand(); }
    /** The shown wave panel is about to be kept, hidden, for a return to its band: it must let go of what
        belongs to the shown band's controls. */
    virtual void waveUiKept (WarpelWaveUi&) {}
    /** A kept wave panel (now `m_waveUi`) shows again, its listeners back in `m_waveListeners`: the panel
        points at its parts again as `placeWaveUi` did. */
    virtual void waveUiShownAgain() {}

    /** Enlarges or shrinks the wave (the wave panel's zoom button). */
    void toggleWaveEnlarged();
    /** Applies an enlarged-wave state: enlarging closes the audio-trigger setup panel. */
    void applyEnlarged (bool enlarged);

    /** Takes `child` back from the panel (removed when it is a child) and deletes it, leaving null; null is
        skipped. */
    template <class T> void removeAndDelete (T*& child)
    {
        if (child != nullptr)
            removeOwned (*this, *std::exchange (child, nullptr));
    }

    bool m_waveEnlarged = false;
    bool m_spectrumDirty = true, m_controlsDirty = true, m_waveDirty = true;
    Observed<juce::Component> m_waveUi = nullptr;

private:
    void markStale (bool spectrum, bool controls, bool wave);
    void selectSection (int sectionIndex);
    void updateSpectrumUi();
    void updateControlsUi();
    void updateWaveUi();
    /** Keeps the shown wave panel hidden and shows the one kept for `band`; false when none is kept. */
    bool switchToKeptWaveUi (int band);
    /** Where a shown wave panel lies: under the controls strip, or over the whole panel when enlarged. */
    juce::Rectangle<int> waveUiBounds() const;
    void dropKeptWaveUis();
    /** Keeps the shown controls strip hidden and shows the one kept for `band`; false when none is kept. */
    bool switchToKeptControls (int band);
    void dropKeptControls();
    /** Shows or hides a strip: its box, its selectors, and its parts on the editor's timer. */
    void setStripShown (Box& box, juce::OwnedArray<juce::Component>& selectors, bool shown);

    std::unique_ptr<WarpelControlFactory> m_controlFactory;
    Observed<const std::vector<WarpelSectionConfig>> m_sections;
    Observed<BandSplitState> m_bandSplit;
    Observed<Box> m_spectrumBox = nullptr;
    Observed<Box> m_controlsBox = nullptr;
    int m_band = 1;
    Observed<const WarpelSectionConfig> m_section;
    juce::OwnedArray<juce::Component> m_selectors;
    ListenerArray m_controlListeners;
    int m_controlsBand = -1;
    ListenerArray m_waveListeners;
    ListenerArray m_ownListeners;

    /** The wave panels of the other bands, hidden, with their panel listeners: a band switch shows the kept
        one instead of building it again. All of them are for the shown section and zoom. */
    struct KeptWaveUi
    {
        Observed<WarpelWaveUi> panel = nullptr; // a child of the panel
        std::unique_ptr<ListenerArray> listeners;
    };
    std::vector<KeptWaveUi> m_keptWaveUis;

    /** The controls strips of the other bands, hidden, with everything that belongs to each: a band switch
        shows the kept one instead of building it again. */
    struct KeptControls
    {
        int band = -1;
        Observed<Box> box = nullptr; // a child of the panel
        std::unique_ptr<WarpelControlFactory> factory;
        std::unique_ptr<ListenerArray> listeners;
        std::unique_ptr<juce::OwnedArray<juce::Component>> selectors;
        std::unique_ptr<StripParts> parts;
    };
    std::vector<KeptControls> m_keptControls;
};
} // namespace wr
