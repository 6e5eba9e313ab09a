#pragma once

#include "dsp/core/AudioMathNodeContext.h"
#include "state/plugin/wave/WaveData.h"

#include <cmath>
#include <functional>
#include <memory>

namespace wr::test
{
/** A rendered wave whose table is the given function of the table position (0 ... 8191), with linear
    segments between the entries. */
inline std::unique_ptr<WaveData> makeWave (const std::function<float (int)>& shape, int rampMode = 2)
{
    auto wave = std::make_unique<WaveData>();
    wave->cubicTable = std::make_shared<WaveData::CubicTable>();
    wave->floatTable = std::make_shared<WaveData::FloatTable>();
    for (int i = 0; i < 8192; ++i)
    {
        const float a = shape (i), b = shape ((i + 1) & 8191);
        auto& s = wave->cubicTable->data[i];
        s.c0 = a;
        s.c1 = b - a;
        wave->floatTable->data[i] = a;
    }
    wave->rendered = true;
    wave->rampMode = rampMode;
    wave->endValue = shape (8191);
    return wave;
}

inline std::unique_ptr<WaveData> sineWave (int rampMode = 2)
{
    return makeWave ([] (int i) { return static_cast<float> (std::sin (2.0 * M_PI * i / 8192.0)); },
                     rampMode);
}
} // namespace wr::test
