#pragma once

#include "state/document/PluginState.h"
#include "state/schema/split/BandSplitEnums.h"

#include <cmath>
#include <memory>

namespace wr::test
{
/** Draws every user wave and every section wave of every module with `points` points: the largest document a
    user can make, for the tests and benchmarks of saving and restoring. */
inline void drawEveryWave (PluginState& document, int points)
{
    auto fill = [points] (WaveStateModel& wave)
    {
        WavePointList list;
        for (int i = 0; i < points; ++i)
            list.push_back (std::make_shared<WavePoint> (WavePoint{
                i * (WaveConstants::periodLength / points), std::sin (0.1f * static_cast<float> (i)), 1}));
        wave.setPoints (std::move (list));
    };
    for (int i = 0; i < 9; ++i)
        fill (document.getUserWave (i)->waveStateModel);
    for (auto* module : document.m_moduleStates)
        for (int b = 0; b < Defs::kNumBands; ++b)
            for (auto* section : module->getBand (b)->m_sections)
                fill (section->lfo.wave);
}
} // namespace wr::test
