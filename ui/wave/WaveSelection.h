#pragma once

#include "state/model/BoolState.h"
#include "state/plugin/wave/WaveSelectionData.h"
#include "state/sync/StateModelModificationLog.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/elements/ConfigurableElement.h"
#include "ui/toolkit/style/Attributes.h"
#include "ui/toolkit/tips/ControlTips.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace wr
{
class PointerAccess;
class WaveGuiUtil;
class WaveSelectionController;
class WaveSettingsState;
class WaveStateModel;
struct WaveEditConstraints;

/** The overlay that frames the selected points of a wave: an outline with four corner and four side handles.
    Dragging the body moves the points, a handle resizes, tapers or shears them (the keys held choose how),
    always from the positions they had when the selection was made, so that steps never add up rounding.

    The selection itself is the wave's selection record, undone and redone with the points; the overlay is its
    view and editor, made, refreshed and deleted by the `WaveSelectionController` as the record comes, changes
    and goes. Positions are in wave units (x 0 .. 8192, y -1 .. 1), pixels in the wave control's coordinates.
    Message thread only. */
class WaveSelection : public ConfigurableElement, public Control
{
public:
    /** What the wave control gives every overlay it shows. */
    struct Config
    {
        Observed<WaveStateModel> waveHolder = nullptr;
        Observed<WaveGuiUtil> guiUtil = nullptr;
        Observed<const WaveEditConstraints> editConstraints = nullptr;
        /** `isSnapped`, which Shift inverts during a drag. */
        Observed<const WaveSettingsState> settings = nullptr;
        AttributeList styleAttributes;
        std::function<void()> onDragStart;
        std::function<void()> onDragEnd;
        /** Opens the wave context menu at a screen position. */
        std::function<void (juce::Point<int>)> onContextMenu;
        /** The pointer the drags hide and move. */
        std::function<PointerAccess&()> pointer;
    };

    /** One coordinate a drag moves: of handle corner `corner` on `axis` (0 x, 1 y), kept between the same
        coordinate of the corners `lowLimit` and `highLimit`, against the drag when `factor` is -1. */
    struct HandleTarget
    {
        int corner = 0;
        int axis = 0;
        int lowLimit = 0;
        int highLimit = 0;
        float factor = 1.0f;

        bool operator== (const HandleTarget& o) const noexcept
        {
            return corner == o.corner && axis == o.axis && lowLimit == o.lowLimit &&
                   highLimit == o.highLimit && factor == o.factor;
        }
    };
    using Targets = std::vector<HandleTarget>;

    class Handle;

    /** Corner ids: 0-3 the handle corners (top-left, top-right, bottom-right, bottom-left), 4-7 the middles
       of the top, right, bottom and left sides, 8-11 the corners of the wave area in the same order. */
    static constexpr int numCorners = 12;
    static constexpr int areaLow = 11;
    static constexpr int areaHigh = 9;

    WaveSelection (WaveSelectionController& controller, const Config& config);
    ~WaveSelection() override;

    static StyleClass& getStyleClassId();
    const StyleClass& getStyleClass() const override;

    /** The record that selects `chosen` (points of `points`, the whole wave) with its bounding box. Points of
        factor 0, and the first point when it is anchored, are neither selected nor ranked. */
    static WaveSelectionData buildSelectionData (const WavePointList& points,
                                                 const std::vector<WavePointRef>& chosen,
                                                 bool anchoredFirstPoint);

    /** Makes this overlay the wave's selection: of the points inside it (a rubber band) or of all points. A
        rubber band that replaces the step that closed the previous selection undoes that step first, so that
        the history keeps one step from the old selection to the new one. With nothing to select the overlay
        ends (it is deleted). */
    void activateForModel (BoolState& selectionState, bool fromRubberBand, bool animate,
                           const std::weak_ptr<StateModelModification>& replaced);

    /** Takes a changed record in (during a drag only the layout follows). */
    void refreshPositions (const WaveSelectionData& record);
    /** Lays out handles and outline; returns the overlay's bounds in wave control pixels. */
    juce::Rectangle<int> updatePointPositions();

    /** One drag step of the body or a handle with the given targets. */
    void selectionChangeWithMouseDrag (const Targets& targets, juce::Component& source,
                                       const juce::MouseEvent& e);
    /** Runs `edit` on the record and moves the selected points onto the current corners, as one change. */
    void performModificationForSelectedPoints (const std::function<void (WaveSelectionData&)>& edit);
    /** Translates the selection by `offset` (wave units) within the wave area. */
    void move (juce::Point<float> offset, const std::function<void (WaveSelectionData&)>& edit = {});
    /** Mirror the selected points inside the box. */
    void flipHorizontal() { flip (true); }
    void flipVertical() { flip (false); }

    void beginHandleDrag (juce::Component& source, const juce::MouseEvent& e);
    void endHandleDrag (juce::Component& source);
    /** The wave was changed by someone else during a drag: the drag is over, the handles come back. */
    void cancelDrag();
    bool isDragging() const noexcept { return m_dragging; }
    /** While it makes the wave's record its own, the overlay ignores the changes that brings. */
    bool isApplying() const noexcept { return m_applying; }

    /** Grid snapping of drags (the grid's cells across, eighths of y or twelfths on the note grid). */
    int snapX (int x) const;
    float snapY (float y) const;
    juce::Point<float> snapPoint (juce::Point<float> p) const;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void moved() override;

    // What tests and the tool buttons read.
    bool isRectangleMode() const noexcept { return m_rectangleMode; }
    juce::Point<float> getCornerPosition (int id) const
    {
        return m_corners[static_cast<size_t> (id)].position;
    }
    /** The target list of corner handle 0-3 or side handle 4-7 (by side), or of the body (`handleIndex` -1),
        for the keys held: 0 none, 1 Option, 2 Control, 3 both. */
    const Targets& getTargets (int handleIndex, int keys) const;
    /** Handle of corner 0-3, or of side 0-3 as 4-7. */
    Handle& getHandle (int index) const;
    bool hasWidth() const noexcept { return m_hasWidth; }
    bool hasHeight() const noexcept { return m_hasHeight; }
    bool isSkewAllowed() const noexcept { return m_skewAllowed; }

private:
    struct Corner
    {
        int id = 0;
        juce::Point<float> position;
        int neighbourA = 0;
        int neighbourB = 0;
        // Handle corners only:
        bool isMaxX = false;
        bool isMaxY = false;
        juce::Point<float> direction;
        juce::Point<float> pixelPosition;
        juce::Point<float> startPosition;
        Observed<Handle> handle = nullptr;
        juce::Point<float> entryPoint, centrePoint, exitPoint;
    };

    struct Side
    {
        int runAxis = 0;
        int cornerA = 0;
        int edgeCorner = 0;
        int cornerB = 0;
        int lowEnd = 0;
        int highEnd = 0;
        Observed<Handle> handle = nullptr;
        juce::Point<float> handleCentre;
    };

    void flip (bool horizontally);
    void updateHandleVisibility();
    void updateTransformFlags (const WaveSelectionData& record);
    void buildHandleTargets();
    void addSideTarget (int corner, const Side& side, bool mirrorLimits, Targets& list) const;
    void addFreeSideTargets (const Side& side, Targets& list) const;
    void addCornerTargets (int corner, bool mirrorLimits, Targets& list) const;
    void copyCorners (const WaveSelectionData& record);
    void finishActivation (BoolState& selectionState, juce::ChangeListener* listener);
    /** Limits the delta by the targets (each sees it as reduced by those before it), then moves the corners.
     */
    juce::Point<float> limitDelta (const Targets& targets, juce::Point<float> delta) const;
    void applyDelta (const Targets& targets, juce::Point<float> delta);
    void deleteSelf();
    juce::Component& waveControl() const;
    bool isSnappingFor (const juce::MouseEvent& e) const;
    PointerAccess& pointer() const;
    int intAttribute (const IntKey& key, int fallback) const;

    WaveSelectionController& m_controller;
    const Config& m_config;
    bool m_rectangleMode = true;
    bool m_dragging = false;
    bool m_applying = false;
    bool m_handlesShown = false;
    bool m_optionHeld = false;
    bool m_controlHeld = false;
    juce::Point<int> m_pressHandleScreenPosition;
    juce::Point<float> m_pressMouseScreenPosition;
    juce::Point<int> m_dragAnchor;
    int m_lastModifiers = 0x70;
    std::unique_ptr<juce::ChangeListener> m_animationListener;
    std::array<Side, 4> m_sides;
    bool m_hasWidth = false;
    bool m_hasHeight = false;
    bool m_skewAllowed = false;
    juce::Path m_outline;
    std::vector<std::unique_ptr<StateModelListener>> m_listeners;
    std::vector<Observed<Handle>> m_handles;
    std::array<Corner, numCorners> m_corners;
    Targets m_moveTargets, m_horizontalMoveTargets, m_verticalMoveTargets;
};

/** One square handle of the overlay; the owner keeps its four target lists (no key, Option, Control, both).
 */
class WaveSelection::Handle final : public QvComponent
{
public:
    Handle (WaveSelection& owner, int size);

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    bool isHovered() const noexcept { return m_hovered; }
    std::array<Targets, 4> targets;

private:
    WaveSelection& m_owner;
    bool m_hovered = false;
};

/** Shows the wave's selection record as an overlay on the wave control, and keeps `hasSelection` (which the
    control and its tool buttons observe) true while an activated overlay shows it. Message thread only. */
class WaveSelectionController
{
public:
    explicit WaveSelectionController (const WaveSelection::Config& config);
    ~WaveSelectionController();

    const WaveSelection::Config& getConfig() const noexcept { return m_config; }
    BoolState& getHasSelection() noexcept { return m_hasSelection; }
    WaveSelection* getOverlay() const noexcept { return m_overlay.get(); }

    /** A new overlay over the wave control (replacing and deleting any earlier one). */
    WaveSelection& createOverlay();
    /** Deletes the overlay and sets `hasSelection` false. */
    void deleteOverlay();

    /** Removes the wave's selection record (one recorded change) when an overlay shows one; whether it did.
     */
    bool clearSelection();
    /** Brings the overlay in step with the wave's record: made, refreshed or deleted. */
    void syncOverlay();
    /** A new overlay over every point, activated at once (at least two points; else nothing). */
    void selectAll();

private:
    void setHasSelection (bool value);

    const WaveSelection::Config& m_config;
    BoolState m_hasSelection{false};
    std::unique_ptr<WaveSelection> m_overlay;
};
} // namespace wr
