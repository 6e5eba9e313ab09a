#pragma once

#include "dsp/core/AudioNode.h"
#include "dsp/filter/FilterPorts.h"

namespace wr
{
class FilterAudioMath;
} // namespace wr

namespace wr
{
/** The state of one chain of up to 16 first-order all-pass sections with feedback: section 0 is next to the
    input; a chain of N sections uses the first N and leaves the others alone. */
struct FeedbackCascadeState
{
    float m_stages[16] = {};
    float m_lastOutput = 0.0f;
};

/** One sample through a chain of N all-pass sections with coefficient d inside a saturating negative
    feedback loop of gain k, solved without a delay in the loop; returns the chain's output. */
template <int N>
float tickFeedbackCascade (FeedbackCascadeState& state, float input, float coefficient,
                           float feedback) noexcept;

float tickFeedbackCascade4 (FeedbackCascadeState& state, float input, float coefficient,
                            float feedback) noexcept;
float tickFeedbackCascade8 (FeedbackCascadeState& state, float input, float coefficient,
                            float feedback) noexcept;
float tickFeedbackCascade12 (FeedbackCascadeState& state, float input, float coefficient,
                             float feedback) noexcept;
float tickFeedbackCascade16 (FeedbackCascadeState& state, float input, float coefficient,
                             float feedback) noexcept;

/** The notch and peak phasers: per channel a feedback cascade of 4, 8, 12 or 16 all-pass sections. The
    notch mixes the dry signal with the chain (N/2 notches), the peak keeps the chain alone (N/2 peaks). */
class Phaser : public AudioNode
{
public:
    Phaser (AudioNodeContext* context, const FilterPorts& ports, const FilterAudioMath& filterMath);

    /** `numStages` is 4, 8, 12 or 16; other counts filter nothing. */
    void processNotch (int numStages, int numSamples,
                       filtermath::BlockMode mode = filtermath::BlockMode::mode0) noexcept;
    void processPeak (int numStages, int numSamples,
                      filtermath::BlockMode mode = filtermath::BlockMode::mode0) noexcept;

    /** Zeroes both cascade states; the coefficients and the feedback stay. */
    void reset() noexcept;
    bool resetIfNotFinite() noexcept;

    /** The all-pass coefficient of a cutoff value (not limited; the angle is). `omega` is pi * 20.6 Hz over
        the parameter rate; the angle is bounded below pi/2 at that rate first and then scaled by
        `angleScale` (1/2 or 1/4 where the sections run at two or four times it), so that a cutoff above
        the bound holds the sections at the bound's frequency instead of pushing the tangent to its pole. */
    static float coefficient (float cutoff, double omega, float angleScale = 1.0f) noexcept;

    float getLeftCoefficient() const noexcept { return m_coefficientLeft; }
    float getRightCoefficient() const noexcept { return m_coefficientRight; }
    float getFeedback() const noexcept { return m_feedback; }
    const FeedbackCascadeState& getLeftState() const noexcept { return m_left; }

private:
    template <bool Peak> void process (int numStages, int numSamples, filtermath::BlockMode mode) noexcept;
    template <int N, bool Peak, filtermath::BlockMode Mode> void run (int numSamples) noexcept;

    FilterPorts m_ports;
    const FilterAudioMath& m_filterMath;
    float m_coefficientLeft = 0.0f, m_coefficientRight = 0.0f, m_feedback = 0.0f;
    FeedbackCascadeState m_left, m_right;
};
} // namespace wr
