/*
 * Holds a wave as an immutable data object and replaces that object for each change. The direct
 * modifier copies the list of shared point pointers, alters the copy, installs it through
 * setPoints or setData and, except for a selection change, notifies the listeners. The recording
 * modifier runs the same operations on a temporary wave that shares the node's data, then hands
 * that wave to the dispatcher, with a clone of the node as the inverse when undo is recorded. The
 * places that tie points to their index in the stored document are passed from one data object to
 * the next, so they follow a point through edits.
 */
#include "state/plugin/wave/WaveStateModel.h"

#include "state/model/StoredRange.h"
#include "state/sync/SimpleValue.h"
#include "state/sync/StateModelModificationReceiver.h"
#include "state/sync/ZoneContext.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace wr
{
namespace
{
    /** The data of every wave without points or selection: it is never changed, so one object serves them all
        (a document holds dozens of waves, most of them empty). */
    const WaveStateModel::DataPtr& emptyData()
    {
        static const WaveStateModel::DataPtr empty = std::make_shared<const WaveStateModel::Data>();
        return empty;
    }

    // The order must be stable: insertPoint and addPoint fix where a new point stands among points
    // of equal x by its list position alone.
    void sortByX (WavePointList& points)
    {
        const auto byX = [] (const WavePointPtr& a, const WavePointPtr& b) { return a->x < b->x; };
        // Restored and edited point lists almost always arrive in order; a stable sort of them would change
        // nothing but still take its buffer.
        if (!std::is_sorted (points.begin(), points.end(), byX))
            std::stable_sort (points.begin(), points.end(), byX);
    }

    // Searches by address, not by value, so two points with the same fields stay distinct. The
    // reference itself is not dereferenced.
    int locate (const WavePointList& points, WavePointRef point)
    {
        for (size_t i = 0; i < points.size(); ++i)
            if (points[i].get() == point)
                return static_cast<int> (i);
        return -1;
    }
} // namespace

//==============================================================================
WaveStateModel::WaveStateModel() : WaveStateModel (emptyData()) {}

// Null becomes the shared empty object here, and setData makes the same substitution, so getPoints
// can dereference m_data without a check.
WaveStateModel::WaveStateModel (DataPtr data) : m_data (data != nullptr ? std::move (data) : emptyData())
{
    initModifier (&m_directModifier);
}

WaveStateModel::~WaveStateModel() = default;

StateModelModifier* WaveStateModel::createModificationModifier (const ModificationModifierSettings& settings)
{
    return new WaveStateModelModificationModifier (*this, settings);
}

WaveStateModel* WaveStateModel::createWithData (DataPtr data)
{
    // clone() comes through here too: a clone costs one new node and one more reference to the
    // same data, and no point is copied. The caller owns the result.
    return new WaveStateModel (std::move (data));
}

WaveStateModel* WaveStateModel::createEmpty()
{
    return new WaveStateModel();
}

void WaveStateModel::setData (DataPtr data)
{
    if (data == nullptr)
        data = emptyData();

    Disposer& disposer = getModifier()->getZoneContext().getDisposer();
    // A pointer to const data does not convert to shared_ptr<void>, so constness is cast away for
    // the handover only; nothing here writes through it.
    std::shared_ptr<void> old = std::const_pointer_cast<Data> (std::move (m_data));
    disposer.dispose (old);
    old.reset();
    m_data = std::move (data);
}

void WaveStateModel::setPoints (WavePointList points,
                                const std::vector<std::pair<const WavePoint*, WavePointPtr>>& changed)
{
    // A wave left with neither points nor selection returns to the shared empty object, which also
    // drops its stored places. With a selection still present, a data object of its own has to
    // carry it.
    if (points.empty() && m_data->selection == nullptr)
    {
        setData (emptyData());
        return;
    }
    sortByX (points);
    // Selection and places are read from the current data before setData gives it up. The
    // storedFirst and storedCount of the new object keep their defaults; only setStoredPoints
    // fills them.
    setData (std::make_shared<const Data> (std::move (points), m_data->selection,
                                           StoredPlaces::replacing (m_data->places, changed)));
}

void WaveStateModel::setStoredPoints (WavePointList points, const WavePoint* first, size_t count)
{
    if (points.empty() && m_data->selection == nullptr)
    {
        setData (emptyData());
        return;
    }
    auto places = std::make_shared<StoredPlaces>();
    // Every point read shares the block it lies in.
    if (!points.empty())
        places->block = points.front();
    places->first = first;
    places->count = count;
    // Only the pointers are reordered. The block itself stays in document order, so a point's
    // stored index can still be computed from its address after the sort.
    sortByX (points);
    // Built as a non-const object so that the two stored fields can be set; once it is handed to
    // setData it counts as immutable.
    auto data = std::make_shared<Data> (std::move (points), m_data->selection, std::move (places));
    data->storedFirst = first;
    data->storedCount = count;
    setData (std::move (data));
}

int WaveStateModel::StoredPlaces::placeOf (const WavePoint* point) const noexcept
{
    // The range test comes first because subtracting pointers has a meaning only inside one array.
    // The third point read lies at first + 2 and yields 2; a point made by an edit lies outside
    // the block and is looked up in `replaced`.
    if (first != nullptr && point >= first && point < first + count)
        return static_cast<int> (point - first);
    for (const auto& [made, place] : replaced)
        if (made.get() == point)
            return place;
    return -1;
}

std::shared_ptr<const WaveStateModel::StoredPlaces> WaveStateModel::StoredPlaces::replacing (
    const std::shared_ptr<const StoredPlaces>& places,
    const std::vector<std::pair<const WavePoint*, WavePointPtr>>& changed)
{
    if (places == nullptr || changed.empty())
        return places;
    // Stays null until a changed point turns out to have a place, so an edit that touches only
    // points without one goes on sharing the old object.
    std::shared_ptr<StoredPlaces> result;
    for (const auto& [from, to] : changed)
    {
        // Once a copy exists the search uses it, so a pair whose `from` was the `to` of an earlier
        // pair finds the place just recorded for it.
        const int place = (result != nullptr ? *result : *places).placeOf (from);
        if (place < 0)
            continue;
        if (result == nullptr)
        {
            result = std::make_shared<StoredPlaces> (*places);
            // A point held by nothing but these places is in no wave any more: its place goes with it.
            auto& kept = result->replaced;
            // Just after the copy an entry is counted once in the old list and once in the new
            // one, hence 2. A wave that still holds the point makes it at least 3. The node's
            // current data still holds the points being replaced, so pruning does not remove an
            // entry that a later pair has to look up.
            kept.erase (std::remove_if (kept.begin(), kept.end(),
                                        [] (const auto& entry) { return entry.first.use_count() <= 2; }),
                        kept.end());
        }
        // The entry of `from` stays for now; a later copy can prune it when nothing else holds
        // that point.
        result->replaced.emplace_back (to, place);
    }
    return result != nullptr ? result : places;
}

void WaveStateModel::holdToStoredRange (StoredRangeReport& report)
{
    // Filled only when the first point changes, so a wave already within the ranges keeps its data
    // object and setPoints is not called.
    WavePointList held;
    std::vector<std::pair<const WavePoint*, WavePointPtr>> replaced;
    const auto& points = getPoints();
    for (size_t i = 0; i < points.size(); ++i)
    {
        if (points[i] == nullptr)
            continue;
        auto point = *points[i];
        // The place the document stored the point at, where the points are still the ones it held.
        const auto* data = m_data.get();
        // The list is sorted by x while the block is in document order: a point stored at index 2
        // that sorted to the front is reported as "points/2/...", not "points/0/...". Points
        // outside the block are named by their list index.
        auto stored = i;
        if (data->storedFirst != nullptr && points[i].get() >= data->storedFirst &&
            points[i].get() < data->storedFirst + data->storedCount)
            stored = static_cast<size_t> (points[i].get() - data->storedFirst);
        // A member's name is made only when it changed: composing it for each of a large document's points
        // cost as much as reading them.
        const auto part = [stored] (const char* member) {
            return [stored, member]
            { return "points/" + juce::String (static_cast<int> (stored)) + "/" + member; };
        };
        // Read into locals first: the report is only told of the members that change.
        // A member that was no number takes a new point's.
        const WavePoint fresh;
        bool changed =
            StoredRange::holdInt (point.x, 0, WaveConstants::periodLength, fresh.x, report, part ("x"));
        // The call stands to the left of `||` so that it runs even when x has already changed. The
        // other way round, short-circuiting would skip it and leave y unchecked; the same holds
        // for factor below.
        changed =
            StoredRange::holdFloat (point.y, minimumY, maximumY, fresh.y, report, part ("y")) || changed;
        changed =
            StoredRange::holdInt (point.factor, 0, maximumFactor, fresh.factor, report, part ("factor")) ||
            changed;
        // The whole list is copied, so index i names the same point in `held` as in `points`.
        if (changed && held.empty())
            held.assign (points.begin(), points.end());
        if (changed)
        {
            held[i] = std::make_shared<const WavePoint> (point);
            replaced.emplace_back (points[i].get(), held[i]);
        }
    }
    // A changed x can put a point out of order, so the list goes through setPoints, which sorts it
    // again and passes the stored places on to the new points.
    if (!held.empty())
        setPoints (std::move (held), replaced);
}

WaveStateModelModifier& WaveStateModel::getWaveModifier() const
{
    // The cast gives null when the current modifier is not a wave modifier. The wave's own direct
    // modifier then serves, and changes apply at once.
    if (auto* modifier = dynamic_cast<WaveStateModelModifier*> (getModifier()))
        return *modifier;
    return const_cast<WaveStateModel*> (this)->m_directModifier;
}

bool WaveStateModel::equals (const WaveStateModel& a, const WaveStateModel& b)
{
    const auto& pa = a.getPoints();
    const auto& pb = b.getPoints();
    if (pa.size() != pb.size())
        return false;

    // A y of 0.5 matches 0.5000005 but not 0.50001, while x and factor must match exactly.
    for (size_t i = 0; i < pa.size(); ++i)
    {
        const WavePoint& u = *pa[i];
        const WavePoint& v = *pb[i];
        if (u.x != v.x || u.factor != v.factor)
            return false;
        // A NaN difference is not "at most 1e-6" and so makes the waves differ.
        if (!(std::abs (u.y - v.y) <= 1e-6f))
            return false;
    }
    return true;
}

bool WaveStateModel::samePoints (const WavePointList& a, const WavePointList& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        const WavePoint& u = *a[i];
        const WavePoint& v = *b[i];
        // Data objects share unchanged points, so the same address settles the comparison without
        // looking at the fields.
        if (&u == &v)
            continue;
        // Comparing bytes tells 0.0 from -0.0 and lets a NaN match a NaN of the same bits, where
        // `==` would do the opposite in both cases.
        if (u.x != v.x || u.factor != v.factor || std::memcmp (&u.y, &v.y, sizeof (float)) != 0)
            return false;
    }
    return true;
}

