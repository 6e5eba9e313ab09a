/*
 * Provides the tree operations that the upgrade steps share: typed reads and writes, node
 * builders, wave points, band templates and module slots. Reads of a missing node give defaults,
 * and writes and appends to one do nothing, which spares the steps most checks. Content stays
 * shared or held as plain values until it is needed: `holdTemplate` makes a node that refers to a
 * parsed template, `editHeld` exchanges that reference for an edited template, and `wavePoints`
 * builds held points into nodes. Names and edited templates are cached per thread, while the
 * parsed templates serve all threads.
 */
#include "state/upgrade/UpgradeSupport.h"

#include "resources/constants/BandStateTemplates.h"
#include "state/codec/DocumentIds.h"
#include "state/schema/split/BandSplitEnums.h"
#include "state/types/PrimitiveTypeDescriptor.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace wr
{
namespace DocumentUpgrade
{
    namespace
    {
        const juce::Identifier& valueProperty()
        {
            static const juce::Identifier name ("value");
            return name;
        }

        // A missing node gives `T{}`: false, 0, 0.0 or an empty string. The steps count on this,
        // for example when an absent module is to read as hidden.
        template <class T> T readValue (const ValueTreeAccessor& node)
        {
            T value{};
            if (node.isValid())
                ConcretePrimitiveTypeDescriptor<T>::getInstance().fromVar (node.getTree()[valueProperty()],
                                                                           &value);
            return value;
        }

        template <class T> void writeValue (const ValueTreeAccessor& node, const T& value)
        {
            // Never creates a node. A step that needs a new member has to append one.
            if (!node.isValid())
                return;
            // A `juce::ValueTree` is a handle to shared data, so writing through this copy changes
            // the document. The null argument means that no undo step is recorded.
            juce::ValueTree tree (node.getTree());
            tree.setProperty (valueProperty(), PrimitiveTraits<T>::toVar (value), nullptr);
        }

        /** The node type of a primitive, looked up in the identifier pool once rather than for every node. */
        template <class T> const juce::Identifier& typeOf()
        {
            static const juce::Identifier type (PrimitiveTraits<T>::name());
            return type;
        }

        /** Old waves stored the last stretch of the period as negative positions. */
        int pointPosition (int x) noexcept
        {
            // Example: -1 becomes 8191 and -8192 becomes 0, while 0 and above stay.
            return x < 0 ? saturatingAdd (x, 8192) : x;
        }

        /** The points of a wave made by `createHeldWave`, kept alive by its "points" list. */
        class HeldPoints final : public HeldElements
        {
        public:
            explicit HeldPoints (std::vector<LegacyWavePoint> values) : m_points (std::move (values)) {}

            int getCount() const override { return static_cast<int> (m_points.size()); }

            void fillElement (int index, juce::ValueTree& element) const override
            {
                // `index` is not checked, so it must lie in 0 .. getCount() - 1.
                const auto& point = m_points[static_cast<size_t> (index)];
                // An element that already has three children is refilled in place, which saves
                // building nodes; anything else is replaced by a new point.
                if (element.getNumChildren() != 3)
                {
                    element = addWavePointNode (point.x, point.factor, point.y);
                    return;
                }
                // The children are addressed by position: 0 is "x", 1 is "y", 2 is "factor". This
                // has to match the order in `addWavePointNode`.
                setInt (ValueTreeAccessor (element.getChild (0), nullptr), pointPosition (point.x));
                // A real property keeps its value when the new one lies within double epsilon of it: emptied
                // first, it takes the level exactly, as a node built for the point would hold it.
                auto level = element.getChild (1);
                level.setProperty (valueProperty(), juce::var(), nullptr);
                setFloat (ValueTreeAccessor (level, nullptr), point.y);
                setInt (ValueTreeAccessor (element.getChild (2), nullptr), point.factor);
            }

        private:
            const std::vector<LegacyWavePoint> m_points;
        };

        template <class T> juce::ValueTree valueNode (const juce::String& key, const T& value)
        {
            juce::ValueTree node (typeOf<T>());
            // Elements of a list have no key and so carry no id property. The id is set before the
            // value, and `hasPropertiesOf` compares this order too.
            if (key.isNotEmpty())
                node.setProperty (DocumentIds::id(), key, nullptr);
            node.setProperty (valueProperty(), PrimitiveTraits<T>::toVar (value), nullptr);
            return node;
        }
    } // namespace

    int toIndex (double value) noexcept
    {
        return PrimitiveForms::saturatingToInt (value);
    }

    int saturatingAdd (int a, int b) noexcept
    {
        // The sum is formed in 64 bits, where two ints cannot overflow, and a double holds it
        // exactly. 2147483647 + 1 thus reaches the conversion as 2147483648 instead of wrapping.
        return PrimitiveForms::saturatingToInt (static_cast<double> (static_cast<juce::int64> (a) + b));
    }

    namespace
    {
        /** The name made from the characters once per thread and kept for the thread's lifetime (`key`,
         * `nodeType`). */
        template <class Name> const Name& madeOnce (const char* name)
        {
            static const Name empty;
            // Null is an ordinary input: in a call such as `intNode ({}, 5)` the empty braces
            // select the `const char*` overload and pass a null pointer.
            if (name == nullptr || *name == 0)
                return empty;
            // The names come from literals, whose addresses repeat: a slot per address remembers the last
            // name found for it and answers while the characters there still read the same, without hashing
            // them.
            struct Recent
            {
                const char* address = nullptr;
                const Name* name = nullptr;
            };
            thread_local std::array<Recent, 256> recent;
            const auto bits = reinterpret_cast<std::uintptr_t> (name);
            // Two addresses may fall on the same slot. The later one then takes it over and the
            // earlier one goes through the map again, which costs time but still gives the right
            // name.
            auto& slot = recent[(bits ^ (bits >> 8)) & 255];
            // The address alone is not enough, as other text may stand there by now; the
            // characters are compared as well.
            if (slot.address == name && std::strcmp (slot.name->getCharPointer().getAddress(), name) == 0)
                return *slot.name;

            // Each entry's key views the characters of its own name, which stay put while the name lives; so
            // does the entry, which the slot points to.
            thread_local std::unordered_map<std::string_view, Name> names;
            // This view of the caller's characters serves the lookup only. It must not become the
            // key, since the caller's buffer may not last.
            const std::string_view text (name);
            auto found = names.find (text);
            if (found == names.end())
            {
                const Name made (name);
                // `made` and the copy stored in the map share one character buffer, so the key
                // remains valid after `made` is gone.
                const char* characters = made.getCharPointer().getAddress();
                found = names.emplace (std::string_view (characters, std::strlen (characters)), made).first;
            }
            slot = {name, &found->second};
            return found->second;
        }
    } // namespace

    // The reference is valid for the lifetime of the calling thread, as the names are kept per
    // thread. Code that outlives the thread needs a copy.
    const juce::String& key (const char* name)
    {
        return madeOnce<juce::String> (name);
    }

    const juce::Identifier& nodeType (const char* name)
    {
        return madeOnce<juce::Identifier> (name);
    }

    bool readBool (const ValueTreeAccessor& node)
    {
        return readValue<bool> (node);
    }

    int readInt (const ValueTreeAccessor& node)
    {
        return readValue<int> (node);
    }

    float readFloat (const ValueTreeAccessor& node)
    {
        return readValue<float> (node);
    }

    juce::String readString (const ValueTreeAccessor& node)
    {
        return readValue<juce::String> (node);
    }

    void setBool (const ValueTreeAccessor& node, bool value)
    {
        writeValue (node, value);
    }

    void setInt (const ValueTreeAccessor& node, int value)
    {
        writeValue (node, value);
    }

    void setFloat (const ValueTreeAccessor& node, float value)
    {
        writeValue (node, value);
    }

    void setString (const ValueTreeAccessor& node, const juce::String& value)
    {
        writeValue (node, value);
    }

    juce::ValueTree boolNode (const juce::String& key, bool value)
    {
        return valueNode (key, value);
    }

    juce::ValueTree intNode (const juce::String& key, int value)
    {
        return valueNode (key, value);
    }

    juce::ValueTree floatNode (const juce::String& key, float value)
    {
        return valueNode (key, value);
    }

    juce::ValueTree stringNode (const juce::String& key, const juce::String& value)
    {
        return valueNode (key, value);
    }

    // The overloads taking characters go through `key`, so a repeated literal does not build its
    // string again. Null or empty text gives a node without an id.
    juce::ValueTree boolNode (const char* name, bool value)
    {
        return valueNode (key (name), value);
    }

    juce::ValueTree intNode (const char* name, int value)
    {
        return valueNode (key (name), value);
    }

    juce::ValueTree floatNode (const char* name, float value)
    {
        return valueNode (key (name), value);
    }

    juce::ValueTree stringNode (const char* name, const juce::String& value)
    {
        return valueNode (key (name), value);
    }

    juce::ValueTree createMemberNode (const juce::Identifier& type, const juce::String& id,
                                      std::initializer_list<juce::ValueTree> children)
    {
        // The qualifier is needed: inside this namespace the plain name finds the overloads
        // declared here, which hide the one in `wr`.
        auto node = wr::createMemberNode (type, id);
        for (const auto& child : children)
            node.addChild (child, -1, nullptr);
        return node;
    }

    juce::ValueTree createMemberNode (const char* type, const juce::String& id,
                                      std::initializer_list<juce::ValueTree> children)
    {
        return createMemberNode (nodeType (type), id, children);
    }

    // Moves a node to `index`, or to the end when the index is negative or too large. If either
    // node is missing, nothing happens and the node stays with its former parent.
    void insert (const ValueTreeAccessor& target, juce::ValueTree node, int index)
    {
        if (!target.isValid() || !node.isValid())
            return;
        juce::ValueTree parent (target.getTree());
        // A node can only be added while it has no parent; the library asserts otherwise.
        auto former = node.getParent();
        if (former.isValid())
            former.removeChild (node, nullptr);
        // Checked after the removal, so the index counts the remaining children. Moving one of
        // twelve children to index 12 of the same parent finds eleven left and therefore appends.
        if (index < 0 || index > parent.getNumChildren())
            index = -1;
        parent.addChild (node, index, nullptr);
    }

    void append (const ValueTreeAccessor& target, juce::ValueTree node)
    {
        insert (target, std::move (node), -1);
    }

    void appendBool (const ValueTreeAccessor& target, const juce::String& key, bool value)
    {
        // `append` would ignore a missing target anyway; checking here avoids building a node for
        // nothing.
        if (target.isValid())
            append (target, boolNode (key, value));
    }

    void appendInt (const ValueTreeAccessor& target, const juce::String& key, int value)
    {
        if (target.isValid())
            append (target, intNode (key, value));
    }

    void appendFloat (const ValueTreeAccessor& target, const juce::String& key, float value)
    {
        if (target.isValid())
            append (target, floatNode (key, value));
    }

    ValueTreeAccessor path (const ValueTreeAccessor& node, std::initializer_list<const char*> keys)
    {
        // The result may be invalid when a member on the way is absent. The read and write helpers
        // accept that; other callers test `isValid`.
        auto current = node;
        for (const char* name : keys)
            current = current.getMember (name);
        return current;
    }

    ValueTreeAccessor moduleBands (const ValueTreeAccessor& root, const juce::String& module)
    {
        static const juce::String bands ("bands");
        return root.getMember (module).getMember (bands);
    }

    ValueTreeAccessor band (const ValueTreeAccessor& root, const juce::String& module, int band)
    {
        return moduleBands (root, module).getChild (band);
    }

    // Counts nodes only. Points still held as values are not included, so use `wavePoints` first
    // or `readWaveShape` instead.
    int childCount (const ValueTreeAccessor& node)
    {
        return node.isValid() ? node.getTree().getNumChildren() : 0;
    }

    juce::ValueTree addWavePointNode (int x, int factor, float y)
    {
        // A legacy conversion makes thousands of points: the names are made once, not per point, and the
        // members go straight into the point without a list of their own.
        static const juce::Identifier type ("Point");
        static const juce::String xKey ("x"), yKey ("y"), factorKey ("factor");
        juce::ValueTree point (type);
        // `HeldPoints::fillElement` rewrites these children by position, so their order is fixed.
        point.appendChild (intNode (xKey, pointPosition (x)), nullptr);
        point.appendChild (floatNode (yKey, y), nullptr);
        point.appendChild (intNode (factorKey, factor), nullptr);
        return point;
    }

    void appendWavePoints (juce::ValueTree& points, const std::vector<LegacyWavePoint>& values)
    {
        for (const auto& value : values)
            points.appendChild (addWavePointNode (value.x, value.factor, value.y), nullptr);
    }

    juce::ValueTree createHeldWave (std::vector<LegacyWavePoint> points)
    {
        auto list = createMemberNode ("enumeration", key ("points"));
        // An empty wave gets a plain empty list with nothing held behind it.
        if (!points.empty())
            HeldElements::hold (list, new HeldPoints (std::move (points)));
        return createMemberNode ("WaveStateModel", {}, {list});
    }

    ValueTreeAccessor wavePoints (const ValueTreeAccessor& wave)
    {
        auto points = wave.getMember ("points");
        // After this the points are ordinary children that can be counted, changed and appended
        // to. The result is invalid when the wave has no "points" member.
        buildHeldElements (points.m_tree);
        return points;
    }

    // Tells the number of points and the first level without building held points into the
    // document, so a mere check leaves the wave in its compact form.
    WaveShape readWaveShape (const ValueTreeAccessor& wave)
    {
        const auto points = wave.getMember ("points");
        const int children = childCount (points);
        const auto* held = HeldElements::of (points.getTree());
        WaveShape shape;
        shape.count = children + (held != nullptr ? held->getCount() : 0);
        if (children > 0)
        {
            shape.firstLevel = readFloat (points.getChild (0).getMember ("y"));
        }
        else if (shape.count > 0)
        {
            // Filled in place on every later use: reading a held point allocates nothing once the thread has
            // one.
            thread_local juce::ValueTree firstPoint;
            // `held` cannot be null here: there are no children, yet the count is above 0.
            held->fillElement (0, firstPoint);
            shape.firstLevel = readFloat (ValueTreeAccessor (firstPoint, nullptr).getMember ("y"));
        }
        return shape;
    }

    juce::ValueTree newBandSplit()
    {
        // Low 0.0 and high 1.0 are the values at which `upgrade43To44` skips bands 0 and 2, so the
        // selected band 1 covers the whole range.
        return createMemberNode (
            "BandSplitState", key ("split"),
            {floatNode (key ("lowFrequencyParameter"), 0.0f), intNode (key ("lowSlope"), 0),
             floatNode (key ("highFrequencyParameter"), 1.0f), intNode (key ("highSlope"), 0),
             intNode (key ("selectedBand"), 1), boolNode (key ("soloSelectedBand"), false)});
    }

    namespace
    {
        /** The template of each state, parsed once: a legacy load inserts dozens, and parsing each text again
           cost more than the rest of the upgrade. They live as long as the program, as documents on any
           thread may hold them. */
        HeldTemplate& parsedTemplate (StateTemplate which)
        {
            // The enumerator is used directly as the index, so these entries must stand in the
            // order of `StateTemplate`. The static is initialised once, even if several threads
            // arrive together.
            static const std::array<HeldTemplate::Ptr, 8> parsed{
                new HeldTemplate (juce::ValueTree::fromXml (BandStateTemplates::liquidBand)),
                new HeldTemplate (juce::ValueTree::fromXml (BandStateTemplates::filterBand)),
                new HeldTemplate (juce::ValueTree::fromXml (BandStateTemplates::oscilloscopeBand)),
                new HeldTemplate (juce::ValueTree::fromXml (BandStateTemplates::pitchSection)),
                new HeldTemplate (juce::ValueTree::fromXml (BandStateTemplates::shiftBand)),
                new HeldTemplate (juce::ValueTree::fromXml (BandStateTemplates::reverbBand)),
                new HeldTemplate (juce::ValueTree::fromXml (BandStateTemplates::delayBand)),
                new HeldTemplate (juce::ValueTree::fromXml (BandStateTemplates::envelopeFollower))};
            return *parsed[static_cast<size_t> (which)];
        }
    } // namespace

    juce::ValueTree copyTemplate (StateTemplate which)
    {
        // A deep copy with no link to the template; `editHeld` does not share edits for it.
        return parsedTemplate (which).getTree().createCopy();
    }

    juce::ValueTree holdTemplate (StateTemplate which)
    {
        // The node refers to the template instead of carrying its children, which makes inserting
        // it cheap and lets `editHeld` recognise it.
        return parsedTemplate (which).makeCopy();
    }

    namespace
    {
        /** Whether the two nodes have the same properties, names and values, in the same order (`skipping`
           further properties at the end of the first). */
        bool hasPropertiesOf (const juce::ValueTree& node, const juce::ValueTree& model, int skipping = 0)
        {
            const int count = model.getNumProperties();
            // `skipping` allows for the template reference that a held node carries in addition to
            // the template's own properties.
            if (node.getNumProperties() != count + skipping)
                return false;
            for (int i = 0; i < count; ++i)
            {
                const auto name = model.getPropertyName (i);
                // Position, name, value and value type must all agree: an int 1 and a double 1.0
                // count as different.
                if (node.getPropertyName (i) != name || !node[name].equalsWithSameType (model[name]))
                    return false;
            }
            return true;
        }
    } // namespace

    // Applies an edit to a node and, when the node is an untouched template, runs it once per
    // thread and reuses the result. The edit may depend only on the band's content and on what
    // `editName` states, because later documents receive the stored result without the edit being
    // called.
    void editHeld (const ValueTreeAccessor& node, const juce::String& editName,
                   const std::function<void (const ValueTreeAccessor&)>& edit)
    {
        juce::ValueTree tree (node.m_tree);
        auto* held = HeldTemplate::of (tree);
        // `holdTemplate` puts the reference last, after the template's own properties.
        if (held == nullptr || tree.getNumChildren() != 0 || tree.getType() != held->getTree().getType() ||
            !hasPropertiesOf (tree, held->getTree(), 1))
        {
            // Reached by ordinary bands and by held ones that already have children or changed
            // properties. A shared result would overwrite their differences.
            edit (node);
            return;
        }

        // The source is kept with its result, so that its address names no other template while the entry
        // lives.
        struct Edited
        {
            HeldTemplate::Ptr source;
            HeldTemplate::Ptr result; // null: the edit runs on the node
        };
        thread_local std::map<std::pair<const HeldTemplate*, juce::String>, Edited> edited;
        // The result of one step is itself a template and becomes the key for the next. A default
        // reverb band thus goes from "63To64" through "67To68" with each edit made once per
        // thread.
        auto& entry = edited[{held, editName}];
        // A null source marks an entry just created by the lookup; this block runs once per entry.
        if (entry.source == nullptr)
        {
            entry.source = held;
            const auto& model = held->getTree();
            // The edit works on a deep copy, because the template is shared and must not change.
            auto copy = model.createCopy();
            edit (ValueTreeAccessor (copy, node.getSettings()));
            // Only properties are exchanged on the node later, so the result qualifies only if its
            // type and own properties equal the source's. An edit that changes them leaves
            // `result` null.
            if (copy.getNumChildren() > 0 && copy.getType() == model.getType() &&
                hasPropertiesOf (copy, model))
                entry.result = new HeldTemplate (copy);
        }
        // An edit that cannot be shared runs on each node separately; the stored entry spares
        // repeating the trial.
        if (entry.result == nullptr)
        {
            edit (node);
            return;
        }
        // Only the reference differs: the node keeps its place and every handle to it.
        tree.copyPropertiesFrom (entry.result->makeCopy(), nullptr);
    }

    // One edit name covers all bands, so the edit must not depend on the band index.
    // `upgrade63To64`, whose edit does, calls `editHeld` itself with a name per band.
    void editBands (const ValueTreeAccessor& root, const juce::String& module, const juce::String& editName,
                    const std::function<void (const ValueTreeAccessor&)>& edit)
    {
        const auto bands = moduleBands (root, module);
        for (int b = 0; b < Defs::kNumBands; ++b)
            editHeld (bands.getChild (b), editName, edit);
    }

    bool isSectionWaveFlatAt (const ValueTreeAccessor& section, float level)
    {
        const auto shape = readWaveShape (path (section, {"lfo", "wave"}));
        // Only a single point counts as flat. A wave with no points does not, nor does one with
        // two points at the same level, and the level must match exactly.
        return shape.count == 1 && shape.firstLevel == level;
    }

    void setModuleVisibleAndOn (const ValueTreeAccessor& module, bool visible, bool on)
    {
        const auto shown = module.getMember ("VISIBLE");
        const auto switched = module.getMember ("on");
        setBool (shown, visible);
        // A hidden module is stored as off, even when `on` is passed as true.
        setBool (switched, visible && on);
    }

    // Makes the first `count` slots hold each id from 0 to count - 1 once. With a count of 4 and
    // slots 2, 2, 9 the order becomes 2, 0, 1, 3: the repeat and the unknown id go, the missing
    // ids follow in ascending order, and the fourth slot is appended. Slots past `count` are left
    // alone.
    void repairModuleSlots (const ValueTreeAccessor& slots, int count)
    {
        if (!slots.isValid() || count <= 0)
            return;
        std::vector<int> order;
        std::vector<bool> present (static_cast<size_t> (count), false);
        const int stored = juce::jmin (count, childCount (slots));
        for (int i = 0; i < stored; ++i)
        {
            const int id = readInt (slots.getChild (i));
            if (id >= 0 && id < count && !present[static_cast<size_t> (id)])
            {
                present[static_cast<size_t> (id)] = true;
                order.push_back (id);
            }
        }
        for (int id = 0; id < count; ++id)
            if (!present[static_cast<size_t> (id)])
                order.push_back (id);

        for (int i = 0; i < count; ++i)
        {
            const auto element = slots.getChild (i);
            if (element.isValid())
            {
                // Correct slots are not written again. The property test is needed for id 0, since
                // a slot without a value also reads as 0.
                if (readInt (element) != order[static_cast<size_t> (i)] ||
                    !element.getTree().hasProperty ("value"))
                    setInt (element, order[static_cast<size_t> (i)]);
            }
            else
            {
                append (slots, intNode ({}, order[static_cast<size_t> (i)]));
            }
        }
    }

    // Gives the first slot with the id, or -1 when there is none or the list is missing. A slot
    // without a value reads as 0 and so matches id 0.
    int findSlot (const ValueTreeAccessor& slots, int id)
    {
        const int count = childCount (slots);
        for (int i = 0; i < count; ++i)
            if (readInt (slots.getChild (i)) == id)
                return i;
        return -1;
    }
} // namespace DocumentUpgrade
} // namespace wr
