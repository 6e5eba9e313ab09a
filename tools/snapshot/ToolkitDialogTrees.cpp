/*
 * Builds the sample screens for the toolkit's dialogs and its row of controls from fixed texts and
 * values. The dialog trees start from a `DialogScreen`, which owns a `Dialogs` object and the
 * layer it works on; each then opens a dialog directly or sends a report event. The control row
 * places its elements by hand from left to right. Child components are mostly held by raw pointer,
 * and the two screen classes clear them in their destructors, before the members those children
 * use are gone.
 */
#include "ToolkitDialogTrees.h"

#include "resources/EmbeddedResources.h"
#include "runtime/events/Event.h"
#include "ui/styles/ProductStyles.h"
#include "ui/styles/ProductUiContextData.h"
#include "ui/toolkit/buttons/Buttons.h"
#include "ui/toolkit/core/QvComponent.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/dialogs/DialogInfoAttachment.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/standard/SystemInformationDialog.h"
#include "ui/toolkit/fields/ProgressBar.h"
#include "ui/toolkit/fields/SearchControl.h"
#include "ui/toolkit/fields/TextEditors.h"

namespace wr::snapshot
{
namespace
{
    /** A dark screen that owns a dialog owner and its layer. */
    class DialogScreen : public QvComponent
    {
    public:
        explicit DialogScreen (const UicCarrier& carrier)
            : QvComponent (carrier), m_dialogs (carrier, nullptr)
        {
            // Sized here and not left to `render`, because the tree functions open their dialogs
            // before `render` sets any bounds.
            setBounds (0, 0, 1040, 635);
            m_layer = new QvComponent (carrier);
            m_layer->setBounds (getLocalBounds());
            addAndMakeVisible (m_layer);
            // A launcher that does nothing: following a link in a sample dialog opens no browser.
            m_dialogs.setUrlLauncher ([] (const juce::URL&) {});
            m_dialogs.initialize (*m_layer);
        }

        // The destructor's body runs before the members are destroyed, so `m_dialogs` still exists
        // while the children are cleared.
        ~DialogScreen() override { deleteChildrenLastFirst (*this); }

        void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff2a2a30)); }

        Dialogs& getDialogs() noexcept { return m_dialogs; }

    private:
        Dialogs m_dialogs;
        // A child of this screen, which does not own it through this pointer.
        QvComponent* m_layer = nullptr;
    };

    /** The strip the control row stands on, owning the state of its search fields. */
    class ControlRow : public QvComponent
    {
    public:
        using QvComponent::QvComponent;
        // The search field works on `search`, so the children must be cleared while that member is
        // still alive.
        ~ControlRow() override { deleteChildrenLastFirst (*this); }

        void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff19191c)); }

        SimpleStateModel<juce::String> search;
    };

    // Gives the control row's buttons one common look; the caller sets position and state.
    std::unique_ptr<SvgButton> pictureButton (const UicCarrier& carrier)
    {
        auto button = SvgSet (Resources::button_reset_1a_svg)
                          .withPadding (juce::BorderSize<int> (6))
                          .createSvgButton (carrier, true);
        const juce::Colour backs[] = {juce::Colour (0x1affffff), juce::Colour (0x2effffff),
                                      juce::Colour (0x42ffffff), juce::Colour (0xffec7811),
                                      juce::Colour (0xfff08a30), juce::Colour (0xffd06a0c),
                                      juce::Colour (0x0dffffff)};
        // Colour ids come in two blocks of seven, the second offset by 7. State 6 therefore sets
        // id 6 to its entry in `backs` and id 13 to white at 40 % opacity (0x66 of 0xff), while
        // ids 7 to 12 are opaque white.
        for (int state = 0; state < 7; ++state)
        {
            button->setColour (state, backs[state]);
            button->setColour (state + 7, state == 6 ? juce::Colour (0x66ffffff) : juce::Colours::white);
        }
        button->setCorners (3.0f, {true, true, true, true});
        return button;
    }
} // namespace