//==============================================================================
void DirectWaveStateModelModifier::assign (const StateModel& source, StateUpdateContext context)
{
    // The cast is unchecked: the source must be a wave. Its data object is then shared, not
    // copied.
    const auto& wave = static_cast<const WaveStateModel&> (source);
    m_node->setData (wave.getData());
    notify (context);
}

void DirectWaveStateModelModifier::notify (StateUpdateContext context)
{
    m_node->notifyListeners (m_node->resolve (context));
}

void DirectWaveStateModelModifier::setSimpleValue (const SimpleValue& value, StateUpdateContext context)
{
    // When no wave data comes out of the value, the wave stays as it is and no listener is told.
    auto data = value.getObject<const WaveStateModel::Data>();
    if (data == nullptr)
        return;
    m_node->setData (std::move (data));
    m_node->notifyListeners (context);
}

StateModel* DirectWaveStateModelModifier::getModel() const
{
    return m_node;
}

void DirectWaveStateModelModifier::setSelection (const WaveSelectionData* selection, StateUpdateContext)
{
    // The data keeps its own copy, so later changes to the caller's selection do not reach data
    // that readers and undo steps share.
    std::shared_ptr<const WaveSelectionData> copy;
    if (selection != nullptr)
        copy = std::make_shared<const WaveSelectionData> (*selection);
    m_node->setData (std::make_shared<const WaveStateModel::Data> (m_node->getPoints(), std::move (copy),
                                                                   m_node->getData()->places));
}

