/*
 * Lets the user edit a pack's teaser text and picture, and hands back an edited pack only on
 * "Save". createUi builds the controls inside m_content, finishLayout places them and buttonPushed
 * reads them, so they have to run in that order. The picture travels as a hash: a chosen file is
 * checked and stored, the PackImage gets the hash, and "Save" asks the PackImage for it again.
 * m_pack keeps the values the dialog was opened with throughout.
 */
#include "ui/library/EditPackDialog.h"

#include "library/LibraryConstants.h"
#include "library/LibraryFileStore.h"
#include "ui/toolkit/controls/ClickControl.h"
#include "ui/toolkit/core/UiContext.h"
#include "ui/dialogs/DialogTexts.h"
#include "ui/toolkit/fields/TextEditors.h"
#include "ui/toolkit/svg/EmbeddedSvg.h"
#include "ui/toolkit/svg/Svg.h"

namespace wr
{
namespace
{
    constexpr int viewWidth = 130;
    constexpr int labelWidth = 103;
    constexpr int editorLeft = 128;
    constexpr int editorWidth = 290;
    constexpr int editorHeight = 88;
    constexpr int lineHeight = 26;
    constexpr int rightColumnWidth = 246;
    constexpr int mainButtonWidth = 120;
    constexpr int imageButtonWidth = 62;
    constexpr int gap = 6;
} // namespace

// For a width of 130 the height is 130 * 100 / 156 = 83 in whole numbers. The multiplication has
// to come first, as 100 / 156 alone would be 0. The size is set before the placeholder is fitted
// to it, and setImageHash scales pictures to it.
PackImage::PackImage (const UicCarrier& carrier, juce::File folder)
    : QvComponent (carrier), m_folder (std::move (folder))
{
    // As wide as the view, in the pictures' proportions.
    setSize (viewWidth, viewWidth * EditPackDialog::pictureHeight / EditPackDialog::pictureWidth);
    // The placeholder is drawn at the view's size; without a UI context there is none.
    if (auto* context = carrier.getUiContext())
        if (auto* cache = context->getData().getSvgSourceCache())
        {
            auto placeholder = createSvg (embeddedSvgSource ("pack_image.svg"), *cache);
            placeholder->setTransformToFit (getLocalBounds().toFloat(),
                                            juce::RectanglePlacement::stretchToFit);
            placeholder->setInterceptsMouseClicks (false, false);
            m_placeholder = &addOwnedAndMakeVisible (*this, std::move (placeholder));
        }
}

PackImage::~PackImage() = default;

void PackImage::setImageHash (const juce::String& hash)
{
    // Cleared first, so that a missing, too large or unreadable file ends with the placeholder and
    // an empty hash instead of the former picture.
    m_image = {};
    const auto file = LibraryFileStore::getHashedFilePath (m_folder, hash);
    if (file.existsAsFile() && file.getSize() <= EditPackDialog::maxPictureFileBytes)
        if (const auto loaded = juce::ImageFileFormat::loadFrom (file); loaded.isValid())
            m_image = loaded.rescaled (getWidth(), getHeight(), juce::Graphics::highResamplingQuality);
    m_hash = m_image.isValid() ? hash : juce::String();
    if (m_placeholder != nullptr)
        m_placeholder->setVisible (!m_image.isValid());
    repaint();
}

void PackImage::paint (juce::Graphics& g)
{
    // The picture was already scaled to the view in setImageHash, so the identity transform is
    // enough. A later change of the view's size would not rescale it.
    if (m_image.isValid() && !g.getClipBounds().isEmpty())
        g.drawImageTransformed (m_image, juce::AffineTransform());
}

// LineInputDialog is the first base, so it is complete when the callback handler is given a
// reference to the dialog.
EditPackDialog::EditPackDialog (const PackInfo& pack, juce::File libraryFolder, Reporter report)
    : LineInputDialog (739, 380, "Edit Pack Profile", {}), DialogCallbackHandler<EditPackDialogResult> (
                                                               static_cast<AbstractDialog&> (*this)),
      m_pack (pack), m_folder (std::move (libraryFolder)), m_report (std::move (report))
{
    m_maxLength = LibraryConstants::maxTeaserLength;
    m_allowedCharacters = LibraryConstants::textCharacters;
}

EditPackDialog::~EditPackDialog() = default;

void EditPackDialog::createUi (const UicCarrier* owner, juce::Component* parent)
{
    // Its buttons lie in the right column, beside the teaser, so the content keeps its full height.
    TitleDialog::createUi (owner, parent);

    m_teaserLabel = createMessageText ("Pack Text", nullptr);
    setTextWidth (*m_teaserLabel, labelWidth);
    auto editor = createEditor (*m_content, m_pack.teaser);
    auto& field = editor->getEditor();
    field.setMultiLine (true, true);
    field.setReturnKeyStartsNewLine (true);
    field.setTextToShowWhenEmpty (
        "Add a Pack teaser text.",
        field.findColour (juce::TextEditor::textColourId).withMultipliedAlpha (0.5f));
    addOwnedAndMakeVisible (*m_content, std::move (editor));

    // The Button enum counts Cancel, Save, Set and Delete as 0 to 3, so this row is built before
    // the picture's row and the labels keep that order.
    auto mainButtons = buildButtonRow (mainButtonWidth, {"Cancel", "Save"});
    m_buttonRow = &addOwnedAndMakeVisible (*m_content, std::move (mainButtons));

    auto area = std::make_unique<QvComponent> (static_cast<const UicCarrier&> (*m_content));
    // The area lets clicks through but its children may still take them.
    area->setInterceptsMouseClicks (false, true);
    m_imageArea = &addOwnedAndMakeVisible (*m_content, std::move (area));
    m_image = &addOwnedAndMakeVisible (*m_imageArea, std::make_unique<PackImage> (*m_content, m_folder));

    m_imageButtonRow =
        &addOwnedAndMakeVisible (*m_content, buildButtonRow (imageButtonWidth, {"Set", "Delete"}));

    m_formatText = createDetailText ("JPG or PNG (156x100)");
    setTextWidth (*m_formatText, rightColumnWidth);

    // Comes after both button rows, because updateDeleteButton looks up "Delete" among the
    // finished buttons.
    m_image->setImageHash (m_pack.image_hash);
    updateDeleteButton();
}

void EditPackDialog::finishLayout()
{
    const int w = m_content->getWidth(), h = m_content->getHeight();
    const int column = juce::jmin (w, rightColumnWidth);

    m_teaserLabel->setTopLeftPosition (0, (lineHeight - m_teaserLabel->getHeight()) / 2);
    m_editorControl->setBounds (editorLeft, 0, editorWidth, editorHeight);

    // The row sits at the bottom of the right column. With h = 300 and a row 30 high its centre is
    // at 285, so it ends at 300.
    const int d = juce::jmin (h, m_buttonRow->getHeight());
    m_buttonRow->setCentrePosition (w - column + column / 2, h - d + d / 2);

    // Centres the picture in the column: (246 - 130) / 2 gives an inset of 58 and a width of 130.
    // In a column narrower than the picture the inset turns negative and the width stays 130.
    const int inset = (column - m_image->getWidth()) / 2;
    const int x = w - column + inset, width = juce::jmax (0, column - 2 * inset);
    // From here the space above the main buttons is handed out from the top: picture, gap, picture
    // buttons, gap, note. Each takes at most what is left, so no height goes below zero. With 200
    // above, the picture takes 83 and the gap 6, leaving 111; with 85, the gap shrinks to 2 and
    // the buttons get no height.
    const int above = h - d >= contentGap ? h - d - contentGap : 0;
    m_imageArea->setBounds (x, 0, width, juce::jmin (above, m_image->getHeight()));

    const int imageGap = juce::jmin (above - m_imageArea->getHeight(), gap);
    const int rest = above - m_imageArea->getHeight() - imageGap;
    m_imageButtonRow->setBounds (x, m_imageArea->getBottom() + imageGap, width,
                                 juce::jmin (rest, m_imageButtonRow->getHeight()));

    setTextWidth (*m_formatText, rightColumnWidth);
    const int below = rest - m_imageButtonRow->getHeight();
    const int noteGap = juce::jmin (below, gap);
    const int noteHeight = juce::jmin (below - noteGap, m_formatText->getHeight());
    m_formatText->setCentrePosition (x + width / 2, m_imageButtonRow->getBottom() + noteGap + noteHeight / 2);
}

// "Set" and "Delete" return early and keep the dialog open; every other index reports a result and
// then closes it. report() carries that result to the dialog's callback, whereas m_report carries
// messages about refused pictures.
void EditPackDialog::buttonPushed (ClickControl*, int index)
{
    switch (index)
    {
    case setButton:
        askForPicture();
        return;
    case deleteButton:
        // The file stays: other packs, or a save that is cancelled, may still name it.
        m_image->setImageHash ({});
        updateDeleteButton();
        return;
    case saveButton:
    {
        // Starts from a copy of the pack, so fields that are not edited here go back unchanged.
        auto edited = m_pack;
        edited.teaser = m_editorControl->getEditor().getText();
        edited.image_hash = m_image->getImageHash();
        report ({edited, saveButton});
        break;
    }
    default:
        report ({PackInfo{}, index});
        break;
    }
    if (!m_closed)
    {
        // Set before the UI is removed, so a push arriving during the removal does not remove it a
        // second time.
        m_closed = true;
        removeUi();
    }
}

void EditPackDialog::askForPicture()
{
    // The answer may come after the dialog has gone: it asks for its picture area first.
    juce::Component::SafePointer<QvComponent> area (m_imageArea);
    auto answer = [area, this] (const juce::File& file)
    {
        if (area != nullptr)
            takePictureFile (file);
    };
    if (m_askForFile)
    {
        m_askForFile (std::move (answer));
        return;
    }
    // launchAsync returns at once, so the chooser is held in a member until the user has answered.
    m_fileChooser = std::make_unique<juce::FileChooser> (
        "Choose a Pack picture", juce::File::getSpecialLocation (juce::File::userHomeDirectory));
    // After a cancel getResult() is an empty file, which takePictureFile ignores.
    m_fileChooser->launchAsync (
        juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
        [answer] (const juce::FileChooser& chooser) { answer (chooser.getResult()); });
}

void EditPackDialog::takePictureFile (const juce::File& file)
{
    if (file == juce::File())
        return; // cancelled: the user knows why nothing changed

    // Decoding is only tried on files of a sensible size: a huge one would be read whole first.
    juce::Image image;
    if (file.existsAsFile() && file.getSize() <= maxPictureFileBytes)
        image = juce::ImageFileFormat::loadFrom (file);
    // A missing file, one above 16 MB and one that cannot be decoded all end here with the same
    // message.
    if (!image.isValid())
    {
        m_report ("Image is broken.");
        return;
    }
    if (image.getWidth() != pictureWidth || image.getHeight() != pictureHeight)
    {
        m_report ("Image size is wrong.");
        return;
    }

    // The decoded picture is written again as PNG, so a JPG is stored as PNG too.
    juce::MemoryOutputStream png;
    juce::PNGImageFormat format;
    juce::String hash;
    if (format.writeImageToStream (image, png))
        hash = LibraryFileStore::storeContent (m_folder, png.getMemoryBlock());
    // Loads the picture back from the library folder, so the view shows what was stored and not
    // the user's file.
    m_image->setImageHash (hash);
    updateDeleteButton();
}

void EditPackDialog::updateDeleteButton()
{
    // "Delete" has index 3, so the list needs at least four buttons before it is asked for. Call
    // this after each change of the picture.
    if (static_cast<int> (m_buttons.size()) > deleteButton)
        m_buttons[deleteButton]->setEnabled (m_image->hasImage());
}

void EditPackDialog::notOpened()
{
    // Nothing to show it over: it goes unanswered, and its host lets it go.
    m_closed = true;
    // -1 is none of the Button values, so a callback that waits for saveButton does nothing.
    report ({PackInfo{}, -1});
    dropFromHost();
}
} // namespace wr
