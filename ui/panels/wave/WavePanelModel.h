#pragma once

#include "state/document/WaveSettingsState.h"
#include "state/schema/base/WarpelId.h"
#include "state/schema/lfo/LfoEnums.h"

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <vector>

namespace wr
{
class BandSplitState;
class EnvelopeFollowerWarpelRackState;
class PluginState;
class WarpelLfoState;
struct WarpelSectionConfig;

/** What the module wave panels decide, kept apart from the components that show it: which waves of the rack
    lie behind the edited one and at which time scale, which x-axis labels the grid gets, when the one-shot
   end slider shows, how the oscilloscope behind the wave is drawn and where the envelope follower's strip
   goes. Plain functions and one small model, message thread. */
namespace WavePanel
{
    /** The panel's geometry in pixels (panel 1040 x 395, or 1040 x 517 while enlarged). */
    namespace Geometry
    {
        constexpr int boxX = 42;
        /** The strip below the wave area box: LFO panel, tool buttons and the wave selector bar. */
        constexpr int belowBox = 90;
        constexpr int selectorBarHeight = 52;
        constexpr int innerTop = 16, innerLeft = 12, innerBottom = 11, innerRight = 13;
        constexpr int yLabelWidth = innerLeft + boxX - 7;

        juce::Rectangle<int> waveAreaBox (int panelWidth, int panelHeight);
        juce::Rectangle<int> yLabelColumn (int panelHeight);
        juce::Rectangle<int> selectorBar (int panelWidth, int panelHeight);
        juce::Rectangle<int> leftToolButtons (int panelHeight, juce::Point<int> groupSize);
        juce::Rectangle<int> rightToolButtons (int panelHeight, juce::Point<int> groupSize);
        juce::Point<int> lfoPanelTopLeft (int panelHeight);
        juce::Point<int> zoomButtonTopLeft (int panelHeight);
        juce::Rectangle<int> smoothingControl (int panelHeight);
        /** The one-shot end slider inside the wave control's bounds. */
        juce::Rectangle<int> oneShotSlider (juce::Rectangle<int> waveControl);
    } // namespace Geometry

    /** How a background wave is drawn: another band of the edited section, another section of the edited
        module, or a wave of another module. */
    enum class CurveStyle
    {
        otherBand,
        otherSection,
        otherModule
    };

    /** Whether band `band` of a split exists: the low band while its crossover is above 0, the high band
       while its crossover is below 1, the middle band always. */
    bool bandExists (const BandSplitState& split, int band);

    /** Whether a crossover moving from `before` to `after` reaches or leaves `edge` exactly (0 for the low
        crossover, 1 for the high one): only then does a band appear or vanish. */
    bool crossesEdge (float before, float after, float edge);

    /** The one-shot end slider shows while the LFO runs one shot and is not timed by the note pitch. */
    bool isOneShotSliderShown (LfoTriggerMode trigger, LfoTimingMode timing);

    /** The oscilloscope's "VIEW_MODE" for a stored view mode: the stored "Auto" becomes the module's own
        (0 Pan, 1 Time and Volume, 2 any other); the others are used as they are. */
    int oscilloscopeViewMode (OscilloscopeViewMode stored, WarpelId module);

    /** Which of the four oscilloscope layers show: the third never, the fourth with the filtered sidechain.
     */
    bool isOscilloscopeLayerShown (int layer, bool showFilteredSidechain);

    /** The period of a free-running LFO at `speed`, in seconds: 1 / (0.02 * 2^(18 speed)). */
    double lfoPeriodSeconds (float speed);

    /** The x-axis labels for `count` grid divisions: the Dynamics module's fixed nine; otherwise "0" and then
       the division ends, as note values of the LFO's length when it runs in time with the host, or as times
       within one period at the free rate; none for the note pitch. */
    juce::StringArray createTimeLabels (WarpelId module, LfoTimingMode timing, Defs::LfoLength length,
                                        float speed, int count);

