#include "ui/wave/WaveControl.h"

#include "modulation/wave/WaveBreakpointTable.h"
#include "state/context/BaseContext.h"
#include "state/document/PluginState.h"
#include "texts/Texts.h"
#include "ui/factory/PanelDocument.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/controls/MouseMovable.h"
#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/tips/ControlTips.h"
#include "ui/toolkit/menus/PopupCloseClickAbsorber.h"
#include "ui/wave/WavePointDragGestures.h"
#include "ui/wave/WaveSelectionGestures.h"
#include "ui/wave/edit/WaveControlPopup.h"

#include <map>
namespace wr
{
namespace
{
    using K = WaveControlKeys;

    bool anyKey (juce::ModifierKeys m)
    {
        return m.isShiftDown() || m.isCtrlDown() || m.isAltDown() || m.isCommandDown();
    }

    /** The shape's preview line: 256 samples of its curve across the rectangle. */
    std::vector<float> renderPenPreview (const PenShape& shape)
    {
        WavePointList points;
        for (const auto& p : shape.m_points)
            points.push_back (std::make_shared<const WavePoint> (
                WavePoint{juce::jlimit (0, WaveConstants::periodLength,
                                        static_cast<int> (p.position *
                                                          static_cast<float> (WaveConstants::periodLength))),
                          p.value, p.factor}));
        auto table = std::make_unique<WaveBreakpointTable>();
        table->build (points, 1, nullptr);
        std::vector<float> samples (PenShape::numSamples);
        const int step = WaveConstants::periodLength / PenShape::numSamples;
        for (int i = 0; i < PenShape::numSamples; ++i)
            samples[static_cast<size_t> (i)] = table->valueAt (i * step);
        return samples;
    }

    /** The commands' view of the control: its selection overlay and its grid. */
    class WaveControlEditSide final : public WaveEditUtil::Control
    {
    public:
        WaveControlEditSide (WaveSelectionController& selection, const WaveEditConstraints& constraints)
            : m_selection (selection), m_constraints (constraints)
        {
        }

        std::vector<WavePointRef> getSelectedPoints() const override
        {
            const auto& record = m_constraints.wave->getSelection();
            if (m_selection.getOverlay() == nullptr || record == nullptr)
                return {};
            return record->selectedPoints;
        }
        bool hasSelectionOverlay() const override { return m_selection.getOverlay() != nullptr; }
        WaveSelectionData buildSelectionData (const WavePointList& points,
                                              const std::vector<WavePointRef>& chosen) const override
        {
            return WaveSelection::buildSelectionData (points, chosen, m_constraints.anchoredFirstPoint);
        }
        void moveSelection (float dx, float dy) override
        {
            if (auto* overlay = m_selection.getOverlay())
                overlay->move ({dx, dy});
        }
        void flipSelectionHorizontally() override
        {
            if (auto* overlay = m_selection.getOverlay())
                overlay->flipHorizontal();
        }
        void flipSelectionVertically() override
        {
            if (auto* overlay = m_selection.getOverlay())
                overlay->flipVertical();
        }
        int snapX (int x) const override
        {
            return WaveEditing::snapX (x, m_constraints.grid->getCellCount(), {});
        }
        float snapY (float y) const override
        {
            return WaveEditing::snapY (y, m_constraints.grid->isNoteMode());
        }
        bool isFirstPointAnchored() const override { return m_constraints.anchoredFirstPoint; }
        void selectAll() override { m_selection.selectAll(); }

    private:
        WaveSelectionController& m_selection;
        const WaveEditConstraints& m_constraints;
    };