std::unique_ptr<UiContextData> createProductContext()
{
    // The callback gives the same palette name at every call, so the pictures do not depend on a
    // user's setting.
    return std::make_unique<ProductUiContextData> (nullptr, [] { return juce::String ("default"); });
}

std::unique_ptr<juce::Component> createDialogTree (const UicCarrier& carrier)
{
    // The screen owns the `Dialogs` that makes the dialog, so it has to be returned with it and
    // not just the dialog.
    auto screen = std::make_unique<DialogScreen> (carrier);
    auto* dialog = screen->getDialogs().createConfirmDialog (
        "Delete preset", "Delete the preset [Warm Pad|e] from the library? It cannot be restored.",
        "Presets are kept in [your library folder|link|https://example.com/help].", {"Delete", "Cancel"});
    // The attachment is added, styled and given its link handler before the dialog opens. It
    // shares the handler of the screen's `Dialogs`, and so the launcher that does nothing.
    auto* info =
        &DialogInfoAttachment::attach (*dialog, 3, 292, "Deleted presets leave every [pack|e] they were in.");
    info->setStyle (std::make_unique<CommonStyleClass::DialogInfoAttachment_Default>());
    info->setLinkHandler (screen->getDialogs().getLinkHandler());
    dialog->open();
    return screen;
}

std::unique_ptr<juce::Component> createReportTree (const UicCarrier& carrier)
{
    auto screen = std::make_unique<DialogScreen> (carrier);
    // As a load's report reaches the editor: apostrophes and quotation marks in its paragraphs.
    screen->getDialogs().handleEvent (
        StringEvent (reportActionId,
                     "Preset not loaded\nThe preset's compressed data is damaged.\n\nThe preset "
                     "\"Warm Pad\" was not loaded: the current one is kept.\n\nIt's still in the library."));
    return screen;
}

namespace
{
    /** A screen shown with every scrolling view in it at its end, where a cut text says it was cut. */
    class ScrolledToTheEnd final : public juce::Component
    {
    public:
        explicit ScrolledToTheEnd (std::unique_ptr<juce::Component> screen) : m_screen (std::move (screen))
        {
            // Adds the screen without taking it over: `m_screen` owns it and is destroyed before
            // the base class, so the screen can still detach from a living parent.
            addAndMakeVisible (*m_screen);
        }

        void resized() override
        {
            // The bounds must be set first, since a new size can change the height of the views
            // and with it where their end lies.
            m_screen->setBounds (getLocalBounds());
            scrollToTheEnd (*m_screen);
        }

    private:
        static void scrollToTheEnd (juce::Component& component)
        {
            // The height of the content is more than can be scrolled, and the viewport limits it:
            // 1000 high content in a 300 high view stops at 700. Content that fits stays at 0.
            if (auto* viewport = dynamic_cast<juce::Viewport*> (&component))
                if (auto* viewed = viewport->getViewedComponent())
                    viewport->setViewPosition (0, viewed->getHeight());
            // Goes on below a viewport as well, so views nested in another one are scrolled too.
            for (auto* child : component.getChildren())
                scrollToTheEnd (*child);
        }

        std::unique_ptr<juce::Component> m_screen;
    };
} // namespace

std::unique_ptr<juce::Component> createLongReportTree (const UicCarrier& carrier)
{
    auto screen = std::make_unique<DialogScreen> (carrier);
    // A service's answer far longer than a dialog shows: it is cut, and the cut says how long it was.
    juce::String answer ("Download failed\nThe server answered:\n\n");
    juce::MemoryOutputStream body;
    for (int line = 0; line < 400; ++line)
        body << "Line " << line << " of the server's error page, which goes on and on.\n";
    answer << body.toString();
    screen->getDialogs().handleEvent (StringEvent (reportActionId, answer));
    return std::make_unique<ScrolledToTheEnd> (std::move (screen));
}

