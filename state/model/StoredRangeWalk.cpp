#include "state/model/StoredRangeWalk.h"

#include "runtime/text/CappedList.h"
#include "runtime/text/OutsideText.h"
#include "state/model/StoredRange.h"
#include "state/types/ComplexTypeDescriptor.h"
#include "state/types/PrimitiveTypeDescriptor.h"

#include <cmath>
#include <cstdlib>

namespace wr
{
bool StoredPathVisitor::enter (StateModel& node, const juce::String& name, const VariableDescriptor*)
{
    m_names.push_back (name);
    return entered (node);
}

void StoredPathVisitor::leave (StateModel&, const juce::String&, const VariableDescriptor*)
{
    m_names.pop_back();
}

juce::String StoredPathVisitor::path (const juce::String& part) const
{
    juce::String joined;
    for (const auto& name : m_names)
        joined << (joined.isEmpty() ? "" : "/") << name;
    if (part.isNotEmpty())
        joined << (joined.isEmpty() ? "" : "/") << part;
    return joined;
}

namespace
{
    constexpr int largestInt = 2147483647;

    /** Finds the ints of a leaf node's value that hold an end of the int range, naming each by its members
        and list indices below the node: a stored number beyond the range (or an infinity) saturates there,
        and where the setting's range reaches that end nothing is clamped, so the range check sees no change.
     */
    class IntsAtTheEnds final : public ValueVisitor
    {
    public:
        struct Found
        {
            juce::String part;
            int value;
        };

        ServiceProvider* getServiceProvider() override { return nullptr; }
        // Visits the value as the encoder does: a copy of it where the node projects one, nothing changed.
        bool changesValues() const override { return false; }
        bool readsValues() const override { return true; }
        bool writesValues() const override { return false; }

        void visitPrimitive (const PrimitiveTypeDescriptor& type, void* value) override
        {
            // Every value stored as an int: an int's, and an enumeration's (a module's id, a band), which
            // saturates as it is read alike.
            if (type.m_name != ConcretePrimitiveTypeDescriptor<int>::getInstance().m_name)
                return;
            const juce::var stored = type.toVar (value);
            if (!stored.isInt())
                return;
            const int number = static_cast<int> (stored);
            if (number == largestInt || number == -largestInt)
                found.push_back ({m_names.joinIntoString ("/"), number});
        }

        ValueVisitor* beginComplex (const ComplexTypeDescriptor&, void*) override { return this; }
        void visitVariable (const VariableDescriptor& member, void* memberValue) override
        {
            if (!member.isTransient())
                visitVariableValue (member, memberValue);
        }
        void visitVariableValue (const VariableDescriptor& member, void* memberValue) override
        {
            m_names.add (member.getName());
            member.getType().visit (*this, memberValue);
            m_names.strings.removeLast();
        }
        void endComplex (const ComplexTypeDescriptor&, void*, ValueVisitor*) override {}

        ValueVisitor* beginEnumeration (const EnumerationTypeDescriptor&, void*, int*) override
        {
            return this;
        }
        void visitElement (int index, const TypeDescriptor& elementType, void* element) override
        {
            m_names.add (juce::String (index));
            elementType.visit (*this, element);
            m_names.strings.removeLast();
        }
        void endEnumeration (const EnumerationTypeDescriptor&, void*, ValueVisitor*) override {}

        ValueVisitor* beginPointer (const PointerTypeDescriptor&, void*) override { return this; }
        void visitPointee (const TypeDescriptor& actualType, void* object) override
        {
            if (object != nullptr)
                actualType.visit (*this, object);
        }
        void endPointer (const PointerTypeDescriptor&, void*, ValueVisitor*) override {}

        ValueVisitor* beginDiverse (const DiverseTypeDescriptor&, void*) override { return this; }
        void visitDiverse (const TypeDescriptor& type, void* value) override { type.visit (*this, value); }
        void endDiverse (const DiverseTypeDescriptor&, void*, ValueVisitor*) override {}

        std::vector<Found> found;

    private:
        juce::StringArray m_names;
    };

    class RangeWalk final : public StoredPathVisitor, public StoredRangeReport
    {
    public:
        RangeWalk (StateModel& root, const StoredRangeReadings* readings, const StoredValueNamer& storedValue,
                   const KnownValueNamer& knownValue, const StoredIntCheck& beyondIntRange)
            : m_root (root), m_readings (readings), m_storedValue (storedValue), m_knownValue (knownValue),
              m_beyondIntRange (beyondIntRange)
        {
        }

