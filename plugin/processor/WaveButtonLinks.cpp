/*
 * Two listeners per section band tie the selected wave and the automated button together, each
 * writing the other's state. The selection listener also hands the wave to the module's processor.
 * The listeners keep references to the LFO state and the processor table, so both must outlive
 * them.
 */
#include "plugin/processor/WaveButtonLinks.h"

#include "plugin/context/ProductBaseContext.h"
#include "plugin/framework/WarpelProcessor.h"
#include "plugin/processor/ModuleStates.h"
#include "state/document/PluginState.h"

namespace wr
{
namespace
{
    void link (WarpelId id, int section, int band, WarpelLfoState& lfo,
               const WarpelProcessorTable& processors, StateListenerList& listeners)
    {
        // The flag keeps a selection outside the user waves from being undone by its own button change.
        listenTo (listeners, lfo.selectedWaveButton, true,
                  [&processors, &lfo, id, section, band] (StateUpdateContext context)
                  {
                      // Forced updates pass through neither listener, so whoever makes one must
                      // set both states consistently.
                      if (context.getKind() == StateUpdateContext::Kind::forced)
                          return;
                      const auto selected = lfo.selectedWaveButton.m_value;
                      // The table is searched on each change; when it has no processor for the
                      // module, the button still follows the selection.
                      if (!selected.isFavourite())
                          if (auto* processor = processors.find (id))
                              processor->selectWave (section, band, selected);
                      auto& button = lfo.automatedWaveButton;
                      // User wave index 4 shows button 5, and the button listener turns 5 back
                      // into index 4, so the pair settles.
                      if (selected.group == SelectedWaveId::kUserWaveGroup && selected.localIndex >= 0)
                          button.setValue (selected.localIndex + 1, button.getDefaultContext());
                      else if (selected.group < 0 || selected.localIndex < 0)
                          button.setValue (0, button.getDefaultContext());
                      else
                          button.setValue (
                              0, button.resolve (context).withFlags (StateUpdateContext::linkedFlag));
                  });
        listenTo (listeners, lfo.automatedWaveButton, true,
                  [&lfo] (StateUpdateContext context)
                  {
                      // Without the linkedFlag test, the 0 written for a selection from another
                      // group would replace that selection with an empty one.
                      if (context.getKind() == StateUpdateContext::Kind::forced ||
                          context.hasFlag (StateUpdateContext::linkedFlag))
                          return;
                      const int n = lfo.automatedWaveButton.getValue();
                      auto& selected = lfo.selectedWaveButton;
                      const SelectedWaveId id =
                          n != 0 ? SelectedWaveId{SelectedWaveId::kUserWaveGroup, n - 1} : SelectedWaveId{};
                      selected.getSimpleModifier()->setValue (id, selected.getDefaultContext());
                  });
    }
} // namespace

void WaveButtonLinks::listenTo (PluginState& document, const WarpelProcessorTable& processors,
                                StateListenerList& listeners)
{
    moduleStates::forEachSection (
        document, [&] (WarpelId id, WarpelStateBase&, int band, WarpelSectionState& section)
        { link (id, section.m_sectionIndex, band, section.lfo, processors, listeners); });
}
} // namespace wr
