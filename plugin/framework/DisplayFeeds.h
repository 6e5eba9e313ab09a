#pragma once

#include "state/schema/base/WarpelId.h"

namespace wr
{
class AudioNodeContext;
class LfoBank;
class PluginState;
class TraceViewProcessor;
class WarpelStateBase;
struct BandLfo;
struct SectionLfos;

/** What a module hands the editor's LFO displays while one of its sections is selected: the oscilloscope's
    layers get the rate and block-start phase of the shown LFO, the trace view its blocks (where the LFO is
    smoothed or its follower is on), and both begin a new pass when that LFO restarts from phase 0.

    Audio thread only, without allocating. */
class DisplayFeeds
{
public:
    /** No `traceView`: nothing is traced. */
    DisplayFeeds (AudioNodeContext* context, TraceViewProcessor* traceView, PluginState& document,
                  WarpelStateBase& module, WarpelId id, LfoBank& lfos) noexcept;

    /** The LFO of the section selected in the editor, in the band the module shows; none when the selection
        is not in this module. */
    BandLfo* findSelectedLfo() noexcept;
    /** Gives the oscilloscope's layers the rate and block-start phase of the selected section's LFO. */
    void feedOscilloscope() noexcept;
    /** Feeds the trace view with the selected section's shown band while the editor is open. */
    void feedTraceView (int numSamples) noexcept;
    /** The selected section's LFO restarted from phase 0: the traces begin a new pass. */
    void restartSelected() noexcept;

private:
    /** The section selected in the editor; none when the selection is not in this module. */
    SectionLfos* findSelectedSection() noexcept;
    /** Whether the trace view shows a section's band: its follower switched on, or its LFO smoothed. */
    bool isTraced (const SectionLfos& section, const BandLfo& entry) const noexcept;
    void restartOscilloscope() noexcept;

    AudioNodeContext* m_context;
    TraceViewProcessor* m_traceView;
    PluginState& m_document;
    WarpelStateBase& m_module;
    WarpelId m_warpelId;
    LfoBank& m_lfos;
};
} // namespace wr
