/*
 * Carries a document tree from version "56" up to "71", in ascending steps that edit the tree
 * under `root` in place. They append the oscilloscope and shift modules, replace the reverb and
 * delay bands with defaults, follow renamed impulse response files and remap the levels of wave
 * points. Edits that go through `editBands` or `editHeld` may run once on a shared template and
 * have their result reused under the edit's name, so a name must stand for one fixed change. The
 * impulse response steps form a chain in which later tables match names that earlier steps have
 * written.
 */
#include "state/upgrade/DocumentUpgradeSteps.h"
#include "state/upgrade/UpgradeSupport.h"

#include "state/schema/split/BandSplitEnums.h"

#include <algorithm>
#include <cmath>

namespace wr
{
using namespace DocumentUpgrade;

namespace
{
    // These continue after the Liquid module's id 11. Documents store them in their slots, so the
    // numbers must not change.
    constexpr int oscilloscopeId = 12;
    constexpr int shiftId = 13;

    /** "bands": three copies of the template that share nothing (each builds its own content when edited). */
    juce::ValueTree threeBands (StateTemplate bandTemplate)
    {
        return createMemberNode (
            "enumeration", key ("bands"),
            {holdTemplate (bandTemplate), holdTemplate (bandTemplate), holdTemplate (bandTemplate)});
    }

    /** Appends a new hidden module and its slot id (the slot only when the document has slots). */
    void addModule (ValueTreeAccessor& root, juce::ValueTree module, int id)
    {
        append (root, std::move (module));
        // Going to the end leaves the existing slot order untouched.
        append (root.getMember ("moduleSlots"), intNode ({}, id));
    }

    /** The module's "bands" replaced by three default bands, and its crossover's upper split opened fully. */
    void replaceBands (ValueTreeAccessor& root, const juce::String& module, StateTemplate bandTemplate)
    {
        auto state = root.getMember (module);
        setFloat (path (state, {"split", "highFrequencyParameter"}), 1.0f);
        // Removed before the new list is appended, so that the module does not hold two members
        // under the key "bands". The old band settings are lost.
        state.removeMember ("bands");
        // Without the module there is nothing to attach to, and no templates need to be made.
        if (state.isValid())
            append (state, threeBands (bandTemplate));
    }

    struct Rename
    {
        // Both are compared or written as whole names, folder and extension included; a partial
        // match changes nothing.
        const char* from;
        const char* to;
    };

    /** `editName` names the table. */
    template <size_t N>
    void renameImpulseResponses (ValueTreeAccessor& root, const char* editName, const Rename (&table)[N])
    {
        // Each table needs an edit name of its own. `editHeld` keeps results by template and name,
        // so a second table under a used name would get the first table's result.
        editBands (root, key ("reverb"), key (editName),
                   [&table] (const ValueTreeAccessor& band)
                   {
                       const auto file = band.getMember ("impulseResponseFile");
                       // Read once before the loop: a name just written is not compared with later
                       // rows, so one table applies at most one rename per band.
                       const auto name = readString (file);
                       for (const auto& row : table)
                       {
                           if (name == row.from)
                           {
                               setString (file, row.to);
                               break;
                           }
                       }
                   });
    }

