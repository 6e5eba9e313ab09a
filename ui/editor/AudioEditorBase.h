#pragma once

#include "runtime/events/EventDispatcher.h"
#include "ui/editor/FrameRules.h"
#include "ui/editor/ProductEditorUiContext.h"
#include "ui/editor/UncoveredRepaint.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/core/UicCarrier.h"
#include "ui/toolkit/editor/EditorScale.h"
#include "ui/toolkit/editor/HostSizedEditor.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_opengl/juce_opengl.h>

#include <functional>
#include <memory>
#include <optional>

namespace wr
{
class AudioProcessor;

/** Holds the editor's UI context ahead of every other part of the editor, so that it is built first and
    deleted last. */
class UiContextOwner
{
protected:
    explicit UiContextOwner (std::unique_ptr<ProductEditorUiContext> context)
        : m_ownedUiContext (std::move (context))
    {
    }
    ProductEditorUiContext& getProductUiContext() const noexcept { return *m_ownedUiContext; }

private:
    std::unique_ptr<ProductEditorUiContext> m_ownedUiContext;
};

/** The editor window as the host sees it: owns the UI context, sizes the window from a base size and a scale
    in percent (the "Scaling" preference, within what the display fits), ticks the UI's timer slaves every 50
   ms, attaches OpenGL where a 3.2 context can be made, and finishes its set-up in a deferred call. The
   product editor supplies the base size and builds the screens. Message thread. */
class AudioEditorBase : private UiContextOwner,
                        public UicCarrier,
                        public juce::AudioProcessorEditor,
                        public juce::DragAndDropContainer,
                        public EventResponder,
                        public HostSizedEditor,
                        private juce::Timer
{
public:
    /** `displays` tells the zoom where the displays are (JUCE's desktop by default). */
    explicit AudioEditorBase (AudioProcessor& processor, DisplayAreaSource displays = getDesktopDisplayAreas);
    ~AudioEditorBase() override;

    /** The unscaled editor size in pixels. */
    virtual juce::Point<int> getBaseSize() const = 0;

    /** 75, 100, 125, 150, 175, 200. */
    static const std::vector<int>& getAllowedScales() { return wr::getAllowedScales(); }

    /** Applies a scale in percent, capped by what the display fits; a resize the host refuses keeps the scale
        and the children's transforms. */
    void setScale (int percent);
    /** The largest allowed scale that fits the display showing the editor. */
    int getMaxScale() const;
    int getScale() const noexcept;
    float getHostScale() const noexcept;

    /** Stores the host's display factor (a factor that is not a finite positive number is ignored) and
       applies the current scale again. */
    void setScaleFactor (float newScale) override;
    /** Takes the largest size of the base size's shape that fits a host's area, between the smallest and the
        largest allowed scale (EditorScale::fitInto); the stored "Scaling" is untouched. */
    void fitToHostArea (juce::Point<int> area) override;
    int getControlParameterIndex (juce::Component& component) override;
    void paint (juce::Graphics& g) override;
    /** Gives up keys that come while a dialog is open (see `mayHoldKeys`). */
    void focusGained (FocusChangeType cause) override;

    ProductEditorUiContext& getEditorUiContext() const noexcept { return getProductUiContext(); }
    AudioProcessor& getProcessor() const noexcept { return *m_processor; }
    bool isUiReady() const noexcept { return m_uiReady; }
    juce::OpenGLContext* getOpenGlContext() const noexcept { return m_openGlContext.get(); }

    /** Runs the deferred set-up at once unless it has run (for a snapshot or a measurement that does not run
        the message loop); the posted call then does nothing. */
    void completeSetUp();

    /** The "SCALING" section's entries as the menu shows them now. */
    std::vector<FrameRules::ScaleEntry> getScaleEntries() const;
    /** What choosing a "SCALING" entry does: stores the scale and applies it. */
    void chooseScale (int percent);

protected:
    /** Applies the stored scale and posts the deferred set-up, which ends by calling `uiBuilder`. Called once
        by the product editor's constructor (the base size is known only then). */
    void init (std::function<void()> uiBuilder);
    /** The set-up's second half, the last step of the product's UI builder: the stored scale again, the
       timer, the tip line's resting text and the update check. */
    void finishInit();
    /** One pass over the UI's timer slaves; the window painted again where a window of the program went. */
    void timerCallback() override;
    /** Posts the deferred set-up once the editor is on the plug-in's message thread (see `postSetUp`). */
    void parentHierarchyChanged() override;

private:
    void applyStoredScale();
    /** Posts the deferred set-up unless it was posted; only from the message thread. */
    void postSetUp();
    void runDeferredSetUp();

    Observed<AudioProcessor> m_processor = nullptr;
    std::unique_ptr<juce::OpenGLContext> m_openGlContext;
    bool m_uiReady = false;
    DisplayAreaSource m_displays;
    std::optional<EditorScale> m_zoom;
    std::function<void()> m_uiBuilder;
    bool m_setUpPosted = false;
    bool m_setUpDone = false;
    UncoveredRepaint m_uncovered{*this};
};
} // namespace wr