    /** The overlay's sizes are the editor's own, whatever the style sheet says. */
    void setSelectionSizes (AttributeList& list)
    {
        list.set (WaveSelectionKeys::HANDLE_SIZE, 7);
        list.set (WaveSelectionKeys::HANDLE_HOVER_SIZE, 9);
        list.set (WaveSelectionKeys::PADDING, 8);
    }
} // namespace

WaveControl::WaveControl (const UicCarrier* carrier, WaveStateModel& wave, const PenProvider& pens,
                          bool anchoredFirstPoint)
    : ConfigurableElement (carrier),
      EventResponder (carrier != nullptr && carrier->getBaseContext() != nullptr
                          ? carrier->getBaseContext()->getEventDispatcher()
                          : nullptr),
      m_wave (wave), m_waveSettings (requireUserDocument (*this).waveSettings),
      m_pointer (PointerAccess::standard()), m_guiUtil (*this, wave, *this),
      m_gridUtil (m_waveSettings, anchoredFirstPoint), m_editConstraints{anchoredFirstPoint, &wave,
                                                                         &m_gridUtil},
      m_selectionController (m_selectionConfig),
      m_pointsController (*this, wave, m_guiUtil, m_editConstraints,
                          [this] (juce::ModifierKeys m) { return penReady (m); }),
      m_penController (pens, wave, m_guiUtil, m_gridUtil, m_pointsController, m_waveSettings)
{
    m_penPreviews.resize (pens.size());
    m_guiUtil.setRefreshHover ([this] { refreshHover(); });
    m_selectionConfig.waveHolder = &m_wave;
    m_selectionConfig.guiUtil = &m_guiUtil;
    m_selectionConfig.editConstraints = &m_editConstraints;
    m_selectionConfig.settings = &m_waveSettings;
    setSelectionSizes (m_selectionConfig.styleAttributes);
    m_selectionConfig.onDragStart = [this] { beginSelectionDrag(); };
    m_selectionConfig.onDragEnd = [this] { endSelectionDrag(); };
    m_selectionConfig.onContextMenu = [this] (juce::Point<int> screen) { showContextMenuAt (screen); };
    m_selectionConfig.pointer = [this]() -> PointerAccess& { return *m_pointer; };
    m_editSide = std::make_unique<WaveControlEditSide> (m_selectionController, m_editConstraints);
    m_editUtil = std::make_unique<WaveEditUtil> (*this, wave, m_waveSettings, m_editSide.get());
    m_gestureContext.control = this;
    m_gestureContext.wave = &m_wave;
    m_gestureContext.geometry = &m_guiUtil;
    m_gestureContext.grid = &m_gridUtil;
    m_gestureContext.constraints = &m_editConstraints;
    m_gestureContext.points = &m_pointsController;
    m_gestureContext.pen = &m_penController;
    m_gestureContext.selection = &m_selectionController;
    m_gestureContext.settings = &m_waveSettings;
    m_defaultGesture = std::make_shared<WaveControlDefaultGesture> (m_gestureContext);
    m_currentGesture = m_defaultGesture;

    m_grid = &addOwnedAndMakeVisible (*this, std::make_unique<WaveGrid> (this, m_gridUtil));
    m_grid->setInterceptsMouseClicks (false, false);
    m_curve = &addOwnedAndMakeVisible (*this, std::make_unique<WaveCurve> (this, wave.getNodeIndex(), wave));
    m_curve->setInterceptsMouseClicks (false, false);
    m_curve->setAlwaysOnTop (true);

    registerListeners();
    if (m_dispatcher != nullptr)
    {
        m_dispatcher->addResponder (this, resourcesReleasedActionId);
        m_dispatcher->addResponder (this, preparedActionId);
    }
}

WaveControl::~WaveControl()
{
    m_selectionController.deleteOverlay();
    m_listeners.clear();
    m_currentGesture.reset();
    m_defaultGesture.reset();
}

StyleClass& WaveControl::getStyleClassId()
{
    return WaveControlKeys::getStyleClassId();
}

const StyleClass& WaveControl::getStyleClass() const
{
    return getStyleClassId();
}

void WaveControl::registerListeners()
{
    auto listen = [this] (StateModel& node, auto function)
    {
        auto listener =
            std::make_unique<StateModel::FunctionListener<decltype (function)>> (std::move (function));
        node.addListener (listener.get());
        m_listeners.push_back (std::move (listener));
    };
    listen (m_wave, [this] (const StateUpdateContext& context) { waveChanged (context); });
    if (auto* ui = getUiContext())
        listen (ui->getModifierState (UiContext::shift), [this] (const StateUpdateContext&) { repaint(); });
    listen (m_waveSettings.editMode, [this] (const StateUpdateContext&) { repaint(); });
}

void WaveControl::waveChanged (const StateUpdateContext& context)
{
    const bool ownEdit = context.getKind() == StateUpdateContext::Kind::user &&
                         context.getDetail() != StateUpdateContext::connectedEditEndDetail;
    if (!ownEdit)
    {
        // Someone else changed the wave: the running interaction is over, and none of its held points count.
        m_currentGesture->abandonUndoableEdit();
        m_currentGesture = m_defaultGesture;
        m_pointsController.getHoverPoint().clear();
        m_pointsController.clearInsertCandidate();
        m_pointsController.getPendingPoint().clear();
        m_pointsController.postPointTip (false);
        showCursor();
        m_waveChangedDuringPress = true;
        if (auto* overlay = m_selectionController.getOverlay())
            overlay->cancelDrag();
    }
    m_selectionController.syncOverlay();
    if (!m_inMouseDrag)
        repaintMarkerChanges();
}

void WaveControl::applySelectionStyle (const StyleWrapper& style)
{
    const auto& lists = evaluate (style);
    AttributeList list = lists.empty() ? AttributeList() : lists.front();
    setSelectionSizes (list);
    m_selectionConfig.styleAttributes = list;
    if (auto* overlay = m_selectionController.getOverlay())
    {
        overlay->replaceStyle (AttributeListSet{list});
        overlay->repaint();
    }
    m_selectionController.syncOverlay();
}

void WaveControl::beginSelectionDrag()
{
    m_pointsController.commitPendingFactor();
    m_currentGesture = std::make_shared<WaveControlGestureDragSelection> (m_gestureContext);
}

void WaveControl::endSelectionDrag()
{
    m_currentGesture = m_defaultGesture;
}

void WaveControl::showContextMenuAt (juce::Point<int> screenPosition)
{
    showContextMenu (screenPosition, *this);
}

void WaveControl::showContextMenu (std::optional<juce::Point<int>> screenPosition, juce::Component& attachTo)
{
    m_pointsController.commitPendingFactor();
    const auto setup = m_editUtil->makePopupSetup (screenPosition, m_contextMenuFlag);
    if (auto* ui = getUiContext())
        if (auto* absorber = ui->getPopupCloseClickAbsorber())
            absorber->openFor (attachTo, nullptr, nullptr);
    juce::Component::SafePointer<WaveControl> control (this);
    WaveControlPopup::show (setup, attachTo, *this,
                            [control, setup] (int entry)
                            {
                                if (auto* c = control.getComponent())
                                {
                                    c->getEditUtil().carryOutPopupEntry (entry, setup);
                                    c->getGuiUtil().refreshHover();
                                }
                            });
}

void WaveControl::handleEvent (const Event& event)
{
    if (event.m_id == resourcesReleasedActionId)
        m_bypassed = true;
    else if (event.m_id == preparedActionId)
        m_bypassed = false;
    else
        return;
    m_curve->setBypassed (m_bypassed);
    repaint();
}

void WaveControl::setValueFormatter (const juce::String& yLabel, WavePointsController::Formatter yFormatter)
{
    m_pointsController.setValueFormatter (yLabel, std::move (yFormatter));
}

void WaveControl::setPointerAccess (std::shared_ptr<PointerAccess> access)
{
    m_pointer = access != nullptr ? std::move (access) : PointerAccess::standard();
}

juce::ModifierKeys WaveControl::getCurrentModifiers() const
{
    auto mods = juce::ModifierKeys::currentModifiers.withoutFlags (juce::ModifierKeys::shiftModifier);
    return m_pointer->isShiftDown() ? mods.withFlags (juce::ModifierKeys::shiftModifier) : mods;
}

void WaveControl::warpPointer (juce::Point<int> position)
{
    m_pointer->setScreenPosition (localPointToGlobal (position).toFloat());
}

void WaveControl::hideCursor()
{
    m_pointer->hideCursor (*this);
}

void WaveControl::showCursor()
{
    m_pointer->showCursor (*this, juce::MouseCursor::NormalCursor);
}

void WaveControl::postMessage (const juce::String& text)
{
    // A wave control that takes no pointer (the level display of Dynamics, the Oscilloscope's scope) is no
    // editor: its hints would stand in the tip line over a panel that has nothing to edit, with no pointer
    // ever leaving it to clear them.
    bool self = false, children = false;
    getInterceptsMouseClicks (self, children);
    if (!self)
        return;
    postTipEvent (getUiContext(), text);
}

bool WaveControl::penReady (juce::ModifierKeys modifiers) const
{
    return m_waveSettings.editMode.m_value > 0 && m_selectionController.getOverlay() == nullptr &&
           (m_currentGesture->isPenGesture() || (!anyKey (modifiers) && m_currentGesture->isIdle()));
}

void WaveControl::updatePenOrHover (juce::Point<int> position)
{
    if (penReady (getCurrentModifiers()) && m_guiUtil.isInMouseArea (position))
    {
        m_pointsController.commitPendingFactor();
        m_penController.setActive (true);
        m_penController.update (position.x, position.y, false);
        repaint();
        return;
    }
    if (m_penController.isActive())
    {
        m_penController.setActive (false);
        repaint();
    }
    m_pointsController.updateHover (getCurrentModifiers(), position);
}

void WaveControl::refreshHover()
{
    const auto mouse = getLocalPoint (nullptr, m_pointer->getScreenPosition().roundToInt());
    if (getLocalBounds().contains (mouse))
        updatePenOrHover (mouse);
    repaint();
}

//==============================================================================
void WaveControl::mouseMove (const juce::MouseEvent& e)
{
    updatePenOrHover (e.getPosition());
}

void WaveControl::mouseEnter (const juce::MouseEvent&)
{
    postMessage (Texts::get().waveTip.text);
}

void WaveControl::mouseExit (const juce::MouseEvent&)
{
    postMessage ({});
    auto& points = m_pointsController;
    if (points.getHoverPoint().get() != nullptr || points.getInsertCandidate().has_value())
    {
        points.getHoverPoint().clear();
        points.clearInsertCandidate();
        points.commitPendingFactor();
        points.postPointTip (false);
        repaint();
    }
    if (m_penController.isActive())
    {
        m_penController.setActive (false);
        repaint();
    }
}

void WaveControl::mouseDown (const juce::MouseEvent& e)
{
    m_waveChangedDuringPress = false;
    const auto m = e.mods;
    auto& points = m_pointsController;
    if (m.isRightButtonDown())
    {
        m_currentGesture = m_defaultGesture;
        points.commitPendingFactor();
        if (points.getHoverPoint().get() != nullptr)
            points.showPointPopup (e.getPosition());
        else
            showContextMenu (e.getScreenPosition(), *this);
    }
    else if (m.isLeftButtonDown())
    {
        m_penController.setActive (false);
        points.updateHover (m, e.getPosition());
        if (points.getHoverPoint().get() != nullptr)
        {
            m_currentGesture = std::make_shared<WaveControlGestureDragExistingPoint> (m_gestureContext, e);
        }
        else if (points.getInsertCandidate().has_value())
        {
            if (m_wave.getNumPoints() >= WaveConstants::maxPoints)
                postMessage (Texts::get().waveTooManyPoints.format (
                    {{"maxPoints", juce::String (WaveConstants::maxPoints)}}));
            else
                m_currentGesture = std::make_shared<WaveControlGestureDragNewPoint> (m_gestureContext, e);
        }
        else if (m_selectionController.getOverlay() != nullptr)
        {
            m_currentGesture = std::make_shared<WaveControlGestureSelectionCancelled> (m_gestureContext);
        }
        else if (m_waveSettings.editMode.m_value > 0 && penReady (m))
        {
            m_currentGesture = std::make_shared<WaveControlGestureDragPen> (m_gestureContext, e);
        }
    }
    if (points.getHoverPoint().get() != nullptr)
    {
        points.clearInsertCandidate();
        repaint();
    }
}

void WaveControl::mouseDrag (const juce::MouseEvent& e)
{
    if (m_waveChangedDuringPress || !e.mods.isLeftButtonDown())
        return;
    const bool held = (e.eventTime - e.mouseDownTime).inMilliseconds() > 200;
    if (m_currentGesture->allowsNewSelection() &&
        (held || juce::roundToInt (e.getDistanceFromDragStart()) > 100))
    {
        // The interaction becomes a rubber band; the gesture it replaces ends here, without its release.
        auto band = std::make_shared<WaveControlGestureCreateSelection> (
            m_gestureContext, m_currentGesture->replacedModification (e));
        auto& overlay = m_selectionController.createOverlay();
        const int q = m_selectionConfig.styleAttributes.get (WaveSelectionKeys::PADDING, 3) / 2;
        overlay.setBounds (e.x - q, e.y - q, 1, 1);
        m_currentGesture = std::move (band);
    }
    {
        // The gesture's edits are repainted once it is done with them, when the points it holds follow the
        // replaced ones: in between, the dragged point would read as gone and its crosshairs as hidden.
        const juce::ScopedValueSetter<bool> dragging (m_inMouseDrag, true);
        m_currentGesture->mouseDrag (e);
    }
    // A dragged point is drawn where it is now, not at the editor's next tick.
    if (m_currentGesture->movesPoint())
        m_curve->updatePath();
    repaintMarkerChanges();
}

void WaveControl::mouseUp (const juce::MouseEvent& e)
{
    if (m_waveChangedDuringPress || !e.mods.isLeftButtonDown())
        return;
    // Kept alive over its own release: returning to the default gesture destroys it.
    const auto gesture = m_currentGesture;
    gesture->mouseUp (e);
    if (m_currentGesture == gesture)
        m_currentGesture = m_defaultGesture;
}

void WaveControl::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (m_waveChangedDuringPress || (m_waveSettings.editMode.m_value > 0 && penReady (e.mods)))
        return;
    if (e.mods.isLeftButtonDown() && !e.mods.isRightButtonDown() && !e.mods.isMiddleButtonDown())
        m_currentGesture->mouseDoubleClick (e);
}