WavePointRef DirectWaveStateModelModifier::changePoint (WavePointRef point, const WavePoint& value,
                                                        StateUpdateContext context)
{
    const int index = locate (m_node->getPoints(), point);
    // The index test must come first: only a point found in the list is known to be alive and may
    // be dereferenced.
    if (index < 0 || *point == value)
        return point;

    WavePointList copy = m_node->getPoints();
    auto changed = std::make_shared<const WavePoint> (value);
    // Sorting may move the point to another index, but its address stays the same, so the
    // reference still names it afterwards. It is valid only as long as something holds the point
    // object.
    const WavePointRef result = changed.get();
    copy[static_cast<size_t> (index)] = changed;
    m_node->setPoints (std::move (copy), {{point, std::move (changed)}});
    notify (context);
    return result;
}

std::vector<WavePointRef> DirectWaveStateModelModifier::changePoints (const std::vector<WavePointRef>& points,
                                                                      const std::vector<WavePoint>& values,
                                                                      StateUpdateContext context)
{
    WavePointList copy = m_node->getPoints();
    std::vector<WavePointRef> result;
    result.reserve (points.size());
    std::vector<std::pair<const WavePoint*, WavePointPtr>> replaced;

    for (size_t i = 0; i < points.size(); ++i)
    {
        const WavePointRef point = points[i];
        // The node's own list does not change during the loop and matches `copy` index by index.
        // Sorting waits for setPoints, so indexes found here remain right for `copy`.
        const int index = locate (m_node->getPoints(), point);
        // A point not in the wave, without a value, or already equal to its value returns its
        // given reference, which keeps the result aligned with the input.
        if (index < 0 || i >= values.size() || *point == values[i])
        {
            result.push_back (point);
            continue;
        }
        auto changed = std::make_shared<const WavePoint> (values[i]);
        result.push_back (changed.get());
        copy[static_cast<size_t> (index)] = changed;
        replaced.emplace_back (point, std::move (changed));
    }

    m_node->setPoints (std::move (copy), replaced);
    notify (context);
    return result;
}

