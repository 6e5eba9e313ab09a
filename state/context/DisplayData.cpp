/*
 * Allocates what the audio side and the displays share and puts each trace into its empty
 * two-channel state before either side can reach it.
 */
#include "state/context/DisplayData.h"

#include "runtime/files/ProductFolders.h"
#include "state/plugin/wave/WaveStateModel.h"

namespace wr
{
void initOscilloscopeTrace (OscilloscopeTrace& trace)
{
    trace.m_first.fill ({});
    trace.m_second.fill ({});
    trace.m_capacity = OscilloscopeTrace::capacity;
    trace.m_hasSecond = true;
    trace.m_resetPending.store (0);
    trace.m_writePosition.store (0);
    trace.m_fillValue = 0.0f;
}

DisplayData::DisplayData()
    : m_clipboardFile (getMakerDataFolder().getChildFile ("WaveClipboard.json")),
      m_clipboardWave (std::make_unique<WaveStateModel>()), m_workingData (workingDataSize, 0)
{
    initOscilloscopeTrace (m_impulseResponseTrace);
    for (auto& trace : m_traces)
    {
        trace = std::make_unique<OscilloscopeTrace>();
        initOscilloscopeTrace (*trace);
    }
}

// Defined here because the header only forward-declares WaveStateModel, and deleting it needs the
// complete type.
DisplayData::~DisplayData() = default;
} // namespace wr