    /** The time text of a position 0 .. 1 across the wave of a free-running LFO: the position times the
       period. Empty for the other timing modes. */
    juce::String formatGridPosition (LfoTimingMode timing, float speed, float position);

    /** An LFO's rate as the editor can read it from the user-side settings on the message thread: cycles per
        second at a free rate, cycles per beat for a tempo-synced length (the host's tempo is read on the
       audio thread only), unknown (0) for the note pitch, whose last note lives on the audio side. Two rates
       compare only in the same unit. */
    struct DisplayRate
    {
        float cycles = 0.0f;
        bool perBeat = false;
    };
    DisplayRate displayRate (const WarpelLfoState& lfo);

    /** Whether a section's wave carries a trace: its follower's output, or its smoothed LFO (not for the
        compressor, whose wave is its level display). */
    bool showsTrace (const WarpelSectionConfig& section);
    bool showsLfoTrace (const WarpelSectionConfig& section);

    /** The follower state of a section in a band (the section's own; none for a section without follower). */
    EnvelopeFollowerWarpelRackState* findFollowerState (PluginState& document,
                                                        const WarpelSectionConfig& section, int band);

    /** The strip of the envelope follower along the panel's right edge and the wave area box narrowed to end
       at it. */
    struct FollowerLayout
    {
        juce::Rectangle<int> strip;
        juce::Rectangle<int> box;
    };
    /** The strip is as tall as the panel above its wave selector bar. */
    constexpr int followerStripHeight = 395 - Geometry::selectorBarHeight;
    constexpr int followerExpandedWidth = 212, followerCollapsedWidth = 54;
    FollowerLayout followerLayout (juce::Rectangle<int> box, int panelWidth, bool expanded);

    /** The waves of the rack that lie behind the edited one: one entry per section and band of every module,
        the edited section in its band left out. An entry is shown while its module is in the rack and on and
       its band exists; its time scale is the edited LFO's rate over its own, so that one cycle spans the
       width it takes at the edited wave's speed. */
    class BackgroundWaves
    {
    public:
        /** The display rate of a section's LFO in a band. */
        using RateSource = std::function<DisplayRate (SectionId section, int band)>;

        static constexpr float minimumScale = 0.02f, maximumScale = 50.0f;

        struct Wave
        {
            SectionId section;
            int band = 1;
            CurveStyle style = CurveStyle::otherModule;
            /** The last known rate ratio (edited over this wave's), kept while the wave is hidden. */
            float ratio = 1.0f;
            /** The horizontal scale the shown curve is drawn with: the ratio within 0.02 .. 50. */
            float scale = 1.0f;
            bool shown = false;
        };

        /** Entries for every section of every module in all three bands, but the edited one. */
        BackgroundWaves (SectionId edited, int editedBand, RateSource rates);

        /** Shows or hides a module's waves: `presentAndOn` when it is in the rack and switched on. */
        void update (WarpelId module, bool presentAndOn, const BandSplitState& split);
        /** Takes a new rate ratio for one wave (after its rate or the edited one changed). An unknown rate,
           or two rates that do not compare (one per second, one per beat), keep the ratio it had. */
        void updateScale (SectionId section, int band);
        /** `updateScale` for every wave (after the edited LFO's rate changed). */
        void updateAllScales();

        const Wave* find (SectionId section, int band) const;
        const std::vector<Wave>& getWaves() const noexcept { return m_waves; }
        int getShownCount() const;
        /** How often a shown curve's scale changed (each one path rebuild of the wave editor). */
        int getScaleChanges() const noexcept { return m_scaleChanges; }

    private:
        Wave* findWave (SectionId section, int band);
        void applyScale (Wave& wave);

        SectionId m_edited;
        int m_editedBand;
        RateSource m_rates;
        std::vector<Wave> m_waves;
        int m_scaleChanges = 0;
    };
} // namespace WavePanel
} // namespace wr
