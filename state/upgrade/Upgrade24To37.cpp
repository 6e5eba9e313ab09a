/*
 * Moves a document's tree from version "24" to "37" in place, one function per version step, by
 * renaming, retyping, adding, removing and resetting members under the root. The steps must run in
 * ascending order, because each looks members up by the names that the step before it left:
 * "distortion" becomes "drive" in step "27" to "28", and later steps search only for "drive".
 * Steps that touch the LFOs or followers of many modules walk a shared table of module and section
 * keys; the others go straight to one module's bands. A value may pass through several names or be
 * replaced again on the way, so a change in one step has to be followed through the later ones.
 */
#include "state/upgrade/DocumentUpgradeSteps.h"
#include "state/upgrade/UpgradeSupport.h"
#include "state/codec/DocumentIds.h"
#include "state/schema/split/BandSplitEnums.h"
#include "state/types/PrimitiveTypeDescriptor.h"

#include <array>
#include <iterator>

namespace wr
{
using namespace DocumentUpgrade;

namespace
{
    /** The sections of one module. */
    struct ModuleSections
    {
        // Plain text that the callers turn into a juce::String with key() before looking the
        // module up.
        const char* module;
        juce::StringArray sections;
    };

    /** The sixteen module sections of versions "29" to "37", in module order: a routine visits a module's
        sections after one look-up of the module, not one per section. */
    const std::vector<ModuleSections>& sixteenSections()
    {
        // Built on the first call and shared afterwards. It lists "drive" and not "distortion", so
        // it fits only documents past step "27" to "28".
        static const std::vector<ModuleSections> list = {
            {"time", {"time"}},
            {"crush", {"modulo", "bits", "decimate", "intensity"}},
            {"filter", {"cutoff", "resonance"}},
            {"pan", {"pan"}},
            {"reverb", {"in", "out"}},
            {"volume", {"volume"}},
            {"delay", {"feed", "time"}},
            {"width", {"width"}},
            {"noise", {"noise"}},
            {"drive", {"drive"}},
        };
        return list;
    }

    /** The sections with an envelope follower in version "31" (no Time, Reverb or Delay section). */
    const std::vector<ModuleSections>& followerSections()
    {
        static const std::vector<ModuleSections> list = {
            {"crush", {"modulo", "bits", "decimate", "intensity"}},
            {"filter", {"cutoff", "resonance"}},
            {"pan", {"pan"}},
            {"volume", {"volume"}},
            {"width", {"width"}},
            {"noise", {"noise"}},
            {"drive", {"drive"}},
        };
        return list;
    }

