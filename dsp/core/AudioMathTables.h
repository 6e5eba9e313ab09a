#pragma once

#include "dsp/core/AudioMath.h"

#include <array>

namespace wr
{
/** The common base of the small tables derived from the sample rate or from pitch. */
class AbstractAudioMath
{
public:
    virtual ~AbstractAudioMath() = default;
};

/** Filter constants at the current sample rate: the bottom of the normalised frequency scale as an angle. */
class FilterAudioMath : public AbstractAudioMath, public SamplerateBroadcaster::Listener
{
public:
    /** Registers with `audioMath`, which sets the constants at once. */
    explicit FilterAudioMath (AudioMath& audioMath);

    void sampleRateChanged (double sampleRate) override;

    /** FrequencyScale::lowestHz * pi / sampleRate, and half of it; 0 until the first notification. */
    double baseOmega = 0.0;
    double halfBaseOmega = 0.0;
};

/** The frequency of every MIDI note (note 69 is 440 Hz). Independent of the sample rate. */
class PitchAudioMath : public AbstractAudioMath
{
public:
    PitchAudioMath();

    /** The frequency of a note; notes outside 0 ... 127 are limited to that range. */
    float getNoteFrequency (int note) const noexcept;

    std::array<float, 128> noteFrequency{};
};

/** How far one hertz moves through an 8192-entry wave cycle per sample. */
class WaveAudioMath : public AbstractAudioMath, public SamplerateBroadcaster::Listener
{
public:
    static constexpr double tableSize = 8192.0;

    /** Registers with `audioMath`, which sets the step at once. */
    explicit WaveAudioMath (AudioMath& audioMath);

    void sampleRateChanged (double sampleRate) override;

    /** 8192 / sampleRate; 8192 / 44100 before the first notification. */
    double tableStepPerHertz = tableSize / 44100.0;
    /** 8192 / 44100, never changed. */
    const double defaultTableStepPerHertz = tableSize / 44100.0;
};
} // namespace wr
