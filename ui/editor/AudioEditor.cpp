#include "ui/editor/AudioEditor.h"

#include "plugin/context/WarpelRackContext.h"
#include "plugin/processor/AudioProcessor.h"
#include "plugin/registry/WarpelConfig.h"
#include "plugin/registry/WarpelRegistry.h"
#include "state/document/ModuleSlotOrder.h"
#include "state/document/PluginState.h"
#include "ui/editor/FavouriteWaveFiles.h"
#include "ui/editor/MainScreen.h"
#include "ui/editor/SettingsMenu.h"
#include "texts/Texts.h"
#include "ui/editor/line/WarpelLine.h"
#include "ui/panels/WarpelUi.h"
#include "ui/panels/WarpelUiContext.h"
#include "ui/toolkit/elements/Box.h"

namespace wr
{
namespace
{
class ProductEditorFactory : public EditorFactory
{
public:
    std::unique_ptr<juce::AudioProcessorEditor> createEditor (AudioProcessor& processor) override
    {
        return std::make_unique<AudioEditor> (processor);
    }
};

/** Only marks the shown panel for a new choice at the next tick; it is registered on many nodes. */
class RebuildTrigger : public StateModel::ListenerBase
{
public:
    explicit RebuildTrigger (bool& flag) : m_flag (flag) {}
    void stateChanged (const StateUpdateContext&, StateModel&) override { m_flag = true; }

private:
    bool& m_flag;
};

const juce::Rectangle<int> panelAreaBounds{0, 92, 1040, 517};
const juce::Rectangle<int> headerBounds{0, 0, 1040, 44};
const juce::Rectangle<int> moduleLineBounds{0, 44, 1040, 48};

Bounds boundsOf (const juce::Rectangle<int>& r)
{
    return Bounds (r.getX(), r.getY(), r.getWidth(), r.getHeight());
}
} // namespace

AudioEditor::AudioEditor (AudioProcessor& processor, DisplayAreaSource displays)
    : AudioEditorBase (processor, std::move (displays))
{
    init ([this] { createUi(); });
}

AudioEditor::~AudioEditor()
{
    // The screens first (the module panel goes with the panel area in the main screen), then the listeners.
    deleteChildrenLastFirst (*this);
    m_modulePanel = nullptr;
    m_fileChooser.reset();
    m_listeners.clear();
}

std::unique_ptr<EditorFactory> AudioEditor::createFactory()
{
    return std::make_unique<ProductEditorFactory>();
}

void AudioEditor::createUi()
{
    auto& context = getEditorUiContext();
    const auto& palette = context.getUiFactory().getPalette();

    m_mainScreen = new MainScreen (*this);
    auto& header = m_mainScreen->getHeaderParent();
    // The preset library view registers the program-file entries once it exists; until then the editor does.
    m_mainScreen->addFxpMenuEntriesToPresetMenuSection();
    SettingsMenu::registerSections (*this);

    m_panelArea = new QvComponent (getCarrier());
    m_panelArea->addTo (m_mainScreen, boundsOf (panelAreaBounds));

    m_moduleLine = new WarpelLine (getCarrier(), getProcessor().getUserDocument(), nullptr, nullptr, m_rememberedSections,
                                   nullptr, StyleWrapper());
    m_moduleLine->replaceStyle (AttributeListSet{WarpelLine::paletteStyle (palette)});
    m_moduleLine->addTo (&header, boundsOf (moduleLineBounds));

    // The header's own back: opaque, behind every header item.
    m_headerBack = new Box (getCarrier(), StyleWrapper());
    AttributeList back;
    back.set (Box::BACK, palette.background);
    m_headerBack->replaceStyle (AttributeListSet{back});
    m_headerBack->addTo (&header, boundsOf (headerBounds));
    m_headerBack->toBack();
    m_headerBack->setOpaque (true);

    registerStateListeners();
    finishInit();
}

void AudioEditor::exportFavouriteWaves()
{
    m_fileChooser = std::make_unique<juce::FileChooser> (Texts::get().warpelRackExportWavesFileDialogTitle.text,
                                                         juce::File(), "*.json");
    juce::Component::SafePointer<AudioEditor> editor (this);
    m_fileChooser->launchAsync (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                    | juce::FileBrowserComponent::warnAboutOverwriting,
                                [editor] (const juce::FileChooser& chooser)
                                {
                                    const auto file = chooser.getResult();
                                    if (editor == nullptr || file == juce::File())
                                        return;
                                    auto& context = editor->getProcessor().getBaseContext();
                                    auto& handler = context.getWarpelRackContext().getFavoriteWaveHandler();
                                    if (! FavouriteWaveFiles::exportToFile (handler, getWarpelWaveConfigs(), file))
                                        context.postStringEvent (reportActionId, Texts::get().fxpSaveCannotCreateFile.format (
                                                                                     {{"path", file.getFullPathName()}}));
                                });
}

void AudioEditor::registerStateListeners()
{
    auto& document = getProcessor().getUserDocument();
    auto trigger = std::make_unique<RebuildTrigger> (m_rebuildViews);
    for (const auto id : ModuleSlotOrder::getDefaultModuleOrder())
    {
        auto* module = document.getModuleState (id);
        for (StateModel* node : std::initializer_list<StateModel*>{&module->VISIBLE, &module->on,
                                                                    &module->split.lowFrequencyParameter,
                                                                    &module->split.highFrequencyParameter,
                                                                    &module->split.selectedBand})
            node->addListener (trigger.get());
    }
    for (int i = 0; i < document.moduleSlots.size(); ++i)
        document.moduleSlots.getElement (i)->addListener (trigger.get());
    document.selectedSection.addListener (trigger.get());
    m_listeners.push_back (std::move (trigger));
}

void AudioEditor::timerCallback()
{
    AudioEditorBase::timerCallback();
    if (m_rebuildViews)
    {
        m_rebuildViews = false;
        updateSelectedSectionViews();
    }
    if (m_modulePanel != nullptr)
        m_modulePanel->updateIfNeeded();
}

void AudioEditor::removeModulePanel()
{
    if (m_modulePanel == nullptr)
        return;
    m_panelArea->removeChildComponent (m_modulePanel);
    delete m_modulePanel;
    m_modulePanel = nullptr;
}

void AudioEditor::updateSelectedSectionViews()
{
    ++m_panelChoices;
    auto& document = getProcessor().getUserDocument();
    if (! document.isAnyModuleVisible())
    {
        // An empty rack shows the module browser screen in the panel area's place.
        removeModulePanel();
        m_panelShown = false;
        return;
    }

    const int module = static_cast<int> (getSectionConfig (document.selectedSection.m_value).warpelId);
    if (m_panelShown && module == m_shownModule)
        return;

    m_shownModule = module;
    m_panelShown = true;
    removeModulePanel();

    WarpelUiContext panelContext;
    panelContext.warpelId = module;
    panelContext.processor = getProcessor().getWarpelProcessor (static_cast<WarpelId> (module));
    panelContext.carrier = this;
    panelContext.parent = m_panelArea;
    panelContext.spectrumSource = &getProcessor().getSpectrum();
    panelContext.traceSource = &getProcessor().getTraceView();

    const auto& create = getWarpelConfig (static_cast<WarpelId> (module)).createUi;
    auto panel = create ? create (panelContext) : nullptr;
    if (panel == nullptr)
        return; // a module without a panel leaves the area empty
    m_modulePanel = panel.release();
    m_modulePanel->setVisible (true);
    m_panelArea->addChildComponent (m_modulePanel);
}
} // namespace wr