bool WaveControl::hitTest (int x, int y)
{
    bool self = true, children = true;
    getInterceptsMouseClicks (self, children);
    if (!self && !juce::Component::hitTest (x, y))
        return false;
    return m_guiUtil.isInMouseArea ({x, y});
}

//==============================================================================
juce::Colour WaveControl::colour (const ColourKey& key) const
{
    return getAttribute (key, juce::Colours::transparentBlack);
}

namespace
{
    /** The outline of a ring (or, with no stroke, a disc) of a point marker around the origin. Markers are
        drawn by the hundred: each shape is made and stroked once, then only placed. */
    const juce::Path& markerShape (float diameter, float stroke)
    {
        static std::map<std::pair<float, float>, juce::Path> shapes;
        auto [place, made] = shapes.try_emplace ({diameter, stroke});
        if (made)
        {
            juce::Path ellipse;
            ellipse.addEllipse (juce::Rectangle<float> (diameter, diameter).withCentre ({}));
            if (stroke > 0.0f)
                juce::PathStrokeType (stroke).createStrokedPath (place->second, ellipse);
            else
                place->second = std::move (ellipse);
        }
        return place->second;
    }
} // namespace

void WaveControl::drawPointMarker (juce::Graphics& g, int factor, bool highlighted, bool pressed,
                                   juce::Point<float> centre) const
{
    const auto at = juce::AffineTransform::translation (centre);
    auto circle = [&g, at] (float diameter, float stroke)
    { g.fillPath (markerShape (diameter, stroke), at); };
    auto disc = [&g, at] (float diameter) { g.fillPath (markerShape (diameter, 0.0f), at); };
    const auto& ringKey =
        pressed ? (m_bypassed ? K::CURVE_HANDLE_SELECTION_CLICKED_BYPASS : K::CURVE_HANDLE_SELECTION_CLICKED)
                : (m_bypassed ? K::CURVE_HANDLE_SELECTION_BYPASS : K::CURVE_HANDLE_SELECTION);
    const auto ring = colour (ringKey);
    const auto contour = colour (K::CURVE_HANDLE_POINT_CONTOUR);
    switch (factor)
    {
    case 1:
        g.setColour (ring);
        if (highlighted)
            pressed ? circle (11.0f, 3.5f) : circle (12.0f, 4.0f);
        g.setColour (contour);
        circle (7.0f, 1.0f);
        circle (3.0f, 1.0f);
        g.setColour (colour (K::CURVE_HANDLE_POINT_1));
        circle (5.0f, 1.0f);
        break;
    case 2:
    case 3:
    {
        const bool hard = factor == 3;
        g.setColour (ring);
        if (highlighted)
            disc (hard ? (pressed ? 17.0f : 19.0f) : (pressed ? 15.0f : 17.0f));
        const auto fill = colour (hard ? K::CURVE_HANDLE_POINT_3 : K::CURVE_HANDLE_POINT_2);
        g.setColour (fill);
        circle (hard ? 7.0f : 5.0f, 1.0f);
        g.setColour (contour);
        circle (hard ? 10.0f : 8.0f, 1.5f);
        g.setColour (fill);
        disc (hard ? 7.0f : 5.0f);
        break;
    }
    default:
        break;
    }
}

