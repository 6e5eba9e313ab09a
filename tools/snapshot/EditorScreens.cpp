#include "EditorScreens.h"

#include "library/LibraryDownloadFiles.h"
#include "library/LibraryFileStore.h"
#include "library/PresetLibraryDatabase.h"
#include "library/PresetManager.h"
#include "plugin/context/ProductBaseContext.h"
#include "plugin/processor/AudioProcessor.h"
#include "resources/constants/PreferenceKeys.h"
#include "ui/editor/AudioEditor.h"
#include "ui/editor/MainMenu.h"
#include "ui/editor/MainScreen.h"
#include "ui/editor/UserFolderDialog.h"
#include "ui/editor/WelcomeScreen.h"
#include "ui/library/LibraryView.h"
#include "ui/toolkit/lookandfeel/QvLookAndFeel.h"
#include "ui/toolkit/menus/CallbackPopupMenu.h"

namespace wr::snapshot
{
namespace
{
    /** Gives every sound file of the library a placeholder of the least size that counts and marks it
        downloaded, so that the editor opens on its screens and not on the question whether to download them.
        Only ever in the tool's own home (Main.cpp). */
    void markSoundFilesPresent (AudioProcessor& processor)
    {
        auto& files = processor.getBaseContext().getPresetManager().getDownloadFiles();
        const juce::MemoryBlock placeholder (static_cast<size_t> (LibraryDownloadFiles::minimumFileBytes),
                                             true);
        // Bounded: a row that cannot be marked ends the loop rather than repeating it.
        for (int i = 0; i < 100000; ++i)
        {
            const auto file = files.findFirstDownloadableFile();
            if (!file)
                return;
            const auto target = files.getTargetFile (*file);
            if (target == juce::File() || !target.getParentDirectory().createDirectory() ||
                !target.replaceWithData (placeholder.getData(), placeholder.getSize()) ||
                files.setDownloaded (*file, true).isError())
                return;
        }
    }

    /** The product editor with its timer tick in the picture's hand. */
    class TickedEditor : public AudioEditor
    {
    public:
        using AudioEditor::AudioEditor;
        void tick() { timerCallback(); }
    };

    /** A plug-in instance and its editor, the editor filling this component, as the window shows after the
       first timer tick has chosen what the panel area shows. */
    class EditorTree : public juce::Component
    {
    public:
        EditorTree()
        {
            markSoundFilesPresent (*m_processor);
            m_editor = std::make_unique<TickedEditor> (
                *m_processor,
                [] {
                    return std::vector<DisplayArea>{{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}}};
                });
            m_editor->setScale (100);
            m_editor->completeSetUp();
            m_editor->tick();
            addAndMakeVisible (*m_editor);
        }

        ~EditorTree() override
        {
            m_editor.reset();
            m_processor.reset();
        }

        AudioEditor& getEditor() const noexcept { return *m_editor; }

    private:
        std::unique_ptr<AudioProcessor> m_processor = std::make_unique<AudioProcessor>();
        std::unique_ptr<TickedEditor> m_editor;
    };

    /** The main menu's items, painted as the look-and-feel paints them in the open menu. */
    class MenuPicture : public EditorTree
    {
    public:
        MenuPicture() : m_menu (getEditor().getMainScreen()->getMainMenu().createMenu())
        {
            getEditor().setVisible (false);
            setOpaque (true);
        }

        void paint (juce::Graphics& g) override
        {
            auto& lookAndFeel = getLookAndFeelOfMenu();
            const juce::PopupMenu::Options options;
            int width = 0;
            std::vector<std::pair<const juce::PopupMenu::Item*, int>> rows;
            for (juce::PopupMenu::MenuItemIterator it (*m_menu); it.next();)
            {
                int w = 0, h = 0;
                const auto& item = it.getItem();
                lookAndFeel.getIdealPopupMenuItemSizeWithOptions (item.text, item.isSeparator, -1, w, h,
                                                                  options);
                width = std::max (width, w);
                rows.emplace_back (&item, h);
            }
            lookAndFeel.drawPopupMenuBackgroundWithOptions (g, getWidth(), getHeight(), options);
            int y = 0;
            for (const auto& [item, height] : rows)
            {
                const juce::Rectangle<int> area (0, y, std::max (width, getWidth()), height);
                if (item->isSectionHeader)
                    lookAndFeel.drawPopupMenuSectionHeaderWithOptions (g, area, item->text, options);
                else
                    lookAndFeel.drawPopupMenuItemWithOptions (g, area, false, *item, options);
                y += height;
            }
        }

