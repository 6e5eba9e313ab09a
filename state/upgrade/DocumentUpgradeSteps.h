#pragma once

#include "state/codec/ValueTreeAccessor.h"

#include <juce_data_structures/juce_data_structures.h>

#include <utility>
#include <vector>

/** The document upgrade steps. `upgradeNToM` rewrites the root of a version-N document, in place, into
    version M; the document's version table runs them one after another from a document's version up to
    the current one. Steps never fail and report nothing: what a document lacks is skipped. Values taken
    from the document are bounded before they index anything or enter arithmetic that could overflow or
    produce a NaN. A step edits a wave's points through `DocumentUpgrade::wavePoints`, which builds the
    points that a converted wave holds, and only looks at them through `DocumentUpgrade::readWaveShape`;
    those that no step edits stay held, and the decoder reads them as they are (`HeldElements`). The default
    bands and sections that steps insert hold their template (`DocumentUpgrade::holdTemplate`): a step reads
    and edits them through the accessor only, which builds what it reaches. */

namespace wr
{
// "14" to "23": the flat parameter list's stepped settings and the per-section lists.
void upgrade14To15 (ValueTreeAccessor& root);
void upgrade15To16 (ValueTreeAccessor& root);
void upgrade16To17 (ValueTreeAccessor& root);
void upgrade17To18 (ValueTreeAccessor& root);
void upgrade18To19 (ValueTreeAccessor& root);
void upgrade19To20 (ValueTreeAccessor& root);
void upgrade20To21 (ValueTreeAccessor& root);
void upgrade21To22 (ValueTreeAccessor& root);
void upgrade22To23 (ValueTreeAccessor& root);

/** The stepped entries of the version-"17" parameter list with their numbers of choices, in the order in
    which step "17" to "18" re-encodes them. */
const std::vector<std::pair<int, int>>& getSteppedEntriesOfVersion17();

// "23" to "24": the flat parameter list and the global lists become one node per module.
void upgrade23To24 (ValueTreeAccessor& root);

// "24" to "30": the distortion module becomes the drive module; section LFOs get a smoothing amount.
void upgrade24To25 (ValueTreeAccessor& root);
void upgrade25To26 (ValueTreeAccessor& root);
void upgrade26To27 (ValueTreeAccessor& root);
void upgrade27To28 (ValueTreeAccessor& root);
void upgrade28To29 (ValueTreeAccessor& root);
void upgrade29To30 (ValueTreeAccessor& root);

// "30" to "37".
void upgrade30To31 (ValueTreeAccessor& root);
void upgrade31To32 (ValueTreeAccessor& root);
void upgrade32To33 (ValueTreeAccessor& root);
void upgrade33To34 (ValueTreeAccessor& root);
void upgrade34To35 (ValueTreeAccessor& root);
void upgrade35To36 (ValueTreeAccessor& root);
void upgrade36To37 (ValueTreeAccessor& root);

// "37" to "38": Crush's modulo section moves to Drive, the Dynamics module arrives.
void upgrade37To38 (ValueTreeAccessor& root);

// "38" to "43".
void upgrade38To39 (ValueTreeAccessor& root);
void upgrade39To40 (ValueTreeAccessor& root);
void upgrade40To41 (ValueTreeAccessor& root);
void upgrade41To42 (ValueTreeAccessor& root);
void upgrade42To43 (ValueTreeAccessor& root);

// "43" to "44": the Liquid module arrives.
void upgrade43To44 (ValueTreeAccessor& root);

// "44" to "56".
void upgrade44To45 (ValueTreeAccessor& root);
void upgrade45To46 (ValueTreeAccessor& root);
void upgrade46To47 (ValueTreeAccessor& root);
void upgrade47To48 (ValueTreeAccessor& root);
void upgrade48To49 (ValueTreeAccessor& root);
void upgrade49To50 (ValueTreeAccessor& root);
void upgrade50To51 (ValueTreeAccessor& root);
void upgrade51To52 (ValueTreeAccessor& root);
void upgrade52To53 (ValueTreeAccessor& root);
void upgrade53To54 (ValueTreeAccessor& root);
void upgrade54To55 (ValueTreeAccessor& root);
void upgrade55To56 (ValueTreeAccessor& root);

// "56" to "62": the Oscilloscope and Shift modules arrive.
void upgrade56To57 (ValueTreeAccessor& root);
void upgrade57To58 (ValueTreeAccessor& root);
void upgrade58To59 (ValueTreeAccessor& root);
void upgrade59To60 (ValueTreeAccessor& root);
void upgrade60To61 (ValueTreeAccessor& root);
void upgrade61To62 (ValueTreeAccessor& root);

// "62" to "68": the Reverb module's bands and impulse-response names.
void upgrade62To63 (ValueTreeAccessor& root);
void upgrade63To64 (ValueTreeAccessor& root);
void upgrade64To65 (ValueTreeAccessor& root);
void upgrade65To66 (ValueTreeAccessor& root);
void upgrade66To67 (ValueTreeAccessor& root);
void upgrade67To68 (ValueTreeAccessor& root);

// "68" to "71".
void upgrade68To69 (ValueTreeAccessor& root);
void upgrade69To70 (ValueTreeAccessor& root);
void upgrade70To71 (ValueTreeAccessor& root);

// Routines of the steps, per section of one module in all three bands.
void addLfoSmoothing (ValueTreeAccessor& root, const juce::String& module, const juce::StringArray& sections);
void convertEnvelopeFollowerMode (ValueTreeAccessor& root, const juce::String& module,
                                  const juce::StringArray& sections, int modeReset);
void addLfoTriggerSource (ValueTreeAccessor& root, const juce::String& module,
                          const juce::StringArray& sections);
void moveCrushModuloToDrive (ValueTreeAccessor& root);
void addDynamicsModule (ValueTreeAccessor& root);
/** Dynamics band `index`; `copying` takes over the Volume band's LFO settings and moves its follower out of
 * it. */
juce::ValueTree createDynamicsBand (const ValueTreeAccessor& volumeBands, bool copying, int index);
void moveLinkLfosToModule (ValueTreeAccessor& root, const juce::String& module,
                           const juce::StringArray& sections);
void convertSelectedWaveButtons (ValueTreeAccessor& root, const juce::String& module,
                                 const juce::StringArray& sections);
void addOneShotEndPhase (ValueTreeAccessor& root, const juce::String& module,
                         const juce::StringArray& sections);
void setSectionLfoSmoothing (ValueTreeAccessor& root, const juce::String& module, const juce::String& section,
                             float smoothing);
void addLfoPitchOffset (ValueTreeAccessor& root, const juce::String& module,
                        const juce::StringArray& sections);

/** The filter-resonance wave mappings of step "69" to "70", bounded: any input gives a value in -1 .. 1. */
float mapResonanceA (float y);
float mapResonanceB (float y);

/** A section of the flat numbering used before version "41": module id and section index within it. */
struct LegacySectionId
{
    int warpelId;
    int localSectionIndex;
};

/** The flat section number's module and section; a number outside 0 .. 15 gives entry 0 (Time). */
LegacySectionId getLegacySectionId (int flatIndex);
} // namespace wr
