/*
 * Pins down how a node's changes reach its listeners and its modification receiver. With the
 * direct modifier, a write changes the value and broadcasts a context whose kind 0 has been
 * replaced by the node's default kind. With a recording modifier installed, the same write leaves
 * the value alone and hands a simple value or a modification, with an optional inverse, to the
 * receiver; the tests apply these through the direct modifier to see the change happen and be
 * undone. Cloning a node, and destroying one during a broadcast, are covered too.
 */
#include "state/model/BoolState.h"
#include "state/model/FloatState.h"
#include "state/model/IntState.h"
#include "state/model/SimpleStateModel.h"
#include "state/sync/SimpleValue.h"
#include "state/sync/StateModelModificationReceiver.h"
#include "state/sync/ZoneContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace wr
{
namespace
{
    /** Records what recording modifiers hand over. */
    class RecordingReceiver : public StateModelModificationReceiver
    {
    public:
        struct Received
        {
            char what; // 'm' modification, 's' simple, 'i' inform
            std::uint32_t context;
            // Both pointers stay null for 's' and 'i'; inverse is also null for 'm' when the
            // modifier does not record undo.
            std::shared_ptr<StateModelModification> modification;
            std::shared_ptr<StateModelModification> inverse;
            SimpleValue value;
        };

        // Only stores what arrives and applies nothing, so a recorded node keeps its old value
        // until a test applies the modification itself.
        void receiveModification (StateUpdateContext context, StateModelModifier&,
                                  std::shared_ptr<StateModelModification> modification,
                                  std::shared_ptr<StateModelModification> inverse) override
        {
            m_received.push_back ({'m', context, std::move (modification), std::move (inverse), {}});
        }

        void receiveSimpleModification (StateUpdateContext context, StateModelModifier&,
                                        const SimpleValue& value) override
        {
            m_received.push_back ({'s', context, {}, {}, value});
        }

        void receiveInform (StateUpdateContext context, StateModelModifier&) override
        {
            m_received.push_back ({'i', context, {}, {}, {}});
        }

        ZoneContext& getZoneContext() override { return LocalZoneContext::getInstance(); }

        std::vector<Received> m_received;
    };

    struct ContextLog
    {
        std::vector<std::uint32_t> contexts;
        // Owned here while the node gets a raw pointer. The callback captures this, so a
        // ContextLog must stay where it is once attached; moving it would leave the callback
        // pointing at the old object.
        std::unique_ptr<StateModel::FunctionListener<std::function<void (StateUpdateContext)>>> listener;

        void attach (StateModel& node)
        {
            listener =
                std::make_unique<StateModel::FunctionListener<std::function<void (StateUpdateContext)>>> (
                    [this] (StateUpdateContext c) { contexts.push_back (c); });
            node.addListener (listener.get());
        }
    };

    // Switches a node to recording: writes through getModifier and getSimpleModifier then go to
    // the receiver, while getDirectModifier still reaches the value. The kind set at the end
    // replaces kind 0, so with user a context of 0x0100 is received as 0x0103.
    template <class Node>
    void installRecording (Node& node, std::shared_ptr<RecordingReceiver> receiver,
                           StateUpdateContext::Kind kind, bool undo)
    {
        ModificationModifierSettings settings;
        settings.m_dispatcher = receiver;
        settings.m_recordsUndo = undo;
        node.setModifier (node.createModificationModifier (settings));
        node.m_defaultKind = kind;
    }
} // namespace

// Kind 0 resolves to the node's side; detail and flag bytes arrive intact; byte 3 is carried.
TEST (StateModel, KindZeroResolvesToTheNodesSide)
{
    struct Case
    {
        StateUpdateContext::Kind defaultKind;
        std::uint32_t sent;
        std::uint32_t expected;
    };
    constexpr auto plain = StateUpdateContext::Kind::plain;
    constexpr auto audio = StateUpdateContext::Kind::audio;
    constexpr auto user = StateUpdateContext::Kind::user;
    // Only a low byte of 0 is filled in: 0x07050000 on a user node becomes 0x07050003, whereas
    // 0x000004 already names a kind and passes unchanged.
    const Case cases[]{
        {plain, 0x000000, 0x000001},    {audio, 0x000000, 0x000002}, {user, 0x000000, 0x000003},
        {user, 0x000100, 0x000103},     {user, 0x000200, 0x000203},  {audio, 0x010400, 0x010402},
        {user, 0x07050000, 0x07050003}, {user, 0x000004, 0x000004},  {audio, 0x020005, 0x020005},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.sent);
        IntState<10> node;
        node.m_defaultKind = c.defaultKind;
        ContextLog log;
        log.attach (node);
        node.getModifier()->notify (c.sent);
        // A new node for each row makes 7 a real change; on a reused node the second write of 7
        // would be unchanged, and unheard for the kinds other than forced.
        node.setValue (7, c.sent);
        ASSERT_EQ (log.contexts.size(), 2u);
        EXPECT_EQ (log.contexts[0], c.expected);
        EXPECT_EQ (log.contexts[1], c.expected);
    }
}

