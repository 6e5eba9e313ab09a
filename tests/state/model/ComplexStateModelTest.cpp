/*
 * Checks how a composite node built from described members is walked, numbered, cloned and
 * assigned, and how a fixed-size array is repaired after decoding. The example types register
 * their members with a descriptor, and the order of registration is the order in which children
 * are listed, visited and assigned. A visitor writes pre-order numbers into the nodes, and index
 * ranges are then read from those numbers. Nodes that were not numbered, fresh clones among them,
 * have the index -1.
 */
#include "state/model/ArrayModel.h"
#include "state/model/BoolState.h"
#include "state/model/ComplexStateModel.h"
#include "state/model/FloatState.h"
#include "state/model/IntState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace wr
{
namespace
{
    class ExampleBand : public DescribedComplexStateModel<ExampleBand>
    {
    public:
        IntState<10> id;

        static const TypeDescriptor& getStaticTypeDescriptor()
        {
            // Built on the first call and kept, so each call returns the same descriptor.
            static const auto* d =
                ClassDescriptorBuilder<ExampleBand, ComplexStateModelDescriptor<ExampleBand>> ("ExampleBand")
                    .member ("id", &ExampleBand::id)
                    .build();
            return *d;
        }
    };

    class ExampleState : public DescribedComplexStateModel<ExampleState>
    {
    public:
        FloatState gain{0.5f};
        ArrayModel<BoolState, 2> modes;
        ExampleBand band;

        static const TypeDescriptor& getStaticTypeDescriptor()
        {
            // Registered in the order of declaration; the expected names, numbers and
            // notifications below depend on it.
            static const auto* d =
                ClassDescriptorBuilder<ExampleState, ComplexStateModelDescriptor<ExampleState>> (
                    "ExampleState")
                    .member ("gain", &ExampleState::gain)
                    .member ("modes", &ExampleState::modes)
                    .member ("band", &ExampleState::band)
                    .build();
            return *d;
        }
    };

    // A composite without members, for the index range of a node that has no descendants.
    class EmptyState : public DescribedComplexStateModel<EmptyState>
    {
    public:
        static const TypeDescriptor& getStaticTypeDescriptor()
        {
            static const auto* d =
                ClassDescriptorBuilder<EmptyState, ComplexStateModelDescriptor<EmptyState>> ("EmptyState")
                    .build();
            return *d;
        }
    };

    /** Numbers every node it enters, in pre-order, and remembers the path of names. */
    class NumberingVisitor : public StateModelVisitor
    {
    public:
        // Numbers the root here because accept reports only the nodes below it to enter and leave.
        // The counter is not reset, so a second call on the same visitor would go on from the last
        // number.
        void number (StateModel& root)
        {
            root.m_index = m_next++;
            m_names.push_back ("root");
            root.accept (*this);
        }

        bool enter (StateModel& node, const juce::String& name, const VariableDescriptor*) override
        {
            // The number is given before the skip test, so a rejected node still takes one and
            // only its descendants go without.
            node.m_index = m_next++;
            m_names.push_back (name.toStdString());
            return m_skip.isEmpty() || name != m_skip;
        }

        void leave (StateModel&, const juce::String& name, const VariableDescriptor*) override
        {
            m_left.push_back (name.toStdString());
        }

        int m_next = 0;
        juce::String m_skip;
        std::vector<std::string> m_names;
        std::vector<std::string> m_left;
    };
} // namespace

TEST (ComplexStateModel, PreOrderNumberingAndIndexRanges)
{
    ExampleState s;
    NumberingVisitor visitor;
    visitor.number (s);

    // Array elements are visited under their position as name, hence "0" and "1" below "modes".
    EXPECT_EQ (visitor.m_names, (std::vector<std::string>{"root", "gain", "modes", "0", "1", "band", "id"}));
    EXPECT_EQ (s.m_index, 0);
    EXPECT_EQ (s.gain.m_index, 1);
    EXPECT_EQ (s.modes.m_index, 2);
    EXPECT_EQ (s.modes[0].m_index, 3);
    EXPECT_EQ (s.modes[1].m_index, 4);
    EXPECT_EQ (s.band.m_index, 5);
    EXPECT_EQ (s.band.id.m_index, 6);

    struct Case
    {
        const StateModel* node;
        StateModelIndexRange expected;
    };
    // A range runs from the node's own number to one past its last descendant. The array has
    // number 2 and its elements 3 and 4, so its range is 2 to 5; a leaf such as gain covers just
    // itself, 1 to 2.
    const Case cases[]{{&s, {0, 7}}, {&s.modes, {2, 5}}, {&s.band, {5, 7}}, {&s.gain, {1, 2}}};
    for (const auto& c : cases)
        EXPECT_EQ (c.node->getIndexRange(), c.expected);

    EmptyState empty;
    empty.m_index = 4;
    EXPECT_EQ (empty.getIndexRange(), (StateModelIndexRange{4, 5}));
    // One past the largest int would overflow, so the end stays at that int and the range comes
    // out empty.
    empty.m_index = 2147483647;
    EXPECT_EQ (empty.getIndexRange(), (StateModelIndexRange{2147483647, 2147483647}));
}

TEST (ComplexStateModel, RejectedNodeIsLeftButNotEntered)
{
    ExampleState s;
    NumberingVisitor visitor;
    visitor.m_skip = "modes";
    visitor.number (s);
    EXPECT_EQ (visitor.m_names, (std::vector<std::string>{"root", "gain", "modes", "band", "id"}));
    // Nodes are left in post-order, so "id" comes before "band". The rejected "modes" is still
    // left, which means that enter and leave stay paired whatever enter returns.
    EXPECT_EQ (visitor.m_left, (std::vector<std::string>{"gain", "modes", "id", "band"}));
    // The elements were never reached and keep the index of a node without a number.
    EXPECT_EQ (s.modes[0].m_index, -1);
}

TEST (ComplexStateModel, ChildrenFollowDeclarationOrder)
{
    ExampleState s;
    const auto& children = s.getChildren();
    ASSERT_EQ (children.size(), 3u);
    EXPECT_EQ (children[0], &s.gain);
    EXPECT_EQ (children[1], &s.modes);
    EXPECT_EQ (children[2], &s.band);
    // The list is the same object on each call, so a caller may keep the reference while the node
    // lives.
    EXPECT_EQ (&s.getChildren(), &children);
}

TEST (ComplexStateModel, CloneAndAssignCopyEveryValue)
{
    ExampleState source;
    source.gain.setValue (0.75f);
    source.modes[1].setValue (1);
    source.band.id.setValue (7);
    // Set so that the clone's -1 below proves that the index is not copied along with the values.
    source.m_index = 3;

    std::unique_ptr<StateModel> copy (source.clone());
    auto* typed = dynamic_cast<ExampleState*> (copy.get());
    ASSERT_NE (typed, nullptr);
    EXPECT_EQ (typed->m_index, -1);
    EXPECT_EQ (typed->gain.m_value, 0.75f);
    EXPECT_FALSE (typed->modes[0].m_value);
    EXPECT_TRUE (typed->modes[1].m_value);
    EXPECT_EQ (typed->band.id.m_value, 7);

    // Assignment reaches the children's listeners first, in member order, then the composite's.
    ExampleState target;
    // Only the root's default kind is set, yet the children's listeners must report it too.
    target.m_defaultKind = StateUpdateContext::Kind::user;
    std::vector<std::string> order;
    using Fn = std::function<void (StateUpdateContext)>;
    StateModel::FunctionListener<Fn> onGain ([&] (StateUpdateContext c)
                                             { order.push_back ("gain" + std::to_string (c)); });
    StateModel::FunctionListener<Fn> onMode ([&] (StateUpdateContext c)
                                             { order.push_back ("mode" + std::to_string (c)); });
    StateModel::FunctionListener<Fn> onId ([&] (StateUpdateContext c)
                                           { order.push_back ("id" + std::to_string (c)); });
    StateModel::FunctionListener<Fn> onRoot ([&] (StateUpdateContext c)
                                             { order.push_back ("root" + std::to_string (c)); });
    target.gain.addListener (&onGain);
    target.modes[1].addListener (&onMode);
    target.band.id.addListener (&onId);
    target.addListener (&onRoot);

    // The flag 0x0100 and the root's user kind, 3, make 0x0103, which is 259 in the recorded
    // names. The other mode has no listener, so "mode" appears once.
    target.getModifier()->assign (source, 0x0100);
    EXPECT_EQ (order, (std::vector<std::string>{"gain259", "mode259", "id259", "root259"}));
    EXPECT_EQ (target.band.id.m_value, 7);

    // The source is untouched and an array clone holds new elements.
    std::unique_ptr<StateModel> arrayCopy (source.modes.clone());
    auto* modes = dynamic_cast<ArrayModel<BoolState, 2>*> (arrayCopy.get());
    ASSERT_NE (modes, nullptr);
    EXPECT_NE (&(*modes)[1], &source.modes[1]);
    EXPECT_TRUE ((*modes)[1].m_value);
}

TEST (ArrayModelDescriptor, FinishDecodingRestoresTheFixedSize)
{
    using Links = ArrayModel<BoolState, 2>;
    const auto& descriptor = static_cast<const EnumerationTypeDescriptor&> (Links::getStaticTypeDescriptor());

    struct Case
    {
        int size;
    };
    // Sizes below and above the fixed 2: none, one too few and two too many.
    for (const Case c : {Case{0}, Case{1}, Case{4}})
    {
        SCOPED_TRACE (c.size);
        Links links;
        links[0].setValue (1);
        // The descriptor may give the array any of these sizes while decoding; only finishDecoding
        // brings it back to 2.
        descriptor.setSize (&links, c.size);
        EXPECT_EQ (descriptor.getSize (&links), c.size);
        descriptor.finishDecoding (&links);
        ASSERT_EQ (links.size(), 2);
        // The slots must hold elements before they are dereferenced below.
        ASSERT_NE (links.getElement (0), nullptr);
        ASSERT_NE (links.getElement (1), nullptr);
        // An element that survived setSize keeps its value. From size 0 both elements are new and
        // false; from 1 or 4 the first is still the one set to true.
        EXPECT_EQ (links[0].m_value, c.size > 0);
        EXPECT_FALSE (links[1].m_value);
    }
}
} // namespace wr
