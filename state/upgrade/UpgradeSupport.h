#pragma once

#include "state/codec/ValueTreeAccessor.h"
#include "state/legacy/LegacyBankState.h"

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <initializer_list>
#include <vector>

namespace wr
{
/** The editing vocabulary of the document upgrade steps.

    A step never fails on document content: every look-up on a missing node gives an invalid accessor,
    reading one gives false, 0, 0.0 or the empty text, and writes, appends and removals on it do nothing.
    Values are read and written through the primitive type descriptors, so a float member holds its
    single-precision value widened to double and a number stored as text reads like a number. */
namespace DocumentUpgrade
{
    /** Any real number as an int: NaN gives 0, values beyond the int range (infinities included) give the
        nearest end of the range, everything else is truncated toward zero. Every float-to-int conversion of a
        value taken from a document goes through this. */
    int toIndex (double value) noexcept;

    /** a + b without overflow: the sum limited to the int range. */
    int saturatingAdd (int a, int b) noexcept;

    /** The text of one of the steps' own member or module names, made once per thread and shared from then
       on: a legacy load names thousands of nodes with a few hundred names, and a text made per use would be
       an allocation each. Keyed by the characters, not their address. Lookups need none of this: the
       accessor's member functions take a literal name as it stands. For fixed names only, never for document
        content: every distinct name is kept for the thread's lifetime. A null name is the empty text. */
    const juce::String& key (const char* name);

    /** The node type of one of the steps' own type names, like `key`: looked up in the library's identifier
       pool (a search under a lock) once per thread and name rather than for every node made or retyped. */
    const juce::Identifier& nodeType (const char* name);

    bool readBool (const ValueTreeAccessor& node);
    int readInt (const ValueTreeAccessor& node);
    float readFloat (const ValueTreeAccessor& node);
    juce::String readString (const ValueTreeAccessor& node);

    /** Set the "value" of an existing node; nothing when the node is missing. */
    void setBool (const ValueTreeAccessor& node, bool value);
    void setInt (const ValueTreeAccessor& node, int value);
    void setFloat (const ValueTreeAccessor& node, float value);
    void setString (const ValueTreeAccessor& node, const juce::String& value);

    /** The value nodes that steps create: type, "id" (left out when the key is empty), then "value". A key
        written in the code names the node through `key`, so that a literal makes no text per node; `{}` is
        no key. */
    juce::ValueTree boolNode (const juce::String& key, bool value);
    juce::ValueTree intNode (const juce::String& key, int value);
    juce::ValueTree floatNode (const juce::String& key, float value);
    juce::ValueTree stringNode (const juce::String& key, const juce::String& value);
    juce::ValueTree boolNode (const char* key, bool value);
    juce::ValueTree intNode (const char* key, int value);
    juce::ValueTree floatNode (const char* key, float value);
    juce::ValueTree stringNode (const char* key, const juce::String& value);

    /** `wr::createMemberNode` for children listed in the code: they go straight into the node, without the
        `std::vector` that the general form takes (an allocation for every node made, and a legacy load makes
        hundreds). The steps' calls with a braced list of children resolve here. */
    juce::ValueTree createMemberNode (const juce::Identifier& type, const juce::String& id,
                                      std::initializer_list<juce::ValueTree> children);
    /** The same with a type name written in the code, which names the node through `nodeType`. */
    juce::ValueTree createMemberNode (const char* type, const juce::String& id,
                                      std::initializer_list<juce::ValueTree> children = {});

    /** Adds the node as the last child of the target when the target exists. A node that still has a parent
        is taken out of it first, so a node is never in two places. */
    void append (const ValueTreeAccessor& target, juce::ValueTree node);

    /** Inserts the node at the index of the target's children (the end when out of range), detaching it
        first like `append`. */
    void insert (const ValueTreeAccessor& target, juce::ValueTree node, int index);

    void appendBool (const ValueTreeAccessor& target, const juce::String& key, bool value);
    void appendInt (const ValueTreeAccessor& target, const juce::String& key, int value);
    void appendFloat (const ValueTreeAccessor& target, const juce::String& key, float value);

    /** Follows a path of member keys from the node. */
    ValueTreeAccessor path (const ValueTreeAccessor& node, std::initializer_list<const char*> keys);

    /** root.module."bands": a routine that visits the bands of a module for several sections looks them up
       once rather than per band. */
    ValueTreeAccessor moduleBands (const ValueTreeAccessor& root, const juce::String& module);