    // Step "35" to "36" writes these paths into the "file" member of the noise bands. It
    // recognises white noise by the words "White Noise", which the second path contains and the
    // first does not.
    const juce::String offNoiseFile ("1 NOISE/1 Basic/0 Off 0.generated");
    const juce::String whiteNoiseFile ("1 NOISE/1 Basic/1 White Noise 110.generated");
} // namespace

// Only the name changes here; step "26" to "27" later carries the value on into "tone". An
// "lpCutoff" of 0.3 thus ends as a "tone" of 0.3.
void upgrade24To25 (ValueTreeAccessor& root)
{
    const auto distortionBands = moduleBands (root, key ("distortion"));
    for (int b = 0; b < Defs::kNumBands; ++b)
        distortionBands.getChild (b).renameMember ("lpCutoff", key ("hpCutoff"));
}

void upgrade25To26 (ValueTreeAccessor& root)
{
    const auto distortionBands = moduleBands (root, key ("distortion"));
    // Step "26" to "27" looks for this member by name and turns it into "inputGain".
    for (int b = 0; b < Defs::kNumBands; ++b)
        appendFloat (distortionBands.getChild (b), key ("inputLevel"), 0.5f);
}

void upgrade26To27 (ValueTreeAccessor& root)
{
    const auto distortionBands = moduleBands (root, key ("distortion"));
    for (int b = 0; b < Defs::kNumBands; ++b)
    {
        auto node = distortionBands.getChild (b);
        node.renameMember ("postGain", key ("gainCompensation"));
        node.renameMember ("inputLevel", key ("inputGain"));
        appendFloat (node, key ("outputGain"), 0.5f);
        // "tone" takes its value from "hpCutoff", so the read has to come before the removal
        // below.
        appendFloat (node, key ("tone"), readFloat (node.getMember ("hpCutoff")));
        node.removeMember ("hpCutoff");
    }
}

void upgrade27To28 (ValueTreeAccessor& root)
{
    // The rename comes first because the look-up below, like every later step, uses the new key.
    root.renameMember ("distortion", key ("drive"));
    auto drive = root.getMember ("drive");
    if (!drive.isValid())
        return; // retyping a missing member would only make a node outside the document
    // A juce::ValueTree node cannot change its type in place, so retyping puts another node in its
    // position. The edits below therefore go through this accessor, and "bands" is looked up only
    // afterwards; a handle taken earlier could still point at the replaced node.
    drive.changeType (nodeType ("DriveState"));
    drive.removeMember ("oversample");
    for (int b = 0; b < Defs::kNumBands; ++b)
    {
        auto node = drive.getMember ("bands").getChild (b);
        node.renameMember ("algorithm", key ("style"));
        node.renameMember ("dcOffset", key ("push"));
        node.renameMember ("thin", key ("grip"));
        // A band that does not exist is skipped for the same reason as a missing module above.
        if (node.isValid())
            node.changeType (nodeType ("DriveBandState"));
    }
}

void upgrade28To29 (ValueTreeAccessor& root)
{
    const auto driveBands = moduleBands (root, key ("drive"));
    for (int b = 0; b < Defs::kNumBands; ++b)
    {
        auto node = driveBands.getChild (b);
        // This is the former "postGain", which step "26" to "27" renamed to "gainCompensation".
        node.renameMember ("gainCompensation", key ("accent"));
        node.removeMember ("intensity");
    }
}

void addLfoSmoothing (ValueTreeAccessor& root, const juce::String& module, const juce::StringArray& sections)
{
    // Drive starts with a smoothing of 0.4, every other module with 0. The comparison is with the
    // module's key, so it relies on the rename from "distortion".
    const float smoothing = module == "drive" ? 0.4f : 0.0f;
    const auto bands = moduleBands (root, module);
    // Some sections have no "lfo" to extend: step "23" to "24" builds those of Reverb and Delay,
    // and Crush's "intensity", with nothing but their link flag.
    for (const auto& section : sections)
        for (int b = 0; b < Defs::kNumBands; ++b)
            appendFloat (bands.getChild (b).getMember (section).getMember ("lfo"), key ("smoothing"),
                         smoothing);
}

void upgrade29To30 (ValueTreeAccessor& root)
{
    for (const auto& [module, sections] : sixteenSections())
        addLfoSmoothing (root, key (module), sections);
}

void upgrade30To31 (ValueTreeAccessor& root)
{
    const auto filterBands = moduleBands (root, key ("filter"));
    for (int b = 0; b < Defs::kNumBands; ++b)
        appendFloat (filterBands.getChild (b), key ("stereoOffset"), 0.5f);
}

namespace
{
    /** The follower members that step "31" to "32" removes or renames, in the order in which it edits them.
     */
    constexpr const char* followerModeMembers[] = {"type", "modeAudio", "modePan", "modeControl"};
    // The last entry is special: convertEnvelopeFollowerMode renames it and removes all those
    // before it. A further member to remove must be put in front of "modeControl".
    constexpr size_t numFollowerModeMembers = std::size (followerModeMembers);