void WaveControl::setWaveInsets (WaveGuiUtil::Insets insets)
{
    m_guiUtil.setWaveInsets (insets);
    resized();
}

void WaveControl::enablementChanged()
{
    if (auto* overlay = m_selectionController.getOverlay())
        overlay->setVisible (isEnabled());
    repaint();
}

void WaveControl::resized()
{
    if (auto* overlay = m_selectionController.getOverlay(); overlay != nullptr && !overlay->isRectangleMode())
        overlay->setBounds (overlay->updatePointPositions());
    // The grid spans the drawing area's height and the full width (its lines keep to the inner width); the
    // line may continue into the margins, so the curve covers the whole control.
    const auto& insets = m_guiUtil.getWaveInsets();
    m_grid->setInsets (juce::BorderSize<int> (0, insets.getLeft(), 0, insets.getRight()));
    m_grid->setBounds (0, insets.getTop(), getWidth(),
                       juce::jmax (0, getHeight() - insets.getBottom() - insets.getTop() + 1));
    m_curve->setMargins (insets);
    m_curve->setBounds (getLocalBounds());
}

WaveControl::MarkerScene WaveControl::currentScene()
{
    MarkerScene scene;
    auto& points = m_pointsController;
    // Looked up without dropping it: in the middle of an edit the held point may be about to be replaced.
    const auto* hover = points.getHoverPoint().peek();
    if (hover != nullptr && !WaveEditing::contains (m_wave, hover))
        hover = nullptr;
    if (m_currentGesture->showsCrosshairs() && hover != nullptr)
        scene.crosshair = m_guiUtil.toRoundedPixel ({hover->x, hover->y});
    if (isEnabled() && !(m_waveSettings.editMode.m_value > 0 && penReady (getCurrentModifiers())))
    {
        const auto* popup = points.getPopupPoint().peek();
        const auto* pending = points.getPendingPoint().peek();
        scene.markers.reserve (m_wave.getPoints().size());
        for (const auto& p : m_wave.getPoints())
        {
            const auto* point = p.get();
            MarkerScene::Marker marker;
            marker.factor = point == pending ? points.getPendingFactor() : point->factor;
            marker.highlighted = point == hover || point == popup;
            marker.pressed = (point == hover && m_currentGesture->movesPoint()) || point == popup;
            marker.centre = m_guiUtil.toPixel ({point->x, point->y});
            scene.markers.push_back (marker);
        }
        if (const auto& candidate = points.getInsertCandidate())
            scene.candidate = m_guiUtil.toPixel ({candidate->x, candidate->y});
    }
    return scene;
}

