/*
 * Draws the overlay around the selected points of a wave and turns drags on its body, corners and
 * sides into point edits. The wave's selection record holds the points, their reference positions,
 * the box around these and the four corners the box is now stretched to. A drag moves corners
 * within limits, then every selected point is recomputed by mapping its reference position from
 * the box into the corners, so rounding does not add up over steps. The controller owns the
 * overlay and creates, refreshes or deletes it to match the record.
 */
#include "ui/wave/WaveSelection.h"

#include "state/document/WaveSettingsState.h"
#include "state/plugin/wave/WaveStateModel.h"
#include "texts/Texts.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/controls/MouseMovable.h"
#include "ui/toolkit/core/UiContext.h"
#include "ui/wave/WaveControlGesture.h"
#include "ui/wave/WaveTransactions.h"
#include "ui/wave/display/WaveGridUtil.h"
#include "ui/wave/display/WaveGuiUtil.h"

#include <cmath>
#include <set>

namespace wr
{
namespace
{
    using SelectionKeys = WaveSelectionKeys;

    // The left, right and middle button flags of juce::ModifierKeys. Masking them off keeps the
    // buttons out of the comparison that starts a new drag phase.
    constexpr int mouseButtonBits = 0x70;
    constexpr float wavePeriod = static_cast<float> (WaveGuiUtil::periodLength);

    float& axisRef (juce::Point<float>& p, int axis)
    {
        return axis == 0 ? p.x : p.y;
    }

    float axisValue (juce::Point<float> p, int axis)
    {
        return axis == 0 ? p.x : p.y;
    }

    // A zero vector comes back as it is instead of being divided by its length. That happens when
    // two neighbouring corners share a pixel, as on a flat selection.
    juce::Point<float> unitVector (juce::Point<float> v)
    {
        const float length = v.getDistanceFromOrigin();
        return length > 0.0f ? v / length : v;
    }

    /** The point at half the length of the polyline through `points`. */
    juce::Point<float> polylineMiddle (const std::array<juce::Point<float>, 4>& points)
    {
        float total = 0.0f;
        for (size_t i = 1; i < points.size(); ++i)
            total += points[i - 1].getDistanceFrom (points[i]);
        // Half the length is used up segment by segment. For (0, 0), (10, 0), (10, 0), (30, 0) the
        // total is 30 and 15 remain: the first segment takes 10, the empty one nothing, and the
        // last gives 10 + 20 * 5 / 20 = 15.
        float left = total * 0.5f;
        for (size_t i = 1; i < points.size(); ++i)
        {
            const float length = points[i - 1].getDistanceFrom (points[i]);
            if (left <= length && length > 0.0f)
                return points[i - 1] + (points[i] - points[i - 1]) * (left / length);
            left -= length;
        }
        // Reached when all points coincide: every length is 0, and the length test above has kept
        // 0 / 0 from being computed.
        return points.front();
    }

    /** Runs `function` with the listener that called it, once the animator reports a change. */
    class AnimationListener final : public juce::ChangeListener
    {
    public:
        explicit AnimationListener (std::function<void (juce::ChangeListener*)> completion)
            : m_completion (std::move (completion))
        {
        }

        void changeListenerCallback (juce::ChangeBroadcaster*) override
        {
            if (m_completion)
                m_completion (this);
        }

    private:
        std::function<void (juce::ChangeListener*)> m_completion;
    };

    // Compares exactly, floats included. A drag step too small to move any point can still shift
    // the corners, and it has to count as a change so that the record keeps up with them.
    bool sameRecord (const WaveSelectionData& a, const WaveSelectionData& b)
    {
        return a.corners == b.corners && a.positions == b.positions && a.factors == b.factors &&
               a.selectedPoints == b.selectedPoints && a.ranks == b.ranks && a.bounds.x == b.bounds.x &&
               a.bounds.y == b.bounds.y && a.bounds.width == b.bounds.width &&
               a.bounds.height == b.bounds.height;
    }

