/*
 * Builds the audio trigger's set-up panel and ties it to the document. Most controls edit the
 * trigger state directly through the factory, while listeners carry changes back: the visibility
 * flag shows or hides the panel, bypass dims it, and the threshold moves the line in both graphs.
 * Solo is different, since it keeps a local on/off index and turns clicks into a request for input
 * monitoring. That request must not outlive the panel's use, so switching solo off, hiding the
 * panel and destroying it all end in the same clean-up.
 */
#include "ui/editor/trigger/AudioTriggerPanel.h"

#include "plugin/registry/ValueFormatters.h"
#include "state/document/PluginState.h"
#include "texts/Texts.h"
#include "ui/editor/trigger/AudioTriggerGraphs.h"
#include "ui/factory/WarpelControlFactory.h"
#include "ui/styles/ProductStyles.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/controls/MoveControl.h"
#include "ui/toolkit/controls/SelectControl.h"
#include "ui/toolkit/controls/ValueAdapter.h"
#include "ui/toolkit/core/Placement.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/SvgElement.h"
#include "ui/toolkit/menus/MenuBuilder.h"
#include "ui/toolkit/svg/EmbeddedSvg.h"

namespace wr
{
namespace
{
    const Corners panelCorners{3.0f, true, true, true, true};

    SvgStates allStates (const char* fileName)
    {
        SvgStates states;
        // The same drawing serves every control state, so the icon's shape does not change with
        // hover or press.
        states.fill (embeddedSvgSource (fileName));
        return states;
    }
} // namespace

AudioTriggerPanel::AudioTriggerPanel (const UicCarrier& carrier, PluginState& document,
                                      const AudioTriggerGraphData& floatingData,
                                      const AudioTriggerGraphData& snapshotData,
                                      std::function<double()> sampleRate)
    : Box (carrier, StyleWrapper()), m_document (document), m_state (document.audioTriggering)
{
    setSize (width, height);
    // Comes before the listeners below, so that when one of them hides the panel, the solo toggle
    // that visibilityChanged() resets already exists.
    createUi (floatingData, snapshotData, std::move (sampleRate));
    setInterceptsMouseClicks (true, true);
    setStyle (StyleWrapper (&ProductStyles::triggerPanelStyle));

    // Shown while the set-up is asked for; greyed over while the plug-in is bypassed.
    listen ({&m_state.setupIsVisible},
            [this] (const StateUpdateContext&) { setVisible (m_state.setupIsVisible.m_value); });
    listen ({&m_document.bypassed},
            [this] (const StateUpdateContext&)
            {
                m_bypassOverlay = m_document.bypassed.m_value;
                repaint();
            });
}

AudioTriggerPanel::~AudioTriggerPanel()
{
    // Monitoring lives in the document and would otherwise stay on with no panel left to switch it
    // off.
    endOwnMonitoring();
    // The callbacks capture this, so they are removed while the members they use are still alive.
    while (!m_listeners.isEmpty())
        m_listeners.removeLast();
}

const StyleClass& AudioTriggerPanel::getStyleClass() const
{
    return mergedStyleClass<AudioTriggerPanelKeys> (Box::getStyleClass());
}

juce::String AudioTriggerPanel::noteName (int note)
{
    static const char* const names[]{"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    const int n = juce::jlimit (0, 127, note);
    // Octaves are numbered from -2: note 0 is C-2, note 60 is C3 (60 / 12 - 2) and note 127 is G8.
    // Notes outside 0 to 127 take the name of the nearest end.
    return juce::String (names[n % 12]) + juce::String (n / 12 - 2);
}

void AudioTriggerPanel::createUi (const AudioTriggerGraphData& floatingData,
                                  const AudioTriggerGraphData& snapshotData,
                                  std::function<double()> sampleRate)
{
    const auto& texts = Texts::get();
    WarpelControlFactory factory (*this, WarpelControlFactory::noModule, 3, *this, true);

    addOwned (*this,
              std::make_unique<LabelElement> (this, LabelText ("GLOBAL AUDIO TRIGGER"),
                                              StyleWrapper (&ProductStyles::triggerPanelTitleStyle)),
              Bounds (10, 8, 195, 25));

    m_threshold = factory.addVerticalTriggerSlider ({10, 31, 61, 131}, panelCorners, m_state.threshold,
                                                    ValueFormatters::formatGainDb, "Thresh",
                                                    texts.audioTriggeringThreshold.text);

    addOwned (*this,
              factory.createIconToggle (
                  std::make_unique<ValueAdapter> (m_state.useSidechain, ValueAdapter::IntText()),
                  "icon_lfo_audio_sidechain.1a.svg", texts.audioTriggeringUseSidechain.text),
              Bounds (81, 31, 46, 25));
    // Unlike its neighbours, this toggle is not bound to a model value. Its adapter holds just an
    // index, which soloClicked() translates, so a change of monitoring made elsewhere does not
    // move it through this adapter.
    m_solo =
        &addOwned (*this,
                   factory.createIconToggle (std::make_unique<ValueAdapter> (0, 2),
                                             "icon_envelope_solo.1a.svg", texts.audioTriggeringSolo.text),
                   Bounds (137, 31, 46, 25));
    m_solo->setOnClick ([this] { soloClicked(); });

    factory.addHorizontalBandSlider ({193, 10, 142, 46}, panelCorners, "Input Filter", m_state.hpCutoff,
                                     ValueFormatters::formatFrequencyOffAtBottom, {}, m_state.lpCutoff,
                                     ValueFormatters::formatFrequencyOffAtTop, {},
                                     texts.audioTriggeringFilter.text);
    factory.addHorizontalValuesSlider ({345, 10, 196, 46}, panelCorners, m_state.algorithm,
                                       {"Drums", "General", "Complex"}, "Algorithm",
                                       texts.audioTriggeringAlgorithm.text);
    factory.createHorizontalSlider ({551, 10, 225, 46}, panelCorners, m_state.detail, false,
                                    ValueFormatters::formatPercent, "Detail",
                                    texts.audioTriggeringDetail.text);
    factory.createHorizontalSlider ({786, 10, 130, 46}, panelCorners, m_state.delay, true,
                                    ValueFormatters::formatTimeOffset, "Trigger Shift",
                                    texts.audioTriggeringDelay.text);
    const WarpelControlFactory menus (*this, WarpelControlFactory::noModule, 3, *this, false);
    m_midiOut = menus.addMenu ({926, 10, 62, 46}, panelCorners, m_state.midiOutNote, "MIDI Out",
                               texts.audioTriggeringMidiOut.text);
    // Fills the menu control stored in m_midiOut, so it has to follow the line that creates it.
    createMidiMenu();

    auto close = std::make_unique<ClickControl> (this, nullptr, nullptr);
    close->addElement ("BACK", std::make_unique<BackgroundElement> (
                                   this, StyleWrapper (&ProductStyles::warpelScreenCloseBackStyle)));
    close->addElement (
        "FRONT", std::make_unique<SvgElement> (this, allStates ("close_screen.1a.svg"),
                                               StyleWrapper (&ProductStyles::warpelScreenCloseSvgStyle)));
    // The click writes the flag and leaves hiding to the constructor's listener. Closing here and
    // clearing the flag elsewhere thus take the same path, including the end of solo in
    // visibilityChanged().
    close->setOnClick (
        [this]
        {
            auto& visible = m_state.setupIsVisible;
            visible.getSimpleModifier()->setValue (false, visible.getDefaultContext());
        });
    m_close = &addOwned (*this, std::move (close), Bounds (998, 10, 30, 30));

    auto& floatingBox =
        addOwned (*this, std::make_unique<Box> (*this, StyleWrapper (&ProductStyles::triggerGraphBoxStyle)),
                  Bounds (81, 66, 726, 96));
    auto floating = std::make_unique<AudioTriggerFloatingGraph> (*this, floatingData, std::move (sampleRate));
    floating->setStyle (StyleWrapper (&ProductStyles::triggerFloatingGraphStyle));
    // Placed 5 pixels down in a box 96 high. The snapshot graph instead fills its whole box, so
    // that its flash frame follows the box edge, and insets its bars by the same 5 pixels through
    // setArea(). Both drawings are then 86 high at the same level and their threshold lines align;
    // change one inset and the other must follow.
    m_floating = &addOwned (floatingBox, std::move (floating), Bounds (0, 5, 726, 86));

    auto& snapshotBox =
        addOwned (*this, std::make_unique<Box> (*this, StyleWrapper (&ProductStyles::triggerGraphBoxStyle)),
                  Bounds (817, 66, 216, 96));
    auto snapshot = std::make_unique<AudioTriggerSnapshotGraph> (*this, snapshotData);
    snapshot->setStyle (StyleWrapper (&ProductStyles::triggerSnapshotGraphStyle));
    snapshot->setArea ({0.0f, 5.0f, 216.0f, 86.0f});
    m_snapshot = &addOwned (snapshotBox, std::move (snapshot), Bounds (0, 0, 216, 96));

    // Registered last because the callback dereferences both graph pointers, which are set just
    // above.
    listen ({&m_state.threshold},
            [this] (const StateUpdateContext&)
            {
                m_floating->setThreshold (m_state.threshold.m_value);
                m_snapshot->setThreshold (m_state.threshold.m_value);
            });
}

void AudioTriggerPanel::createMidiMenu()
{
    // Item id = value + 1: "Off" is value 0, note n is value n + 1; each octave is a column of its own.
    MenuBuilder builder (*this);
    builder.addColumnHeader ("MIDI Out");
    builder.addItem ("Off", 1);
    for (int note = 0; note < 128; ++note)
    {
        // Each C starts a column, and note 0 closes the one that holds "Off". The 128 notes fill
        // eleven octave columns, the last with eight notes, 120 to 127.
        if (note % 12 == 0)
        {
            builder.closeColumn();
            builder.columnBreak();
            builder.addColumnHeader ("Octave " + juce::String (note / 12 - 2));
        }
        // Note 60 has value 61 and so item id 62; "Off" has value 0 and id 1. Changing this offset
        // would make the menu select a different note from the one it names.
        builder.addItem (noteName (note), note + 2);
    }
    m_midiOut->setMenu (builder.takeMenu());
}

void AudioTriggerPanel::soloClicked()
{
    const auto* adapter = m_solo->getValueAdapter();
    if (adapter != nullptr && adapter->getIndex() == 1)
    {
        // Mode, source and instance arrive together.
        InputMonitoringStateModel wanted;
        // Both fields are needed: endTriggerMonitoring() recognises the panel's own request by
        // exactly this mode and source, and would leave it running if either differed.
        wanted.mode.getSimpleModifier()->setValue (InputMonitoringMode::DetectorInput,
                                                   StateUpdateContext (1));
        wanted.source.getSimpleModifier()->setValue (Defs::InputMonitoringSource::AudioTrigger,
                                                     wanted.source.getDefaultContext());
        // Filling a separate model and assigning it whole avoids writing the mode to the document
        // while an earlier source is still there.
        m_document.inputMonitoring.getModifier()->assign (wanted, StateUpdateContext (0));
        return;
    }
    endOwnMonitoring();
}

void AudioTriggerPanel::endOwnMonitoring()
{
    endTriggerMonitoring (m_document);
}

void AudioTriggerPanel::endTriggerMonitoring (PluginState& document)
{
    // Only the trigger's own monitoring ends here: a follower's listening stays.
    auto& monitoring = document.inputMonitoring;
    // Once the mode is Off this test fails, so the repeated calls from a click, from hiding and
    // from the destructor do no harm. The source is left as it was, since the mode alone ends the
    // monitoring.
    if (monitoring.mode.m_value == InputMonitoringMode::DetectorInput &&
        monitoring.source.m_value == Defs::InputMonitoringSource::AudioTrigger)
        monitoring.mode.getSimpleModifier()->setValue (InputMonitoringMode::Off,
                                                       monitoring.mode.getDefaultContext());
}

void AudioTriggerPanel::visibilityChanged()
{
    // Showing the panel changes nothing here: solo does not resume and has to be clicked again.
    if (isVisible())
        return;
    // The null check covers a visibility change that arrives before createUi() has made the
    // toggle. The index goes back to 0 so that the button does not show solo as active when the
    // panel reappears.
    if (m_solo != nullptr)
        if (auto* adapter = m_solo->getValueAdapter())
            adapter->setIndex (0);
    endOwnMonitoring();
}

void AudioTriggerPanel::paintOverChildren (juce::Graphics& g)
{
    // The overlay lies over the controls too; they still work under it.
    if (m_bypassOverlay)
        g.fillAll (getAttribute (AudioTriggerPanelKeys::BYPASS_OVERLAY, juce::Colour()));
}
} // namespace wr
