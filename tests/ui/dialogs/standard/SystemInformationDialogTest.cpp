/*
 * Opens the system-information dialog on small hand-made reports and checks its layout, its
 * literal text, its scrolling and its two buttons. A test builds a tree of sections, hands it to
 * open() and reads the positions and text segments back from the dialog's controls. Copied text
 * goes into a list and the dialog's answers into the fixture's results, where the button test
 * looks for them. The dialog deletes itself once closed, so the tests hold it by plain pointer and
 * read it only while it is open.
 */
#include "StandardDialogFixture.h"
#include "ReportSections.h"

#include "ui/dialogs/standard/SystemInformationDialog.h"
#include "ui/toolkit/elements/TextElement.h"

namespace wr::test
{
namespace
{
    // The control must have an element of this name, as the pointer is dereferenced at once. An
    // element of another type makes the reference cast throw, which fails the test.
    TextElement& textOf (RegionClickControl& control)
    {
        return dynamic_cast<TextElement&> (*control.findElement ("FRONT"));
    }
} // namespace

class SystemInformationDialogs : public StandardDialogFixture
{
protected:
    // The 400 and the 14 passed here return in the tests as the panel's greatest height and the
    // gap between two sections.
    SystemInformationDialog* open (const juce::ValueTree& report)
    {
        auto* dialog = prepare<SystemInformationDialog, CommonStyleClass::SystemInformationDialog_Default> (
            std::make_unique<SystemInformationDialog> (800, 400, 14, report));
        // The list takes the place of the system clipboard, so a test run neither reads nor
        // overwrites it.
        dialog->setClipboard ([this] (const juce::String& text) { copies.add (text); });
        // The answers go into a vector of the base class because the layer is torn down in the
        // base destructor, when the members of this class are already destroyed.
        dialog->openWithCallback ([this] (const int& index) { results.push_back (index); });
        return dialog;
    }