    void setBoolState (BoolState& state, bool value)
    {
        state.setValue (value ? 1 : 0);
    }
} // namespace

//==============================================================================
WaveSelection::WaveSelection (WaveSelectionController& controller, const Config& config)
    : ConfigurableElement (config.guiUtil), Control (*config.guiUtil), m_controller (controller),
      m_config (config)
{
    Control::setTip (Texts::get().waveMoveResizeSelection.text);

    // Sides: run axis, corner A, edge corner, corner B, low end, high end.
    m_sides[0] = Side{0, 0, 4, 1, 0, 1, nullptr, {}};
    // Corners 0 to 3 run clockwise from the top left, and side i goes from corner i to the next.
    // The right side therefore runs downwards: its low end is corner 2 and its high end corner 1,
    // as y grows upwards on the wave.
    m_sides[1] = Side{1, 1, 5, 2, 2, 1, nullptr, {}};
    m_sides[2] = Side{0, 2, 6, 3, 3, 2, nullptr, {}};
    m_sides[3] = Side{1, 3, 7, 0, 3, 0, nullptr, {}};

    // Ids 0 to 3 are the corners of the selection with the ones before and after them. Ids 4 to 7
    // are the middles of sides 0 to 3 and list the two ends of their side. Ids 8 to 11 are the
    // corners of the whole wave area, whose positions are set once below.
    const int neighbours[numCorners][2] = {{3, 1}, {0, 2}, {1, 3},  {2, 0},  {0, 1},  {1, 2},
                                           {2, 3}, {3, 0}, {11, 9}, {8, 10}, {9, 11}, {10, 8}};
    for (int id = 0; id < numCorners; ++id)
    {
        auto& c = m_corners[static_cast<size_t> (id)];
        c.id = id;
        c.neighbourA = neighbours[id][0];
        c.neighbourB = neighbours[id][1];
    }
    m_corners[8].position = {0.0f, 1.0f};
    m_corners[9].position = {wavePeriod, 1.0f};
    m_corners[10].position = {wavePeriod, -1.0f};
    m_corners[11].position = {0.0f, -1.0f};
    // Outward diagonals in pixels, where y grows downwards: the top left corner has the largest
    // wave y but the direction (-1, -1).
    const juce::Point<float> directions[4] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
    for (int k = 0; k < 4; ++k)
    {
        auto& c = m_corners[static_cast<size_t> (k)];
        c.isMaxX = k == 1 || k == 2;
        c.isMaxY = k == 0 || k == 1;
        c.direction = directions[k];
    }

    replaceStyle (AttributeListSet{config.styleAttributes});

    const int handleSize = intAttribute (SelectionKeys::HANDLE_HOVER_SIZE, 5);
    for (auto& side : m_sides)
    {
        auto& cornerHandle = addOwnedChild (*this, std::make_unique<Handle> (*this, handleSize));
        // The first corners of the four sides are 0, 1, 2 and 3, so each corner gets exactly one
        // handle here.
        m_corners[static_cast<size_t> (side.cornerA)].handle = &cornerHandle;
        m_handles.push_back (&cornerHandle);
        auto& sideHandle = addOwnedChild (*this, std::make_unique<Handle> (*this, handleSize));
        side.handle = &sideHandle;
        m_handles.push_back (&sideHandle);
    }

    if (auto* ui = getUiContext())
    {
        auto listen = [this] (StateModel& node, bool& flag)
        {
            auto& state = static_cast<SimpleStateModel<bool>&> (node);
            auto update = [this, &state, &flag] (const StateUpdateContext&)
            {
                flag = state.m_value;
                updateHandleVisibility();
            };
            auto listener = std::make_unique<StateModel::FunctionListener<decltype (update)>> (update);
            node.addListener (listener.get());
            m_listeners.push_back (std::move (listener));
            // Called once by hand to pick up a key that is already down when the overlay appears.
            // This reaches updateHandleVisibility, which dereferences all eight handles, so the
            // listeners have to be set up after the handles.
            update (StateUpdateContext (0));
        };
        listen (ui->getModifierState (UiContext::option), m_optionHeld);
        listen (ui->getModifierState (UiContext::control), m_controlHeld);
    }

    setAlwaysOnTop (true);
    setVisible (true);
    waveControl().addChildComponent (this);
}

// The callbacks capture this overlay, so they are taken away before anything else. The modifier
// listeners also have to go before the children, since their callback touches the handles.
WaveSelection::~WaveSelection()
{
    auto& animator = juce::Desktop::getInstance().getAnimator();
    if (m_animationListener != nullptr)
    {
        animator.removeChangeListener (m_animationListener.get());
        m_animationListener.reset();
    }
    animator.cancelAnimation (this, false);
    m_listeners.clear();
    deleteChildrenLastFirst (*this);
}

StyleClass& WaveSelection::getStyleClassId()
{
    return SelectionKeys::getStyleClassId();
}

const StyleClass& WaveSelection::getStyleClass() const
{
    return getStyleClassId();
}

juce::Component& WaveSelection::waveControl() const
{
    return m_config.guiUtil->getComponent();
}

PointerAccess& WaveSelection::pointer() const
{
    return m_config.pointer ? m_config.pointer() : *PointerAccess::standard();
}

int WaveSelection::intAttribute (const IntKey& key, int fallback) const
{
    return getAttribute (key, fallback);
}

// Destroys this very object, because the controller owns the overlay and resets it. Callers have
// to return at once and touch no member afterwards.
void WaveSelection::deleteSelf()
{
    m_controller.deleteOverlay();
}

//==============================================================================
WaveSelectionData WaveSelection::buildSelectionData (const WavePointList& points,
                                                     const std::vector<WavePointRef>& chosen,
                                                     bool anchoredFirstPoint)
{
    WaveSelectionData record;
    // Ranks cover unselected points too, so a selected point dragged onto the x of an unselected
    // one still has a defined order against it. An anchored first point and points with factor 0
    // get no rank.
    for (size_t i = 0; i < points.size(); ++i)
        if (!(anchoredFirstPoint && i == 0) && points[i]->factor != 0)
            record.ranks[points[i].get()] = static_cast<std::int32_t> (i);
    for (const auto* point : chosen)
    {
        if (point == nullptr || point->factor == 0)
            continue;
        // The three lists run in parallel: entry i of each belongs to the same point.
        record.selectedPoints.push_back (point);
        record.positions.emplace_back (static_cast<float> (point->x), point->y);
        record.factors.push_back (point->factor);
    }

    // Each corner starts at the opposite extreme of the wave area and ends as the box of the positions.
    std::array<juce::Point<float>, 4> corners = {
        juce::Point<float> (wavePeriod, -1.0f), {0.0f, -1.0f}, {0.0f, 1.0f}, {wavePeriod, 1.0f}};
    // Corners 0 and 3 collect the smallest x, 1 and 2 the largest; 0 and 1 the largest y, 2 and 3
    // the smallest. The points (1000, 0.5) and (3000, -0.25) give (1000, 0.5), (3000, 0.5), (3000,
    // -0.25) and (1000, -0.25).
    for (const auto& [x, y] : record.positions)
        for (int k = 0; k < 4; ++k)
        {
            const bool maxX = k == 1 || k == 2, maxY = k == 0 || k == 1;
            auto& c = corners[static_cast<size_t> (k)];
            c.x = maxX ? std::max (c.x, x) : std::min (c.x, x);
            c.y = maxY ? std::max (c.y, y) : std::min (c.y, y);
        }
    for (const auto& c : corners)
        record.corners.emplace_back (c.x, c.y);
    // The lower left corner and the size: x 1000, y -0.25, width 2000 and height 0.75 for the two
    // points above. Without positions the start values remain and the size comes out negative, so
    // the box means something only when at least one point was taken.
    record.bounds = {corners[3].x, corners[3].y, corners[1].x - corners[3].x, corners[1].y - corners[3].y};
    return record;
}

// The flags follow the recorded box, not the current corners. A selection squeezed to no width by
// a drag keeps its width flag and can be pulled apart again, while points that shared one x from
// the start cannot. buildHandleTargets reads the flags and has to run after this.
void WaveSelection::updateTransformFlags (const WaveSelectionData& record)
{
    m_hasWidth = record.bounds.width > 0.0f;
    m_hasHeight = record.bounds.height > 0.0f;
    std::set<std::pair<float, float>> distinct (record.positions.begin(), record.positions.end());
    // One or two distinct positions can be skewed only when they lie on one level: (0, 0) and
    // (4096, 0) can be tilted, (0, 0) and (4096, 0.5) cannot.
    m_skewAllowed = distinct.size() > 2 || !(record.bounds.height > 0.0f);
}

void WaveSelection::copyCorners (const WaveSelectionData& record)
{
    for (size_t k = 0; k < 4 && k < record.corners.size(); ++k)
        m_corners[k].position = {record.corners[k].first, record.corners[k].second};
}

// A handle shows only if it has something to move under the keys held. The index counts 1 for
// option and 2 for control and has to match the numbering in Handle::mouseDrag and
// buildHandleTargets.
void WaveSelection::updateHandleVisibility()
{
    const int keys = (m_optionHeld ? 1 : 0) + (m_controlHeld ? 2 : 0);
    for (int k = 0; k < 4; ++k)
    {
        auto* corner = m_corners[static_cast<size_t> (k)].handle;
        corner->setVisible (m_handlesShown && !corner->targets[static_cast<size_t> (keys)].empty());
        auto* side = m_sides[static_cast<size_t> (k)].handle;
        side->setVisible (m_handlesShown && !side->targets[static_cast<size_t> (keys)].empty());
    }
}

//==============================================================================
void WaveSelection::addSideTarget (int corner, const Side& side, bool mirrorLimits, Targets& list) const
{
    // Without extent along this axis all recorded positions map to the ratio 0, so there is
    // nothing to scale and no target is added.
    if ((side.runAxis == 0 && !m_hasWidth) || (side.runAxis == 1 && !m_hasHeight))
        return;
    // A corner may go outwards to the edge of the wave area and inwards to the other end of the
    // side. When the other end moves against it, the limit is the middle of the side instead, so
    // the two meet there and never cross.
    const int low = corner == side.lowEnd ? areaLow : (mirrorLimits ? side.edgeCorner : side.lowEnd);
    const int high = corner == side.highEnd ? areaHigh : (mirrorLimits ? side.edgeCorner : side.highEnd);
    list.push_back ({corner, side.runAxis, low, high, 1.0f});
}

// Moves a whole side along itself, limited by the wave area alone. It leaves out the extent check
// of addSideTarget, which is what lets a flat selection be tilted by its left or right side.
void WaveSelection::addFreeSideTargets (const Side& side, Targets& list) const
{
    list.push_back ({side.cornerA, side.runAxis, areaLow, areaHigh, 1.0f});
    list.push_back ({side.cornerB, side.runAxis, areaLow, areaHigh, 1.0f});
}

// Lets corner e move on both axes and takes its two neighbours along on one axis each, so that a
// rectangle stays a rectangle. For e = 0, the top left, corner 3 follows in x along the bottom
// side and corner 1 follows in y along the right side.
void WaveSelection::addCornerTargets (int e, bool mirrorLimits, Targets& list) const
{
    if (!m_hasWidth || !m_hasHeight)
        return;
    const int p = (e + 3) % 4, n = (e + 1) % 4;
    addSideTarget (e, m_sides[static_cast<size_t> (p)], mirrorLimits, list);
    addSideTarget (e, m_sides[static_cast<size_t> (e)], mirrorLimits, list);
    addSideTarget (p, m_sides[static_cast<size_t> ((e + 2) % 4)], mirrorLimits, list);
    addSideTarget (n, m_sides[static_cast<size_t> (n)], mirrorLimits, list);
}

// Gives each handle four lists: 0 without keys, 1 for option, 2 for control, 3 for both. Option
// adds the opposite corner or side with factor -1, so the box changes around its middle; control
// adds skewing. For a single point, which has neither width nor height, all lists stay empty, the
// handles stay hidden and moving is all that is left.
void WaveSelection::buildHandleTargets()
{
    m_moveTargets.clear();
    m_horizontalMoveTargets.clear();
    m_verticalMoveTargets.clear();
    for (int c = 0; c < 4; ++c)
    {
        m_moveTargets.push_back ({c, 0, areaLow, areaHigh, 1.0f});
        m_moveTargets.push_back ({c, 1, areaLow, areaHigh, 1.0f});
        m_horizontalMoveTargets.push_back ({c, 0, areaLow, areaHigh, 1.0f});
        m_verticalMoveTargets.push_back ({c, 1, areaLow, areaHigh, 1.0f});
    }

    // The targets added after `from` move against the drag.
    auto mirrorFrom = [] (Targets& list, size_t from)
    {
        for (size_t i = from; i < list.size(); ++i)
            list[i].factor = -1.0f;
    };
    auto side = [this] (int i) -> const Side& { return m_sides[static_cast<size_t> ((i + 4) % 4)]; };
    const bool w = m_hasWidth, s = m_skewAllowed;

    for (int i = 0; i < 4; ++i)
    {
        // The handle of corner e = side i's corner A.
        const int e = side (i).cornerA;
        auto& corner = m_corners[static_cast<size_t> (e)].handle->targets;
        for (auto& list : corner)
            list.clear();
        addCornerTargets (e, false, corner[0]);
        addCornerTargets (e, true, corner[1]);
        auto from = corner[1].size();
        addCornerTargets ((e + 2) % 4, true, corner[1]);
        mirrorFrom (corner[1], from);
        // Skewing from a corner pulls that corner alone up or down: only vertical sides pass the
        // run axis test, for corner 0 the left side. With both keys the diagonally opposite corner
        // goes the other way.
        if (s && w)
        {
            for (auto* list : {&corner[2], &corner[3]})
                for (int k : {e + 3, e})
                    if (side (k).runAxis == 1)
                        addSideTarget (e, side (k), false, *list);
            from = corner[3].size();
            for (int k : {e + 1, e + 2})
                if (side (k).runAxis == 1)
                    addSideTarget ((e + 2) % 4, side (k), false, corner[3]);
            mirrorFrom (corner[3], from);
        }

        // The handle of side i, and of its opposite side j.
        const auto& own = side (i);
        const auto& opposite = side (i + 2);
        auto& lists = own.handle->targets;
        for (auto& list : lists)
            list.clear();
        // The ends of a side travel along the two sides next to it. For the top side, corner 0
        // moves along the left side and corner 1 along the right one, which resizes the height.
        auto ends = [&] (const Side& of, int index, bool mirror, Targets& list)
        {
            addSideTarget (of.cornerA, side (index + 3), mirror, list);
            addSideTarget (of.cornerB, side (index + 1), mirror, list);
        };
        ends (own, i, false, lists[0]);
        ends (own, i, true, lists[1]);
        from = lists[1].size();
        ends (opposite, i + 2, true, lists[1]);
        mirrorFrom (lists[1], from);
        if (s)
        {
            ends (own, i, false, lists[2]);
            // With control, a left or right side can also slide up and down as a whole while its
            // distance to the other side changes.
            if (own.runAxis == 1 && w)
                addFreeSideTargets (own, lists[2]);
            ends (own, i, true, lists[3]);
            if (own.runAxis == 1 && w)
                addFreeSideTargets (own, lists[3]);
            from = lists[3].size();
            ends (opposite, i + 2, true, lists[3]);
            if (opposite.runAxis == 1 && w)
                addFreeSideTargets (opposite, lists[3]);
            mirrorFrom (lists[3], from);
        }
    }
}

// A negative index stands for the body of the overlay. Option alone then restricts the move to the
// vertical, option with control to the horizontal, and control alone restricts nothing, just as in
// mouseDrag.
const WaveSelection::Targets& WaveSelection::getTargets (int handleIndex, int keys) const
{
    const auto k = static_cast<size_t> (juce::jlimit (0, 3, keys));
    if (handleIndex < 0)
        return k == 1 ? m_verticalMoveTargets : k == 3 ? m_horizontalMoveTargets : m_moveTargets;
    return getHandle (handleIndex).targets[k];
}

WaveSelection::Handle& WaveSelection::getHandle (int index) const
{
    return index < 4 ? *m_corners[static_cast<size_t> (index)].handle
                     : *m_sides[static_cast<size_t> (index - 4)].handle;
}

//==============================================================================
void WaveSelection::activateForModel (BoolState& selectionState, bool fromRubberBand, bool animate,
                                      const std::weak_ptr<StateModelModification>& replaced)
{
    // A rubber band no larger than a handle in both directions counts as no selection. One that is
    // long but thin still goes on.
    const int h = intAttribute (SelectionKeys::HANDLE_HOVER_SIZE, 5);
    if (fromRubberBand && getWidth() <= h && getHeight() <= h)
        return deleteSelf();

    auto& wave = *m_config.waveHolder;
    const bool anchored = m_config.editConstraints->anchoredFirstPoint;
    const auto& points = wave.getPoints();
    // For a rubber band the overlay's own bounds are the area to search, so they are read here,
    // before the new bounds around the chosen points replace them.
    const auto area = getBounds();
    std::vector<WavePointRef> chosen;
    for (size_t i = 0; i < points.size(); ++i)
    {
        const auto* p = points[i].get();
        if ((anchored && i == 0) || p->factor == 0)
            continue;
        if (fromRubberBand && !area.contains (m_config.guiUtil->toRoundedPixel ({p->x, p->y})))
            continue;
        chosen.push_back (p);
    }
    const auto record = buildSelectionData (points, chosen, anchored);
    if (record.selectedPoints.empty())
        return deleteSelf();

    // While this is set, refreshPositions and the controller's syncOverlay return early. Otherwise
    // an undo that leaves the wave without a selection could have this overlay deleted in the
    // middle of its own method.
    m_applying = true;
    // The step that closed the previous selection goes, so that the history keeps one step from the old
    // selection to this one. It is held weakly: a step the log has dropped can no longer be mistaken for
    // another one made at the same address.
    if (auto* log = StateModelModificationLogCarrier::findLog (wave))
        if (const auto step = replaced.lock(); step != nullptr && log->getCurrentModification() == step)
            log->undo();
    performWaveModification (
        wave, [&record] (WaveStateModel& scratch)
        { scratch.getDirectWaveModifier().setSelection (&record, StateUpdateContext (0)); });
    m_applying = false;

    // The order matters: the flags decide which targets are built, and the targets decide which
    // handles show.
    copyCorners (record);
    updateTransformFlags (record);
    buildHandleTargets();
    updateHandleVisibility();

    auto& animator = juce::Desktop::getInstance().getAnimator();
    if (animate)
    {
        if (m_animationListener != nullptr)
            animator.removeChangeListener (m_animationListener.get());
        // The callback keeps a reference to selectionState, which therefore has to outlive the
        // animation. The overlay itself is covered by its destructor, which removes the listener.
        m_animationListener =
            std::make_unique<AnimationListener> ([this, &selectionState] (juce::ChangeListener* listener)
                                                 { finishActivation (selectionState, listener); });
        animator.addChangeListener (m_animationListener.get());
        animator.animateComponent (this, updatePointPositions(), 1.0f, 200, false, 0.5, 0.5);
    }
    else
    {
        setBounds (updatePointPositions());
        finishActivation (selectionState, nullptr);
    }
}

void WaveSelection::finishActivation (BoolState& selectionState, juce::ChangeListener* listener)
{
    auto& animator = juce::Desktop::getInstance().getAnimator();
    // The animator serves all components and reports changes of any of them, so the message may
    // come while this overlay is still on its way. The listener is only deregistered, not deleted,
    // because its own function is still running at this moment.
    if (listener != nullptr)
    {
        if (animator.isAnimating (this))
            return;
        animator.removeChangeListener (listener);
    }
    m_handlesShown = true;
    updateHandleVisibility();
    setBoolState (selectionState, true);
    m_rectangleMode = false;
    waveControl().repaint();
}

// Brings the overlay in line with a record the wave holds. During a drag the corners are not
// copied back, as they are the source the record was written from, and the drag phase goes on from
// them; only the pixel layout is renewed.
void WaveSelection::refreshPositions (const WaveSelectionData& record)
{
    if (m_applying)
        return;
    if (!m_dragging)
    {
        copyCorners (record);
        m_rectangleMode = false;
        updateTransformFlags (record);
        buildHandleTargets();
        m_handlesShown = true;
        updateHandleVisibility();
    }
    setBounds (updatePointPositions());
    repaint();
}

// Lays out handles and outline for the current corners and returns the bounds the overlay needs in
// control pixels. It does not move the overlay: the caller has to apply the result, at once or by
// animation, for the local coordinates to fit.
juce::Rectangle<int> WaveSelection::updatePointPositions()
{
    const auto& geometry = *m_config.guiUtil;
    const float padding = static_cast<float> (intAttribute (SelectionKeys::PADDING, 3));
    for (size_t k = 0; k < 4; ++k)
    {
        auto& c = m_corners[k];
        c.pixelPosition = geometry.toRoundedPixel ({static_cast<int> (c.position.x), c.position.y}).toFloat();
    }

    std::array<juce::Rectangle<int>, 8> handleBounds;
    juce::Rectangle<int> bounds;
    for (size_t k = 0; k < 4; ++k)
    {
        auto& c = m_corners[k];
        const auto corner = c.pixelPosition;
        const auto t = c.direction * padding;
        const auto centre = corner + t;
        const auto a = unitVector (m_corners[static_cast<size_t> (c.neighbourA)].pixelPosition - corner);
        const auto b = unitVector (m_corners[static_cast<size_t> (c.neighbourB)].pixelPosition - corner);
        // The outline keeps its distance by passing outside each corner. Where a side leans
        // inwards, an extra point beside the corner keeps the line off the points: with the corner
        // at (0, 0), a padding of 3 and direction (-1, -1), the entry point becomes (-3, 1.5). On
        // an upright rectangle both distances are equal and entry, centre and exit are one point.
        const juce::Point<float> r1 (t.y, -t.x), r2 (-t.y, t.x);
        c.entryPoint = (r1 - a).getDistanceFromOrigin() > (-t - a).getDistanceFromOrigin()
                           ? ((corner + r1) * 3.0f + centre) / 4.0f
                           : centre;
        c.centrePoint = centre;
        c.exitPoint = (r2 - b).getDistanceFromOrigin() > (-t - b).getDistanceFromOrigin()
                          ? ((corner + r2) * 3.0f + centre) / 4.0f
                          : centre;
        const auto r = juce::Rectangle<int> (c.handle->getWidth(), c.handle->getHeight())
                           .withCentre (centre.roundToInt());
        handleBounds[k] = r;
        // The corner handles alone span the overlay. Handles without size are left out, so they
        // cannot stretch the bounds.
        if (!r.isEmpty())
            bounds = bounds.isEmpty() ? r : bounds.getUnion (r);
    }
    for (size_t i = 0; i < 4; ++i)
    {
        auto& side = m_sides[i];
        const auto& ca = m_corners[static_cast<size_t> (side.cornerA)];
        const auto& cb = m_corners[static_cast<size_t> (side.cornerB)];
        side.handleCentre = polylineMiddle ({ca.centrePoint, ca.exitPoint, cb.entryPoint, cb.centrePoint});
        handleBounds[4 + i] = juce::Rectangle<int> (side.handle->getWidth(), side.handle->getHeight())
                                  .withCentre (side.handleCentre.roundToInt());
    }

    const auto origin = bounds.getPosition();
    // Turns control pixels into pixels of the overlay, as painting and hit testing need them. The
    // pixelPosition of the corners is not shifted and stays in control pixels.
    const auto shift = origin.toFloat();
    for (size_t k = 0; k < 4; ++k)
    {
        auto& c = m_corners[k];
        c.handle->setBounds (handleBounds[k] - origin);
        c.entryPoint -= shift;
        c.centrePoint -= shift;
        c.exitPoint -= shift;
        m_sides[k].handle->setBounds (handleBounds[4 + k] - origin);
        m_sides[k].handleCentre -= shift;
    }

    m_outline.clear();
    // The path begins with side 3, from corner 3 to corner 0. The loop ends on this same exit
    // point, so closing the path adds no further line.
    m_outline.startNewSubPath (m_corners[3].exitPoint);
    for (size_t k = 0; k < 4; ++k)
    {
        m_outline.lineTo (m_corners[k].entryPoint);
        m_outline.lineTo (m_corners[k].centrePoint);
        m_outline.lineTo (m_corners[k].exitPoint);
    }
    m_outline.closeSubPath();
    return bounds;
}

//==============================================================================
int WaveSelection::snapX (int x) const
{
    const auto* grid = m_config.editConstraints->grid;
    // Without a grid the whole wave counts as one cell.
    return WaveEditing::snapX (x, grid != nullptr ? grid->getCellCount() : 1, {});
}

float WaveSelection::snapY (float y) const
{
    const auto* grid = m_config.editConstraints->grid;
    return WaveEditing::snapY (y, grid != nullptr && grid->isNoteMode());
}

juce::Point<float> WaveSelection::snapPoint (juce::Point<float> p) const
{
    return {static_cast<float> (snapX (juce::roundToInt (p.x))), snapY (p.y)};
}

bool WaveSelection::isSnappingFor (const juce::MouseEvent& e) const
{
    const bool snapped = m_config.settings != nullptr && m_config.settings->isSnapped.m_value;
    // Shift inverts the snap setting: it turns snapping off while the setting is on and on while
    // it is off.
    return snapped != e.mods.isShiftDown();
}

// Cuts the drag down to what every target can follow. Each pass sees the delta left by the one
// before, so the tightest limit wins and all corners move alike. From 0.5 with an upper limit of
// 1, a drag of 0.8 would reach 1.3 and is cut to 0.5. A mirrored corner at -0.5 with a lower limit
// of -1 gives the same 0.5, its factor turning the sign back.
juce::Point<float> WaveSelection::limitDelta (const Targets& targets, juce::Point<float> delta) const
{
    for (const auto& t : targets)
    {
        const float d = axisValue (delta, t.axis);
        const float s = axisValue (m_corners[static_cast<size_t> (t.corner)].startPosition, t.axis);
        const float lo = axisValue (m_corners[static_cast<size_t> (t.lowLimit)].position, t.axis);
        const float hi = axisValue (m_corners[static_cast<size_t> (t.highLimit)].position, t.axis);
        const float v = s + d * t.factor;
        const float allowed = lo > v ? lo - s : (v > hi ? hi - s : d * t.factor);
        auto& reduced = axisRef (delta, t.axis);
        if (d == 0.0f || t.factor * allowed == 0.0f)
            reduced = 0.0f;
        else if (std::abs (t.factor * allowed) < std::abs (d))
            reduced = t.factor * allowed;
    }
    return delta;
}

// Works from the start positions, not the current ones, so each mouse event replaces the result of
// the last instead of adding to it.
void WaveSelection::applyDelta (const Targets& targets, juce::Point<float> delta)
{
    for (const auto& t : targets)
    {
        auto& corner = m_corners[static_cast<size_t> (t.corner)];
        axisRef (corner.position, t.axis) =
            axisValue (corner.startPosition, t.axis) + axisValue (delta, t.axis) * t.factor;
    }
}

void WaveSelection::selectionChangeWithMouseDrag (const Targets& targets, juce::Component& source,
                                                  const juce::MouseEvent& e)
{
    // A press of the right button starts no drag, and cancelDrag may have ended one while the
    // button is still down; further mouse events then change nothing.
    if (!m_dragging)
        return;
    pointer().hideCursor (source);
    const auto& geometry = *m_config.guiUtil;
    const int width = geometry.getInnerWidth(), height = geometry.getInnerHeight();
    // A collapsed wave area maps no pixel to a distance on the wave.
    if (width < 1 || height < 1)
        return;

    auto& control = waveControl();
    const bool snapping = isSnappingFor (e);
    const int keys = e.mods.getRawFlags() & ~mouseButtonBits;
    if (keys != m_lastModifiers)
    {
        // A new phase: the keys changed, so the drag continues from where the corners are now.
        m_lastModifiers = keys;
        m_dragAnchor = control.getLocalPoint (e.eventComponent, e.getPosition());
        for (size_t k = 0; k < 4; ++k)
        {
            auto& c = m_corners[k];
            if (snapping)
                c.position = snapPoint (c.position);
            c.startPosition = c.position;
        }
        for (size_t k = 4; k < 8; ++k)
        {
            auto& c = m_corners[k];
            // The middle of a side is fixed for the phase and serves as the limit for mirrored
            // targets. With ends at x 1000 and 3000 neither end can pass 2000.
            const auto mean = (m_corners[static_cast<size_t> (c.neighbourA)].position +
                               m_corners[static_cast<size_t> (c.neighbourB)].position) *
                              0.5f;
            c.position = snapping ? snapPoint (mean) : mean;
        }
    }

    const auto at = control.getLocalPoint (e.eventComponent, e.getPosition());
    // Pixels become wave units: the inner width is one period, half the inner height is 1, and y
    // is turned round to grow upwards. With a width of 512 and a period of 8192, 10 pixels give 10
    // * 8192 / 512 = 160. The x division is done in integers and drops the fraction.
    const juce::Point<float> wanted (
        static_cast<float> (((at.x - m_dragAnchor.x) * WaveGuiUtil::periodLength) / width),
        static_cast<float> (m_dragAnchor.y - at.y) / (static_cast<float> (height) * 0.5f));
    auto delta = limitDelta (targets, wanted);
    if (delta != wanted)
    {
        // The hidden pointer stays where the limit stopped the corners.
        const int px = width * static_cast<int> (delta.x - wanted.x);
        const int py = static_cast<int> (static_cast<float> (height) * 0.5f * -(delta.y - wanted.y));
        // Here px is still multiplied by the period, so the test asks for at least one whole
        // pixel. At a width of 512, an excess of 160 gives -81920, which is -10 pixels. Without
        // the step back, the user would have to undo the whole excess before the corners moved
        // again.
        if (px < -8191 || px > 8191 || py != 0)
            pointer().setScreenPosition (
                e.getScreenPosition().toFloat() +
                juce::Point<float> (static_cast<float> (px / WaveGuiUtil::periodLength),
                                    static_cast<float> (py)));
    }
    // Snapping the delta first gives all targets one common step. Snapping the corners after it
    // also puts those on the grid that did not start there.
    if (snapping)
        delta = snapPoint (delta);
    applyDelta (targets, delta);
    if (snapping)
        for (size_t k = 0; k < 4; ++k)
            m_corners[k].position = snapPoint (m_corners[k].position);

    performModificationForSelectedPoints (nullptr);
}

void WaveSelection::performModificationForSelectedPoints (
    const std::function<void (WaveSelectionData&)>& edit)
{
    // Each point is placed by its ratios in the recorded box: u across, v upwards, first along the
    // top and bottom edges, then between them. With a box from x 1000 to 3000 whose right corners
    // were dragged to 5000, a point recorded at 2000 has u = 0.5 and lands on 1000 + 4000 * 0.5 =
    // 3000.
    std::array<juce::Point<float>, 4> c;
    for (size_t k = 0; k < 4; ++k)
        c[k] = m_corners[k].position;
    const bool anchored = m_config.editConstraints->anchoredFirstPoint;

    performWaveModification (
        *m_config.waveHolder,
        [&] (WaveStateModel& scratch)
        {
            if (scratch.getSelection() == nullptr)
                return;
            WaveSelectionData record (*scratch.getSelection());
            record.corners.clear();
            for (const auto& corner : c)
                record.corners.emplace_back (corner.x, corner.y);
            if (edit)
                edit (record);

            const auto* first = scratch.getPoints().empty() ? nullptr : scratch.getPoints().front().get();
            const auto& box = record.bounds;
            const size_t count =
                std::min ({record.selectedPoints.size(), record.positions.size(), record.factors.size()});
            std::vector<WavePoint> values;
            values.reserve (count);
            for (size_t i = 0; i < count; ++i)
            {
                const auto [qx, qy] = record.positions[i];
                // A box without width or height uses the ratio 0, which avoids a division by zero
                // and puts the points on the left or bottom edge.
                const float u = box.width > 0.0f ? (qx - box.x) / box.width : 0.0f;
                const float v = box.height > 0.0f ? (qy - box.y) / box.height : 0.0f;
                const auto top = c[0] + (c[1] - c[0]) * u;
                const auto bottom = c[3] + (c[2] - c[3]) * u;
                const auto p = bottom + (top - bottom) * v;
                int x = static_cast<int> (p.x);
                // With an anchored first point the others are kept off both ends of the period,
                // and the first point itself keeps its recorded x.
                if (anchored)
                    x = record.selectedPoints[i] == first ? static_cast<int> (qx) : juce::jlimit (1, 8191, x);
                values.push_back ({juce::jlimit (0, WaveGuiUtil::periodLength, x),
                                   juce::jlimit (-1.0f, 1.0f, p.y), record.factors[i]});
            }
            record.selectedPoints.resize (count);
            auto& modifier = scratch.getDirectWaveModifier();
            const auto replaced =
                modifier.changePoints (record.selectedPoints, values, StateUpdateContext (0));
            // A step that moves no point and leaves the record as it was is no change at all.
            bool moved = false;
            for (size_t i = 0; i < replaced.size(); ++i)
                moved = moved || replaced[i] != record.selectedPoints[i];
            if (!moved && sameRecord (record, *scratch.getSelection()))
                return;
            // The ranks are looked up by the address of a point, so the record has to name the new
            // points before the sort runs.
            for (size_t i = 0; i < replaced.size(); ++i)
            {
                WaveSelectionData::movePointState (record, record.selectedPoints[i], replaced[i]);
                record.selectedPoints[i] = replaced[i];
            }
            const auto& ranks = record.ranks;
            modifier.sortPoints (
                [&ranks] (const WavePoint& a, const WavePoint& b)
                {
                    // Points squeezed onto one x keep the order they had when they were selected,
                    // so they come apart in the same order when the selection is widened again.
                    if (a.x != b.x)
                        return a.x < b.x;
                    const auto ra = ranks.find (&a), rb = ranks.find (&b);
                    return ra != ranks.end() && rb != ranks.end() && ra->second < rb->second;
                },
                StateUpdateContext (0));
            modifier.setSelection (&record, StateUpdateContext (0));
        });
}

// Moves the selection by an offset in wave units without a mouse drag. The start positions are set
// here because applyDelta builds on them, and the limit keeps the whole box inside the wave area,
// shortening the offset if need be.
void WaveSelection::move (juce::Point<float> offset, const std::function<void (WaveSelectionData&)>& edit)
{
    for (size_t k = 0; k < 4; ++k)
        m_corners[k].startPosition = m_corners[k].position;
    applyDelta (m_moveTargets, limitDelta (m_moveTargets, offset));
    performModificationForSelectedPoints (edit);
}

void WaveSelection::flip (bool horizontally)
{
    performModificationForSelectedPoints (
        [horizontally] (WaveSelectionData& record)
        {
            const auto& box = record.bounds;
            // Mirrors the recorded positions inside their own box, so bounds and corners stay
            // valid. For a box from 1000 to 3000 the sum is 2 * 1000 + 2000 = 4000, and a position
            // of 1500 goes to 2500.
            const float sum = horizontally ? 2.0f * box.x + box.width : 2.0f * box.y + box.height;
            for (auto& position : record.positions)
            {
                auto& v = horizontally ? position.first : position.second;
                v = sum - v;
            }
            if (!horizontally)
                return;
            // The mirrored positions run from left to right over the points again, each with its factor.
            std::reverse (record.positions.begin(), record.positions.end());
            std::reverse (record.factors.begin(), record.factors.end());
        });
}

//==============================================================================
void WaveSelection::beginHandleDrag (juce::Component& source, const juce::MouseEvent& e)
{
    // Both positions are kept so that endHandleDrag can put the pointer back on the same spot of
    // the handle, wherever the handle has gone by then.
    m_pressHandleScreenPosition = source.localPointToGlobal (juce::Point<int>());
    m_pressMouseScreenPosition = pointer().getScreenPosition();
    if (const float scale = juce::Desktop::getInstance().getGlobalScaleFactor(); scale != 1.0f)
        m_pressMouseScreenPosition /= scale;
    m_dragging = true;
    source.toFront (false);
    m_handlesShown = false;
    updateHandleVisibility();
    pointer().hideCursor (source);
    if (m_config.onDragStart)
        m_config.onDragStart();
    m_dragAnchor = waveControl().getLocalPoint (e.eventComponent, e.position.roundToInt());
    // No masked key state can equal this value, so the first drag event opens a new phase. That
    // phase sets the start positions and the middles of the sides, which the limits need.
    m_lastModifiers = mouseButtonBits;
}

void WaveSelection::endHandleDrag (juce::Component& source)
{
    if (!m_dragging)
        return;
    pointer().showCursor (source, juce::MouseCursor::NormalCursor);
    m_handlesShown = true;
    updateHandleVisibility();
    if (m_config.onDragEnd)
        m_config.onDragEnd();
    // The distance the dragged component has travelled is added to the place of the press, so the
    // pointer shows up again where it was grabbed, relative to the component.
    pointer().setScreenPosition (
        (source.localPointToGlobal (juce::Point<int>()) - m_pressHandleScreenPosition).toFloat() +
        m_pressMouseScreenPosition);
    // Cleared last: if onDragEnd leads to refreshPositions, the corners still count as those of
    // the drag and are not copied from the record.
    m_dragging = false;
}

// Ends a drag without calling onDragEnd and without moving the pointer. The mouse release that
// follows does nothing more, since endHandleDrag finds no drag.
void WaveSelection::cancelDrag()
{
    if (!m_dragging)
        return;
    m_dragging = false;
    pointer().showCursor (*this, juce::MouseCursor::NormalCursor);
    m_handlesShown = true;
    updateHandleVisibility();
}

//==============================================================================
void WaveSelection::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
    {
        setMouseCursor (juce::MouseCursor::NormalCursor);
        if (m_config.onContextMenu)
            m_config.onContextMenu (e.eventComponent->localPointToGlobal (e.getMouseDownPosition()));
        return;
    }
    beginHandleDrag (*this, e);
}

