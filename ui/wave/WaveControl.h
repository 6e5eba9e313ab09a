#pragma once

#include "runtime/events/EventDispatcher.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/elements/ConfigurableElement.h"
#include "ui/wave/WaveControlGesture.h"
#include "ui/wave/WavePen.h"
#include "ui/wave/WavePointsController.h"
#include "ui/wave/WaveSelection.h"
#include "ui/wave/edit/WaveEditUtil.h"
#include "ui/wave/display/WaveGridUtil.h"
#include "ui/wave/display/WaveCurve.h"
#include "ui/wave/display/WaveGrid.h"
#include "ui/wave/display/WaveGuiUtil.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

namespace wr
{
class PointerAccess;
class StateModelListener;

/** The interactive wave of a module section: points are inserted, dragged, retyped and deleted here, and
    pen shapes stamped. Every edit goes through the points controller, the pen or a gesture as one recorded
    change (or one undo step per drag) of the wave; the control never writes the wave itself. It draws what
    lies over the wave line: crosshairs, point markers, the insert dot and the pen preview.

    A change of the wave that is not the user's own edit (the host, a load, the audio side, the section
    slider) ends the running interaction: the rest of that press is ignored. Message thread only. */
class WaveControl : public ConfigurableElement, public EventResponder
{
public:
    /** For `wave` (not owned) with the pens of `pens` (not owned); both outlive the control. */
    WaveControl (const UicCarrier* carrier, WaveStateModel& wave, const PenProvider& pens,
                 bool anchoredFirstPoint);
    ~WaveControl() override;

    static StyleClass& getStyleClassId();
    const StyleClass& getStyleClass() const override;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    bool hitTest (int x, int y) override;
    void enablementChanged() override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;

    /** Action events: the host released (3) or prepared (4) the audio processing. */
    void handleEvent (const Event& event) override;

    /** The selection overlay's colours (its handle sizes are the editor's own: 7, 9 when hovered, and a
        padding of 8). */
    void applySelectionStyle (const StyleWrapper& style);

    /** What the selection overlay calls: a body or handle drag starts and ends; the context menu opens at a
        screen position. */
    void beginSelectionDrag();
    void endSelectionDrag();
    void showContextMenuAt (juce::Point<int> screenPosition);
    /** The wave context menu at a screen position, or attached to `attachTo` without one. */
    void showContextMenu (std::optional<juce::Point<int>> screenPosition, juce::Component& attachTo);

    /** The name and the text of y values in point tips. */
    void setValueFormatter (const juce::String& yLabel, WavePointsController::Formatter yFormatter);

    /** Whether the pen preview replaces points for these keys: a pen mode is chosen, nothing is selected,
        and the running gesture is a pen stroke or, with no key held, idle. */
    bool penReady (juce::ModifierKeys modifiers) const;

    /** The pen preview while the pen applies at `position`, else the hover of points. */
    void updatePenOrHover (juce::Point<int> position);
    /** The hover at the pointer's current position (after edits under a still mouse). */
    void refreshHover();

    /** Replaces the pointer and clock access (tests). */
    void setPointerAccess (std::shared_ptr<PointerAccess> access);
    PointerAccess& getPointerAccess() const noexcept { return *m_pointer; }
    /** The keys held now, as the pointer access reports Shift, and JUCE the others. */
    juce::ModifierKeys getCurrentModifiers() const;

    WaveGuiUtil& getGuiUtil() noexcept { return m_guiUtil; }
    /** The margins of the drawing area; lays the grid and the curve out again. */
    void setWaveInsets (WaveGuiUtil::Insets insets);
    WaveGrid& getGrid() const noexcept { return *m_grid; }
    WaveCurve& getCurve() const noexcept { return *m_curve; }
    WaveGridUtil& getGridUtil() noexcept { return m_gridUtil; }
    WavePointsController& getPointsController() noexcept { return m_pointsController; }
    WavePenController& getPenController() noexcept { return m_penController; }
    WaveSelectionController& getSelectionController() noexcept { return m_selectionController; }
    WaveEditUtil& getEditUtil() const noexcept { return *m_editUtil; }
    /** Set when the control is built and never cleared: its context menu offers the oscilloscope views. */
    bool hasContextMenuOscilloscopeSection() const noexcept { return m_contextMenuFlag; }
    WaveStateModel& getWave() const noexcept { return m_wave; }
    const WaveControlGesture& getCurrentGesture() const noexcept { return *m_currentGesture; }
    bool isBypassed() const noexcept { return m_bypassed; }

