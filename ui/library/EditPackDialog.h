#pragma once

#include "library/LibraryTables.h"
#include "ui/dialogs/standard/InputDialogs.h"
#include "ui/toolkit/core/Observed.h"

#include <functional>
#include <memory>
#include <utility>

namespace wr
{
class EditorControl;
class Svg;

/** A pack picture of the library, shown from the name its file is stored under (its hash), fitted to the
    view; a placeholder while there is none. */
class PackImage : public QvComponent
{
public:
    /** Pictures are read from `folder` (the library's data folder). */
    PackImage (const UicCarrier& carrier, juce::File folder);
    ~PackImage() override;

    /** Shows the picture stored under `hash`; none (and an empty hash) for an empty hash or a file that is
        missing or no picture. */
    void setImageHash (const juce::String& hash);
    const juce::String& getImageHash() const noexcept { return m_hash; }
    bool hasImage() const noexcept { return m_image.isValid(); }
    const juce::Image& getImage() const noexcept { return m_image; }

    void paint (juce::Graphics& g) override;

private:
    juce::File m_folder;
    juce::Image m_image;
    juce::String m_hash;
    Observed<Svg> m_placeholder = nullptr;
};

/** What the pack dialog reports: the edited pack and the pushed button (0 "Cancel", 1 "Save", -1 gone
    unanswered); the pack is empty unless "Save" was pushed. */
using EditPackDialogResult = std::pair<PackInfo, int>;

/** Edits a pack's teaser text and picture. The picture is chosen from a file ("Set"), checked, stored once
    in the library folder as PNG and named by its hash; "Delete" takes it off the pack (the file stays). */
class EditPackDialog : public LineInputDialog, public DialogCallbackHandler<EditPackDialogResult>
{
public:
    /** Asks for one file and answers, later, with it, or with no file when the user cancelled. */
    using FileAsker = std::function<void (std::function<void (const juce::File&)> answer)>;
    using Reporter = std::function<void (const juce::String& text)>;

    /** The size a pack picture must have. */
    static constexpr int pictureWidth = 156;
    static constexpr int pictureHeight = 100;
    /** Files larger than this are refused unread: no pack picture comes near it. */
    static constexpr juce::int64 maxPictureFileBytes = 16 * 1024 * 1024;
    /** The buttons, in the order their indices count. */
    enum Button
    {
        cancelButton = 0,
        saveButton,
        setButton,
        deleteButton
    };

    /** For `pack`, with pictures stored in `libraryFolder`; messages about a refused picture go to
        `report`. The file asker is the system's file chooser until one is set. */
    EditPackDialog (const PackInfo& pack, juce::File libraryFolder, Reporter report);
    ~EditPackDialog() override;

    void setFileAsker (FileAsker asker) { m_askForFile = std::move (asker); }

    void createUi (const UicCarrier* owner, juce::Component* parent) override;
    void finishLayout() override;
    void buttonPushed (ClickControl* button, int index) override;

    /** Takes the picture of the file the user chose (none: cancelled, nothing happens). A file that is no
        picture, too large, or of another size than 156 x 100 is reported and leaves the picture as it was.
     */
    void takePictureFile (const juce::File& file);

    PackImage* getPackImage() const noexcept { return m_image; }
    EditorControl* getTeaserEditor() const noexcept { return m_editorControl; }
    QvComponent* getImageButtonRow() const noexcept { return m_imageButtonRow; }

protected:
    void notOpened() override;

private:
    void askForPicture();
    void updateDeleteButton();

    PackInfo m_pack;
    juce::File m_folder;
    Reporter m_report;
    FileAsker m_askForFile;
    std::unique_ptr<juce::FileChooser> m_fileChooser;
    Observed<RegionClickControl> m_teaserLabel = nullptr;
    Observed<QvComponent> m_imageArea = nullptr;
    Observed<PackImage> m_image = nullptr;
    Observed<QvComponent> m_imageButtonRow = nullptr;
    Observed<RegionClickControl> m_formatText = nullptr;
};

namespace LibraryStyleClass
{
    class EditPackDialog_Default : public AbstractStyleClass::DialogStyle<EditPackDialog>
    {
    };
} // namespace LibraryStyleClass
} // namespace wr
