/*
 * Routes a stereo block through the filter kernel that the filter type selects, in clean, warm,
 * phaser and comb families. The constructor builds all sections on the same io block, so sections
 * called one after the other work in series, each filtering the previous one's output in place.
 * processBlock checks mode and length, then processBlockMode dispatches on the type and afterwards
 * resets any section whose state is no longer finite. The sections are shared between types, so
 * settings that differ by type are written again before each run.
 */
#include "dsp/filter/FilterWrapper.h"

#include "dsp/core/AudioMath.h"

namespace wr
{
using filtermath::BlockMode;
using filtermath::framesPerStep;
using filtermath::withMode;

namespace
{
    // The filterType port's number is compared with these values directly, so their order is part
    // of the interface: a new entry in the middle would renumber all later types. Each phaser
    // family takes four consecutive values, 21 to 24 for notch and 25 to 28 for peak, which puts
    // the combs at 29 and 30.
    enum Type : std::int32_t
    {
        cleanLp6 = 1,
        cleanLp12,
        warmLp12,
        cleanLp24,
        warmLp24,
        cleanHp6,
        cleanHp12,
        warmHp12,
        cleanHp24,
        warmHp24,
        cleanBp12,
        warmBp12,
        cleanBp24,
        warmBp24,
        cleanNotch12,
        warmNotch12,
        cleanNotch24,
        warmNotch24,
        cleanPeak12,
        cleanPeak24,
        notchPhaser2,
        notchPhaser8 = notchPhaser2 + 3,
        peakPhaser2,
        peakPhaser8 = peakPhaser2 + 3,
        combPlus,
        combMinus
    };

