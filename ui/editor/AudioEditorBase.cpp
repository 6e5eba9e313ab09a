#include "ui/editor/AudioEditorBase.h"

#include "plugin/processor/AudioProcessor.h"
#include "resources/constants/PreferenceKeys.h"
#include "runtime/events/CollectingEventFactory.h"
#include "runtime/events/Event.h"
#include "runtime/files/ProductFolders.h"
#include "state/context/AudioPluginContext.h"
#include "state/context/UserQueueContext.h"
#include "state/document/PluginState.h"
#include "texts/Texts.h"
#include "ui/editor/OpenGlAttachment.h"
#include "ui/toolkit/controls/InSight.h"
#include "ui/toolkit/core/QvComponent.h"
#include "ui/toolkit/menus/CallbackPopupMenu.h"
#include "ui/toolkit/editor/TimerSlave.h"

namespace wr
{
namespace
{
    constexpr int editorTimerMs = 50;

    std::unique_ptr<ProductEditorUiContext> makeUiContext (AudioProcessor& processor)
    {
        auto data = std::make_unique<ProductUiContextData> (&processor.getBaseContext());
        // The context's periodic check runs on every drain of the user side's queue.
        if (auto* userSide = processor.getPluginContext().getUserSide())
            data->setUserQueue (&userSide->getQueue());
        // The base context's collecting factory is the message thread's: it exists as long as the base
        // context.
        return std::make_unique<ProductEditorUiContext> (
            std::move (data), processor.getUserDocument(),
            *processor.getBaseContext().getCollectingEventFactory());
    }