    /** Which of those the follower has, from one walk over its members: a search for a missing member walks
       all of them, and the followers of a legacy load have none but "modeControl". */
    std::array<bool, numFollowerModeMembers> findFollowerModeMembers (const ValueTreeAccessor& follower)
    {
        // Starts with every flag false, so a missing follower or one without these members leads
        // to no removal or rename.
        std::array<bool, numFollowerModeMembers> found{};
        const auto& tree = follower.getTree();
        const auto& id = DocumentIds::id();
        const int count = tree.isValid() ? tree.getNumChildren() : 0;
        for (int i = 0; i < count; ++i)
        {
            const auto* name = tree.getChild (i).getPropertyPointer (id);
            if (name == nullptr)
                continue;
            // A flag once set stays set while the remaining children are compared.
            for (size_t m = 0; m < numFollowerModeMembers; ++m)
                found[m] = found[m] || PrimitiveForms::isText (*name, followerModeMembers[m]);
        }
        return found;
    }
} // namespace

void convertEnvelopeFollowerMode (ValueTreeAccessor& root, const juce::String& module,
                                  const juce::StringArray& sections, int modeReset)
{
    const auto bands = moduleBands (root, module);
    for (const auto& section : sections)
    {
        for (int b = 0; b < Defs::kNumBands; ++b)
        {
            auto follower = bands.getChild (b).getMember (section).getMember ("envelopeFollower");
            // Each edit still searches for its member: the walk only spares the searches that would find
            // nothing.
            const auto present = findFollowerModeMembers (follower);
            for (size_t m = 0; m + 1 < numFollowerModeMembers; ++m)
                if (present[m])
                    follower.removeMember (followerModeMembers[m]);
            // Step "35" to "36" reads the follower's mode under this new name.
            if (present[numFollowerModeMembers - 1])
                follower.renameMember (followerModeMembers[numFollowerModeMembers - 1], key ("mode"));
            // Has to follow the rename, since it looks for "mode". A negative modeReset keeps the
            // converted value; Pan and Volume pass 0, so their mode becomes 0 whatever
            // "modeControl" held.
            if (modeReset >= 0)
                setInt (follower.getMember ("mode"), 0);
        }
    }
}

void upgrade31To32 (ValueTreeAccessor& root)
{
    appendBool (root, key ("useConstantBaseLatency"), true);
    for (const auto& [name, sections] : followerSections())
    {
        const auto& module = key (name);
        const int reset = (module == "pan" || module == "volume") ? 0 : -1;
        convertEnvelopeFollowerMode (root, module, sections, reset);
    }
}

void addLfoTriggerSource (ValueTreeAccessor& root, const juce::String& module,
                          const juce::StringArray& sections)
{
    const auto bands = moduleBands (root, module);
    for (const auto& section : sections)
        for (int b = 0; b < Defs::kNumBands; ++b)
            appendInt (bands.getChild (b).getMember (section).getMember ("lfo"), key ("triggerSource"), 0);
}

void upgrade32To33 (ValueTreeAccessor& root)
{
    // Must run before the noise bands are edited below: the table calls the noise section "noise",
    // and the rename to "volume" would hide it from this loop.
    for (const auto& [module, sections] : sixteenSections())
        addLfoTriggerSource (root, key (module), sections);

    // Without "audioTriggering" the retyped node would stand outside the document: nothing to do.
    auto trigger = root.getMember ("audioTriggering");
    if (trigger.isValid())
    {
        trigger.changeType (nodeType ("AudioTriggerState"));
        // "active" and "algorithm" do not keep their values across the chain: step "36" to "37"
        // adds both again with fixed ones, so a trigger that was active comes out inactive.
        trigger.removeMember ("active");
        trigger.removeMember ("algorithm");
        appendBool (trigger, key ("midiOut"), false);
        appendInt (trigger, key ("midiOutNote"), 0);
    }

    const auto noiseBands = moduleBands (root, key ("noise"));
    for (int b = 0; b < Defs::kNumBands; ++b)
    {
        auto node = noiseBands.getChild (b);
        // From here on the section is found as "volume", the key that the paths in the next three
        // steps use.
        node.renameMember ("noise", key ("volume"));
        node.renameMember ("noiseLevel", key ("gain"));
        node.removeMember ("algorithm");
        // Step "33" to "34" renames this to "solo" and inverts it, so true here becomes a "solo"
        // of false.
        appendBool (node, key ("includeInput"), true);
        node.removeMember ("noiseMode");
        appendBool (node, key ("isStereo"), true);
        appendFloat (node, key ("hpCutoff"), 0.25f);
        appendFloat (node, key ("lpCutoff"), 1.0f);
    }
}

void upgrade33To34 (ValueTreeAccessor& root)
{
    const auto noiseBands = moduleBands (root, key ("noise"));
    for (int b = 0; b < Defs::kNumBands; ++b)
    {
        auto node = noiseBands.getChild (b);
        node.removeMember ("isStereo");
        // A fixed false, not derived from the "isStereo" just removed.
        appendBool (node, key ("isMono"), false);
        node.renameMember ("includeInput", key ("solo"));
        const auto solo = node.getMember ("solo");
        // The meaning flips with the name: a band that included the input is not solo, and the
        // reverse. The rename above keeps the old value, which is read here and written back
        // negated.
        setBool (solo, !readBool (solo));
        const auto follower = path (node, {"volume", "envelopeFollower"});
        // Overwrites whatever the follower held: 0.5 for the band with index 1, 0 for the others.
        // The white noise case in step "35" to "36" depends on this amount.
        setFloat (follower.getMember ("amount"), b == 1 ? 0.5f : 0.0f);
        setFloat (follower.getMember ("hold"), 0.2f);
        setFloat (node.getMember ("gain"), 0.75f);
    }
}

void upgrade34To35 (ValueTreeAccessor& root)
{
    const auto noiseBands = moduleBands (root, key ("noise"));
    for (int b = 0; b < Defs::kNumBands; ++b)
        setInt (path (noiseBands.getChild (b), {"volume", "lfo", "selectedWaveButton"}), 0);
}

void upgrade35To36 (ValueTreeAccessor& root)
{
    const auto noiseBands = moduleBands (root, key ("noise"));
    for (int b = 0; b < Defs::kNumBands; ++b)
    {
        const auto node = noiseBands.getChild (b);
        const auto file = node.getMember ("file");
        // Turns " - " separators into folder separators, then replaces all that follows the first
        // " Hum" by " 0.wav". For example, "A - B Hum 50.wav" becomes "A/B Hum 50.wav" and then
        // "A/B Hum 0.wav".
        auto name = readString (file).replace (" - ", "/");
        if (name.contains (" Hum"))
            name = name.upToFirstOccurrenceOf (" Hum", true, false) + " 0.wav";
        // An empty name selects the off file. The local name stays empty, so the white noise test
        // below does not match it.
        setString (file, name.isEmpty() ? offNoiseFile : name);

        // Replaces the file just written. With an amount of exactly 0 and mode 1, the noise is
        // switched to the off file and the amount raised to 0.5; any other combination gets the
        // white noise file. After step "33" to "34", the band with index 1 has amount 0.5 and so
        // takes the second branch.
        if (name.contains ("White Noise"))
        {
            const auto follower = path (node, {"volume", "envelopeFollower"});
            const float amount = readFloat (follower.getMember ("amount"));
            if (amount == 0.0f && readInt (follower.getMember ("mode")) == 1)
            {
                setFloat (follower.getMember ("amount"), 0.5f);
                setString (file, offNoiseFile);
            }
            else
            {
                setString (file, whiteNoiseFile);
            }
        }

        const auto gain = node.getMember ("gain");
        if (gain.isValid())
        {
            // Maps the range 0 to 1 onto 0.2 to 1. The 0.75 set by step "33" to "34" becomes 0.75
            // * 0.8 + 0.2 = 0.8.
            const float scaled = readFloat (gain) * 0.8f;
            setFloat (gain, scaled + 0.2f);
        }
        const auto hp = node.getMember ("hpCutoff");
        // Moves only the value that step "32" to "33" gave new members; any other cutoff is kept.
        // The exact comparison works because 0.25 has an exact binary representation.
        if (readFloat (hp) == 0.25f)
            setFloat (hp, 0.254f);
    }
}

void upgrade36To37 (ValueTreeAccessor& root)
{
    // Step "32" to "33" removed both members from this node, so appending them does not create a
    // second pair.
    const auto trigger = root.getMember ("audioTriggering");
    appendBool (trigger, key ("active"), false);
    appendInt (trigger, key ("algorithm"), 1);
}
} // namespace wr