WavePointRef DirectWaveStateModelModifier::insertPoint (WavePointRef before, const WavePoint& value,
                                                        StateUpdateContext context)
{
    WavePointList copy = m_node->getPoints();
    const int index = before != nullptr ? locate (copy, before) : -1;
    auto inserted = std::make_shared<const WavePoint> (value);
    const WavePointRef result = inserted.get();
    if (index < 0)
        copy.push_back (std::move (inserted));
    else
        copy.insert (copy.begin() + index, std::move (inserted));
    // Because setPoints sorts stably, `before` matters only among points of equal x. A value at x
    // 100 placed before a point at 100 stays ahead of it, while a value at 200 is sorted behind
    // it.
    m_node->setPoints (std::move (copy));
    notify (context);
    return result;
}

WavePointRef DirectWaveStateModelModifier::addPoint (const WavePoint& value, StateUpdateContext context)
{
    WavePointList copy = m_node->getPoints();
    auto added = std::make_shared<const WavePoint> (value);
    const WavePointRef result = added.get();
    copy.push_back (std::move (added));
    m_node->setPoints (std::move (copy));
    notify (context);
    return result;
}

void DirectWaveStateModelModifier::removePoint (WavePointRef point, StateUpdateContext context)
{
    WavePointList copy = m_node->getPoints();
    const int index = locate (copy, point);
    if (index < 0)
        return;
    // Only the copied list loses the point. Older data objects, such as those held by undo steps,
    // keep theirs.
    copy.erase (copy.begin() + index);
    m_node->setPoints (std::move (copy));
    notify (context);
}

void DirectWaveStateModelModifier::sortPoints (const PointOrder& less, StateUpdateContext context)
{
    if (m_node->getPoints().empty())
        return;

    WavePointList copy = m_node->getPoints();
    std::stable_sort (copy.begin(), copy.end(),
                      [&less] (const WavePointPtr& a, const WavePointPtr& b) { return less (*a, *b); });
    // Goes to setData because setPoints would sort by x again and undo the order just made. The
    // stored places go by address, so they hold in any order.
    m_node->setData (std::make_shared<const WaveStateModel::Data> (std::move (copy), m_node->getSelection(),
                                                                   m_node->getData()->places));
    notify (context);
}

void DirectWaveStateModelModifier::clear (StateUpdateContext context)
{
    if (m_node->getPoints().empty() && m_node->getSelection() == nullptr)
        return;
    // The new data has no stored places either, so points added later are not tied to the
    // document.
    m_node->setData (std::make_shared<const WaveStateModel::Data>());
    notify (context);
}

std::shared_ptr<StateModelModification>
DirectWaveStateModelModifier::createFullModification (const StateModel&)
{
    return {};
}

//==============================================================================
void WaveStateModelModificationModifier::send (StateUpdateContext context, StateModel* changed)
{
    // Takes over `changed`, which the callers give up by release() or as a newly made wave.
    auto modification = std::make_shared<FullStateModelModification> (m_node->m_index, changed);
    std::shared_ptr<StateModelModification> inverse;
    // The node still holds its old data at this point, so its clone is the state undo returns to.
    // It has to be made before the dispatcher receives the change. Without undo recording the
    // inverse stays null.
    if (m_recordsUndo)
        inverse = std::make_shared<FullStateModelModification> (m_node->m_index, m_node->clone());
    m_dispatcher->receiveModification (m_node->resolve (context), *this, std::move (modification),
                                       std::move (inverse));
}