    /** The resonance scale of the second warm section: the 24 dB low-, high- and band-pass types run it
     * softer. */
    constexpr float secondSectionScale = 0.278f;
} // namespace

const MonoPort& FilterWrapper::fixedResonance() noexcept
{
    // Made once, before the first wrapper's second section reads it, and never written again: wrappers of
    // every instance read it on their audio threads.
    static const MonoPort block = []
    {
        MonoPort p;
        p.setConstant (0.2f);
        return p;
    }();
    return block;
}

// A FilterAudioMath is created here only when the context has none. Members initialise in
// declaration order, so m_ownFilterMath has to be declared ahead of m_filterMath, which may refer
// to it.
FilterWrapper::FilterWrapper (AudioNodeContext* context, const Ports& ports)
    : AudioNode (context), m_ports (ports), m_audioMath (context->getAudioMath()),
      m_ownFilterMath (context->getFilterAudioMath() == nullptr
                           ? std::make_unique<FilterAudioMath> (m_audioMath)
                           : nullptr),
      m_filterMath (m_ownFilterMath != nullptr ? *m_ownFilterMath : *context->getFilterAudioMath())
{
    const FilterPorts filter{ports.cutoff, ports.stereoOffset, ports.resonance, ports.io};
    // The second clean section reads a constant resonance of 0.2 instead of the port, so in the 24
    // dB types that use it only the first section follows the resonance parameter.
    const FilterPorts fixed{ports.cutoff, ports.stereoOffset, fixedResonance(), ports.io};
    const Korg<double>::Ports warm{filter, ports.safeResonance, ports.drive, ports.clippingCurve};
    m_resonantOnePole = std::make_unique<ResonantOnePole> (context, filter, m_filterMath);
    m_chamberlin1 = std::make_unique<Chamberlin12Db> (context, filter, m_filterMath);
    m_chamberlin2 = std::make_unique<Chamberlin12Db> (context, fixed, m_filterMath);
    m_chamberlin3 = std::make_unique<Chamberlin12Db> (context, filter, m_filterMath);
    m_korg1 = std::make_unique<Korg<double>> (context, warm, m_filterMath);
    m_korg2 = std::make_unique<Korg<double>> (context, warm, m_filterMath);
    m_phaser = std::make_unique<Phaser> (context, filter, m_filterMath);
    m_combFilter = std::make_unique<CombFilter> (context, filter);
}

FilterWrapper::~FilterWrapper() = default;

// Any index other than 0 and 1 yields the third section.
Chamberlin12Db& FilterWrapper::chamberlin (int index) noexcept
{
    return index == 0 ? *m_chamberlin1 : (index == 1 ? *m_chamberlin2 : *m_chamberlin3);
}

void FilterWrapper::processBlock (int numSamples) noexcept
{
    const auto mode = static_cast<BlockMode> (m_processMode);
    // The cast accepts any number, and framesPerStep would return an unknown one as a frame count,
    // so other modes leave the block unfiltered.
    if (mode != BlockMode::mode0 && mode != BlockMode::mode2 && mode != BlockMode::mode4)
        return;
    // A count whose frames do not fit the block would write past it.
    if (numSamples <= 0 || numSamples * framesPerStep (mode) > maxBlockSize)
        return;
    withMode (mode, [&] (auto m) { processBlockMode<decltype (m)::value> (numSamples); });
}

void FilterWrapper::runWarm (Korg<double>& section, WarmKernel clamped, WarmKernel unclamped, int n,
                             BlockMode mode) noexcept
{
    const float fs = m_audioMath.getSampleRateFloat();
    // A one-pole coefficient for a corner near 11.46 Hz, about 0.0015 at 48000 Hz.
    section.setSmoothingCoefficient (1.0f - std::exp ((11.46255f / fs) * -6.2831855f));
    // The unclamped kernel runs only when safe resonance is off and isPlaying() is true.
    const bool limit = section.hasSafeResonance() || !m_audioMath.isPlaying();
    (section.*(limit ? clamped : unclamped)) (n, mode);
}

template <BlockMode Mode> void FilterWrapper::processBlockMode (int n) noexcept
{
    using K = Korg<double>;
    const auto t = static_cast<std::int32_t> (m_ports.filterType.m_value);
    auto warmPair = [&] (WarmKernel clamped, WarmKernel unclamped, bool twoSections)
    {
        runWarm (*m_korg1, clamped, unclamped, n, Mode);
        if (twoSections)
        {
            // m_korg2 also serves the 24 dB notch, which sets a scale of 1, so the scale is set on
            // every run rather than once at construction.
            m_korg2->setResonanceScale (secondSectionScale);
            runWarm (*m_korg2, clamped, unclamped, n, Mode);
        }
    };
    auto warmNotch = [&] (bool twoSections)
    {
        // The notch has a single kernel, passed for both choices; going through runWarm still sets
        // the smoothing coefficient.
        runWarm (*m_korg1, &K::processNotch, &K::processNotch, n, Mode);
        if (twoSections)
        {
            m_korg2->setResonanceScale (1.0f);
            runWarm (*m_korg2, &K::processNotch, &K::processNotch, n, Mode);
        }
    };
    switch (t)
    {
    case cleanLp6:
        m_resonantOnePole->processLowPass (n, Mode);
        break;
    case cleanHp6:
        m_resonantOnePole->processHighPass (n, Mode);
        break;
    case cleanLp12:
        m_chamberlin1->processLowPass (n, Mode);
        break;
    case cleanLp24:
        m_chamberlin1->processLowPass (n, Mode);
        m_chamberlin2->processLowPass (n, Mode);
        break;
    case cleanHp12:
        m_chamberlin1->processHighPass (n, Mode);
        break;
    case cleanHp24:
        m_chamberlin1->processHighPass (n, Mode);
        m_chamberlin2->processHighPass (n, Mode);
        break;
    case cleanBp12:
        m_chamberlin1->processBandPass (n, Mode);
        break;
    case cleanBp24:
        m_chamberlin1->processBandPass (n, Mode);
        m_chamberlin2->processBandPass (n, Mode);
        break;
    case cleanNotch12:
        m_chamberlin1->processNotch (n, Mode);
        break;
    case cleanNotch24:
        m_chamberlin1->processNotch (n, Mode);
        // Unlike the other 24 dB clean types, the notch pairs with the third section, which reads
        // the resonance port, so both of its sections follow the parameter.
        m_chamberlin3->processNotch (n, Mode);
        break;
    case cleanPeak12:
        m_chamberlin1->processPeak (n, Mode);
        break;
    case cleanPeak24:
        processPeak24 (n, Mode);
        break;
    case warmLp12:
    case warmLp24:
        warmPair (&K::processLowPassClamped, &K::processLowPassUnclamped, t == warmLp24);
        break;
    case warmHp12:
    case warmHp24:
        warmPair (&K::processHighPassClamped, &K::processHighPassUnclamped, t == warmHp24);
        break;
    case warmBp12:
    case warmBp24:
        warmPair (&K::processBandPassClamped, &K::processBandPassUnclamped, t == warmBp24);
        break;
    case warmNotch12:
    case warmNotch24:
        warmNotch (t == warmNotch24);
        break;
    case combPlus:
    case combMinus:
        m_combFilter->processBlock (n, t == combMinus, Mode);
        break;
    default:
        // The offset in the range gives 4, 8, 12 or 16: type 23 is 4 * (23 - 21 + 1) = 12.
        if (t >= notchPhaser2 && t <= notchPhaser8)
            m_phaser->processNotch (4 * (t - notchPhaser2 + 1), n, Mode);
        else if (t >= peakPhaser2 && t <= peakPhaser8)
            m_phaser->processPeak (4 * (t - peakPhaser2 + 1), n, Mode);
        else
            return; // no filtering: nothing is touched
        break;
    }
    clearNonFiniteStates();
    // The comb check scans the delay lines over the frames just written, so it runs only after a
    // comb type and needs the frame count, not the parameter sample count.
    if (t == combPlus || t == combMinus)
        m_combFilter->resetIfNotFinite (n * framesPerStep (Mode));
}

// Adds twice the output of two band-pass sections in series to the input: a dry sample of 0.5 and
// a band-pass result of 0.1 give 0.7. The input is copied first because the sections overwrite io.
void FilterWrapper::processPeak24 (int n, BlockMode mode) noexcept
{
    auto& io = m_ports.io;
    const int frames = n * framesPerStep (mode);
    // A constant block's dry copy is each channel's own constant, for every frame.
    StereoBlock dry;
    dry.copyFrom (io, frames);
    m_chamberlin1->processBandPass (n, mode);
    m_chamberlin2->processBandPass (n, mode);
    for (int c = 0; c < 2; ++c)
    {
        float* y = io.channel (c);
        const float* x = dry.channel (c);
        for (int i = 0; i < frames; ++i)
        {
            y[i] = y[i] * 2.0f;
            y[i] = x[dry.perSample ? i : 0] + y[i];
        }
    }
}

void FilterWrapper::clearNonFiniteStates() noexcept
{
    m_resonantOnePole->resetIfNotFinite();
    m_chamberlin1->resetIfNotFinite();
    m_chamberlin2->resetIfNotFinite();
    m_chamberlin3->resetIfNotFinite();
    m_korg1->resetIfNotFinite();
    m_korg2->resetIfNotFinite();
    m_phaser->resetIfNotFinite();
}

// Clears every section, not just those of the current type, so none brings back an old tail when
// its type is selected later.
void FilterWrapper::reset() noexcept
{
    m_resonantOnePole->reset();
    m_chamberlin1->reset();
    m_chamberlin2->reset();
    m_chamberlin3->reset();
    m_korg1->reset();
    m_korg2->reset();
    m_phaser->reset();
    m_combFilter->reset();
}
} // namespace wr