// Each kind travels as its own number in byte 0 of the word; the other bytes are left as they are.
TEST (StateModel, KindsKeepTheirNumbersInByteZero)
{
    using Kind = StateUpdateContext::Kind;
    const std::pair<Kind, std::uint32_t> kinds[]{
        {Kind::useDefault, 0},          {Kind::plain, 1}, {Kind::audio, 2}, {Kind::user, 3},
        {Kind::audioUnacknowledged, 4}, {Kind::forced, 5}};
    for (const auto& [kind, number] : kinds)
    {
        SCOPED_TRACE (number);
        // The detail and flag constants put 0x04 in byte 1 and 0x01 in byte 2, so user gives
        // 0x010403.
        EXPECT_EQ (StateUpdateContext::make (kind, StateUpdateContext::inFlightDetail,
                                             StateUpdateContext::linkedFlag)
                       .getValue(),
                   0x010400u | number);
        const StateUpdateContext word (0x12340600u | number);
        EXPECT_EQ (word.getKind(), kind);
        // withKind has to replace byte 0, not merge into it: for audio the byte goes 2, 1, 2,
        // where OR-ing the numbers would leave 3.
        EXPECT_EQ (word.withKind (Kind::plain).withKind (kind).getValue(), word.getValue());
    }
}

// An unchanged value notifies nobody unless the kind is 5.
TEST (StateModel, UnchangedValueNotifiesOnlyWhenForced)
{
    struct Case
    {
        std::uint32_t context;
        size_t expectedCalls;
    };
    // 0x0100 resolves to 0x0101 and stays silent, while 0x20005 is forced despite its flag byte:
    // byte 0 alone decides.
    const Case cases[]{{0, 0}, {1, 0}, {3, 0}, {0x0100, 0}, {5, 1}, {0x20005, 1}};

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.context);
        SimpleStateModel<int> node (5);
        ContextLog first, second;
        first.attach (node);
        second.attach (node);
        node.getSimpleModifier()->setValue (5, c.context);
        EXPECT_EQ (first.contexts.size(), c.expectedCalls);
        EXPECT_EQ (second.contexts.size(), c.expectedCalls);
    }
}

TEST (StateModel, NodeDestroyedInsideACallbackStopsTheBroadcast)
{
    // Held by a raw pointer because the first listener deletes it in mid-broadcast; a smart
    // pointer would delete it twice. Once setValue returns the pointer dangles, so only the
    // listeners are examined.
    auto* node = new SimpleStateModel<int>();
    int laterCalls = 0;
    StateModel::FunctionListener<std::function<void (StateUpdateContext)>> killer ([&] (StateUpdateContext)
                                                                                   { delete node; });
    StateModel::FunctionListener<std::function<void (StateUpdateContext)>> later ([&] (StateUpdateContext)
                                                                                  { ++laterCalls; });
    node->addListener (&killer);
    node->addListener (&later);

    node->getSimpleModifier()->setValue (1, 0);

    EXPECT_EQ (laterCalls, 0);
    // The dying node must take itself off both listeners, since they are destroyed after it and
    // would otherwise hold a pointer to freed memory.
    EXPECT_TRUE (killer.getBroadcasters().empty());
    EXPECT_TRUE (later.getBroadcasters().empty());
}

// A document holds thousands of simple nodes: the reserved place for type-specific operations must not cost
// each of them a table pointer.
static_assert (std::is_empty_v<SimpleStateModelOperationSet<float>>);
static_assert (std::is_empty_v<SimpleStateModelOperationSet<juce::String>>);