        void repaired (const juce::String& part, const juce::String& found,
                       const juce::String& setTo) override
        {
            // Past the first few, a value is only counted: its path, stored value and name are not looked up.
            if (!warnings.names())
            {
                warnings.count();
                return;
            }
            const auto at = path (part);
            // What the value was set to is a number as `StoredRange` writes it, which reads back exactly.
            const auto known =
                m_knownValue ? m_knownValue (at, setTo.getDoubleValue(), m_root) : std::nullopt;
            warnings.add (storedRangeWarning (at, m_storedValue ? m_storedValue (at, found) : found, setTo,
                                              StoredRange::isNoNumber (found),
                                              known.has_value() ? &*known : nullptr));
        }

        CappedList warnings{"value was set within its range", "values were set within their ranges"};

        bool enter (StateModel& node, const juce::String& name, const VariableDescriptor* member) override
        {
            m_leaf = &node;
            return StoredPathVisitor::enter (node, name, member);
        }

        void leave (StateModel& node, const juce::String& name, const VariableDescriptor* member) override
        {
            // A node left with no node entered below it holds its values itself.
            if (m_leaf == &node)
                nameSaturated (node);
            m_leaf = nullptr;
            StoredPathVisitor::leave (node, name, member);
        }

    protected:
        bool entered (StateModel& node) override
        {
            if (m_readings != nullptr)
                for (const auto& held : m_readings->held)
                    if (held.node == &node)
                        repaired (held.part != nullptr ? juce::String (held.part) : juce::String(),
                                  StoredRange::intText (held.found),
                                  juce::String (held.kept) + (held.keptName != nullptr
                                                                  ? ", " + juce::String (held.keptName)
                                                                  : juce::String()));
            node.holdToStoredRange (*this);
            return true;
        }

    private:
        /** Names each int of a leaf that the document stored beyond the int range, where the range check left
            it where the reading saturated it: as a value set within its range, as every other one is. A value
            stored as that very number (or its text) is no repair. */
        void nameSaturated (StateModel& node)
        {
            // Only a document whose reading saturated an int can hold one; visiting every leaf of every
            // other document would cost a restore half as much again.
            if (!m_beyondIntRange || (m_readings != nullptr && !m_readings->mayHoldSaturatedInts()))
                return;
            // A descriptor takes the address of the node as the type it describes: every node derives from
            // the state node first, which this checks rather than assumes.
            if (dynamic_cast<void*> (&node) != static_cast<void*> (&node))
                return;
            IntsAtTheEnds ints;
            node.getTypeDescriptor().visit (ints, &node);
            for (const auto& held : ints.found)
            {
                if (m_beyondIntRange (path (held.part)))
                {
                    const auto number = juce::String (held.value);
                    repaired (held.part, number, number);
                }
            }
        }

        StateModel* m_leaf = nullptr;
        StateModel& m_root;
        const StoredRangeReadings* m_readings;
        const StoredValueNamer& m_storedValue;
        const KnownValueNamer& m_knownValue;
        const StoredIntCheck& m_beyondIntRange;
    };
} // namespace

juce::String namedValue (const juce::String& path, const KnownValue* known)
{
    const auto quoted = OutsideText::quotePath (path);
    if (known == nullptr)
        return quoted;
    auto subject = known->name + " (" + quoted + ")";
    if (known->hostName.isNotEmpty())
        subject << ", the host's \"" << known->hostName << "\",";
    return subject;
}

juce::String storedRangeWarning (const juce::String& path, const juce::String& found,
                                 const juce::String& setTo, bool noNumber, const KnownValue* known)
{
    const auto subject = namedValue (path, known);
    // What it was set to and what it held are both the document's numbers, which compare: a value outside
    // its range (or no number) has no reading on its control. The control's reading of the value set goes
    // beside it.
    const auto shown = known != nullptr && known->valueText.isNotEmpty() && known->valueText != setTo
                           ? ", shown as " + known->valueText
                           : juce::String();
    return subject + (noNumber ? " held no number" : " was outside its range") + " and was set to " + setTo +
           shown + " (it held " + found + ").";
}

juce::StringArray holdToStoredRanges (StateModel& root, const StoredRangeReadings* readings,
                                      const StoredValueNamer& storedValue, const KnownValueNamer& knownValue,
                                      const StoredIntCheck& beyondIntRange)
{
    RangeWalk walk (root, readings, storedValue, knownValue, beyondIntRange);
    root.holdToStoredRange (walk);
    root.accept (walk);
    juce::StringArray lines;
    walk.warnings.appendTo (lines);
    return lines;
}
} // namespace wr
