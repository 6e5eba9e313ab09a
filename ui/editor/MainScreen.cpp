#include "ui/editor/MainScreen.h"

#include "ui/toolkit/core/KeptPicture.h"

#include "plugin/processor/AudioProcessor.h"
#include "runtime/events/CollectingEventFactory.h"
#include "state/context/AudioPluginContext.h"
#include "state/context/UserQueueContext.h"
#include "ui/editor/AudioEditorBase.h"
#include "ui/editor/MainMenu.h"
#include "ui/editor/ProgramFileEntries.h"
#include "ui/editor/TextErrorList.h"
#include "library/PresetManager.h"
#include "resources/constants/PreferenceKeys.h"
#include "texts/Texts.h"
#include "ui/toolkit/menus/CallbackPopupMenu.h"
#include "ui/toolkit/menus/PopupCloseClickAbsorber.h"
#include "ui/editor/WelcomeScreen.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/GradientElement.h"
#include "ui/toolkit/elements/TextElement.h"
#include "ui/toolkit/tips/TipView.h"
#include "ui/styles/WebPages.h"
#include "ui/editor/HelpMenuSection.h"
#include "ui/toolkit/svg/EmbeddedIcons.h"
#include "ui/toolkit/controls/ClickControl.h"
#include "ui/toolkit/elements/SvgElement.h"