TEST (StateModel, CloneIsAnUnnumberedSnapshotWithoutListeners)
{
    BoolState node (true);
    // Each field gets a value other than the one expected in the copy, for example 12 against -1,
    // so a field carried over by clone would show.
    node.m_index = 12;
    node.m_defaultKind = StateUpdateContext::Kind::user;
    node.m_name = "on";
    ContextLog log;
    log.attach (node);

    std::unique_ptr<StateModel> copy (node.clone());
    auto* simple = dynamic_cast<SimpleStateModel<bool>*> (copy.get());
    ASSERT_NE (simple, nullptr);
    EXPECT_TRUE (simple->m_value);
    EXPECT_EQ (copy->m_index, -1);
    EXPECT_EQ (copy->m_defaultKind, StateUpdateContext::Kind::plain);
    EXPECT_TRUE (copy->m_name.isEmpty());
    EXPECT_EQ (copy->getNumListeners(), 0);
    EXPECT_EQ (copy->getModifier(), copy->getDirectModifier());
    EXPECT_TRUE (log.contexts.empty());
}

TEST (StateModel, DirectModifierDefaults)
{
    SimpleStateModel<float> node;
    auto* direct = node.getDirectModifier();
    EXPECT_EQ (direct->getData(), nullptr);
    EXPECT_EQ (direct->getSharedData(), nullptr);
    EXPECT_TRUE (direct->marksDirty());
    EXPECT_EQ (direct->createModification (SimpleValue::fromFloat (1.0f)), nullptr);
    EXPECT_EQ (direct->createInverseModification(), nullptr);
    EXPECT_EQ (&direct->getZoneContext(), &LocalZoneContext::getInstance());

    ContextLog log;
    log.attach (node);
    // performModification on the direct modifier drops the modification: the value stays 0 and
    // nobody is told. A change is made by calling apply on the modification with the direct
    // modifier, as the recording tests do.
    direct->performModification (std::make_shared<SimpleStateModelModification<float>> (0, 2.0f), 0);
    EXPECT_EQ (node.m_value, 0.0f);
    EXPECT_TRUE (log.contexts.empty());

    // A direct modifier that is not current asks the current one for the zone.
    auto receiver = std::make_shared<RecordingReceiver>();
    installRecording (node, receiver, StateUpdateContext::Kind::user, false);
    EXPECT_EQ (&direct->getZoneContext(), &receiver->getZoneContext());
}

TEST (StateModel, RecordingModifierSendsSimpleValuesAndModifications)
{
    auto receiver = std::make_shared<RecordingReceiver>();

    SimpleStateModel<int> number (4);
    number.m_index = 3;
    installRecording (number, receiver, StateUpdateContext::Kind::user, true);
    // The direct modifier would notify for kind 5 here; the recording one compares first and sends
    // nothing for an equal value.
    number.getSimpleModifier()->setValue (4, 5); // unchanged: nothing, even forced
    number.getSimpleModifier()->setValue (9, 0x0100);
    ASSERT_EQ (receiver->m_received.size(), 1u);
    EXPECT_EQ (receiver->m_received[0].what, 's');
    EXPECT_EQ (receiver->m_received[0].context, 0x0103u);
    EXPECT_EQ (receiver->m_received[0].value.getInt(), 9);
    EXPECT_EQ (number.m_value, 4); // the dispatcher applies, not the modifier

    SimpleStateModel<bool> flag;
    installRecording (flag, receiver, StateUpdateContext::Kind::audio, false);
    flag.getSimpleModifier()->setValue (true, 0);
    ASSERT_EQ (receiver->m_received.size(), 2u);
    // A truth value travels as the integer 1. The receiver is shared by the three nodes, so the
    // counts run on from 1 to 3.
    EXPECT_EQ (receiver->m_received[1].value.getInt(), 1);
    EXPECT_EQ (receiver->m_received[1].context, 2u);

    SimpleStateModel<float> level;
    installRecording (level, receiver, StateUpdateContext::Kind::user, false);
    level.getSimpleModifier()->setValue (0.25f, 0);
    ASSERT_EQ (receiver->m_received.size(), 3u);
    EXPECT_TRUE (receiver->m_received[2].value.holds (SimpleValue::floatingPoint));
    EXPECT_EQ (receiver->m_received[2].value.getFloat(), 0.25f);

    // Texts travel as recorded modifications, with their undo when asked for.
    for (bool undo : {false, true})
    {
        SCOPED_TRACE (undo);
        receiver->m_received.clear();
        SimpleStateModel<juce::String> text (juce::String ("old"));
        text.m_index = 8;
        installRecording (text, receiver, StateUpdateContext::Kind::user, undo);
        text.getSimpleModifier()->setValue ("old", 0);
        EXPECT_TRUE (receiver->m_received.empty());
        text.getSimpleModifier()->setValue ("new", 0);
        ASSERT_EQ (receiver->m_received.size(), 1u);
        // Refers into m_received, so it is valid only until the receiver gets something more or is
        // cleared; apply on the direct modifier does neither.
        const auto& r = receiver->m_received[0];
        EXPECT_EQ (r.what, 'm');
        EXPECT_EQ (r.modification->getTarget(), 8);
        ASSERT_EQ (r.inverse != nullptr, undo);

        // Applying the pair through the direct modifier does and undoes the change.
        r.modification->apply (*text.getDirectModifier(), 1);
        EXPECT_EQ (text.m_value, "new");
        if (undo)
        {
            r.inverse->apply (*text.getDirectModifier(), 1);
            EXPECT_EQ (text.m_value, "old");
        }
    }
}

