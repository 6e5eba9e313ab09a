#pragma once

#include "dsp/block/AudioBlock.h"
#include "dsp/core/AudioNode.h"
#include "dsp/core/ModifiableStateValue.h"
#include "dsp/core/SamplerateListener.h"
#include "dsp/primitives/SlidingMaximum.h"
#include "state/model/SimpleStateModel.h"

#include <memory>

namespace wr
{
/** Turns a stereo detector signal into an envelope, one value per sample.

    Audio thread only: `process`, `reset`, the coefficient listeners and the sample-rate callback. The
    sliding maximum of the hold window is sized for the longest hold when the sample rate is set, so that
    `process` never allocates, whatever hold it is given.
*/
class EnvelopeFollowerCore : public AudioNode, public SamplerateBroadcaster::Listener
{
public:
    /** What the owning processor hands over; all of it stays owned by the processor. */
    struct Ports
    {
        StereoBlock* input = nullptr;
        MonoPort* output = nullptr;
        ModifiableStateValue<float>* attack = nullptr;  // seconds
        ModifiableStateValue<float>* hold = nullptr;    // seconds
        ModifiableStateValue<float>* release = nullptr; // seconds
        MonoPort* threshold = nullptr;
        MonoPort* slope = nullptr;
        StateValue<bool>* autoRelease = nullptr;
    };

    EnvelopeFollowerCore (AudioNode* parent, const Ports& ports);
    ~EnvelopeFollowerCore() override;

    /** Writes `numSamples` (at most 512) envelope values to the output port. A state that turned non-finite
        starts over from silence, and the block's values become 0. */
    void process (int numSamples);
    /** Clears every detector state and the hold window; coefficients and the sample rate stay. */
    virtual void reset() = 0;
    /** Clears the hold window; its storage is kept for the next block (no allocation on the audio thread). */
    virtual void releaseResources();
    bool isSilent() const noexcept { return m_lastOutput < 0.00001f; }

    void sampleRateChanged (double sampleRate) override;

    float getLastOutput() const noexcept { return m_lastOutput; }
    /** The hold window of the current hold setting in samples: int(hold · fs) + 1, or 0 without a window. */
    int getHoldWindow() const noexcept;
    /** The longest hold window the core is sized for: int(0.51 · fs). */
    int getHoldCapacity() const noexcept { return m_holdCapacity; }

    /** From now on the hold window's room is handed to it (`getWindow().adopt`) instead of made when the
        rate changes; until it has some, the core holds nothing. Call before the first rate. */
    void deliverWindow() noexcept { m_windowDelivered = true; }
    SlidingMaximum& getWindow() noexcept { return m_window; }

    /** The soft clip of the knee and the attack shape: a rational tanh that reaches ±1 at ±3. */
    static float softClip (float x) noexcept;

protected:
    /** What decides which loop a block runs: per-sample threshold and slope, auto-release, a hold window. */
    struct BlockFlags
    {
        bool thresholdPerSample, slopePerSample, autoRelease, hold;
    };

    virtual void computeCoefficients() = 0;
    /** One block of at least one sample, on an expanded detector, with every port present. */
    virtual void runBlock (const BlockFlags& flags, int numSamples, int window) noexcept = 0;
    virtual bool hasFiniteState() const noexcept = 0;
    void holdWindowCleared() noexcept { m_window.clear(); }

    Ports m_ports;
    float m_sampleRate = 0.0f;
    float m_lastOutput = 0.0f;
    SlidingMaximum m_window;
    int m_holdCapacity = 0;
    bool m_windowDelivered = false;
    std::unique_ptr<ModifiableStateValue<float>::FunctionListener> m_attackListener;
    std::unique_ptr<ModifiableStateValue<float>::FunctionListener> m_releaseListener;
    std::unique_ptr<StateValueListener> m_autoReleaseListener;
};

/** A compressor-style gain computer: the level above the threshold in a logarithmic scale (6 units per
    doubling), scaled by the slope and smoothed with a diode-like attack; the output is gain reduction. */
class EnvelopeFollowerCoreAnalog final : public EnvelopeFollowerCore
{
public:
    EnvelopeFollowerCoreAnalog (AudioNode* parent, const Ports& ports);

    void reset() override;

    /** 1 - 2^((-9.518667 / 6) / (T · fs)); a non-positive T · fs keeps `previous`. */
    static float coefficient (float seconds, float sampleRate, float previous) noexcept;

    float getAttackCoefficient() const noexcept { return m_attackCoef; }
    float getReleaseCoefficient() const noexcept { return m_releaseCoef; }

private:
    void computeCoefficients() override;
    void runBlock (const BlockFlags& flags, int numSamples, int window) noexcept override;
    bool hasFiniteState() const noexcept override;
    template <bool thresholdPerSample, bool slopePerSample, bool autoRelease, bool hold>
    void run (int numSamples, int window) noexcept;

    float m_y = 0.0f, m_y2 = 0.0f;
    float m_hpLeft = 0.0f, m_hpRight = 0.0f;
    float m_attackCoef = 0.0f, m_releaseCoef = 0.0f, m_autoReleaseCoef = 0.0f;
};

/** Follows the linear amplitude above a threshold; with auto-release the release speeds up while the
    signal falls quickly (a slow and a fast detector chain decide). */
class EnvelopeFollowerCoreProportional final : public EnvelopeFollowerCore
{
public:
    EnvelopeFollowerCoreProportional (AudioNode* parent, const Ports& ports);

    void reset() override;

    /** 1 - 2^((-8.653334 / 3) / (T · fs)); 1 when T · fs is not positive. */
    static float coefficient (float seconds, float sampleRate) noexcept;
    /** The fast base-2 logarithm of a positive float. */
    static float fastLog2 (float v) noexcept;

    float getAttackCoefficient() const noexcept { return m_attackCoef; }
    float getReleaseCoefficient() const noexcept { return m_releaseCoef; }

private:
    void computeCoefficients() override;
    void runBlock (const BlockFlags& flags, int numSamples, int window) noexcept override;
    bool hasFiniteState() const noexcept override;
    void computeReleaseCoefficients() noexcept;
    void seedChain (float value) noexcept;
    template <bool thresholdPerSample, bool slopePerSample, bool autoRelease, bool hold>
    void run (int numSamples, int window) noexcept;

    float m_y = 0.0f;
    float m_s[7] = {};
    float m_slow = 0.0f, m_fast = 0.0f;
    float m_attackCoef = 1.0f, m_releaseCoef = 1.0f, m_fastReleaseCoef = 1.0f, m_slowReleaseCoef = 1.0f;
    float m_chainAttackCoef = 1.0f, m_chainRelease1Coef = 1.0f, m_chainRelease2Coef = 1.0f;
};
} // namespace wr