namespace
{
    /** Covers a marker of this look with its edges' smoothing: a highlighted ring reaches 19 pixels across, a
        plain hard point 11.5 (its 10 pixel contour), a soft one 9.5, a plain smooth one 8. */
    juce::Rectangle<int> markerArea (juce::Point<float> centre, int factor, bool highlighted)
    {
        const float reach = highlighted ? 19.0f : factor == 3 ? 11.5f : factor == 2 ? 9.5f : 8.0f;
        return juce::Rectangle<float> (reach + 2.0f, reach + 2.0f)
            .withCentre (centre)
            .getSmallestIntegerContainer();
    }
    juce::Rectangle<int> markerArea (juce::Point<float> centre)
    {
        return markerArea (centre, 3, true);
    }
} // namespace

std::array<juce::Rectangle<int>, 2> WaveControl::crosshairLines (juce::Point<int> p) const
{
    const auto& insets = m_guiUtil.getWaveInsets();
    constexpr int overhang = 8;
    return {juce::Rectangle<int> (p.x, insets.getTop() - overhang, 1,
                                  juce::jmax (0, m_guiUtil.getInnerHeight() + 2 * overhang)),
            juce::Rectangle<int> (insets.getLeft() - overhang, p.y,
                                  juce::jmax (0, m_guiUtil.getInnerWidth() + 2 * overhang), 1)};
}