void WaveSelection::mouseDrag (const juce::MouseEvent& e)
{
    const auto& targets = !e.mods.isAltDown()   ? m_moveTargets
                          : e.mods.isCtrlDown() ? m_horizontalMoveTargets
                                                : m_verticalMoveTargets;
    selectionChangeWithMouseDrag (targets, *this, e);
}

void WaveSelection::mouseUp (const juce::MouseEvent& e)
{
    endHandleDrag (*this);
    if (e.mods.isRightButtonDown())
        return;
    // A press that moved less than half a pixel counts as a click. It closes the selection with
    // shift, with option or as a double-click; a plain click leaves it as it is.
    const bool still = juce::roundToInt (e.getDistanceFromDragStart()) == 0;
    if (still && (e.mods.isShiftDown() || e.mods.isAltDown() || e.getNumberOfClicks() >= 2))
    {
        // Closing the overlay ends the selection in the wave too: a record left behind would keep naming
        // points that later whole-wave edits replace, and bring the overlay back at the next change.
        m_controller.clearSelection();
    }
}

bool WaveSelection::hitTest (int x, int y)
{
    bool self = true, children = true;
    getInterceptsMouseClicks (self, children);
    if (!self || x < 0 || y < 0 || x >= getWidth() || y >= getHeight())
        return false;
    if (m_outline.contains (static_cast<float> (x), static_cast<float> (y)))
        return true;
    // JUCE asks the parent before its children, so the visible handles have to be included here.
    // Their parts outside the outline would otherwise get no mouse events.
    for (auto* handle : m_handles)
        if (handle->isVisible() && handle->getBounds().contains (x, y) &&
            handle->hitTest (x - handle->getX(), y - handle->getY()))
            return true;
    return false;
}

