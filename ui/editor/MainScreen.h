#pragma once

#include "plugin/services/ProgramFile.h"
#include "ui/library/LibraryHost.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/views/ImagePanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace wr
{
class AudioEditorBase;
class ClickControl;
class MainMenu;
class TipView;
class WelcomeScreen;

/** The full-size screen at the back of the editor window: the editor's background picture and the header
    with its tip line, and the layers the rest of the editor relies on: the dialog layer on which every dialog
    opens (the editor's dialog owner is bound to it, and the reports held while no editor existed are shown
    there), the hidden welcome screen and the header layer. It is the preset library's host: the rack the
    library shows in place of. Message thread. */
class MainScreen : public ImagePanel, public LibraryHost
{
public:
    /** Hands a new screen to the editor (whose UI context must exist) as its child and builds the screen's
        layers on the editor, over it. */
    static MainScreen& addToEditor (AudioEditorBase& editor);

    /** The bare screen, sized to the editor; `addToEditor` builds the rest once the editor holds it. */
    explicit MainScreen (AudioEditorBase& editor);
    ~MainScreen() override;

    /** The picture, then the screen paints every pixel of itself and is kept as a picture (`KeptPicture`). */
    void setImage (const BinaryObject& resource, bool halfSize) override;

    /** Where header items go: the header layer. */
    juce::Component& getHeaderParent() const noexcept override { return *m_headerLayer; }
    juce::Component& getDialogLayer() const noexcept { return *m_dialogLayer; }
    WelcomeScreen& getWelcomeScreen() const noexcept;
    TipView& getTipView() const noexcept { return *m_tipView; }
    AudioEditorBase& getEditor() const noexcept { return m_editor; }
    MainMenu& getMainMenu() const noexcept { return *m_mainMenu; }

    /** Registers the "PRESET" section's program-file entries: "Load FXP", "Save FXP" and, for library
        administrators, "Save as XML (Admin only)". */
    void addFxpMenuEntriesToPresetMenuSection() override;
    /** The FXP file entries (load, save, and save as XML for an administrator), as the preset section shows
        them. */
    void addFxpEntries (CallbackPopupMenu& menu);

    juce::Component& getRack() noexcept override { return *this; }
    /** Into the main menu's "PRESET", "PRESET LIBRARY" and "ADMIN: PACKS" sections. */
    void addMenuEntries (MenuSection section, MenuBuilder builder) override;
    LibraryContext& getLibraryContext() const noexcept override;
    /** Chooses a program file and loads it. */
    void loadFxp();
    /** Chooses where to save the document as a program file in `format` and saves it there. */
    void saveFxp (ProgramFile::Format format);
    const juce::File& getProgramFileFolder() const noexcept { return m_programFileFolder; }

    /** Adds the help button to the header, unless the configuration leaves it out. Called once by the owner.
     */
    void addHelpButtons();

    /** Prepares the overlay picture (a `Splash`, hidden, above everything but the dialogs) and the help
       button, whose default action shows and hides it. */
    virtual void createSplash (const BinaryObject& resource);
    /** Shows the overlay when hidden, hides it when shown; nothing before `createSplash`. */
    virtual void toggleSplash();
    Splash* getSplash() const noexcept { return m_splash; }

    /** The header's buttons; null when the configuration leaves them out (or before `addHelpButtons`). */
    ClickControl* getProductLink() const noexcept { return m_productLink; }
    ClickControl* getMakerLink() const noexcept { return m_makerLink; }
    ClickControl* getHelpButton() const noexcept { return m_helpButton; }

private:
    void addLayers();
    void addTipLine();
    void addLogos();
    /** Reports a program-file fault in the error dialog. */
    std::function<void (const juce::String&)> reporter() const;

    AudioEditorBase& m_editor;
    Observed<QvComponent> m_headerLayer = nullptr;
    Observed<QvComponent> m_dialogLayer = nullptr;
    // Children of the editor, not of this screen: the editor's teardown can delete them before this screen.
    juce::Component::SafePointer<WelcomeScreen> m_welcomeScreen;
    Observed<TipView> m_tipView = nullptr;
    Observed<ClickControl> m_productLink = nullptr;
    Observed<ClickControl> m_makerLink = nullptr;
    Observed<ClickControl> m_helpButton = nullptr;
    juce::Component::SafePointer<Splash> m_splash; // a child of the editor, like the welcome screen
    std::unique_ptr<MainMenu> m_mainMenu;
    /** The folder the program-file choosers open in, and their one pending chooser. */
    juce::File m_programFileFolder;
    std::unique_ptr<juce::FileChooser> m_fileChooser;
};
} // namespace wr