    /** Rewrites the "y" of every point of a wave by the mapping. */
    template <class Mapping> void mapPoints (const ValueTreeAccessor& points, Mapping mapping)
    {
        // Only points that exist as nodes are visited. The callers get the list from `wavePoints`,
        // which builds held points first.
        const int count = childCount (points);
        for (int j = 0; j < count; ++j)
        {
            const auto y = points.getChild (j).getMember ("y");
            setFloat (y, mapping (readFloat (y)));
        }
    }
} // namespace

void upgrade56To57 (ValueTreeAccessor& root)
{
    // The module starts hidden, so older documents show no new section. `upgrade58To59` later
    // reaches its LFO through the key "oscilloscope".
    addModule (root,
               createMemberNode (
                   "OscilloscopeState", key ("oscilloscope"),
                   {boolNode (key ("VISIBLE"), false), boolNode (key ("on"), false), newBandSplit(),
                    intNode (key ("selectedWaveGroup"), 0),
                    createMemberNode ("enumeration", key ("linkLfosInSections"), {boolNode ({}, true)}),
                    threeBands (StateTemplate::oscilloscopeBand), intNode (key ("viewMode"), 1),
                    boolNode (key ("showSidechain"), true), floatNode (key ("gain"), 0.25f)}),
               oscilloscopeId);
}

void upgrade57To58 (ValueTreeAccessor& root)
{
    // This plain number lives only until `upgrade59To60`, which turns it into a section; 0.5
    // becomes level 0 there.
    const auto noiseBands = moduleBands (root, key ("noise"));
    for (int b = 0; b < Defs::kNumBands; ++b)
        appendFloat (noiseBands.getChild (b), key ("pitch"), 0.5f);
}

void addLfoPitchOffset (ValueTreeAccessor& root, const juce::String& module,
                        const juce::StringArray& sections)
{
    // The section names are part of the edit name because they decide what the edit does. Noise
    // and volume both give "58To59 volume", which is fine as their edits are identical.
    editBands (root, module, "58To59 " + sections.joinIntoString (" "),
               [&sections] (const ValueTreeAccessor& band)
               {
                   // A section without an LFO is passed over, as `appendFloat` ignores a missing
                   // target.
                   for (const auto& section : sections)
                       appendFloat (band.getMember (section).getMember ("lfo"), key ("pitchOffset"), 0.0f);
               });
}

void upgrade58To59 (ValueTreeAccessor& root)
{
    // Liquid is listed with "center", the spelling that `upgrade51To52` introduced. The shift
    // module is absent because `upgrade60To61` adds it later.
    static const std::pair<const char*, juce::StringArray> sections[] = {
        {"time", {"time"}},
        {"crush", {"bits", "decimate"}},
        {"filter", {"cutoff", "resonance"}},
        {"pan", {"pan"}},
        {"reverb", {"in", "out"}},
        {"volume", {"volume"}},
        {"delay", {"feed", "time"}},
        {"width", {"width"}},
        {"noise", {"volume"}},
        {"drive", {"drive"}},
        {"dynamics", {"dynamics"}},
        {"liquid", {"center", "feedback"}},
        {"oscilloscope", {"oscilloscope"}},
    };
    for (const auto& [module, keys] : sections)
        addLfoPitchOffset (root, key (module), keys);
}

void upgrade59To60 (ValueTreeAccessor& root)
{
    const auto noiseBands = moduleBands (root, key ("noise"));
    for (int b = 0; b < Defs::kNumBands; ++b)
    {
        auto node = noiseBands.getChild (b);
        // Must be read before the removal. 0.75 gives a point at 0.5, while a missing pitch reads
        // as 0 and gives -1.
        const float p = readFloat (node.getMember ("pitch"));
        // The new section is looked up under this same key below, so the old number has to go
        // first.
        node.removeMember ("pitch");
        if (!node.isValid())
            continue;
        append (node, holdTemplate (StateTemplate::pitchSection));
        // A wave point lies in -1 .. 1; a corrupt pitch beyond 0 .. 1 must not write an infinite point.
        const float y = std::clamp (p + p + (-1.0f), -1.0f, 1.0f);
        // `wavePoints` builds any held points first, so the new point lands behind them in the
        // list.
        const auto addPoint = [y] (const ValueTreeAccessor& section) {
            append (wavePoints (path (section, {"lfo", "wave"})), addWavePointNode (0, 3, y));
        };
        // The pitch of one half that step "57" to "58" gives every older document puts the point at 0: the
        // edit of the new section is shared then. Other levels are edited in place, so that no level taken
        // from a document names an edit kept for the thread's lifetime.
        const auto pitch = node.getMember ("pitch");
        // -0.0 also compares equal to 0.0f; the sign test keeps it away from the shared edit,
        // whose result therefore does not depend on which band came first.
        if (y == 0.0f && !std::signbit (y))
            editHeld (pitch, key ("59To60 level 0"), addPoint);
        else
            addPoint (pitch);
    }
}

void upgrade60To61 (ValueTreeAccessor& root)
{
    addModule (root,
               createMemberNode (
                   "ShiftState", key ("shift"),
                   {boolNode (key ("VISIBLE"), false), boolNode (key ("on"), false), newBandSplit(),
                    intNode (key ("selectedWaveGroup"), 0),
                    createMemberNode ("enumeration", key ("linkLfosInSections"), {boolNode ({}, true)}),
                    threeBands (StateTemplate::shiftBand)}),
               shiftId);
}

void upgrade61To62 (ValueTreeAccessor& root)
{
    // Values above 0 move down by one: 2 becomes 1 and 1 becomes 0. 0 stays, and negative values
    // become 0.
    const auto algorithm = path (root, {"audioTriggering", "algorithm"});
    const int v = readInt (algorithm);
    setInt (algorithm, v > 0 ? v - 1 : 0);
}

void upgrade62To63 (ValueTreeAccessor& root)
{
    // Discards the settings of the old bands. The reverb steps that follow then find held
    // templates here, which lets `editHeld` share their results among bands and documents.
    replaceBands (root, key ("reverb"), StateTemplate::reverbBand);
}

void upgrade63To64 (ValueTreeAccessor& root)
{
    const auto reverb = root.getMember ("reverb");
    // A missing flag reads as hidden, but then the writes have an effect only if the split exists.
    // A visible reverb keeps its crossover.
    if (!readBool (reverb.getMember ("VISIBLE")))
    {
        const auto split = reverb.getMember ("split");
        setFloat (split.getMember ("lowFrequencyParameter"), 0.254f);
        setFloat (split.getMember ("highFrequencyParameter"), 1.0f);
        setInt (split.getMember ("selectedBand"), 1);
    }
    // Indexed by band: the outer two get the "Off" entry and the middle one the hall.
    static const char* const defaults[3] = {
        "01 HALL/00 Standard/00 Off 0.generated",
        "01 HALL/00 Standard/00 Standard Hall 1 Standard-Medium_205.wav",
        "01 HALL/00 Standard/00 Off 0.generated",
    };
    // One name per band, since the result depends on `b`. With a common name, band 1 would be
    // given the result computed for band 0.
    static const char* const editNames[3] = {"63To64 band 0", "63To64 band 1", "63To64 band 2"};
    const auto reverbBands = moduleBands (root, key ("reverb"));
    for (int b = 0; b < Defs::kNumBands; ++b)
    {
        editHeld (reverbBands.getChild (b), key (editNames[b]),
                  [b] (const ValueTreeAccessor& band)
                  {
                      const auto file = band.getMember ("impulseResponseFile");
                      // A file that is already named stays. If the member itself is missing, the
                      // name reads as empty and the write does nothing.
                      if (readString (file).isEmpty())
                          setString (file, defaults[b]);
                  });
    }
}

void upgrade64To65 (ValueTreeAccessor& root)
{
    // The second row picks up the default that `upgrade63To64` gives the middle band and changes
    // only its extension.
    static const Rename table[] = {
        {"1 REVERB/1 Basic/0 Off 0.generated", "01 HALL/00 Standard/00 Off 0.generated"},
        {"01 HALL/00 Standard/00 Standard Hall 1 Standard-Medium_205.wav",
         "01 HALL/00 Standard/00 Standard Hall 1 Standard-Medium_205.generated"},
    };
    renameImpulseResponses (root, "64To65", table);
}

void upgrade65To66 (ValueTreeAccessor& root)
{
    // The first row matches the name written by the preceding step. The "r11" names in the other
    // rows reach "r12" in the next step.
    static const Rename table[] = {
        {"01 HALL/00 Standard/00 Standard Hall 1 Standard-Medium_205.generated",
         "01 HALL/00 Standard/00 Standard Hall 1 Standard-Medium_205-TAIL_EXTENDED.generated"},
        {"02 EPIC/05 Smooth/10 Character Epic Middy-Raptors.wav", "02 EPIC/05 Smooth/10 The Cavern r11.wav"},
        {"02 EPIC/05 Smooth/10 Diffuse Epic Diffuse-Tried_and_True.wav",
         "02 EPIC/05 Smooth/10 Rarefied Air r11.wav"},
        {"02 EPIC/07 Textured/20 Tomb Of Boom Heavy-Ostrevan.wav", "02 EPIC/07 Textured/20 Boomtown r11.wav"},
        {"04 MECHANICAL/12 Metallic/10 Iron Gnome Direct-Metal_030-yes.wav",
         "04 MECHANICAL/12 Metallic/10 Glass Digger r11.wav"},
        {"06 NON-LINEAR/45 Slap/00 Zzzlap W-Slap-Small_004-1.wav",
         "06 NON-LINEAR/45 Slap/00 Delays Likely r11.wav"},
    };
    renameImpulseResponses (root, "65To66", table);
}

void upgrade66To67 (ValueTreeAccessor& root)
{
    editBands (root, key ("reverb"), key ("66To67"),
               [] (const ValueTreeAccessor& node)
               {
                   const auto follower = path (node, {"send", "envelopeFollower"});
                   // An active follower keeps its mode; an inactive or missing flag leads to mode
                   // 1.
                   if (!readBool (follower.getMember ("active")))
                       setInt (follower.getMember ("mode"), 1);

                   const auto file = node.getMember ("impulseResponseFile");
                   const auto name = readString (file);
                   // The hall gets its next name by exact match. Other .wav names keep the text up
                   // to and including their last space, then get a new ending: "02 EPIC/05
                   // Smooth/10 The Cavern r11.wav" becomes "02 EPIC/05 Smooth/10 The Cavern
                   // r12.wav".
                   if (name ==
                       "01 HALL/00 Standard/00 Standard Hall 1 Standard-Medium_205-TAIL_EXTENDED.generated")
                       setString (file, "01 HALL/00 Standard/00 Standard Hall 1 0.generated");
                   else if (name.endsWith (".wav"))
                       setString (file, name.upToLastOccurrenceOf (" ", true, false) + "r12.wav");
               });
}

void upgrade67To68 (ValueTreeAccessor& root)
{
    // These rows match only after the preceding step has put "r12" into the names. The folder
    // changes in each row; the last two also go on to "r13".
    static const Rename table[] = {
        {"02 EPIC/10 Modern/00 Wall Of Sound r12.wav", "02 EPIC/10 Sustained/00 Wall Of Sound r12.wav"},
        {"02 EPIC/10 Modern/05 Fade From Black r12.wav", "02 EPIC/10 Sustained/05 Fade From Black r12.wav"},
        {"02 EPIC/10 Modern/10 Stereo Slider r12.wav", "02 EPIC/10 Sustained/10 Stereo Slider r12.wav"},
        {"02 EPIC/10 Modern/10 The Vortex r12.wav", "02 EPIC/10 Sustained/10 The Vortex r12.wav"},
        {"02 EPIC/10 Modern/15 Decelerator r12.wav", "02 EPIC/10 Sustained/15 Decelerator r12.wav"},
        {"02 EPIC/10 Modern/20 Pure White r12.wav", "02 EPIC/10 Sustained/20 Pure White r13.wav"},
        {"02 EPIC/10 Modern/25 Pure Pink r12.wav", "02 EPIC/10 Sustained/25 Pure Pink r13.wav"},
    };
    renameImpulseResponses (root, "67To68", table);
}

void upgrade68To69 (ValueTreeAccessor& root)
{
    const auto driveBands = moduleBands (root, key ("drive"));
    for (int b = 0; b < Defs::kNumBands; ++b)
    {
        const auto style = driveBands.getChild (b).getMember ("style");
        // Styles above 0 move up by one, so 1 becomes 2 and no band is left with 1. The saturating
        // sum keeps the largest int from wrapping to a negative style.
        if (const int s = readInt (style); s > 0)
            setInt (style, saturatingAdd (s, 1));
    }
}

// Remaps a wave level from -1 .. 1 with a curve that rises steeply at the low end. -1 stays -1, 0
// becomes about 0.41 and 1 becomes about 0.66, so the upper end of the range is not reached.
float mapResonanceA (float y)
{
    // t below 0 has no fifth root: it is taken as 0, so the mapping gives its lowest value, never a NaN.
    float t = y * 0.5f + 0.5f;
    if (!(t > 0.0f))
        t = 0.0f;
    const float a = 2.045f * std::pow (t, 0.2f);
    // Stays 0 until `t` exceeds about 0.123. The lower limit is needed because the eighth power
    // formed below would make a negative value positive.
    float u = std::max (0.0f, t * 1.1398f - 0.1398f);
    u = u * u;
    u = u * u;
    u = u * u;
    // The correction counts almost only near the top: at `t` = 0.5, `u` is about 0.001, while at
    // `t` = 1 it is 1 and takes off the full 0.166.
    const float s = (a - 0.166f * u) * 0.5f;
    const float value = 2.0f * (s * s * s) - 1.0f;
    return std::clamp (value, -1.0f, 1.0f);
}

// Remaps a wave level with a fourth-power curve: -1 stays -1, 0 becomes 0.875 and 1 stays 1.
float mapResonanceB (float y)
{
    const float t = y * 0.5f + 0.5f;
    const float w = 1.0f - t;
    // The negated comparison also catches a NaN, which then gives the top level 1 instead of
    // spreading through the result.
    const float q = !(w >= 0.0f) ? 0.0f : std::min (w, 1.0f);
    float q4 = q * q;
    q4 = q4 * q4;
    return std::clamp ((1.0f - q4) * 2.0f - 1.0f, -1.0f, 1.0f);
}

void upgrade69To70 (ValueTreeAccessor& root)
{
    const auto filterBands = moduleBands (root, key ("filter"));
    for (int b = 0; b < Defs::kNumBands; ++b)
    {
        const auto node = filterBands.getChild (b);
        appendBool (node, key ("safeResonance"), true);
        appendFloat (node, key ("drive"), 0.182575f);
        appendInt (node, key ("clippingCurve"), 0);

        const int type = readInt (node.getMember ("typeWithoutBypass"));
        const auto lfo = path (node, {"resonance", "lfo"});
        // The two groups share no type, so choosing A first below is unambiguous. Bands of other
        // types keep their waves.
        const bool mappingA = type == 2 || type == 4 || type == 7 || type == 9 || type == 11 || type == 13;
        const bool mappingB = type == 15 || type == 17;
        if (mappingA || mappingB)
        {
            // Only a wave that is remapped has its held points built.
            const auto points = wavePoints (lfo.getMember ("wave"));
            auto mapping = mappingA ? &mapResonanceA : &mapResonanceB;
            // A list that exists but is empty gets one point, mapped from 0.5; with mapping B that
            // is 0.9921875. Without a list nothing is added.
            if (childCount (points) > 0)
                mapPoints (points, mapping);
            else if (points.isValid())
                append (points, addWavePointNode (0, 3, mapping (0.5f)));
        }
        // Done for the remaining types as well, not only where the wave was remapped.
        const auto button = lfo.getMember ("selectedWaveButton");
        setInt (button.getMember ("group"), -1);
        setInt (button.getMember ("localIndex"), -1);
    }
}

void upgrade70To71 (ValueTreeAccessor& root)
{
    // Only the delay module loses its band settings; the shift bands below are edited and keep
    // their other members.
    replaceBands (root, key ("delay"), StateTemplate::delayBand);

    editBands (root, key ("shift"), key ("70To71"),
               [] (ValueTreeAccessor node)
               {
                   // Removing before appending leaves one "delayTime" at 0, whether or not the
                   // band had one.
                   node.removeMember ("delayTime");
                   appendFloat (node, key ("delayTime"), 0.0f);

                   auto feedback = node.getMember ("feedback");
                   if (feedback.isValid())
                   {
                       // The follower belongs to the new node type, so both changes are made
                       // together, and only when the section exists.
                       feedback.changeType (nodeType ("SectionEnvState"));
                       append (feedback, holdTemplate (StateTemplate::envelopeFollower));
                   }
                   node.renameMember ("filterNegative", key ("antiAlias"));
                   setInt (node.getMember ("shiftRange"), 3);

                   const auto points = wavePoints (path (feedback, {"lfo", "wave"}));
                   // Stretches levels from 0 .. 1 to -1 .. 1: 0 becomes -1, 0.5 becomes 0 and 1
                   // stays 1. Levels below 0 end at -1. An empty list gets the point that level 0
                   // would have given.
                   if (childCount (points) > 0)
                       mapPoints (points, [] (float y) { return std::clamp (y + y - 1.0f, -1.0f, 1.0f); });
                   else if (points.isValid())
                       append (points, addWavePointNode (0, 3, -1.0f));

                   appendBool (node, key ("syncOnTrigger"), false);
               });
}
} // namespace wr
