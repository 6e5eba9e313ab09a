#pragma once

#include "state/model/StateModel.h"
#include "state/model/StateModelModificationModifier.h"
#include "state/plugin/wave/WavePoint.h"
#include "state/plugin/wave/WaveSelectionData.h"
#include "state/sync/StateModelTreeLoggingRoot.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace wr
{
class WaveStateModel;

/** The operations through which a wave changes. Callers always use the node's current modifier
    (`WaveStateModel::getWaveModifier`), so one call is applied at once or recorded, depending on the
    environment the document is bound to.

    Point references (`WavePointRef`) name point objects of the wave's current data; every operation that
    changes a point makes a new object and returns its reference.
*/
class WaveStateModelModifier : public StateModelModifier
{
public:
    using PointOrder = std::function<bool (const WavePoint&, const WavePoint&)>;

    /** Replaces the selection record (a copy of the given one, none for null). Does not notify. */
    virtual void setSelection (const WaveSelectionData* selection, StateUpdateContext context) = 0;

    /** The reference of the point that now holds the value; the given one when nothing changed. */
    virtual WavePointRef changePoint (WavePointRef point, const WavePoint& value,
                                      StateUpdateContext context) = 0;

    /** One reference per input point, in input order; notifies once. */
    virtual std::vector<WavePointRef> changePoints (const std::vector<WavePointRef>& points,
                                                    const std::vector<WavePoint>& values,
                                                    StateUpdateContext context) = 0;

    /** Inserts before `before` (at the end when it is null or not in the wave), then sorts by x. */
    virtual WavePointRef insertPoint (WavePointRef before, const WavePoint& value,
                                      StateUpdateContext context) = 0;

    WavePointRef addPoint (int x, float y, int factor, StateUpdateContext context)
    {
        return addPoint (WavePoint{x, y, factor}, context);
    }

    /** Appends, then sorts by x: the new point comes after every point of equal x. */
    virtual WavePointRef addPoint (const WavePoint& value, StateUpdateContext context) = 0;

    virtual void removePoint (WavePointRef point, StateUpdateContext context) = 0;

    /** Re-orders the points by `less` (stable) and installs that order as it comes. */
    virtual void sortPoints (const PointOrder& less, StateUpdateContext context) = 0;

    /** Removes every point and the selection. */
    virtual void clear (StateUpdateContext context) = 0;

    /** A full modification holding a clone of the given wave (empty for a direct modifier). */
    virtual std::shared_ptr<StateModelModification> createFullModification (const StateModel& node) = 0;
};

/** The modifier embedded in every wave: changes the node at once and notifies its listeners. */
class DirectWaveStateModelModifier final : public WaveStateModelModifier
{
public:
    explicit DirectWaveStateModelModifier (WaveStateModel& node) : m_node (&node) {}

    void assign (const StateModel& source, StateUpdateContext context) override;
    void notify (StateUpdateContext context) override;

    /** Installs the wave data the value carries and notifies with the context as given. */
    void setSimpleValue (const SimpleValue& value, StateUpdateContext context) override;

    StateModel* getModel() const override;

    void setSelection (const WaveSelectionData* selection, StateUpdateContext context) override;
    WavePointRef changePoint (WavePointRef point, const WavePoint& value,
                              StateUpdateContext context) override;
    std::vector<WavePointRef> changePoints (const std::vector<WavePointRef>& points,
                                            const std::vector<WavePoint>& values,
                                            StateUpdateContext context) override;
    WavePointRef insertPoint (WavePointRef before, const WavePoint& value,
                              StateUpdateContext context) override;
    using WaveStateModelModifier::addPoint;
    WavePointRef addPoint (const WavePoint& value, StateUpdateContext context) override;
    void removePoint (WavePointRef point, StateUpdateContext context) override;
    void sortPoints (const PointOrder& less, StateUpdateContext context) override;
    void clear (StateUpdateContext context) override;
    std::shared_ptr<StateModelModification> createFullModification (const StateModel& node) override;

private:
    WaveStateModel* m_node;
};

/** A wave: the periodic shape a section's LFO plays, as an immutable, shared list of points.

    The data object is never changed in place: every change builds a new one that shares the unchanged point
    objects, and installs it. Readers, clones, recorded modifications and undo steps hold data by shared
    reference. Points are kept ordered by x (stable for equal x).

    A wave roots its own modification subtree: on the user side it keeps its own undo history of 100 steps.
*/
class WaveStateModel : public StateModel, public StateModelTreeLoggingRootBase
{
public:
    /** Where the points a document stored stood in it: the points read, and those that took the place of one
        by an edit of it (a repaired value, a point moved). What a save names a point by where it writes back
        what the load kept of the point (see `UnreadElements`): such elements follow their point through
        every edit that keeps it, and are written into no other. Shared by every data object made from the
        points of one that has it; never changed. */
    struct StoredPlaces
    {
        /** The block of the points read, held so that no other point takes an address in it. */
        std::shared_ptr<const void> block;
        const WavePoint* first = nullptr;
        size_t count = 0;
        /** Points made in the place of one, with its place, each held so that its address names no other. */
        std::vector<std::pair<WavePointPtr, int>> replaced;

        /** The index the document stored the point at, or -1. */
        int placeOf (const WavePoint* point) const noexcept;
        /** These places with `to` in the place of `from`, where that has one (else these places). */
        static std::shared_ptr<const StoredPlaces>
        replacing (const std::shared_ptr<const StoredPlaces>& places,
                   const std::vector<std::pair<const WavePoint*, WavePointPtr>>& changed);
    };

    /** The immutable data of a wave. */
    class Data
    {
    public:
        Data() = default;
        Data (WavePointList p, std::shared_ptr<const WaveSelectionData> s,
              std::shared_ptr<const StoredPlaces> stored = {})
            : points (std::move (p)), selection (std::move (s)), places (std::move (stored))
        {
        }
        virtual ~Data() = default;

        WavePointList points;

        /** Empty when nothing is selected. */
        std::shared_ptr<const WaveSelectionData> selection;

        /** For the points as a document stored them (before they were put in order): the first of the block
            they lie in, in stored order, and its length; null otherwise. A warning names a point by its
            place in the document. */
        const WavePoint* storedFirst = nullptr;
        size_t storedCount = 0;

        /** Where the points stood in the document they were read from, for those that did; null for a wave
            no document gave. */
        std::shared_ptr<const StoredPlaces> places;
    };

    using DataPtr = std::shared_ptr<const Data>;

    static constexpr int stepLimit = 100;

    WaveStateModel();
    explicit WaveStateModel (DataPtr data);
    ~WaveStateModel() override;

    StateModelModifier* getDirectModifier() override { return &m_directModifier; }
    StateModelModifier* createModificationModifier (const ModificationModifierSettings& settings) override;
    StateModel* clone() const override { return createWithData (m_data); }
    const TypeDescriptor& getTypeDescriptor() const override { return getStaticTypeDescriptor(); }

    /** The wave descriptor: type name "WaveStateModel", one member "points". */
    static const TypeDescriptor& getStaticTypeDescriptor();

    bool isModificationRoot (std::intptr_t) const override { return true; }
    bool keepsAudioData() const override { return true; }
    int getLogSize (std::intptr_t) const override { return stepLimit; }
    int getStepLimit() const { return stepLimit; }

    /** A new wave sharing the given data. */
    static WaveStateModel* createWithData (DataPtr data);

    /** A new wave without points or selection. */
    static WaveStateModel* createEmpty();

    /** Replaces the data object; the old one goes to the disposer of the node's zone. Does not notify. */
    void setData (DataPtr data);

    /** Sorts the references stably by x and installs them with the current selection. Does not notify. A
        point made in the place of another (`changed`: the one it replaces, and it) takes its stored place. */
    void setPoints (WavePointList points,
                    const std::vector<std::pair<const WavePoint*, WavePointPtr>>& changed = {});
    /** The same for points read from a document, each of which lies in the block of `count` points from
        `first` in the order the document stored them. */
    void setStoredPoints (WavePointList points, const WavePoint* first, size_t count);

    /** What a document may give a point: x within the period (0 to 8192), y from -1 to 1 (a y that is no
        number becomes 0) and factor from 0 (not drawn) to 3 (hard corner). */
    static constexpr float minimumY = -1.0f, maximumY = 1.0f;
    static constexpr int maximumFactor = 3;

    /** Holds every point to the ranges above, naming each changed value "points/<index>/<member>", the
        index the point's place in the document it was read from. */
    void holdToStoredRange (StoredRangeReport& report) override;

    const DataPtr& getData() const noexcept { return m_data; }
    const WavePointList& getPoints() const noexcept { return m_data->points; }
    const std::shared_ptr<const WaveSelectionData>& getSelection() const noexcept
    {
        return m_data->selection;
    }
    int getNumPoints() const noexcept { return static_cast<int> (m_data->points.size()); }

    /** The current modifier as a wave modifier. */
    WaveStateModelModifier& getWaveModifier() const;
    DirectWaveStateModelModifier& getDirectWaveModifier() noexcept { return m_directModifier; }

    /** Same point count and, index by index, equal x and factor and y within 1e-6. The selection is not
        compared. */
    static bool equals (const WaveStateModel& a, const WaveStateModel& b);
    static bool differs (const WaveStateModel& a, const WaveStateModel& b) { return !equals (a, b); }

    /** Whether two point lists render alike: same count and, index by index, the same x and factor and the
        same bits of y (unlike `equals`, no tolerance). */
    static bool samePoints (const WavePointList& a, const WavePointList& b);

private:
    DirectWaveStateModelModifier m_directModifier{*this};
    DataPtr m_data;
};

/** The recording modifier of a wave: performs each operation on a clone and hands the result, with the
    previous data as its inverse, to the dispatcher of the document side as one recorded step. */
class WaveStateModelModificationModifier final
    : public StateModelModificationModifier<WaveStateModelModifier, WaveStateModel>
{
public:
    using Base = StateModelModificationModifier<WaveStateModelModifier, WaveStateModel>;
    using Base::Base;

    /** Sends the source's data object as a value change. */
    void assign (const StateModel& source, StateUpdateContext context) override;

    void setSimpleValue (const SimpleValue& value, StateUpdateContext context) override;
    std::shared_ptr<StateModelModification> createModification (const SimpleValue& value) override;
    std::shared_ptr<StateModelModification> createInverseModification() override;
    std::shared_ptr<StateModelModification> createFullModification (const StateModel& node) override;

    void setSelection (const WaveSelectionData* selection, StateUpdateContext context) override;
    WavePointRef changePoint (WavePointRef point, const WavePoint& value,
                              StateUpdateContext context) override;
    std::vector<WavePointRef> changePoints (const std::vector<WavePointRef>& points,
                                            const std::vector<WavePoint>& values,
                                            StateUpdateContext context) override;
    WavePointRef insertPoint (WavePointRef before, const WavePoint& value,
                              StateUpdateContext context) override;
    using WaveStateModelModifier::addPoint;
    WavePointRef addPoint (const WavePoint& value, StateUpdateContext context) override;
    void removePoint (WavePointRef point, StateUpdateContext context) override;
    void sortPoints (const PointOrder& less, StateUpdateContext context) override;
    void clear (StateUpdateContext context) override;

private:
    /** Performs `operation` on a clone through the clone's direct modifier and sends the clone as one
        modification, with a clone of the node as it is now as the inverse. */
    template <class Operation> auto record (StateUpdateContext context, Operation&& operation);

    void send (StateUpdateContext context, StateModel* changed);
};
} // namespace wr
