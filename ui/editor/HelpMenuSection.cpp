#include "ui/editor/HelpMenuSection.h"

#include "library/PresetManager.h"
#include "plugin/context/ProductBaseContext.h"
#include "plugin/processor/AudioProcessor.h"
#include "runtime/files/ProductFolders.h"
#include "texts/SystemInformation.h"
#include "texts/Texts.h"
#include "ui/editor/AudioEditorBase.h"
#include "ui/editor/MainScreen.h"
#include "ui/editor/ProductEditorUiContext.h"
#include "ui/editor/WebPages.h"
#include "ui/toolkit/dialogs/standard/SystemInformationDialog.h"
#include "ui/toolkit/menus/CallbackPopupMenu.h"

#include <cmath>

namespace wr
{
namespace
{
/** A whole percent of a factor, truncated; a factor that is no number shows as 0. */
int percentOf (float factor)
{
    return std::isfinite (factor) ? static_cast<int> (juce::jlimit (-1.0e6f, 1.0e6f, factor * 100.0f)) : 0;
}

SystemInformation::Inputs inputsOf (AudioProcessor& processor)
{
    SystemInformation::Inputs inputs;
    const auto channelsOf = [&] (bool isInput, int bus)
    {
        const auto* b = processor.getBus (isInput, bus);
        return b != nullptr ? b->getNumberOfChannels() : 0;
    };
    inputs.mainInputChannels = channelsOf (true, 0);
    inputs.mainOutputChannels = channelsOf (false, 0);
    inputs.sidechainChannels = channelsOf (true, 1);
    inputs.wrapperType = static_cast<int> (processor.wrapperType);
    inputs.sampleRate = static_cast<float> (processor.getSampleRate());
    inputs.hostDescription = juce::PluginHostType().getHostDescription();
    inputs.isLibraryAdministrator = [] (const juce::String& name) { return isLibraryAdmin (name); };
    return inputs;
}
} // namespace

juce::ValueTree HelpMenuSection::uiSection (const juce::Component& editor, int scalePercent, float hostScale,
                                            const juce::Array<juce::Rectangle<int>>& displayAreas,
                                            const juce::Array<juce::Rectangle<int>>& userAreas)
{
    juce::ValueTree section ("Section");
    section.setProperty ("SectionTitle", "UI", nullptr);
    section.setProperty ("Scale", juce::String (scalePercent) + "%", nullptr);
    section.setProperty ("Host scale", juce::String (percentOf (hostScale)) + "%", nullptr);

    const auto centre = editor.localPointToGlobal (juce::Point<int> (editor.getWidth() / 2, editor.getHeight() / 2));
    juce::Point<int> currentOrigin;
    for (int i = 0; i < displayAreas.size(); ++i)
    {
        const auto& area = displayAreas.getReference (i);
        auto text = juce::String (area.getWidth()) + "*" + juce::String (area.getHeight());
        if (area.contains (centre))
        {
            text << " (current)";
            currentOrigin = area.getPosition();
        }
        const auto name = "Screen " + juce::String (i + 1);
        section.setProperty (juce::Identifier (name), text, nullptr);
        if (i < userAreas.size())
            section.setProperty (juce::Identifier (name + " user area"), userAreas.getReference (i).toString(), nullptr);
    }
    const auto area = editor.localAreaToGlobal (editor.getLocalBounds()) - currentOrigin;
    section.setProperty ("Editor area", area.toString(), nullptr);
    return section;
}

void HelpMenuSection::openSystemInformation (MainScreen& screen)
{
    auto& editor = screen.getEditor();
    auto& dialogs = editor.getEditorUiContext().getDialogs();
    if (dialogs.getLayer() == nullptr || dialogs.isLayerGone())
        return;

    auto report = SystemInformation::collect (inputsOf (editor.getProcessor()));
    juce::Array<juce::Rectangle<int>> totals, users;
    for (const auto& display : juce::Desktop::getInstance().getDisplays().displays)
    {
        totals.add (display.totalArea);
        users.add (display.userArea);
    }
    report.appendChild (uiSection (editor, editor.getScale(), editor.getHostScale(), totals, users), nullptr);

    const auto base = editor.getBaseSize();
    const int width = base.x < 850 ? base.x - 50 : 800;
    const int height = std::min (base.y, 450) - 50;
    dialogs
        .prepare (std::make_unique<SystemInformationDialog> (width, height, 14, report),
                  std::make_unique<CommonStyleClass::SystemInformationDialog_Default>())
        ->openWithCallback ([] (const int&) {});
}

void HelpMenuSection::build (CallbackPopupMenu& menu, MainScreen& screen)
{
    auto& context = screen.getEditor().getEditorUiContext();
    const auto& config = context.getUiFactory().getConfig();
    const auto& texts = Texts::get();

    if (config.helpAction == ProductUiFactory::Kind::configured && config.help)
        menu.addItem (config.help, "Show Help");

    const auto& launcher = context.getUrlLauncher();
    if (WebPages::tutorials.isNotEmpty())
        menu.addItem ([launcher] { launcher (juce::URL (WebPages::tutorials)); }, texts.mainMenuOpenWebTutorials.text);

    auto* check = screen.getEditor().getProcessor().getBaseContext().getVersionCheck();
    const auto news = check != nullptr ? check->getMessage() : juce::String();
    auto* dialogs = &context.getDialogs();
    if (news.isNotEmpty())
        menu.addItem ([dialogs, news] { dialogs->showMessageDialog ("New Update", news, "Hint: This message will not be shown again.", "OK"); },
                      "Update Available");
    else
    {
        const auto page = WebPages::update (ProductInfo::programVersion);
        menu.addItem ([launcher, page] { launcher (juce::URL (page)); },
                      "Check for Updates (" + juce::String (ProductInfo::programVersion) + ")");
    }

    juce::Component::SafePointer<MainScreen> safeScreen (&screen);
    menu.addItem ([safeScreen] { if (safeScreen != nullptr) openSystemInformation (*safeScreen); }, "System Information");
}
} // namespace wr