    juce::StringArray copies;
};

TEST_F (SystemInformationDialogs, RowsAlignTheirValuesAfterTheWidestNameAndALongValuePushesTheNextRow)
{
    juce::ValueTree report ("Report");
    report.appendChild (
        reportSection ("Host", {{"Name", "Reaper"},
                                {"Path", juce::String::repeatedString ("/a long/folder name", 30)},
                                {"Sample rate", "44100"}}),
        nullptr);
    report.appendChild (reportSection ("Empty", {}), nullptr);
    auto* dialog = open (report);

    ASSERT_EQ (dialog->getSections().size(), 2u);
    const auto& host = dialog->getSections()[0];
    EXPECT_EQ (textOf (*host.titleControl).getSegments().front().tag, "e");
    ASSERT_EQ (host.nameControls.size(), 3u);
    int widest = 0;
    for (auto* name : host.nameControls)
        widest = std::max (widest, name->getWidth());
    // One value column serves the whole section: the widest name sets it, so a single longer name
    // moves the values of all three rows.
    const int valueX = SystemInformationDialog::rowIndent + widest + SystemInformationDialog::nameGap;
    const int top = host.titleControl->getBottom();
    for (std::size_t row = 0; row < 3; ++row)
    {
        // Written as a number on purpose of the check: valueX follows rowIndent when that constant
        // changes, this line does not.
        EXPECT_EQ (host.nameControls[row]->getX(), 30);
        EXPECT_EQ (host.valueControls[row]->getX(), valueX);
        EXPECT_EQ (host.nameControls[row]->getY(), host.valueControls[row]->getY());
    }
    EXPECT_EQ (host.valueControls[0]->getY(), top);
    EXPECT_GT (host.valueControls[1]->getHeight(), host.valueControls[0]->getHeight()); // wrapped over lines
    // The wrapped value is taller than its name, so the next row has to start below the value.
    EXPECT_EQ (host.valueControls[2]->getY(), host.valueControls[1]->getBottom());
    EXPECT_LE (host.valueControls[1]->getRight(),
               dialog->getContent()->getWidth()); // wrapped at the content width

    const auto& empty = dialog->getSections()[1];
    EXPECT_TRUE (empty.nameControls.empty());
    EXPECT_EQ (empty.titleControl->getY(), host.valueControls[2]->getBottom() + 14);
    EXPECT_LT (dialog->getPanel()->getHeight(), 400); // a short report shrinks the dialog
}

TEST_F (SystemInformationDialogs, AnEmptyValueKeepsTheLineOfItsNameAndNoTwoTextsOverlap)
{
    // An empty region (the C locale names none), in the middle of a section and last in one.
    juce::ValueTree report ("Report");
    // If a row took its height from its value alone, the empty `Region` would add nothing and
    // `Memory` would be drawn over it. Last in a section, it would do the same to the next title.
    report.appendChild (
        reportSection ("System", {{"OS name", "Linux"}, {"Region", ""}, {"Memory", "15.6 GB"}}), nullptr);
    report.appendChild (reportSection ("Locale", {{"Language", "C"}, {"Region", ""}}), nullptr);
    report.appendChild (reportSection ("CPU", {{"Cores", 8}}), nullptr);
    auto* dialog = open (report);

    std::vector<RegionClickControl*> texts;
    for (const auto& section : dialog->getSections())
    {
        texts.push_back (section.titleControl);
        for (std::size_t row = 0; row < section.nameControls.size(); ++row)
        {
            EXPECT_GT (section.nameControls[row]->getHeight(), 0);
            texts.push_back (section.nameControls[row]);
            texts.push_back (section.valueControls[row]);
        }
    }
    // Three titles, and a name and a value for each of 3 + 2 + 1 rows, make 15 texts. The count
    // shows that empty values have a control too.
    ASSERT_EQ (texts.size(), 3u + 2 * 6);
    // Each pair is compared once. Rectangles that merely share an edge do not intersect, so rows
    // may touch.
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE (texts[i]->getBounds().intersects (texts[j]->getBounds()))
                << textOf (*texts[i]).getText() << " over " << textOf (*texts[j]).getText();
}

TEST_F (SystemInformationDialogs, CopyPutsTheTextOnTheClipboardAndStaysOpenOkCloses)
{
    juce::ValueTree report ("Report");
    report.appendChild (reportSection ("CPU", {{"Cores", 8}}), nullptr);
    auto* dialog = open (report);
    // Fetched while the dialog is still there; after the push on Ok only the overlay is watched,
    // through a pointer that becomes null when it is deleted.
    auto* overlay = dialog->getOverlay();
    push (*dialog->getButtons()[1]);
    push (*dialog->getButtons()[1]);
    // Two equal entries show that the first copy left the dialog open and its text unchanged.
    EXPECT_EQ (copies, (juce::StringArray{"CPU\n    Cores:\t8\n", "CPU\n    Cores:\t8\n"}));
    EXPECT_FALSE (dialog->isClosed());
    push (*dialog->getButtons()[0]);
    EXPECT_TRUE (closes (overlay));
    EXPECT_TRUE (results.empty()); // the dialog reports nothing
}

TEST_F (SystemInformationDialogs, ValuesFromTheSystemAreShownAsTheyStandNeverAsLinks)
{
    juce::ValueTree report ("Report");
    // Both strings have the form of link markup. A single segment that holds the whole string,
    // brackets included, proves that it was not parsed; the title differs only in its tag.
    report.appendChild (
        reportSection ("Host [x|link|file:///etc/passwd]", {{"Path", "[x|link|javascript:x]^"}}), nullptr);
    auto* dialog = open (report);
    auto& value = textOf (*dialog->getSections()[0].valueControls[0]);
    ASSERT_EQ (value.getSegments().size(), 1u);
    EXPECT_EQ (value.getSegments()[0].tag, "");
    EXPECT_EQ (value.getSegments()[0].text, "[x|link|javascript:x]^");
    auto& title = textOf (*dialog->getSections()[0].titleControl);
    ASSERT_EQ (title.getSegments().size(), 1u);
    EXPECT_EQ (title.getSegments()[0].tag, "e");
    EXPECT_EQ (title.getSegments()[0].text, "Host [x|link|file:///etc/passwd]");
}

TEST_F (SystemInformationDialogs, ATallReportScrolls)
{
    juce::ValueTree report ("Report");
    // Ten titles and twenty rows need more than 400 pixels, so the panel stops at exactly that
    // height and the holder grows past the viewport instead.
    for (int i = 0; i < 10; ++i)
        report.appendChild (
            reportSection ("Section " + juce::String (i), {{"Row", "value"}, {"Other row", 42}}), nullptr);
    auto* dialog = open (report);
    EXPECT_EQ (dialog->getPanel()->getHeight(), 400);
    EXPECT_GT (dialog->getHolder()->getHeight(), dialog->getViewport()->getHeight());
    EXPECT_TRUE (dialog->getViewport()->isVerticalScrollBarShown());
}
} // namespace wr::test
