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
#include "ui/styles/WebPages.h"
#include "ui/dialogs/standard/SystemInformationDialog.h"
#include "ui/toolkit/menus/CallbackPopupMenu.h"
#include "ui/toolkit/svg/EmbeddedSvg.h"
#include "ui/toolkit/svg/Svg.h"
#include "ui/toolkit/views/ImagePanel.h"
#include "runtime/text/MarkupEscape.h"

#include <cmath>

namespace wr
{
namespace
{
    /** A whole percent of a factor, truncated; a factor that is no number shows as 0. */
    int percentOf (float factor)
    {
        return std::isfinite (factor) ? static_cast<int> (juce::jlimit (-1.0e6f, 1.0e6f, factor * 100.0f))
                                      : 0;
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

    const auto centre =
        editor.localPointToGlobal (juce::Point<int> (editor.getWidth() / 2, editor.getHeight() / 2));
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
            section.setProperty (juce::Identifier (name + " user area"),
                                 userAreas.getReference (i).toString(), nullptr);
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

std::unique_ptr<juce::DrawableComposite> HelpMenuSection::createMenuIcon (const MenuIconParameters& p,
                                                                          SvgSourceCache& cache)
{
    std::unique_ptr<juce::DrawableComposite> icon;
    juce::Rectangle<float> area;
    const bool margins = p.marginLeft != 0 || p.marginTop != 0 || p.marginRight != 0 || p.marginBottom != 0;
    for (int i = 0; i < MenuIconParameters::maxLayers; ++i)
    {
        std::unique_ptr<juce::Drawable> layer;
        if (const auto* picture = p.pictures[static_cast<size_t> (i)])
            layer = createSvg (makeSvgSource (*picture), cache);
        else if (const auto* drawable = p.drawables[static_cast<size_t> (i)])
            layer = drawable->createCopy();
        if (layer == nullptr)
            continue;
        if (icon == nullptr)
            icon = std::make_unique<juce::DrawableComposite>();
        // Every layer keeps its index as child index.
        while (icon->getNumChildComponents() < i)
            addOwnedAndMakeVisible (*icon, std::make_unique<juce::DrawableImage>());

        auto size = layer->getDrawableBounds();
        if (auto* svg = dynamic_cast<Svg*> (layer.get()))
            size = svg->getContentBounds().toFloat();
        if (margins)
        {
            auto wrapper = std::make_unique<juce::DrawableComposite>();
            layer->setTransform (
                juce::AffineTransform::translation (static_cast<float> (p.marginLeft) - size.getX(),
                                                    static_cast<float> (p.marginTop) - size.getY()));
            addOwnedAndMakeVisible (*wrapper, std::move (layer));
            const juce::Rectangle<float> bounds (
                0.0f, 0.0f, static_cast<float> (p.marginLeft + p.marginRight) + size.getWidth(),
                static_cast<float> (p.marginTop + p.marginBottom) + size.getHeight());
            wrapper->setBoundingBox (bounds);
            wrapper->setContentArea (bounds);
            size = bounds;
            layer = std::move (wrapper);
        }
        area = area.isEmpty() ? size : area.getUnion (size);
        addOwnedAndMakeVisible (*icon, std::move (layer));
    }
    if (icon == nullptr)
        return nullptr;
    icon->setBoundingBox (area);
    icon->setContentArea (area);
    icon->setName ((p.replacesTick ? "%" : "") + juce::String (p.wholeItem ? "!" : "") +
                   juce::String (p.justification));
    return icon;
}

void HelpMenuSection::addUpdateEntry (CallbackPopupMenu& menu, ProductEditorUiContext& context,
                                      const juce::String& news)
{
    if (news.isEmpty())
    {
        const auto page = WebPages::update (ProductInfo::programVersion);
        if (page.isNotEmpty())
            menu.addItem ([launcher = context.getUrlLauncher(), page] { launcher (juce::URL (page)); },
                          "Check for Updates (" + juce::String (ProductInfo::programVersion) + ")");
        return;
    }

    std::unique_ptr<juce::DrawableComposite> icon;
    MenuIconParameters marker;
    marker.pictures[0] = findEmbeddedSvg ("main_menu_update_marker.svg");
    marker.marginLeft = 2;
    marker.marginTop = 3;
    if (auto* cache = context.getData().getSvgSourceCache())
        icon = createMenuIcon (marker, *cache);

    // The text starts right of the icon: as many spaces of the menu's font as the icon is wide, and one more.
    juce::String text ("Update Available");
    auto* lookAndFeel = dynamic_cast<juce::PopupMenu::LookAndFeelMethods*> (context.getLookAndFeel());
    if (icon != nullptr && lookAndFeel != nullptr)
    {
        const auto space =
            static_cast<int> (std::ceil (lookAndFeel->getPopupMenuFont().getStringWidthFloat (" ")));
        const auto count = static_cast<int> (icon->getContentArea().getWidth()) / std::max (space, 1) + 1;
        text = juce::String::repeatedString (" ", count) + text;
    }
    auto* dialogs = &context.getDialogs();
    menu.addItem (
        [dialogs, news]
        {
            dialogs->showMessageDialog ("New Update", escapeTextMarkup (news),
                                        "Hint: This message will not be shown again.", "OK");
        },
        text);
    if (icon == nullptr)
        return;
    juce::PopupMenu::Item* last = nullptr;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        last = &it.getItem();
    if (last != nullptr)
        last->image = std::move (icon);
}

void HelpMenuSection::build (CallbackPopupMenu& menu, MainScreen& screen)
{
    auto& context = screen.getEditor().getEditorUiContext();
    const auto& config = context.getUiFactory().getConfig();
    const auto& texts = Texts::get();

    juce::Component::SafePointer<MainScreen> safeScreen (&screen);
    if (screen.getSplash() != nullptr)
        menu.addItem (
            [safeScreen]
            {
                if (safeScreen != nullptr && safeScreen->getSplash() != nullptr)
                    safeScreen->getSplash()->setVisible (true);
            },
            "Show Help Screen");
    else if (config.helpAction == ProductUiFactory::Kind::configured && config.help)
        menu.addItem (config.help, "Show Help");

    const auto& launcher = context.getUrlLauncher();
    if (WebPages::tutorials.isNotEmpty())
        menu.addItem ([launcher] { launcher (juce::URL (WebPages::tutorials)); },
                      texts.mainMenuOpenWebTutorials.text);

    auto* check = screen.getEditor().getProcessor().getBaseContext().getVersionCheck();
    addUpdateEntry (menu, context, check != nullptr ? check->getMessage() : juce::String());

    menu.addItem (
        [safeScreen]
        {
            if (safeScreen != nullptr)
                openSystemInformation (*safeScreen);
        },
        "System Information");
}
} // namespace wr