std::unique_ptr<juce::Component> createSystemInformationTree (const UicCarrier& carrier)
{
    auto screen = std::make_unique<DialogScreen> (carrier);
    // Turns a title and its rows into one child of the report. Each row is a property keyed by its
    // name, so names must differ within a section: a repeated one would overwrite the earlier
    // value.
    const auto section =
        [] (const juce::String& title, std::initializer_list<std::pair<const char*, juce::var>> rows)
    {
        juce::ValueTree tree ("Section");
        tree.setProperty ("SectionTitle", title, nullptr);
        for (const auto& [name, value] : rows)
            tree.setProperty (name, value, nullptr);
        return tree;
    };
    juce::ValueTree report ("SystemInformation");
    report.appendChild (
        section ("Plugin", {{"Name", "WarpelRack"}, {"Version", "3.5.2"}, {"Type", "Standalone"}}), nullptr);
    // Under the C locale the system names no region: its row is empty.
    report.appendChild (
        section (
            "System",
            {{"OS name", "Linux"}, {"Region", ""}, {"Memory", "15.6 GB"}, {"Up Time", "2 hours, 5 minutes"}}),
        nullptr);
    // An empty value is still set as a property, so the row exists. The counts are passed as
    // numbers, not text.
    report.appendChild (section ("CPU", {{"Model", ""}, {"Cores", 8}, {"Threads", 16}}), nullptr);
    // As the editor opens it at its base size: min (width, 850) - 50 by min (height, 450) - 50.
    screen->getDialogs()
        .prepare (std::make_unique<SystemInformationDialog> (800, 400, 14, report),
                  std::make_unique<CommonStyleClass::SystemInformationDialog_Default>())
        ->open();
    return screen;
}

std::unique_ptr<juce::Component> createControlRowTree (const UicCarrier& carrier)
{
    auto row = std::make_unique<ControlRow> (carrier);
    row->setBounds (0, 0, 420, 60);

    // The left edge of the next element; it moves on by each element's width and a gap.
    int x = 10;
    // The kinds in order: 0 plain, 1 switched on, 2 disabled, 3 underlined.
    for (int kind = 0; kind < 4; ++kind)
    {
        auto button = pictureButton (carrier);
        button->setTopLeftPosition (x, 18);
        if (kind == 1)
            button->setToggleState (true, juce::dontSendNotification);
        if (kind == 2)
            button->setEnabled (false);
        x += button->getWidth() + 8;
        // The row's destructor clears its children, so ownership is let go here; keeping the
        // unique_ptr would delete the button at the end of this pass.
        auto* added = button.release();
        row->addAndMakeVisible (added);
        if (kind == 3)
        {
            struct Accent : AbstractStyleClass::Style<BackgroundButton>
            {
                void applyTo (BackgroundButton& target) const override
                {
                    target.setColour (0, juce::Colour (0xffec7811));
                }
            };
            // The button already has its parent, position and size when the underline is made.
            // `Accent` changes colour 0 alone.
            makeButtonUnderline (added, 3, Accent());
        }
    }

    auto* field = new EditorControl (&carrier, StyleWrapper (&ProductStyles::searchEditorStyle));
    // The second argument keeps the editor from sending a change message for this text.
    field->getEditor().setText ("Warm Pad", false);
    field->setBounds (x + 4, 18, 120, 24);
    row->addAndMakeVisible (field);
    x = field->getRight() + 12;

    // Empty: a filled field shows its text and clear button only once the editor's posted change has run.
    auto* search =
        new SearchControl (row.get(), row->search, "Search", 24,
                           SearchControl::Looks{StyleWrapper (&ProductStyles::searchEditorStyle),
                                                StyleWrapper (&ProductStyles::searchHintLabelStyle)});
    // With buttons of width w the field starts at 46 + 4w and this one ends at 308 + 4w, so the
    // row's 420 suffice up to a button width of 28.
    search->setBounds (x, 18, 130, 24);
    row->addAndMakeVisible (search);

    auto* progress = new ProgressBar (&carrier, {});
    progress->setAttribute (ProgressBarKeys::COLOUR, juce::Colour (0xffec7811));
    // Leaves a margin of 10 on both sides of the 420 wide row and ends at 54, within its height of
    // 60.
    progress->setBounds (10, 50, 400, 4);
    progress->setProgress (0.4f);
    row->addAndMakeVisible (progress);
    return row;
}
} // namespace wr::snapshot
