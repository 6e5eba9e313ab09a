/*
 * Tests a wave node through its two ways of editing: the direct modifier, which changes the node
 * at once, and a recording modifier, which sends each change with its inverse to a dispatcher.
 * RecordingReceiver plays that dispatcher and applies what it gets, so the node has changed by the
 * time the edit call returns. installRecorder has to run before the edits a test wants recorded;
 * preparatory edits go through the direct modifier and are not received. Many expectations compare
 * addresses of data objects and points rather than values, since sharing and exact undo are what
 * they check.
 */
#include "state/plugin/wave/WaveStateModel.h"
#include "state/sync/SimpleValue.h"
#include "state/sync/StateModelModificationReceiver.h"
#include "state/sync/ZoneContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace wr
{
namespace
{
    /** Counts notifications of one node. */
    struct NotificationCounter : StateModel::ListenerBase
    {
        // Keeps the latest context beside the count, so that a test can see which kind the node
        // put in place of a plain 0.
        void stateChanged (const StateUpdateContext& context, StateModel&) override
        {
            ++count;
            lastContext = context;
        }
        int count = 0;
        StateUpdateContext lastContext;
    };

    /** Applies what a recording modifier sends through the node's direct modifier and keeps what it got, as
       the dispatcher of a document side does before it posts the change on. */
    struct RecordingReceiver : StateModelModificationReceiver
    {
        // One step as it arrived: `modification` redoes it, `inverse` undoes it, and `isValue`
        // tells a whole value from a single edit.
        struct Received
        {
            std::shared_ptr<StateModelModification> modification;
            std::shared_ptr<StateModelModification> inverse;
            bool isValue = false;
        };

        // Applies to the direct modifier and not to the recording one that called, so the change
        // reaches the node instead of being sent again.
        void receiveModification (StateUpdateContext context, StateModelModifier& modifier,
                                  std::shared_ptr<StateModelModification> modification,
                                  std::shared_ptr<StateModelModification> inverse) override
        {
            received.push_back ({modification, inverse, false});
            modification->apply (*modifier.getModel()->getDirectModifier(), context);
        }

        void receiveSimpleModification (StateUpdateContext context, StateModelModifier& modifier,
                                        const SimpleValue& value) override
        {
            // Both objects are created before the value is applied, because the inverse has to
            // lead back to the data the node holds at this moment.
            received.push_back (
                {modifier.createModification (value), modifier.createInverseModification(), true});
            received.back().modification->apply (*modifier.getModel()->getDirectModifier(), context);
        }

        // Only listeners are told here; nothing is added to `received`, so its size counts changes
        // alone.
        void receiveInform (StateUpdateContext context, StateModelModifier& modifier) override
        {
            modifier.getModel()->getDirectModifier()->notify (context);
        }

        ZoneContext& getZoneContext() override { return LocalZoneContext::getInstance(); }

        // In order of arrival, so index 0 is the first edit made after installRecorder.
        std::vector<Received> received;
    };

    // The default kind is set to user so that an edit with context 0 can be told from one on an
    // untouched node, which reports plain. The direct modifier stays available for edits that must
    // not be recorded.
    void installRecorder (WaveStateModel& wave, const std::shared_ptr<RecordingReceiver>& receiver)
    {
        ModificationModifierSettings settings;
        settings.m_dispatcher = receiver;
        settings.m_recordsUndo = true;
        wave.setModifier (wave.createModificationModifier (settings));
        wave.m_defaultKind = StateUpdateContext::Kind::user;
        wave.m_index = 7;
    }

    // Copies the points themselves, not their shared pointers, so the result does not follow later
    // edits.
    std::vector<WavePoint> values (const WaveStateModel& wave)
    {
        std::vector<WavePoint> v;
        for (const auto& p : wave.getPoints())
            v.push_back (*p);
        return v;
    }
} // namespace

TEST (WaveStateModel, NewWaveIsEmptyAndCloneSharesItsData)
{
    WaveStateModel wave;
    EXPECT_TRUE (wave.getPoints().empty());
    EXPECT_EQ (wave.getSelection(), nullptr);
    EXPECT_EQ (wave.getStepLimit(), 100);
    EXPECT_EQ (wave.getLogSize (0), 100);

    wave.getWaveModifier().addPoint (10, 0.5f, 3, 0);
    std::unique_ptr<StateModel> clone (wave.clone());
    auto& copy = static_cast<WaveStateModel&> (*clone);
    EXPECT_EQ (copy.getData(), wave.getData());
    EXPECT_EQ (copy.m_index, -1);

    // The edit has to give the copy a data object of its own. Writing into the shared one would
    // make the original count 2 points as well.
    copy.getWaveModifier().addPoint (20, 0.1f, 1, 0);
    EXPECT_EQ (wave.getNumPoints(), 1);
    EXPECT_EQ (copy.getNumPoints(), 2);
    EXPECT_EQ (copy.getPoints()[0], wave.getPoints()[0]) << "unchanged points are shared";
}

TEST (WaveStateModel, EqualityToleratesTinyLevelDifferencesOnly)
{
    struct Case
    {
        const char* name;
        std::vector<WavePoint> a, b;
        bool equal;
    };
    // Floats just above 0.5 lie about 6e-8 apart, so 0.5000005f is some 8 steps away and 0.500002f
    // some 34. Both really differ from 0.5f, and the tolerance lies between them. NaN compares
    // unequal to everything, so a wave with a NaN level does not even equal its twin.
    const Case cases[] = {
        {"same", {{0, 0.5f, 1}}, {{0, 0.5f, 1}}, true},
        {"y within 5e-7", {{0, 0.5f, 1}}, {{0, 0.5000005f, 1}}, true},
        {"y off by 2e-6", {{0, 0.5f, 1}}, {{0, 0.500002f, 1}}, false},
        {"x differs", {{0, 0.5f, 1}}, {{1, 0.5f, 1}}, false},
        {"factor differs", {{0, 0.5f, 1}}, {{0, 0.5f, 3}}, false},
        {"count differs", {{0, 0.5f, 1}}, {{0, 0.5f, 1}, {9, 0.5f, 1}}, false},
        {"NaN level", {{0, std::nanf (""), 1}}, {{0, std::nanf (""), 1}}, false},
    };
    for (const auto& c : cases)
    {
        WaveStateModel a, b;
        for (const auto& p : c.a)
            a.getWaveModifier().addPoint (p, 0);
        for (const auto& p : c.b)
            b.getWaveModifier().addPoint (p, 0);
        // Only b gets a selection, in the equal cases too, which shows that a selection does not
        // count as a difference.
        WaveSelectionData selection;
        b.getWaveModifier().setSelection (&selection, 0);
        EXPECT_EQ (WaveStateModel::equals (a, b), c.equal) << c.name;
        EXPECT_EQ (WaveStateModel::differs (a, b), !c.equal) << c.name;
    }
}

// The steps build on each other, so their order matters. The pointers a and b name points by
// address: an edit that alters a point puts a new one in its place, and the old pointer no longer
// names a point of the wave.
TEST (WaveStateModel, DirectEditsKeepOrderAndNotifyOnlyOnChange)
{
    WaveStateModel wave;
    NotificationCounter counter;
    wave.addListener (&counter);
    auto& m = wave.getWaveModifier();

    const auto a = m.addPoint (100, 0.0f, 1, 0);
    const auto b = m.addPoint (50, 0.5f, 1, 0);
    EXPECT_EQ (counter.count, 2);
    EXPECT_EQ (counter.lastContext.getKind(), StateUpdateContext::Kind::plain)
        << "kind 0 takes the node's default kind";
    ASSERT_EQ (wave.getNumPoints(), 2);
    // b was added second but has the smaller x, 50 against 100, so it comes first.
    EXPECT_EQ (wave.getPoints()[0].get(), b);

    // Equal x: insertPoint before the existing point puts it first, addPoint puts it last.
    const auto first = m.insertPoint (a, {100, 0.2f, 1}, 0);
    const auto last = m.addPoint (100, 0.3f, 1, 0);
    // b at x 50 still holds index 0; the three points at x 100 follow as first, a, last.
    EXPECT_EQ (wave.getPoints()[1].get(), first);
    EXPECT_EQ (wave.getPoints()[2].get(), a);
    EXPECT_EQ (wave.getPoints()[3].get(), last);

    // An unchanged value changes nothing at all.
    const auto dataBefore = wave.getData();
    // Later expectations are relative to this count, so they do not depend on how many edits came
    // before.
    const int notified = counter.count;
    EXPECT_EQ (m.changePoint (a, *a, 0), a);
    EXPECT_EQ (wave.getData(), dataBefore);
    EXPECT_EQ (counter.count, notified);

    // changePoints: old references for unchanged values, new ones for the rest, one notification.
    const auto results = m.changePoints ({a, b}, {*a, WavePoint{4000, 0.5f, 3}}, 0);
    // One result per requested point, in the order of the request. a comes back as itself; b, at x
    // 50, gives way to a new point at x 4000 that stands behind those at x 100.
    ASSERT_EQ (results.size(), 2u);
    EXPECT_EQ (results[0], a);
    EXPECT_NE (results[1], b);
    EXPECT_EQ (counter.count, notified + 1);
    EXPECT_EQ (wave.getPoints().back().get(), results[1]) << "moved past its neighbours";

    // setSelection changes the data without notifying.
    WaveSelectionData selection;
    selection.selectedPoints.push_back (a);
    m.setSelection (&selection, 0);
    EXPECT_EQ (counter.count, notified + 1);
    ASSERT_NE (wave.getSelection(), nullptr);
    EXPECT_EQ (wave.getSelection()->selectedPoints, selection.selectedPoints);

    // sortPoints installs the given order as it comes.
    m.sortPoints ([] (const WavePoint& p, const WavePoint& q) { return p.y > q.y; }, 0);
    // The levels were 0.2, 0, 0.3 and 0.5 in order of x. Sorted downwards, the point at x 4000
    // comes first, so the list is no longer ordered by x.
    EXPECT_EQ (wave.getPoints().front()->y, 0.5f);

    // Removing every point keeps the selection; clear removes it too.
    while (wave.getNumPoints() > 0)
        m.removePoint (wave.getPoints().front().get(), 0);
    EXPECT_NE (wave.getSelection(), nullptr);
    // No points are left, but the selection is, so the direct clear still has something to do. The
    // recording modifier differs: it sends nothing for a wave without points.
    m.clear (0);
    EXPECT_EQ (wave.getSelection(), nullptr);
    const int afterClear = counter.count;
    m.clear (0);
    EXPECT_EQ (counter.count, afterClear) << "clearing an empty wave does nothing";
}

TEST (WaveStateModel, RecordedEditsSendTheNewAndTheOldDataAsOneStep)
{
    WaveStateModel wave;
    // Done directly and before the recorder is installed, so `before` holds one point and the
    // receiver has seen nothing.
    wave.getDirectWaveModifier().addPoint (0, 0.0f, 3, 0);
    const auto before = wave.getData();

    auto receiver = std::make_shared<RecordingReceiver>();
    installRecorder (wave, receiver);
    NotificationCounter counter;
    wave.addListener (&counter);

    const auto added = wave.getWaveModifier().addPoint (4096, 1.0f, 3, 0);
    ASSERT_EQ (receiver->received.size(), 1u);
    // One notification although the change takes the way through the receiver: applying it
    // notifies, and sending it adds no second one.
    EXPECT_EQ (counter.count, 1);
    EXPECT_EQ (counter.lastContext.getKind(), StateUpdateContext::Kind::user);
    ASSERT_EQ (wave.getNumPoints(), 2);
    EXPECT_EQ (wave.getPoints()[1].get(), added) << "the returned reference is valid in the node";

    // Undo gives back the previous data object itself; redo the one the edit made.
    const auto after = wave.getData();
    // A copy, not a reference: later edits append to `received`, which may move its elements.
    auto step = receiver->received[0];
    ASSERT_NE (step.inverse, nullptr);
    step.inverse->apply (wave.getDirectWaveModifier(), 0);
    EXPECT_EQ (wave.getData(), before);
    step.modification->apply (wave.getDirectWaveModifier(), 0);
    EXPECT_EQ (wave.getData(), after);

    // An unchanged value still sends one modification.
    wave.getWaveModifier().changePoint (added, *added, 0);
    EXPECT_EQ (receiver->received.size(), 2u);

    // assign travels as a value carrying the source's data object.
    WaveStateModel other;
    other.getDirectWaveModifier().addPoint (1, -1.0f, 1, 0);
    wave.getWaveModifier().assign (other, 0);
    ASSERT_EQ (receiver->received.size(), 3u);
    EXPECT_TRUE (receiver->received[2].isValue);
    EXPECT_EQ (wave.getData(), other.getData());
    receiver->received[2].inverse->apply (wave.getDirectWaveModifier(), 0);
    // The inverse leads back to the data from just before the assign. That this is `after` also
    // shows that the unchanged edit above left the data object in place.
    EXPECT_EQ (wave.getData(), after);

    // The counter is declared after the wave and so is destroyed first; it has to leave the
    // listener list before that.
    wave.removeListener (&counter);
}

TEST (WaveStateModel, RecordedClearOfAWaveWithoutPointsDoesNothing)
{
    WaveStateModel wave;
    WaveSelectionData selection;
    wave.getDirectWaveModifier().setSelection (&selection, 0);
    auto receiver = std::make_shared<RecordingReceiver>();
    installRecorder (wave, receiver);

    wave.getWaveModifier().clear (0);
    EXPECT_TRUE (receiver->received.empty());
    EXPECT_NE (wave.getSelection(), nullptr);

    wave.getWaveModifier().addPoint (5, 0.1f, 1, 0);
    wave.getWaveModifier().clear (0);
    // The two entries are the added point and the second clear; the first clear left no trace.
    EXPECT_EQ (receiver->received.size(), 2u);
    EXPECT_TRUE (values (wave).empty());
}

TEST (WaveSelectionData, RanksMoveToReplacingPointsAndAreHandedBackSorted)
{
    // The points serve only as four distinct addresses. Ranks are keyed by pointer, so their equal
    // contents do not matter.
    const WavePoint p[4]{};
    WaveSelectionData s;
    s.ranks[&p[0]] = 5;
    WaveSelectionData::movePointState (s, &p[0], &p[1]);
    EXPECT_EQ (s.ranks.count (&p[0]), 0u);
    EXPECT_EQ (s.ranks.at (&p[1]), 5);

    s.ranks[&p[2]] = 1;
    // p[2]'s rank 1 is dropped, not merged. The empty map after the next move shows that its entry
    // went as well.
    WaveSelectionData::movePointState (s, &p[2], &p[1]);
    EXPECT_EQ (s.ranks.at (&p[1]), 5) << "an existing entry of the new point stays";
    WaveSelectionData::movePointState (s, &p[1], nullptr);
    EXPECT_TRUE (s.ranks.empty());

    s.ranks[&p[0]] = 9;
    s.ranks[&p[1]] = 2;
    // The points bring ranks 9 and 2, and p[3], which has none, counts as 0. Sorted, these are 0,
    // 2, 9, and they are handed out in the order of the list: p[0] gets 0, p[1] gets 2, p[3] gets
    // 9.
    WaveSelectionData::addPoints (s, {&p[0], &p[1], &p[3]});
    EXPECT_EQ (s.ranks.at (&p[0]), 0);
    EXPECT_EQ (s.ranks.at (&p[1]), 2);
    EXPECT_EQ (s.ranks.at (&p[3]), 9);
}
} // namespace wr