TEST (StateModel, RecordingAssignBuildsFullModificationsAndUndoRestores)
{
    auto receiver = std::make_shared<RecordingReceiver>();
    SimpleStateModel<int> node (1);
    node.m_index = 5;
    installRecording (node, receiver, StateUpdateContext::Kind::user, true);

    // assign sends a full modification even for an int, where setValue would send a simple value.
    SimpleStateModel<int> source (42);
    node.getModifier()->assign (source, 0);
    ASSERT_EQ (receiver->m_received.size(), 1u);
    // Copies of the shared pointers, so both modifications outlive the clear of m_received further
    // down.
    auto redo = receiver->m_received[0].modification;
    auto undo = receiver->m_received[0].inverse;
    EXPECT_EQ (receiver->m_received[0].context, 3u);
    ASSERT_NE (dynamic_cast<FullStateModelModification*> (redo.get()), nullptr);
    EXPECT_EQ (redo->getTarget(), 5);

    // The receiver applied nothing, so the value is still 1 here. The inverse took that 1 when the
    // assign was recorded, before 42 was set.
    redo->apply (*node.getDirectModifier(), 1);
    EXPECT_EQ (node.m_value, 42);
    undo->apply (*node.getDirectModifier(), 1);
    EXPECT_EQ (node.m_value, 1);

    // A ready-made modification keeps kind 0; notify resolves it.
    receiver->m_received.clear();
    node.getModifier()->performModification (redo, 0);
    node.getModifier()->notify (0x0200);
    ASSERT_EQ (receiver->m_received.size(), 2u);
    EXPECT_EQ (receiver->m_received[0].context, 0u);
    // The very object passed in arrives, not one rebuilt from the node's present value.
    EXPECT_EQ (receiver->m_received[0].modification, redo);
    EXPECT_EQ (receiver->m_received[1].what, 'i');
    EXPECT_EQ (receiver->m_received[1].context, 0x0203u);

    // Recording simple-value factories.
    auto set = node.getModifier()->createModification (SimpleValue::fromInt (6));
    ASSERT_NE (set, nullptr);
    set->apply (*node.getDirectModifier(), 1);
    EXPECT_EQ (node.m_value, 6);
    // The inverse captures the value at its creation, 6, and not at the time it is applied, when
    // the node holds 0.
    auto restore = node.getModifier()->createInverseModification();
    node.getDirectModifier()->setValue (0, 1);
    restore->apply (*node.getDirectModifier(), 1);
    EXPECT_EQ (node.m_value, 6);

    // Back to the direct modifier: the recording one is deleted, kind returns to 1.
    node.restoreDirectModifier();
    EXPECT_EQ (node.getModifier(), node.getDirectModifier());
    EXPECT_EQ (node.m_defaultKind, StateUpdateContext::Kind::plain);
}
} // namespace wr