template <class Operation>
auto WaveStateModelModificationModifier::record (StateUpdateContext context, Operation&& operation)
{
    // The unique_ptr owns the temporary wave while the operation runs, so an exception frees it;
    // release() gives it up only when it is sent.
    std::unique_ptr<WaveStateModel> changed (WaveStateModel::createWithData (m_node->getData()));
    // A void result cannot be stored in a variable, so operations that return nothing need their
    // own branch.
    if constexpr (std::is_void_v<decltype (operation (changed->getDirectWaveModifier()))>)
    {
        operation (changed->getDirectWaveModifier());
        send (context, changed.release());
    }
    else
    {
        // The returned references name point objects in the temporary wave's data. They are taken
        // before sending, because the wave is given away there.
        auto result = operation (changed->getDirectWaveModifier());
        send (context, changed.release());
        return result;
    }
}

void WaveStateModelModificationModifier::assign (const StateModel& source, StateUpdateContext context)
{
    const auto& wave = static_cast<const WaveStateModel&> (source);
    // Sends a reference to the source's data object, so neither the wave nor its points are
    // cloned.
    m_dispatcher->receiveSimpleModification (context, *this, SimpleValue::fromObject (wave.getData()));
}

void WaveStateModelModificationModifier::setSimpleValue (const SimpleValue& value, StateUpdateContext context)
{
    m_dispatcher->receiveSimpleModification (context, *this, value);
}

std::shared_ptr<StateModelModification>
WaveStateModelModificationModifier::createModification (const SimpleValue& value)
{
    // If the value yields no wave data, createWithData turns the null into an empty wave, whereas
    // the direct modifier's setSimpleValue ignores such a value.
    return std::make_shared<FullStateModelModification> (
        m_node->m_index, WaveStateModel::createWithData (value.getObject<const WaveStateModel::Data>()));
}

std::shared_ptr<StateModelModification> WaveStateModelModificationModifier::createInverseModification()
{
    // Captures the node as it is now, so it must be called before the change is applied.
    return createFullModification (*m_node);
}

std::shared_ptr<StateModelModification>
WaveStateModelModificationModifier::createFullModification (const StateModel& node)
{
    // The modification is addressed to this modifier's node, whichever wave is cloned for its
    // content.
    return std::make_shared<FullStateModelModification> (m_node->m_index, node.clone());
}

void WaveStateModelModificationModifier::setSelection (const WaveSelectionData* selection,
                                                       StateUpdateContext context)
{
    // The temporary wave gets context 0; the caller's context is used only when the result is
    // sent. The lambda has finished by the time record returns, so it may capture the arguments by
    // reference.
    record (context, [&] (WaveStateModelModifier& m) { m.setSelection (selection, 0); });
}

WavePointRef WaveStateModelModificationModifier::changePoint (WavePointRef point, const WavePoint& value,
                                                              StateUpdateContext context)
{
    return record (context, [&] (WaveStateModelModifier& m) { return m.changePoint (point, value, 0); });
}

std::vector<WavePointRef> WaveStateModelModificationModifier::changePoints (
    const std::vector<WavePointRef>& points, const std::vector<WavePoint>& values, StateUpdateContext context)
{
    return record (context, [&] (WaveStateModelModifier& m) { return m.changePoints (points, values, 0); });
}

WavePointRef WaveStateModelModificationModifier::insertPoint (WavePointRef before, const WavePoint& value,
                                                              StateUpdateContext context)
{
    return record (context, [&] (WaveStateModelModifier& m) { return m.insertPoint (before, value, 0); });
}

WavePointRef WaveStateModelModificationModifier::addPoint (const WavePoint& value, StateUpdateContext context)
{
    return record (context, [&] (WaveStateModelModifier& m) { return m.addPoint (value, 0); });
}

void WaveStateModelModificationModifier::removePoint (WavePointRef point, StateUpdateContext context)
{
    record (context, [&] (WaveStateModelModifier& m) { m.removePoint (point, 0); });
}

void WaveStateModelModificationModifier::sortPoints (const PointOrder& less, StateUpdateContext context)
{
    record (context, [&] (WaveStateModelModifier& m) { m.sortPoints (less, 0); });
}

void WaveStateModelModificationModifier::clear (StateUpdateContext context)
{
    if (m_node->getPoints().empty())
        return;
    // The result does not depend on the old data, so an empty wave is sent directly instead of
    // going through record. The inverse is still made in send.
    send (context, WaveStateModel::createEmpty());
}
} // namespace wr