    /** Moves the pointer to a control pixel. */
    void warpPointer (juce::Point<int> position);
    void hideCursor();
    void showCursor();

    /** Posts a message of the wave editor into the tip line. */
    void postMessage (const juce::String& text);

    /** Repaints only where markers, crosshairs or the insert dot differ from what the last paint drew. */
    void repaintMarkerChanges();

    /** Draws one point marker: its type's shape, ringed when highlighted (darker ring when pressed). */
    void drawPointMarker (juce::Graphics& g, int factor, bool highlighted, bool pressed,
                          juce::Point<float> centre) const;

private:
    /** What is drawn over the wave line, in the order drawn. */
    struct MarkerScene
    {
        struct Marker
        {
            juce::Point<float> centre;
            int factor = 0;
            bool highlighted = false, pressed = false;
            bool operator== (const Marker& o) const noexcept
            {
                return centre == o.centre && factor == o.factor && highlighted == o.highlighted &&
                       pressed == o.pressed;
            }
        };
        std::vector<Marker> markers;
        std::optional<juce::Point<int>> crosshair;
        std::optional<juce::Point<float>> candidate;
    };
    MarkerScene currentScene();
    /** The marker colours of the style, as part of the key of a marker's image. */
    using MarkerColours = std::array<std::uint32_t, 5>;
    MarkerColours markerColours() const;
    /** Draws a marker from an image made once per look and quarter-pixel place (unscaled drawing only). */
    void drawMarkerImage (juce::Graphics& g, const MarkerScene::Marker& marker,
                          const MarkerColours& colours) const;
    std::array<juce::Rectangle<int>, 2> crosshairLines (juce::Point<int> p) const;

    void registerListeners();
    void waveChanged (const StateUpdateContext& context);
    void paintPenPreview (juce::Graphics& g) const;
    juce::Colour colour (const ColourKey& key) const;

    WaveStateModel& m_wave;
    WaveSettingsState& m_waveSettings;
    std::shared_ptr<PointerAccess> m_pointer;
    WaveGuiUtil m_guiUtil;
    WaveGridUtil m_gridUtil;
    WaveEditConstraints m_editConstraints;
    WaveSelection::Config m_selectionConfig;
    WaveSelectionController m_selectionController;
    WavePointsController m_pointsController;
    WavePenController m_penController;
    std::unique_ptr<WaveEditUtil::Control> m_editSide;
    std::unique_ptr<WaveEditUtil> m_editUtil;
    bool m_contextMenuFlag = true;
    WaveControlGestureContext m_gestureContext;
    std::shared_ptr<WaveControlGesture> m_defaultGesture;
    std::shared_ptr<WaveControlGesture> m_currentGesture;
    bool m_waveChangedDuringPress = false;
    bool m_inMouseDrag = false;
    bool m_bypassed = false;
    /** Each pen's preview line, drawn once on first use. */
    mutable std::vector<std::vector<float>> m_penPreviews;
    std::vector<std::unique_ptr<StateModelListener>> m_listeners;
    std::optional<MarkerScene> m_paintedScene;
    mutable std::map<std::array<std::uint32_t, 6>, juce::Image> m_markerImages;
    /** Children: the grid behind the line, the line always on top; owned through the component tree. */
    Observed<WaveGrid> m_grid = nullptr;
    Observed<WaveCurve> m_curve = nullptr;
};
} // namespace wr
