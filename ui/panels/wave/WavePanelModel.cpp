/*
 * Works out the numbers behind the wave panel: where its parts go, which of them show, what its
 * time texts say, and how the rack's other waves are scaled behind the edited one. The free
 * functions hold no state and compute each answer from their arguments and the registry's
 * configuration. BackgroundWaves does keep state: its constructor lists the candidate waves, all
 * hidden, then `update` shows or hides those of one module. Scales come from `updateScale`, which
 * asks the rate source for both waves and stores their ratio; `applyScale` turns that into a
 * limited scale for waves that are shown.
 */
#include "ui/panels/wave/WavePanelModel.h"

#include "modulation/lfo/OscControllers.h"
#include "plugin/registry/ValueFormatters.h"
#include "plugin/registry/WarpelRegistry.h"
#include "state/document/PluginState.h"
#include "state/schema/base/WarpelBandStateBase.h"
#include "state/schema/base/WarpelSectionState.h"
#include "state/schema/lfo/WarpelLfoState.h"
#include "ui/wave/GridPositionLabel.h"

#include <cmath>

namespace wr::WavePanel
{
namespace Geometry
{
    juce::Rectangle<int> waveAreaBox (int panelWidth, int panelHeight)
    {
        return {boxX, 0, panelWidth - boxX, panelHeight - belowBox};
    }

    juce::Rectangle<int> yLabelColumn (int panelHeight)
    {
        return {0, 0, yLabelWidth, panelHeight - belowBox};
    }

    juce::Rectangle<int> selectorBar (int panelWidth, int panelHeight)
    {
        return {0, panelHeight - selectorBarHeight, panelWidth, selectorBarHeight};
    }

    // Centres the group vertically, then lifts it by 43: a panel 400 high with a group 100 high
    // gives y = 150 - 43 = 107.
    juce::Rectangle<int> leftToolButtons (int panelHeight, juce::Point<int> groupSize)
    {
        return {11, (panelHeight - groupSize.y) / 2 - 43, groupSize.x, groupSize.y};
    }

    juce::Rectangle<int> rightToolButtons (int panelHeight, juce::Point<int> groupSize)
    {
        return {455, panelHeight - 88, groupSize.x, groupSize.y};
    }

    juce::Point<int> lfoPanelTopLeft (int panelHeight)
    {
        return {52, panelHeight - belowBox};
    }

    juce::Point<int> zoomButtonTopLeft (int panelHeight)
    {
        return {18, panelHeight - 83};
    }

    juce::Rectangle<int> smoothingControl (int panelHeight)
    {
        return {740, panelHeight - belowBox, 78, 31};
    }