void WaveSelection::paint (juce::Graphics& g)
{
    const auto fill = getAttribute (SelectionKeys::FILL, juce::Colours::transparentBlack);
    const auto outline = getAttribute (SelectionKeys::OUTLINE, juce::Colours::transparentBlack);
    if (m_rectangleMode)
    {
        // The rubber band is drawn inset by half a handle. With a handle size of 5 and a width of
        // 105 it starts at 2 and is 100 wide; the minimum of 1 keeps a fresh, tiny band visible.
        const int h = intAttribute (SelectionKeys::HANDLE_HOVER_SIZE, 5);
        const juce::Rectangle<int> r (h / 2, h / 2, std::max (1, getWidth() - h),
                                      std::max (1, getHeight() - h));
        g.setColour (fill);
        g.fillRect (r);
        g.setColour (outline);
        g.drawRect (r.toFloat(), 1.0f);
        return;
    }
    g.setColour (fill);
    g.fillPath (m_outline);
    g.setColour (outline);
    g.strokePath (m_outline, juce::PathStrokeType (1.0f));
}

void WaveSelection::resized()
{
    waveControl().repaint();
}

void WaveSelection::moved()
{
    waveControl().repaint();
}

//==============================================================================
WaveSelection::Handle::Handle (WaveSelection& owner, int size)
    : QvComponent (static_cast<const UicCarrier&> (owner)), m_owner (owner)
{
    setSize (size, size);
}