    /** Tells the audio side whether an editor is open (its displays feed only then); not a user edit. */
    void setEditorOpen (AudioProcessor& processor, bool open)
    {
        auto& flag = processor.getUserDocument().metaData.editorOpen;
        flag.getSimpleModifier()->setValue (open,
                                            StateUpdateContext::make (StateUpdateContext::Kind::useDefault, 0,
                                                                      StateUpdateContext::notDirtyingFlag));
    }
} // namespace

AudioEditorBase::AudioEditorBase (AudioProcessor& processor, DisplayAreaSource displays)
    : UiContextOwner (makeUiContext (processor)),
      UicCarrier (&processor.getBaseContext(), &getProductUiContext()), juce::AudioProcessorEditor (
                                                                            processor),
      EventResponder (processor.getBaseContext().getEventDispatcher()), m_processor (&processor),
      m_displays (std::move (displays))
{
    // JUCE makes its modal component manager at its first use, from noexcept functions that the window's
    // events call (a refused allocation there ends the host): it is made here, where memory that runs out
    // throws.
    juce::ModalComponentManager::getInstance();
    getProductUiContext().getMenuSections().add (
        MenuSections::scaling,
        [this] (CallbackPopupMenu& menu)
        {
            for (const auto& entry : getScaleEntries())
                menu.addItem ([this, percent = entry.percent] { chooseScale (percent); }, entry.text,
                              entry.enabled, entry.ticked);
        });
    setEditorOpen (processor, true);
}

AudioEditorBase::~AudioEditorBase()
{
    stopTimer();
    juce::PopupMenu::dismissAllActiveMenus();
    // Every component that reaches the UI context goes before it: the last child first.
    deleteChildrenLastFirst (*this);
    setEditorOpen (*m_processor, false);
    OpenGlAttachment::release (m_openGlContext);
}

void AudioEditorBase::init (std::function<void()> uiBuilder)
{
    m_zoom.emplace (*this, getBaseSize(), m_displays);
    m_uiBuilder = std::move (uiBuilder);
    applyStoredScale();
    postSetUp();
}

void AudioEditorBase::postSetUp()
{
    // JUCE's VST3 wrapper on Linux makes the editor on the host's thread while a thread of its own still runs
    // the plug-in's messages; it hands them to the host's thread only when the host attaches the window. Set
    // up from there, the UI would be built on that thread beside the host's work on the editor, and the
    // attach would wait for it: the set-up is posted from the message thread only, at the latest when the
    // window is attached.
    // Counted as posted once it is: a post that ran short of memory is made again at the next change.
    if (m_setUpPosted || !juce::MessageManager::getInstance()->isThisTheMessageThread())
        return;
    juce::Component::SafePointer<AudioEditorBase> editor (this);
    juce::MessageManager::callAsync (
        [editor]
        {
            if (editor != nullptr)
                editor->runDeferredSetUp();
        });
    m_setUpPosted = true;
}

void AudioEditorBase::parentHierarchyChanged()
{
    juce::AudioProcessorEditor::parentHierarchyChanged();
    postSetUp();
}

void AudioEditorBase::completeSetUp()
{
    runDeferredSetUp();
}

void AudioEditorBase::runDeferredSetUp()
{
    if (m_setUpDone)
        return;
    m_setUpDone = true;
    TextCatalogue::initialiseFromPreferences();
    OpenGlAttachment::release (m_openGlContext);
    m_openGlContext = OpenGlAttachment::attach (*this);
    if (m_uiBuilder)
        m_uiBuilder();
}

void AudioEditorBase::finishInit()
{
    // A host that sized the editor before its screens were made keeps its size: the screens are scaled to it.
    if (!m_zoom || !m_zoom->refit())
        applyStoredScale();
    startTimer (editorTimerMs);
    m_uiReady = true;

    auto& context = m_processor->getBaseContext();
    context.postStringEvent (tipActionId, FrameRules::welcomeText (ProductInfo::programVersion));
    if (auto* check = context.getVersionCheck())
        check->startOnce();
}

void AudioEditorBase::applyStoredScale()
{
    setScale (FrameRules::storedScale (PreferenceKeys::scaling.getValue(), getAllowedScales()));
}

void AudioEditorBase::setScale (int percent)
{
    if (m_zoom)
        m_zoom->setScale (percent);
}

int AudioEditorBase::getMaxScale() const
{
    return m_zoom ? m_zoom->getMaxScale() : getAllowedScales().front();
}

int AudioEditorBase::getScale() const noexcept
{
    return m_zoom ? m_zoom->getCurrentScale() : 100;
}

float AudioEditorBase::getHostScale() const noexcept
{
    return m_zoom ? m_zoom->getHostScaleFactor() : 1.0f;
}

void AudioEditorBase::setScaleFactor (float newScale)
{
    const float accepted = FrameRules::acceptedHostScale (getHostScale(), newScale);
    if (accepted != newScale)
        return; // a factor that cannot size a window changes nothing
    juce::AudioProcessorEditor::setScaleFactor (newScale);
    if (m_zoom)
    {
        m_zoom->setHostScaleFactor (accepted);
        m_zoom->setScale (m_zoom->getCurrentScale());
    }
}

void AudioEditorBase::fitToHostArea (juce::Point<int> area)
{
    if (m_zoom)
        m_zoom->fitInto (area);
}

int AudioEditorBase::getControlParameterIndex (juce::Component& component)
{
    return findControlParameterIndex (component);
}

void AudioEditorBase::focusGained (FocusChangeType)
{
    // The editor takes the keys on a click that reaches no control taking them, a click on a dialog beside
    // its buttons among them (JUCE hands it on to the parents): holding them behind the dialog, Tab would
    // walk the controls under it from here.
    if (!mayHoldKeys (*this))
        giveAwayKeyboardFocus();
}

void AudioEditorBase::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}

std::vector<FrameRules::ScaleEntry> AudioEditorBase::getScaleEntries() const
{
    return FrameRules::scaleEntries (getAllowedScales(), getMaxScale(), getScale());
}

void AudioEditorBase::chooseScale (int percent)
{
    PreferenceKeys::scaling.setValue (juce::String (percent));
    setScale (percent);
}

void AudioEditorBase::timerCallback()
{
    getEditorUiContext().getData().getTimerSlaves().runPass();
    m_uncovered.check();
}
} // namespace wr
