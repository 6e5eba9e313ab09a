#pragma once

#include "state/context/DisplayData.h"
#include "state/model/SimpleStateModel.h"
#include "state/schema/modules/ModuleStateEnums.h"
#include "ui/toolkit/editor/TimerSlave.h"
#include "ui/toolkit/elements/ConfigurableElement.h"
#include "ui/visualisers/DisplayDigest.h"

#include <array>
#include <complex>

namespace wr
{
/** The magnitude response of a Filter band, 20 Hz ... 22 kHz on a logarithmic axis and ±30 dB around the
   middle, evaluated from the analog prototype of the band's filter type at the centre of the cutoff and
   resonance ranges the modulated filter covered since the previous paint (the ranges the audio side
   publishes; with nothing new published the last centre stays). The editor's tick repaints it. Message thread
   only. */
class FilterTransferFunctionDisplay : public ConfigurableElement, public TimerSlave
{
public:
    /** The corner size that stands for half the smaller side. */
    static constexpr float halfOfSmallerSide = -3.4028234663852886e38f;

    /** `ranges`: the negated minimum and the maximum of the normalised cutoff, then of the resonance. */
    FilterTransferFunctionDisplay (const UicCarrier* carrier,
                                   const StateValue<FilterWrapperTypeWithoutByPass>& type,
                                   std::array<DisplayRangeCell, 4>& ranges, float cornerSize,
                                   bool roundTopLeft, bool roundTopRight, bool roundBottomRight,
                                   bool roundBottomLeft);

    /** The response of type `type` (0 ... 29; others as 12 dB low-pass) at s for normalised cutoff `wc` and
        shaped resonance `shaped`. */
    static std::complex<float> response (int type, std::complex<float> s, float wc, float shaped) noexcept;
    /** The resonance as the type's response takes it. */
    static float shapeResonance (int type, float resonance) noexcept;
    /** The y of a response in a display `height` high (0 dB in the middle, 60 dB over the height). */
    static float yOf (std::complex<float> g, float height) noexcept;

    float getCutoff() const noexcept { return m_cutoff; }
    float getResonance() const noexcept { return m_resonance; }

    /** Repaints when the curve it draws has changed: the ranges published or the filter's type. */
    void timerCallback() override;
    const StyleClass& getStyleClass() const override;
    void paint (juce::Graphics& g) override;

private:
    /** Takes the ranges published since the last paint; keeps the last centres when nothing came. */
    void takeRanges();

    const StateValue<FilterWrapperTypeWithoutByPass>& m_filterType;
    std::array<DisplayRangeCell, 4>& m_ranges;
    std::array<float, 4> m_lastRanges{};
    float m_cutoff = 0.0f, m_resonance = 0.0f;
    /** The digest of the curve the last tick's repaint asked for. */
    std::uint64_t m_shownDigest = 0;
    float m_cornerSize;
    bool m_roundTopLeft, m_roundTopRight, m_roundBottomRight, m_roundBottomLeft;
};
} // namespace wr