void WaveSelection::Handle::mouseEnter (const juce::MouseEvent&)
{
    m_hovered = true;
    repaint();
}

void WaveSelection::Handle::mouseExit (const juce::MouseEvent&)
{
    m_hovered = false;
    repaint();
}

void WaveSelection::Handle::mouseDown (const juce::MouseEvent& e)
{
    if (!e.mods.isRightButtonDown())
        m_owner.beginHandleDrag (*this, e);
}

void WaveSelection::Handle::mouseDrag (const juce::MouseEvent& e)
{
    // The keys are read at every event, so pressing or releasing one in mid-drag switches the
    // list. If the list for the new keys is empty, the corners stay where they are.
    const int keys = (e.mods.isAltDown() ? 1 : 0) + (e.mods.isCtrlDown() ? 2 : 0);
    m_owner.selectionChangeWithMouseDrag (targets[static_cast<size_t> (keys)], *this, e);
}

void WaveSelection::Handle::mouseUp (const juce::MouseEvent&)
{
    m_owner.endHandleDrag (*this);
}

void WaveSelection::Handle::paint (juce::Graphics& g)
{
    const int s = m_owner.intAttribute (SelectionKeys::HANDLE_SIZE, 4);
    // Under the mouse the square fills the whole component; otherwise it has the smaller handle
    // size and sits in the middle.
    const auto square = m_hovered ? juce::Rectangle<int> (getWidth(), getWidth())
                                  : juce::Rectangle<int> ((getWidth() - s) / 2, (getWidth() - s) / 2, s, s);
    g.setColour (m_owner.getAttribute (SelectionKeys::HANDLE_FILL, juce::Colours::transparentBlack));
    g.fillRect (square);
    g.setColour (m_owner.getAttribute (SelectionKeys::HANDLE_OUTLINE, juce::Colours::transparentBlack));
    g.drawRect (square.toFloat(), 1.0f);
}