void WaveControl::repaintMarkerChanges()
{
    // Against what the last paint drew: every change since then adds its own areas.
    if (!m_paintedScene)
        return repaint();
    const auto now = currentScene();
    const auto& drawn = *m_paintedScene;
    if (now.markers.size() != drawn.markers.size())
        return repaint();
    for (size_t i = 0; i < now.markers.size(); ++i)
        if (!(now.markers[i] == drawn.markers[i]))
        {
            for (const auto& marker : {drawn.markers[i], now.markers[i]})
                repaint (markerArea (marker.centre, marker.factor, marker.highlighted));
        }
    if (now.crosshair != drawn.crosshair)
    {
        // Each line only where it moved: a vertical drag leaves the upright line in place.
        const auto before =
            drawn.crosshair ? crosshairLines (*drawn.crosshair) : decltype (crosshairLines ({})){};
        const auto after = now.crosshair ? crosshairLines (*now.crosshair) : decltype (crosshairLines ({})){};
        for (size_t i = 0; i < before.size(); ++i)
            if (before[i] != after[i])
            {
                repaint (before[i]);
                repaint (after[i]);
            }
    }
    if (now.candidate != drawn.candidate)
        for (const auto& candidate : {drawn.candidate, now.candidate})
            if (candidate)
                repaint (markerArea (*candidate));
}

