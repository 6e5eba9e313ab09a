/*
 * Builds the services of one editor and keeps the modifier key states current. The context hands
 * itself to its data, has the services built, takes ownership, and then hooks a check into the
 * user queue. Each drain of that queue runs the check, which writes the key states; a change of
 * the combination state shows or hides the parameter markers. Destruction unhooks the check first,
 * then the listener, and then empties the component sets.
 */
#include "ui/toolkit/core/UiContext.h"

#include "ui/toolkit/lookandfeel/QvLookAndFeel.h"
#include "ui/toolkit/editor/TimerSlave.h"
#include "ui/toolkit/svg/SvgSourceCache.h"

namespace wr
{
namespace
{
    /** Runs the context's periodic check on every drain of the user queue. */
    class ContextCheck : public TaskQueue::Task
    {
    public:
        explicit ContextCheck (UiContext& context) : m_context (context) {}
        // The call is virtual, so a derived context's own check runs here too.
        void run() override { m_context.run(); }

    private:
        UiContext& m_context;
    };
} // namespace

UiContextData::UiContextData (BaseContext* baseContext)
    : BaseContextCarrier (baseContext), m_timerSlaves (std::make_unique<TimerSlaveList>())
{
}

UiContextData::~UiContextData()
{
    // The cache was built on a plain pointer to the style sheet, so it goes before the sheet.
    m_stylesCache.reset();
    m_styles.reset();
}

std::unique_ptr<BaseStyles> UiContextData::createStyles()
{
    return std::make_unique<BaseStyles>();
}

bool UiContextData::build()
{
    m_stateControls = std::make_unique<StateControls> (UicCarrier (getBaseContext(), m_uiContext));
    // On a second build the old cache must be gone before the sheet it points to is replaced.
    m_stylesCache.reset();
    m_styles = createStyles();
    m_stylesCache = std::make_unique<StylesCache> (m_styles.get());
    m_svgSourceCache = std::make_unique<SvgSourceCache>();
    m_lookAndFeel = std::make_unique<QvLookAndFeel> (m_uiContext);
    return true;
}

UiContext::UiContext (std::unique_ptr<UiContextData> data) : BaseContextCarrier (data->getBaseContext())
{
    // Must precede build, which passes this pointer on to the state controls and the
    // look-and-feel. m_data is still null during build, so nothing built there may ask this
    // context for its services yet.
    data->setUiContext (this);
    m_built = data->build();
    m_data = std::move (data);
    m_combinationListener.reset (m_modifiers[combination].addValueListener (
        false, [this] (bool held)
        { m_parameterMarkers.forEach ([held] (juce::Component& marker) { marker.setVisible (held); }); }));
    // The queue has to be set on the data beforehand; without one no check is registered and the
    // states change only when updateModifierKeys is called directly.
    if (auto* queue = m_data->getUserQueue())
        m_checkTask = &queue->addPreRunTask (std::make_unique<ContextCheck> (*this));
}

UiContext::~UiContext()
{
    // No check may run on a context that is half gone.
    if (m_checkTask != nullptr)
        m_data->getUserQueue()->removePreRunTask (*m_checkTask);
    // The listener walks the marker set, so it goes before the set is emptied.
    m_combinationListener.reset();
    m_parameterMarkers.clear();
    m_waveEditorComponents.clear();
}

void UiContext::updateModifierKeys()
{
    bool held[5] = {};
    if (m_modifierSource)
    {
        const auto packed = m_modifierSource();
        // The enum values double as bit numbers: a packed value of 5 sets bits 0 and 2, so shift
        // and option are held.
        for (int i = shift; i <= command; ++i)
            held[i] = (packed >> i) & 1u;
        // The source decides the combination by itself: bits 1 to 3 set without bit 32 leave it
        // false.
        held[combination] = (packed >> 32) & 1u;
    }
    else
    {
        const auto keys = juce::ModifierKeys::getCurrentModifiersRealtime();
        held[shift] = keys.isShiftDown();
        held[control] = keys.isCtrlDown();
        held[option] = keys.isAltDown();
        held[command] = keys.isCommandDown();
        // Where JUCE treats the control key as command, as on Windows and Linux, control and
        // option together are enough.
        held[combination] = held[control] && held[option] && held[command];
    }
    for (int i = shift; i <= combination; ++i)
        m_modifiers[static_cast<std::size_t> (i)].getSimpleModifier()->setValue (
            held[i], StateUpdateContext::make (StateUpdateContext::Kind::plain));
}

void UiContext::run()
{
    updateModifierKeys();
}
} // namespace wr