//==============================================================================
WaveSelectionController::WaveSelectionController (const WaveSelection::Config& config) : m_config (config) {}

// The overlay holds a reference to this controller, so it is taken down while the controller's
// other members still exist.
WaveSelectionController::~WaveSelectionController()
{
    m_overlay.reset();
}

void WaveSelectionController::setHasSelection (bool value)
{
    setBoolState (m_hasSelection, value);
}

// The old overlay is destroyed before the new one is built, so there are never two of them on the
// wave control.
WaveSelection& WaveSelectionController::createOverlay()
{
    m_overlay.reset();
    m_overlay = std::make_unique<WaveSelection> (*this, m_config);
    return *m_overlay;
}

void WaveSelectionController::deleteOverlay()
{
    setHasSelection (false);
    m_overlay.reset();
}

// Removes the record from the wave but not the overlay, which goes when syncOverlay finds no
// record. Without an overlay it changes nothing and returns false.
bool WaveSelectionController::clearSelection()
{
    if (m_overlay == nullptr)
        return false;
    return performWaveModification (
        *m_config.waveHolder, [] (WaveStateModel& scratch)
        { scratch.getDirectWaveModifier().setSelection (nullptr, StateUpdateContext (0)); });
}

// The record decides: an overlay is created for a record that has none, refreshed for one that
// does, and deleted when the record is gone. An overlay that is just writing its own record is
// left alone.
void WaveSelectionController::syncOverlay()
{
    const auto& record = m_config.waveHolder->getSelection();
    if (m_overlay == nullptr)
    {
        if (record != nullptr)
            createOverlay().refreshPositions (*record);
        return;
    }
    if (m_overlay->isApplying())
        return;
    if (record == nullptr)
        deleteOverlay();
    else
        m_overlay->refreshPositions (*record);
}

void WaveSelectionController::selectAll()
{
    // A wave with fewer than two points gets no overlay. The empty last argument below means that
    // no history step is taken back.
    if (m_config.waveHolder->getNumPoints() < 2)
        return;
    createOverlay().activateForModel (m_hasSelection, false, false, {});
}
} // namespace wr