WaveControl::MarkerColours WaveControl::markerColours() const
{
    return {colour (K::CURVE_HANDLE_SELECTION).getARGB(),
            colour (K::CURVE_HANDLE_SELECTION_CLICKED).getARGB(),
            colour (K::CURVE_HANDLE_POINT_CONTOUR).getARGB(), colour (K::CURVE_HANDLE_POINT_1).getARGB(),
            colour (K::CURVE_HANDLE_POINT_3).getARGB() ^ (colour (K::CURVE_HANDLE_POINT_2).getARGB() * 31u)};
}

void WaveControl::drawMarkerImage (juce::Graphics& g, const MarkerScene::Marker& marker,
                                   const MarkerColours& colours) const
{
    // A quarter pixel is the finest the marker's place is drawn at, which no eye tells from exact.
    constexpr int steps = 4, half = 12;
    const int qx = juce::roundToInt (marker.centre.x * static_cast<float> (steps));
    const int qy = juce::roundToInt (marker.centre.y * static_cast<float> (steps));
    const int fx = qx - steps * (qx >= 0 ? qx / steps : (qx - steps + 1) / steps);
    const int fy = qy - steps * (qy >= 0 ? qy / steps : (qy - steps + 1) / steps);
    const std::array<std::uint32_t, 6> key{
        static_cast<std::uint32_t> (marker.factor | (marker.highlighted ? 16 : 0) |
                                    (marker.pressed ? 32 : 0) | (m_bypassed ? 64 : 0) | (fx << 8) |
                                    (fy << 12)),
        colours[0],
        colours[1],
        colours[2],
        colours[3],
        colours[4]};
    auto found = m_markerImages.find (key);
    if (found == m_markerImages.end())
    {
        // Colours and places are few; a style change could only ever grow the set, so it starts again.
        if (m_markerImages.size() >= 1024)
            m_markerImages.clear();
        juce::Image image (juce::Image::ARGB, 2 * half, 2 * half, true);
        juce::Graphics ig (image);
        drawPointMarker (ig, marker.factor, marker.highlighted, marker.pressed,
                         {static_cast<float> (half) + static_cast<float> (fx) / static_cast<float> (steps),
                          static_cast<float> (half) + static_cast<float> (fy) / static_cast<float> (steps)});
        found = m_markerImages.emplace (key, image).first;
    }
    g.drawImageAt (found->second, (qx - fx) / steps - half, (qy - fy) / steps - half);
}