namespace wr
{
namespace
{
    /** A transparent full-size layer that takes no clicks itself but lets its children take them. */
    QvComponent* addLayer (AudioEditorBase& editor, juce::Point<int> size)
    {
        auto layer = std::make_unique<QvComponent> (editor.getCarrier());
        layer->setInterceptsMouseClicks (false, true);
        return &addOwned (editor, std::move (layer), Bounds (0, 0, size.x, size.y));
    }
    /** Where a logo of `size` goes: its configured position, or the given bottom corner of the editor. */
    juce::Point<int> logoPosition (ProductUiFactory::Placement placement, juce::Point<int> position,
                                   bool rightCorner, juce::Point<int> size, juce::Point<int> editorSize)
    {
        if (placement != ProductUiFactory::Placement::bottomCorner)
            return position;
        return {rightCorner ? editorSize.x - size.x : 0, editorSize.y - size.y};
    }
} // namespace

MainScreen::MainScreen (AudioEditorBase& editor) : ImagePanel (editor.getCarrier()), m_editor (editor)
{
    auto& context = editor.getEditorUiContext();
    const auto size = editor.getBaseSize();
    setBounds (0, 0, size.x, size.y);
    context.setMainScreen (this);
}

MainScreen& MainScreen::addToEditor (AudioEditorBase& editor)
{
    auto& screen = addOwnedAndMakeVisible (editor, std::make_unique<MainScreen> (editor));
    screen.addLayers();
    return screen;
}

void MainScreen::addLayers()
{
    auto& editor = m_editor;
    auto& context = editor.getEditorUiContext();
    const auto size = editor.getBaseSize();

    auto absorber = std::make_unique<PopupCloseClickAbsorber> (editor.getCarrier());
    absorber->setAlwaysOnTop (true);
    absorber->setBounds (0, 0, 0, 0);
    context.setPopupCloseClickAbsorber (&addOwnedChild (editor, std::move (absorber)));

    // Every dialog opens on this layer; the reports held while no editor existed (a state load's errors) now
    // reach it.
    m_dialogLayer = addLayer (editor, size);
    m_dialogLayer->setAlwaysOnTop (true);
    auto& dialogs = context.getDialogs();
    std::vector<CollectingEventFactory*> collecting{
        editor.getProcessor().getBaseContext().getCollectingEventFactory()};
    if (auto* userSide = editor.getProcessor().getPluginContext().getUserSide())
        collecting.push_back (userSide->getImmediateEventFactory());
    dialogs.setCollectingFactories (std::move (collecting));
    dialogs.initialize (*m_dialogLayer);

    auto welcomeScreen = std::make_unique<WelcomeScreen> (editor.getCarrier(), context.getUrlLauncher());
    welcomeScreen->setBounds (0, 0, size.x, size.y);
    m_welcomeScreen = &addOwnedChild (editor, std::move (welcomeScreen));
    m_welcomeScreen->setAlwaysOnTop (true);
    m_welcomeScreen->toFront (false);

    // A developer who asked for it sees what is wrong with the texts.
    TextErrorList::show (dialogs,
                         TextErrorList::collect (Texts::get(), PreferenceKeys::textsFilePath.getValue()));

    // The dialog layer stays above the welcome screen.
    m_dialogLayer->toFront (false);

    m_headerLayer = addLayer (editor, size);
    m_mainMenu = std::make_unique<MainMenu> (editor.getCarrier(), *m_headerLayer,
                                             editor.getProcessor().getBaseContext().getVersionCheck());
    addTipLine();
    addLogos();
    context.getMenuSections().add (MenuSections::help, [this] (CallbackPopupMenu& menu)
                                   { HelpMenuSection::build (menu, *this); });
}

MainScreen::~MainScreen()
{
    if (auto* context = dynamic_cast<ProductEditorUiContext*> (getUiContext());
        context != nullptr && context->getMainScreen() == this)
        context->setMainScreen (nullptr);
    m_fileChooser.reset();
    m_mainMenu.reset();
}

WelcomeScreen& MainScreen::getWelcomeScreen() const noexcept
{
    return *m_welcomeScreen;
}

void MainScreen::addFxpMenuEntriesToPresetMenuSection()
{
    m_editor.getEditorUiContext().getMenuSections().addAtPlace (
        MenuSections::preset, [this] (CallbackPopupMenu& menu) { addFxpEntries (menu); });
}

void MainScreen::addFxpEntries (CallbackPopupMenu& menu)
{
    menu.addItem ([this] { loadFxp(); }, "Load FXP");
    menu.addItem ([this] { saveFxp (ProgramFile::Format::Zip); }, "Save FXP");
    if (isLibraryAdmin (PreferenceKeys::username.getValue()))
        menu.addItem ([this] { saveFxp (ProgramFile::Format::Xml); }, "Save as XML (Admin only)");
}

void MainScreen::addMenuEntries (MenuSection section, MenuBuilder builder)
{
    const auto index = section == MenuSection::preset          ? MenuSections::preset
                       : section == MenuSection::presetLibrary ? MenuSections::presetLibrary
                                                               : MenuSections::adminPacks;
    // The library's entries go where the editor kept their place while it opened.
    m_editor.getEditorUiContext().getMenuSections().addAtPlace (index, std::move (builder));
}

LibraryContext& MainScreen::getLibraryContext() const noexcept
{
    return m_editor.getEditorUiContext();
}

void MainScreen::loadFxp()
{
    m_fileChooser = std::make_unique<juce::FileChooser> (Texts::get().fxpLoadDialogTitle.text,
                                                         m_programFileFolder, "*.fxp");
    juce::Component::SafePointer<MainScreen> screen (this);
    m_fileChooser->launchAsync (
        juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
        [screen] (const juce::FileChooser& chooser)
        {
            if (screen == nullptr || chooser.getResult() == juce::File())
                return;
            const auto file = chooser.getResult();
            screen->m_programFileFolder = ProgramFileEntries::nextFolder (screen->m_programFileFolder, file);
            ProgramFileEntries::load (screen->m_editor.getProcessor().getTransmitter(), file,
                                      screen->reporter());
        });
}

void MainScreen::saveFxp (ProgramFile::Format format)
{
    m_fileChooser = std::make_unique<juce::FileChooser> (Texts::get().fxpSaveDialogTitle.text,
                                                         m_programFileFolder, "*.fxp");
    juce::Component::SafePointer<MainScreen> screen (this);
    m_fileChooser->launchAsync (
        juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles |
            juce::FileBrowserComponent::warnAboutOverwriting,
        [screen, format] (const juce::FileChooser& chooser)
        {
            if (screen == nullptr || chooser.getResult() == juce::File())
                return;
            const auto file = ProgramFileEntries::withFxpExtension (chooser.getResult().getFullPathName());
            screen->m_programFileFolder = ProgramFileEntries::nextFolder (screen->m_programFileFolder, file);
            ProgramFileEntries::save (screen->m_editor.getProcessor().getTransmitter(), file, format,
                                      screen->reporter());
        });
}

std::function<void (const juce::String&)> MainScreen::reporter() const
{
    auto* context = &m_editor.getProcessor().getBaseContext();
    return [context] (const juce::String& text) { context->postStringEvent (reportActionId, text); };
}

void MainScreen::setImage (const BinaryObject& resource, bool halfSize)
{
    ImagePanel::setImage (resource, halfSize);
    setOpaque (true);
    // A repaint of the whole window over an unchanged screen (the window uncovered, a host's full repaint)
    // copies the kept picture.
    KeptPicture::attachTo (*this);
}

void MainScreen::addTipLine()
{
    const auto& config = m_editor.getEditorUiContext().getUiFactory().getConfig();
    if (config.leaveOutTipLine)
        return;
    const auto& styles = m_editor.getEditorUiContext().getProductStyles();
    auto tipView = std::make_unique<TipView> (this, StyleWrapper (&ProductStyles::tipViewStyle));
    tipView->addElement (ElementId ("BACK_ELEMENT"), std::make_unique<BackgroundElement> (
                                                         this, StyleWrapper (&ProductStyles::tipBackStyle)));
    auto text = std::make_unique<TextElement> (this, StyleWrapper (&ProductStyles::tipTextStyle));
    text->setMarkupStyle ("e", styles.tipTextEmphasisStyle());
    tipView->addElement (ElementId ("TEXT_ELEMENT"), std::move (text));
    tipView->addElement (ElementId ("LEFT_GRADIENT_ELEMENT"),
                         std::make_unique<GradientElement> (this, GradientElement::toRight(),
                                                            StyleWrapper (&ProductStyles::tipFadeStyle)));
    tipView->addElement (ElementId ("RIGHT_GRADIENT_ELEMENT"),
                         std::make_unique<GradientElement> (this, GradientElement::toLeft(),
                                                            StyleWrapper (&ProductStyles::tipFadeStyle)));
    const auto& line = config.tipLine;
    m_tipView = &addOwned (*m_headerLayer, std::move (tipView),
                           Bounds (line.getX(), line.getY(), line.getWidth(), line.getHeight()));
}

void MainScreen::addLogos()
{
    const auto& config = m_editor.getEditorUiContext().getUiFactory().getConfig();
    auto& dialogs = m_editor.getEditorUiContext().getDialogs();
    const auto size = m_editor.getBaseSize();
    const auto addLink = [&] (const juce::String& icon, const juce::String& title, const juce::String& page)
    {
        auto link = std::make_unique<ClickControl> (this, nullptr, nullptr);
        link->addElement (ElementId ("FRONT"),
                          std::make_unique<SvgElement> (this, embeddedIconStates (icon.toRawUTF8()),
                                                        StyleWrapper (&ProductStyles::logoSvgStyle)));
        link->setTip (title + ".");
        link->setOnClick ([&dialogs, title, page] { dialogs.confirmOpenWebsite (title, juce::URL (page)); });
        return link;
    };
    const auto place = [&] (std::unique_ptr<ClickControl> link, ProductUiFactory::Placement placement,
                            juce::Point<int> position, bool right)
    {
        const auto topLeft = logoPosition (placement, position, right,
                                           link->getDefaultSize().value_or (juce::Point<int>()), size);
        return &addOwned (*m_headerLayer, std::move (link), TopLeft (topLeft.x, topLeft.y));
    };
    const auto& texts = Texts::get();
    if (!config.leaveOutProductLogo)
    {
        m_productLink = place (
            addLink (config.productIcon, texts.dialogVisitWebsiteTitleWarpelRack.text, config.productPage),
            config.productPlacement, config.productPosition, false);
    }
    // The maker logo goes only when the configuration leaves it out and styles it its own way.
    if (!(config.leaveOutMakerLogo && config.makerStyler != ProductUiFactory::Kind::configured))
    {
        m_makerLink =
            place (addLink (config.makerIcon, texts.dialogVisitWebsiteTitleQuorvane.text, WebPages::site),
                   config.makerPlacement, config.makerPosition, true);
    }
}

void MainScreen::addHelpButtons()
{
    const auto& config = m_editor.getEditorUiContext().getUiFactory().getConfig();
    if (config.leaveOutHelpButton || m_helpButton != nullptr)
        return;
    auto helpButton = std::make_unique<ClickControl> (this, nullptr, nullptr);
    m_helpButton = helpButton.get();
    m_helpButton->setClickOnPress (true);
    if (config.help)
        m_helpButton->setOnClick (config.help);
    else
        m_helpButton->setOnClick ([this] { toggleSplash(); });
    m_helpButton->setTip (Texts::get().helpButton.text);
    m_helpButton->addElement (ElementId ("BACK"), std::make_unique<BackgroundElement> (this, StyleWrapper()));
    m_helpButton->addElement (
        ElementId ("FRONT"),
        std::make_unique<SvgElement> (this, embeddedIconStates ("help.svg"), StyleWrapper()));
    addOwned (*m_headerLayer, std::move (helpButton), TopLeft (config.helpPosition.x, config.helpPosition.y));
}

void MainScreen::createSplash (const BinaryObject& resource)
{
    if (m_splash == nullptr)
    {
        auto splash = std::make_unique<Splash> (m_editor.getCarrier());
        splash->setImage (resource, true);
        m_splash = &addOwnedChild (m_editor, std::move (splash));
        m_splash->setAlwaysOnTop (true);
        m_splash->toBehind (m_dialogLayer);
    }
    addHelpButtons();
}

void MainScreen::toggleSplash()
{
    if (m_splash != nullptr)
        m_splash->setVisible (!m_splash->isVisible());
}
} // namespace wr