    private:
        juce::LookAndFeel& getLookAndFeelOfMenu() const
        {
            if (auto* lookAndFeel = getEditor().getEditorUiContext().getLookAndFeel())
                return *lookAndFeel;
            return juce::LookAndFeel::getDefaultLookAndFeel();
        }

        std::unique_ptr<CallbackPopupMenu> m_menu;
    };
} // namespace

std::unique_ptr<juce::Component> createEditorMainScreen (const UicCarrier&)
{
    return std::make_unique<EditorTree>();
}

std::unique_ptr<juce::Component> createEditorMainScreenHighContrast (const UicCarrier&)
{
    // The editor reads the colour mode once, when it builds its UI context: the preference is put back at
    // once so that the trees painted after this one keep the default palette.
    const auto previous = PreferenceKeys::colourMode.getValue();
    PreferenceKeys::colourMode.setValue ("highContrast");
    auto tree = std::make_unique<EditorTree>();
    PreferenceKeys::colourMode.setValue (previous);
    return tree;
}

std::unique_ptr<juce::Component> createEditorWelcomeScreen (const UicCarrier&)
{
    auto tree = std::make_unique<EditorTree>();
    tree->getEditor().getMainScreen()->getWelcomeScreen().setVisible (true);
    return tree;
}

std::unique_ptr<juce::Component> createEditorLibrary (const UicCarrier&)
{
    auto tree = std::make_unique<EditorTree>();
    if (auto* library = tree->getEditor().getLibraryView())
        library->setLibraryVisible (true);
    return tree;
}

std::unique_ptr<juce::Component> createLibraryEditPack (const UicCarrier&)
{
    auto tree = std::make_unique<EditorTree>();
    auto& editor = tree->getEditor();
    auto& manager = editor.getProcessor().getBaseContext().getPresetManager();
    manager.m_userName.getSimpleModifier()->setValue (juce::String ("Curator"), StateUpdateContext (0));
    manager.useAdministrators ({"Curator"});

    // A pack with a teaser and a picture of the size packs take, stored where the dialog reads it.
    juce::Image picture (juce::Image::RGB, 156, 100, true);
    {
        juce::Graphics g (picture);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2f6fd0), 0.0f, 0.0f,
                                                 juce::Colour (0xff10244a), 156.0f, 100.0f, false));
        g.fillAll();
        g.setColour (juce::Colours::white.withAlpha (0.4f));
        g.drawEllipse (40.0f, 14.0f, 72.0f, 72.0f, 4.0f);
    }
    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream (picture, png);
    const auto hash = LibraryFileStore::storeContent (manager.getDataFolder(), png.getMemoryBlock());
    const juce::String pack ("Motion@Slow Sweeps");
    auto& library = manager.getLibraryDatabase();
    if (!library.getPackNames().contains (pack))
        library.addPack ({pack, "Slow filter and pan sweeps that breathe over four bars.", hash});
    if (auto* view = editor.getLibraryView())
    {
        view->setLibraryVisible (true);
        view->editPack (pack);
    }
    return tree;
}

std::unique_ptr<juce::Component> createEditorFolderDialog (const UicCarrier&)
{
    auto tree = std::make_unique<EditorTree>();
    auto& editor = tree->getEditor();
    UserFolderDialog::open (
        editor.getEditorUiContext().getDialogs(),
        editor.getProcessor().getBaseContext().getWarpelRackContext().getNoiseDialogSettings(), {});
    return tree;
}

std::unique_ptr<juce::Component> createEditorMainMenu (const UicCarrier&)
{
    return std::make_unique<MenuPicture>();
}

std::unique_ptr<UiContextData> createEditorContext()
{
    return std::make_unique<UiContextData>();
}
} // namespace wr::snapshot