    /** root.module."bands"[band]. */
    ValueTreeAccessor band (const ValueTreeAccessor& root, const juce::String& module, int band);

    /** The number of children of a node; 0 when it is missing. */
    int childCount (const ValueTreeAccessor& node);

    /** A wave point: "Point" without properties, children "int" "x", "float" "y", "int" "factor". A negative
       x is moved on by one period (8192) once. It is not inserted anywhere. */
    juce::ValueTree addWavePointNode (int x, int factor, float y);

    /** Appends a point node (`addWavePointNode`) per point to the "points" list, in order. */
    void appendWavePoints (juce::ValueTree& points, const std::vector<LegacyWavePoint>& values);

    /** A "WaveStateModel" without "id" whose "points" list holds its points as values (`HeldElements`) rather
       than as nodes: a converted legacy document carries dozens of waves, and the points of those that no
       step edits are never built; the decoder reads them as they are held. A step edits the points of a wave
       only through `wavePoints`, which builds them first, and reads them without building through
       `readWaveShape`. */
    juce::ValueTree createHeldWave (std::vector<LegacyWavePoint> points);

    /** The "points" of a wave, its held points built first (`buildHeldElements`). */
    ValueTreeAccessor wavePoints (const ValueTreeAccessor& wave);

    /** How many points a wave has and the level ("y") of the first (0 without points), as its built "points"
        would give them. A check only looks: the points that the wave still holds as values stay held. */
    struct WaveShape
    {
        int count = 0;
        float firstLevel = 0.0f;
    };
    WaveShape readWaveShape (const ValueTreeAccessor& wave);

    /** The crossover of a module that a step adds: "split" with the splits fully open, band 1 selected, no
        solo. */
    juce::ValueTree newBandSplit();

    /** The fixed default states that steps insert (resources/constants/BandStateTemplates.h). */
    enum class StateTemplate
    {
        liquidBand,
        filterBand,
        oscilloscopeBand,
        pitchSection,
        shiftBand,
        reverbBand,
        delayBand,
        envelopeFollower
    };

    /** A fresh tree of its own with the template's whole content: what a held node (`holdTemplate`) stands
       for. The steps insert held nodes; a whole copy is what those are checked against. Each template is
       parsed once, on first use, and then only read, so that any thread may take copies. */
    juce::ValueTree copyTemplate (StateTemplate which);

    /** A node that stands for such a copy (`HeldTemplate`): it gets the content of its own only where a step
       reads or edits it through an accessor, and the decoder reads the rest from the template. What the steps
       insert: most of it no later step touches. */
    juce::ValueTree holdTemplate (StateTemplate which);

    /** Runs the edit on the node; but a node that still stands whole for a copy of a template
       (`holdTemplate`: nothing of it built, no property of its own) is not built for it. The edit runs on a
       whole copy of the template instead, once per thread, template and edit name, and the node then stands
       for a copy of what the edit left: the steps make the same edits to dozens of inserted defaults that no
       document has touched, and building each to edit it was most of what they allocated. An edit whose
       result has no children, or another type or other properties at its top, always runs on the node. The
       edit must read and write nothing but the node's content, and the name must tell it from every other
       edit, whatever it depends on included. */
    void editHeld (const ValueTreeAccessor& node, const juce::String& editName,
                   const std::function<void (const ValueTreeAccessor&)>& edit);

    /** `editHeld` on each band of the module, by the one edit. */
    void editBands (const ValueTreeAccessor& root, const juce::String& module, const juce::String& editName,
                    const std::function<void (const ValueTreeAccessor&)>& edit);

    /** Whether the section's LFO wave is exactly one point whose "y" equals the level (single precision; a
       NaN never equals). False when any member on the way is missing. */
    bool isSectionWaveFlatAt (const ValueTreeAccessor& section, float level);

    /** Writes "VISIBLE" = visible and "on" = visible and on into a module state, each only where it exists.
     */
    void setModuleVisibleAndOn (const ValueTreeAccessor& module, bool visible, bool on);

    /** Rewrites the first `count` elements of an "enumeration" of module ids into a permutation of 0 ..
       count-1: the valid ids in their stored order, each once, followed by the missing ids in ascending
       order. Missing elements are appended; elements from `count` on are left alone. An array whose first
       elements already are such a permutation is unchanged. Nothing happens when the array is missing. */
    void repairModuleSlots (const ValueTreeAccessor& slots, int count);

    /** The index of the first element holding the id, or -1. */
    int findSlot (const ValueTreeAccessor& slots, int id);
} // namespace DocumentUpgrade
} // namespace wr