    // Insets the control by 12 on the left, 5 on the right and 3 above and below, so 400 x 100
    // becomes 383 x 94. A control too small for the insets gives a size of 0, not a negative one.
    juce::Rectangle<int> oneShotSlider (juce::Rectangle<int> waveControl)
    {
        return {waveControl.getX() + 12, waveControl.getY() + 3,
                juce::jmax (0, waveControl.getWidth() - 12 - 5),
                juce::jmax (0, waveControl.getHeight() - 3 - 3)};
    }
} // namespace Geometry

// The outer bands vanish when their crossover sits at the end of its range: low at 0, high at 1.
// The middle band has no such condition.
bool bandExists (const BandSplitState& split, int band)
{
    if (band == 0)
        return split.lowFrequencyParameter.m_value > 0.0f;
    if (band == 2)
        return split.highFrequencyParameter.m_value < 1.0f;
    return true;
}

// True only when a change lands exactly on the edge or leaves it. With edge 0, 0.2 to 0 and 0 to
// 0.2 count, while 0.2 to 0.3 does not.
bool crossesEdge (float before, float after, float edge)
{
    return before != after && (before == edge || after == edge);
}

bool isOneShotSliderShown (LfoTriggerMode trigger, LfoTimingMode timing)
{
    return trigger == LfoTriggerMode::OneShot && timing != LfoTimingMode::Note;
}

int oscilloscopeViewMode (OscilloscopeViewMode stored, WarpelId module)
{
    return static_cast<int> (WaveSettingsState::getEffectiveViewMode (stored, module));
}

bool isOscilloscopeLayerShown (int layer, bool showFilteredSidechain)
{
    if (layer == 2)
        return false;
    if (layer == 3)
        return showFilteredSidechain;
    return true;
}

double lfoPeriodSeconds (float speed)
{
    return 1.0 / static_cast<double> (WarpelLfoState::speedToHz (speed));
}

juce::StringArray createTimeLabels (WarpelId module, LfoTimingMode timing, Defs::LfoLength length,
                                    float speed, int count)
{
    // A module's fixed labels win over timing and `count`, so the result need not have `count` + 1
    // entries.
    const auto& fixed = getWarpelConfig (module).fixedTimeLabels;
    if (!fixed.isEmpty())
        return fixed;
    if (timing == LfoTimingMode::Note)
        return {};

    juce::StringArray labels{"0"};
    const auto fraction = getLfoLengthFraction (static_cast<int> (length));
    const double period = lfoPeriodSeconds (speed);
    // Adds one label per division after the "0", ending at the full period. At a period of 0.5 s
    // and a `count` of 4 the times are 0.125, 0.25, 0.375 and 0.5 s. A `count` of 0 skips the
    // loop, and with it the division.
    for (int i = 1; i <= count; ++i)
        labels.add (timing == LfoTimingMode::Beat
                        ? formatGridPositionLabel (fraction, count, 0, static_cast<double> (i) / count)
                        : ValueFormatters::formatSeconds (static_cast<float> (i * period / count)));
    return labels;
}

juce::String formatGridPosition (LfoTimingMode timing, float speed, float position)
{
    if (timing != LfoTimingMode::Hz)
        return {};
    return ValueFormatters::formatSeconds (static_cast<float> (position * lfoPeriodSeconds (speed)));
}

// The flag gives the unit: true for cycles per beat, false for cycles per second. A synced cycle
// of 4 beats yields 0.25 per beat. Note timing has no rate of its own and gets the default value.
DisplayRate displayRate (const WarpelLfoState& lfo)
{
    switch (lfo.timingMode.m_value)
    {
    case LfoTimingMode::Beat:
        return {static_cast<float> (1.0 / OscControllerBeat::cycleBeats (lfo.length.m_value)), true};
    case LfoTimingMode::Hz:
        return {OscControllerHz::frequencyFor (lfo.speed.m_value), false};
    case LfoTimingMode::Note:
        break;
    }
    return {};
}

bool showsLfoTrace (const WarpelSectionConfig& section)
{
    return section.lfoSmoothing && !section.hasMakeup;
}

bool showsTrace (const WarpelSectionConfig& section)
{
    return section.hasEnvelopeFollower || showsLfoTrace (section);
}

// Each lookup may find nothing, so a null at any level is passed down and becomes the result.
EnvelopeFollowerWarpelRackState* findFollowerState (PluginState& document, const WarpelSectionConfig& section,
                                                    int band)
{
    auto* module = document.getModuleState (section.warpelId);
    auto* bandState = module != nullptr ? module->getBand (band) : nullptr;
    auto* sectionState = bandState != nullptr ? bandState->getSection (section.sectionIndex) : nullptr;
    return sectionState != nullptr ? sectionState->getEnvelopeFollowerState() : nullptr;
}

// The strip sits at the panel's top right and the box gives up width for it, keeping its left
// edge, top and height. With a panel 800 wide, a strip of 100 and a box starting at 50, the box
// becomes 650 wide and ends where the strip begins.
FollowerLayout followerLayout (juce::Rectangle<int> box, int panelWidth, bool expanded)
{
    const int width = expanded ? followerExpandedWidth : followerCollapsedWidth;
    return {{panelWidth - width, 0, width, followerStripHeight},
            box.withWidth (panelWidth - width - box.getX())};
}

//==============================================================================
BackgroundWaves::BackgroundWaves (SectionId edited, int editedBand, RateSource rates)
    : m_edited (edited), m_editedBand (editedBand), m_rates (std::move (rates))
{
    for (int id = 0; id < kNumWarpelIds; ++id)
        for (const auto& section : getWarpelConfig (static_cast<WarpelId> (id)).sections)
        {
            const SectionId sectionId{section.warpelId, section.sectionIndex};
            for (int band = 0; band < 3; ++band)
            {
                // The edited wave gets no entry, so looking it up gives null and `updateScale`
                // ignores it.
                if (sectionId == m_edited && band == m_editedBand)
                    continue;
                Wave wave;
                wave.section = sectionId;
                wave.band = band;
                // The order matters: another band of the edited section also shares its module, so
                // the section has to be tested first.
                wave.style = sectionId == m_edited                     ? CurveStyle::otherBand
                             : sectionId.warpelId == m_edited.warpelId ? CurveStyle::otherSection
                                                                       : CurveStyle::otherModule;
                m_waves.push_back (wave);
            }
        }
}

BackgroundWaves::Wave* BackgroundWaves::findWave (SectionId section, int band)
{
    for (auto& wave : m_waves)
        if (wave.section == section && wave.band == band)
            return &wave;
    return nullptr;
}

const BackgroundWaves::Wave* BackgroundWaves::find (SectionId section, int band) const
{
    // The cast only reuses the lookup, which changes nothing; the result is const again.
    return const_cast<BackgroundWaves*> (this)->findWave (section, band);
}

int BackgroundWaves::getShownCount() const
{
    int count = 0;
    for (const auto& wave : m_waves)
        count += wave.shown ? 1 : 0;
    return count;
}

void BackgroundWaves::update (WarpelId module, bool presentAndOn, const BandSplitState& split)
{
    for (auto& wave : m_waves)
    {
        if (wave.section.warpelId != module)
            continue;
        const bool wanted = presentAndOn && bandExists (split, wave.band);
        if (!wanted)
        {
            // Only the flag is cleared. The ratio stays for the wave's next appearance.
            wave.shown = false;
            continue;
        }
        // Must run before the wave is marked as shown: `applyScale` skips hidden waves, so an
        // appearing wave refreshes its ratio without counting as a scale change.
        updateScale (wave.section, wave.band);
        if (!wave.shown)
        {
            // A curve made now takes its scale from the stored ratio.
            wave.shown = true;
            wave.scale = juce::jlimit (minimumScale, maximumScale, wave.ratio);
        }
    }
}

void BackgroundWaves::updateScale (SectionId section, int band)
{
    auto* wave = findWave (section, band);
    if (wave == nullptr)
        return;
    // An unknown rate (0, negative or not a number) of either wave, or two rates in different units, keep
    // what was known.
    const auto other = m_rates (section, band);
    const auto edited = m_rates (m_edited, m_editedBand);
    // Written as negated comparisons because any comparison with NaN is false, so `cycles <= 0`
    // would let NaN through.
    if (!(other.cycles > 0.0f) || !(edited.cycles > 0.0f) || other.perBeat != edited.perBeat)
        return;
    // An edited wave at 2 Hz over another at 0.5 Hz gives 4: one cycle of the other lasts as long
    // as four of the edited one.
    const float ratio = edited.cycles / other.cycles;
    if (!std::isfinite (ratio))
        return;
    // Stored without limits and for hidden waves too; the limits apply only when a scale is
    // derived from it.
    wave->ratio = ratio;
    applyScale (*wave);
}

void BackgroundWaves::applyScale (Wave& wave)
{
    if (!wave.shown)
        return;
    const float scale = juce::jlimit (minimumScale, maximumScale, wave.ratio);
    // Compares after limiting, so a ratio that moves further beyond a limit leaves the scale and
    // the change count alone.
    if (scale != wave.scale)
    {
        wave.scale = scale;
        ++m_scaleChanges;
    }
}

// Needed when the edited wave's rate changes, as it is the numerator of every ratio.
void BackgroundWaves::updateAllScales()
{
    for (auto& wave : m_waves)
        updateScale (wave.section, wave.band);
}
} // namespace wr::WavePanel