void WaveControl::paintOverChildren (juce::Graphics& g)
{
    auto scene = currentScene();
    if (scene.crosshair)
    {
        g.setColour (colour (K::CROSSHAIRS));
        for (const auto& line : crosshairLines (*scene.crosshair))
            if (!line.isEmpty())
                g.fillRect (line);
    }
    // Only the markers in the repainted area: a drag step repaints a few of hundreds.
    const bool unscaled = g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f;
    const auto colours = markerColours();
    const auto clipBounds = g.getClipBounds();
    for (const auto& marker : scene.markers)
        if (const auto area = markerArea (marker.centre, marker.factor, marker.highlighted);
            area.intersects (clipBounds) && g.clipRegionIntersects (area))
        {
            if (unscaled)
                drawMarkerImage (g, marker, colours);
            else
                drawPointMarker (g, marker.factor, marker.highlighted, marker.pressed, marker.centre);
        }
    if (scene.candidate)
    {
        g.setColour (colour (K::WAVE));
        g.fillEllipse (juce::Rectangle<float> (8.0f, 8.0f).withCentre (*scene.candidate));
    }
    m_paintedScene = std::move (scene);

    if (m_penController.isActive())
        paintPenPreview (g);
}

void WaveControl::paintPenPreview (juce::Graphics& g) const
{
    const auto* shape = m_penController.getShape();
    if (shape == nullptr || shape->m_points.empty())
        return;
    const auto& insets = m_guiUtil.getWaveInsets();
    const int left = insets.getLeft(), top = insets.getTop(), bottom = getHeight() - insets.getBottom();
    const float w = static_cast<float> (m_guiUtil.getInnerWidth());
    const float h = static_cast<float> (m_guiUtil.getInnerHeight());
    const auto& r = m_penController.getRectangle();

    const int x1 = static_cast<int> (static_cast<float> (left) + r.anchorX * w);
    const int x2 = static_cast<int> (static_cast<float> (left) + (r.anchorX + r.width) * w);
    const int edge = r.width >= 0.0f ? x1 : x2;
    g.setColour (colour (K::PEN_BACKGROUND));
    g.fillRect (edge, top + 1, std::abs (x1 - x2), bottom - top - 1);
    if (top < bottom)
    {
        g.setColour (colour (K::PEN_BACKGROUND_LINE));
        g.fillRect (x1, top, 1, bottom - top);
        g.fillRect (x2, top, 1, bottom - top);
    }

    auto& samples = m_penPreviews[static_cast<size_t> (m_penController.getShapeIndex())];
    if (samples.empty())
        samples = renderPenPreview (*shape);

    const juce::Point<float> origin (static_cast<float> (left), static_cast<float> (top));
    auto at = [&] (float u, float v)
    { return origin + juce::Point<float> (w * (r.anchorX + r.width * u), h * (r.anchorY + r.height * v)); };
    const auto start = at (0.0f, 0.0f);
    const auto end = at (shape->m_points.back().position, shape->m_points.back().value);
    juce::Path path;
    path.startNewSubPath (start);
    auto last = start;
    const int n = PenShape::numSamples;
    for (int i = 1; i < n; ++i)
    {
        const auto p = at (static_cast<float> (i) / static_cast<float> (n), samples[static_cast<size_t> (i)]);
        if (p.getDistanceSquaredFrom (last) >= 9.0f)
        {
            path.lineTo (p);
            last = p;
        }
    }
    if (last != end)
        path.lineTo (end);
    g.setColour (colour (K::PEN_PATH));
    g.strokePath (path,
                  juce::PathStrokeType (2.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    g.setColour (juce::Colours::black);
    g.fillEllipse (juce::Rectangle<float> (5.0f, 5.0f).withCentre (start));
    drawPointMarker (g, 1, false, false, start);
    drawPointMarker (g, 3, false, false, end);
}
} // namespace wr
