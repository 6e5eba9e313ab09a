#pragma once

#include "runtime/tasks/TaskQueue.h"
#include "state/context/BaseContextCarrier.h"
#include "state/model/SimpleStateModel.h"
#include "ui/toolkit/core/ComponentSets.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/lookandfeel/FontFallback.h"
#include "ui/toolkit/style/StylesCache.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace wr
{
class UiContext;
class SvgSourceCache;
class QvLookAndFeel;
class PopupCloseClickAbsorber;
class TimerSlaveList;

/** The services of one open editor, built once by the UI context's constructor. Owns them all. */
class UiContextData : public BaseContextCarrier
{
public:
    explicit UiContextData (BaseContext* baseContext = nullptr);
    ~UiContextData() override;

    UiContextData (const UiContextData&) = delete;
    UiContextData& operator= (const UiContextData&) = delete;

    /** Creates the services; each replaces (and destroys) an earlier one of its kind, so a second build
       leaves a new style sheet with a new, empty styles cache. */
    virtual bool build();

    void setUiContext (UiContext* context) noexcept { m_uiContext = context; }
    UiContext* getUiContext() const noexcept { return m_uiContext; }
    StateControls* getStateControls() const noexcept { return m_stateControls.get(); }

    /** The user side's task queue (drained on the message thread by the processor's timer): the UI context
       runs its periodic check on every drain. Set by the editor before the context is built; none in bare
       tests. */
    void setUserQueue (TaskQueue* queue) noexcept { m_userQueue = queue; }
    TaskQueue* getUserQueue() const noexcept { return m_userQueue; }

    BaseStyles* getStyles() const noexcept { return m_styles.get(); }
    StylesCache* getStylesCache() const noexcept { return m_stylesCache.get(); }
    /** The SVG resources parsed for this editor, each once. */
    SvgSourceCache* getSvgSourceCache() const noexcept { return m_svgSourceCache.get(); }
    /** The look-and-feel that paints this editor's popup menus. */
    QvLookAndFeel* getLookAndFeel() const noexcept { return m_lookAndFeel.get(); }
    /** The objects the editor's timer updates on every tick; exists from construction on. */
    TimerSlaveList& getTimerSlaves() const noexcept { return *m_timerSlaves; }

protected:
    /** The style sheet of this editor. */
    virtual std::unique_ptr<BaseStyles> createStyles();

private:
    // First, so that the product's fonts resolve to an installed family before any style builds one.
    juce::SharedResourcePointer<FontFallback> m_fontFallback;
    Observed<UiContext> m_uiContext = nullptr;
    Observed<TaskQueue> m_userQueue = nullptr;
    std::unique_ptr<StateControls> m_stateControls;
    // Declared before the cache, so that the cache goes first.
    std::unique_ptr<BaseStyles> m_styles;
    std::unique_ptr<StylesCache> m_stylesCache;
    std::unique_ptr<SvgSourceCache> m_svgSourceCache;
    std::unique_ptr<QvLookAndFeel> m_lookAndFeel;
    std::unique_ptr<TimerSlaveList> m_timerSlaves;
};

/** The UI-wide context of one editor, behind the second pointer of every carrier: through it components reach
    the style sheet and its cache and the other UI services. */
class UiContext : public BaseContextCarrier
{
public:
    /** Builds `data` (whose context pointer is set to this context first) and takes it. */
    explicit UiContext (std::unique_ptr<UiContextData> data);
    ~UiContext() override;

    UiContext (const UiContext&) = delete;
    UiContext& operator= (const UiContext&) = delete;

    bool isBuilt() const noexcept { return m_built; }
    UiContextData& getData() const noexcept { return *m_data; }
    BaseStyles* getStyles() const noexcept { return m_data->getStyles(); }
    StylesCache& getStylesCache() const noexcept { return *m_data->getStylesCache(); }
    QvLookAndFeel* getLookAndFeel() const noexcept { return m_data->getLookAndFeel(); }

    /** The component that swallows the click which dismisses a popup menu; set by the screen that owns it
        (none until then: menus then open without it). */
    void setPopupCloseClickAbsorber (PopupCloseClickAbsorber* absorber) noexcept { m_absorber = absorber; }
    PopupCloseClickAbsorber* getPopupCloseClickAbsorber() const noexcept { return m_absorber; }

    /** The keyboard modifiers as states: shift, control, option, command, and the combination of control,
       option and command held together. */
    enum Modifier
    {
        shift = 0,
        control = 1,
        option = 2,
        command = 3,
        combination = 4
    };
    SimpleStateModel<bool>& getModifierState (Modifier modifier) noexcept { return m_modifiers[modifier]; }

    /** Packed modifier flags from the editor (bits 0 to 3 shift, control, option, command; bit 32 the
        combination); without a source JUCE's current modifier keys are read. */
    using ModifierSource = std::function<std::uint64_t()>;
    void setModifierSource (ModifierSource source) { m_modifierSource = std::move (source); }

    /** Reads the modifier keys into the five states; each notifies only when it changed. */
    virtual void updateModifierKeys();

    /** The periodic check of the editor: the modifier keys. */
    virtual void run();

    /** The small markers that show which controls stand for a host parameter: shown exactly while the
        combination is held. */
    AutoCleanComponentSet<juce::Component>& getParameterMarkers() noexcept { return m_parameterMarkers; }

    /** The wave editor's components. */
    AutoCleanComponentSet<juce::Component>& getWaveEditorComponents() noexcept
    {
        return m_waveEditorComponents;
    }

private:
    std::unique_ptr<UiContextData> m_data;
    bool m_built = false;
    std::array<SimpleStateModel<bool>, 5> m_modifiers;
    ModifierSource m_modifierSource;
    AutoCleanComponentSet<juce::Component> m_waveEditorComponents;
    AutoCleanComponentSet<juce::Component> m_parameterMarkers;
    std::unique_ptr<StateValueListener> m_combinationListener;
    Observed<TaskQueue::Task> m_checkTask = nullptr; // owned by the user queue while registered
    Observed<PopupCloseClickAbsorber> m_absorber = nullptr;
};
} // namespace wr
