/*
 * Builds the preset browser's child controls and turns menu choices into changes of the preset
 * library. The controls read and write the manager's view state and preset filter, and listeners
 * on that filter keep the header and the module filter in step. A menu action carries the preset's
 * hash, looks the row up again, asks in a dialog where needed and writes to the database. After
 * the write, either the filter is told to reload the lists or the lines on show are refreshed in
 * place. Dialog answers may come after the browser is gone, so their callbacks hold a safe pointer
 * instead of a bare one.
 */
#include "ui/library/PresetBrowserControl.h"

#include "library/LibraryConstants.h"
#include "library/PresetLibraryDatabase.h"
#include "library/PresetManager.h"
#include "plugin/context/WarpelRackCustomPresetColumnHandler.h"
#include "runtime/events/Event.h"
#include "runtime/events/EventFactory.h"
#include "texts/Texts.h"
#include "ui/library/LibraryContext.h"
#include "ui/toolkit/svg/EmbeddedIcons.h"
#include "ui/library/PresetLine.h"
#include "ui/library/PresetPackFilterControl.h"
#include "ui/library/PresetSearchControl.h"
#include "ui/library/PresetTableView.h"
#include "ui/library/WarpelTags.h"
#include "ui/styles/ProductStyles.h"
#include "ui/toolkit/controls/ClickControl.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/controls/ValueAdapter.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/standard/InputDialogs.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/SvgElement.h"
#include "ui/toolkit/lookandfeel/QvLookAndFeel.h"
#include "ui/toolkit/menus/CallbackPopupMenu.h"
#include "ui/toolkit/tips/ControlTips.h"
#include "ui/toolkit/views/ImagePanel.h"
#include "ui/toolkit/svg/EmbeddedSvg.h"
#include "runtime/text/MarkupEscape.h"

namespace wr
{
// With a width of 1040 and a preset column of 432, the pack area is 605 wide and ends 3 pixels
// before the column, which starts at x 608. Its height is 511 - 55 = 456.
const juce::Rectangle<int> PresetBrowserControl::packFilterBounds{0, 55, width - presetColumnWidth - 3,
                                                                  height - 55};
// Starts at 608 + 31 = 639 and ends at 860, which leaves 14 pixels before the module tags at x
// 874.
const juce::Rectangle<int> PresetBrowserControl::searchBounds{width - presetColumnWidth + 31, 65, 221, 26};
const juce::Rectangle<int> PresetBrowserControl::headerBounds{width - presetColumnWidth, 0, presetColumnWidth,
                                                              110};
// Begins where the header ends, at y 110, and fills the rest: 511 - 110 = 401 high, 429 wide from
// x 611. A change of the header's height has to be made here too.
const juce::Rectangle<int> PresetBrowserControl::tableBounds{width - presetColumnWidth + 3, 110,
                                                             presetColumnWidth - 3, height - 110};
const juce::Point<int> PresetBrowserControl::likedFilterTopLeft{width - presetColumnWidth + 3, 65};
const juce::Point<int> PresetBrowserControl::closeButtonTopLeft{width - 46, 11};
// Absolute, unlike its neighbours: a change of the browser's or the column's width does not move
// the tags.
const juce::Point<int> PresetBrowserControl::tagsTopLeft{874, 73};

namespace
{
    /** The report of a change of a preset that was not written (nothing changed). */
    const juce::String notSavedText ("Error\nThe change of the preset was not saved.");

    /** Where a preset added to a pack stands until an administrator places it. */
    constexpr int defaultPackPosition = 100;

    // Null when the carrier has no context or one of another kind. Callers must check, and then
    // open no dialog.
    Dialogs* dialogsOf (const UicCarrier& carrier)
    {
        auto* context = dynamic_cast<LibraryContext*> (carrier.getUiContext());
        return context != nullptr ? &context->getDialogs() : nullptr;
    }
} // namespace

// The order of the steps matters: the table takes the count label by reference, so
// createTableHeader has to run before the table is made. The filter and the view state are reached
// through m_manager, which the initialiser list has set by then.
PresetBrowserControl::PresetBrowserControl (const UicCarrier& carrier, PresetManager& manager)
    : QvComponent (carrier), m_manager (manager)
{
    createTitle();
    m_packFilterControl = &addOwned (
        std::make_unique<PresetPackFilterControl> (*this, getFilter(), manager.getLibraryDatabase()),
        Bounds (packFilterBounds));
    createLikedFilterButton();
    m_searchControl =
        &addOwned (std::make_unique<PresetSearchControl> (*this, getFilter()), Bounds (searchBounds));
    createTableHeader();
    auto& viewState = getViewState();
    auto table = std::make_unique<PresetTableView> (this, viewState.m_presets, *viewState.m_currentPresetHash,
                                                    *this, *m_countLabel);
    m_tableView = &addOwned (std::move (table), Bounds (tableBounds));
    createCloseButton();
    createWarpelFilter();
}

PresetBrowserControl::~PresetBrowserControl()
{
    // The listeners use the labels, the tags and the reset button, so they go first, while those
    // children still exist; a state change during the teardown then finds nobody to call.
    while (!m_listeners.empty())
        m_listeners.pop_back();
    // Both are null when createWarpelFilter found no module column. Otherwise the tip has to be
    // taken off the tags here, because the next step deletes them.
    if (m_tags != nullptr && m_tagsTip != nullptr)
        m_tags->removeMouseListener (m_tagsTip.get());
    // The table and its lines refer to the browser: they go before its members.
    deleteChildrenLastFirst (*this);
}

// Asked of the manager at each call instead of being kept, so the manager stays the one owner of
// the state.
PresetViewState& PresetBrowserControl::getViewState() const noexcept
{
    return m_manager.getPresetViewState();
}

PresetFilter& PresetBrowserControl::getFilter() const noexcept
{
    return m_manager.getPresetFilter();
}

void PresetBrowserControl::createTitle()
{
    auto title = std::make_unique<LabelElement> (this, LabelText (juce::String ("PRESETS")),
                                                 StyleWrapper (&ProductStyles::browserTitleLabelStyle));
    // The label is measured before it is moved into the browser. Without a default size it gets a
    // width of 120; the height is 20 in both cases.
    const int titleWidth = title->getDefaultSize().value_or (juce::Point<int> (120, 20)).x;
    addOwned (std::move (title), Bounds (18, 17, titleWidth, 20));
}

void PresetBrowserControl::createLikedFilterButton()
{
    // The adapter ties the button straight to the filter's likedOnly state, so a click needs no
    // handler here and the button shows the state the filter holds.
    auto button = std::make_unique<FlipControl> (
        this,
        std::make_unique<ValueAdapter> (static_cast<LimitedIntState&> (getFilter().likedOnly),
                                        ValueAdapter::IntText()),
        makeIconButtonLayout (26), 0, true);
    button->addElement ("FRONT", std::make_unique<SvgElement> (
                                     this, embeddedIconStates ("icon_favorite_preset_search.8a.svg"),
                                     StyleWrapper (&ProductStyles::favouriteFilterSvgStyle)));
    button->setTip (Texts::get().libraryLikedFilterButton.text);
    m_likedFilterButton =
        &addOwned (std::move (button), TopLeft (likedFilterTopLeft.x, likedFilterTopLeft.y));
}

// Stacks the header from back to front: the pack's picture, the shadow, then the title and count
// labels as the shadow's children. The labels' coordinates therefore count from the header's
// corner, not the browser's.
void PresetBrowserControl::createTableHeader()
{
    auto picture = std::make_unique<ImagePanel> (*this);
    // Without a pack image the panel still exists, just without a picture, so packTitleChanged can
    // rely on it.
    if (const auto* empty = getFilter().packImage)
        picture->setImage (*empty, false);
    m_picturePanel = &addOwnedAndMakeVisible (*this, std::move (picture));
    m_picturePanel->toBack();
    m_picturePanel->setBounds (headerBounds);

    auto shadow = std::make_unique<ImagePanel> (*this);
    if (const auto* svg = findEmbeddedSvg ("lib_category_shadow_large.svg"))
        shadow->setImage (*svg, false);
    m_shadowPanel = &addOwnedAndMakeVisible (*this, std::move (shadow));
    m_shadowPanel->toBack();
    m_shadowPanel->setBounds (headerBounds);
    // Clicks pass through the shadow and its labels to what lies beneath.
    m_shadowPanel->setInterceptsMouseClicks (false, false);
    // Sending the shadow to the back put it behind the picture, so the picture is sent back once
    // more. Both also end up behind the controls made earlier, such as the search field.
    m_picturePanel->toBack();

    m_titleLabel = &addOwnedAndMakeVisible (
        *m_shadowPanel,
        std::make_unique<LabelElement> (this, LabelText (juce::String()),
                                        StyleWrapper (&ProductStyles::browserHeadingLabelStyle)));
    m_countLabel = &addOwnedAndMakeVisible (
        *m_shadowPanel,
        std::make_unique<LabelElement> (this, LabelText (juce::String()),
                                        StyleWrapper (&ProductStyles::browserCountLabelStyle)));
    // Added last, since packTitleChanged uses the picture panel and both labels.
    m_listeners.emplace_back (getFilter().packTitle.addValueListener (true, [this] (juce::String title)
                                                                      { packTitleChanged (title); }));
}

// The title is the signal for the picture as well: a new packImage is picked up here when
// packTitle changes, so it must be in place before the title is set.
void PresetBrowserControl::packTitleChanged (const juce::String& title)
{
    // With no image set, the previous picture stays.
    if (const auto* image = getFilter().packImage)
    {
        m_picturePanel->setImage (*image, false);
        // Set again after the image, so that the panel covers the header whatever size the new
        // picture has.
        m_picturePanel->setBounds (headerBounds);
        m_picturePanel->repaint();
    }
    m_titleLabel->setText (LabelText (title));
    const auto size = m_titleLabel->getDefaultSize().value_or (juce::Point<int> (0, 20));
    m_titleLabel->setBounds (33, 30, size.x, size.y);
    // The count follows the title directly and takes the rest of the header. A title 100 wide ends
    // at 133 and leaves the count 432 - 133 = 299; one of 399 or more leaves it no room.
    const int countX = m_titleLabel->getRight();
    m_countLabel->setBounds (countX, m_titleLabel->getY(), m_picturePanel->getWidth() - countX,
                             m_titleLabel->getHeight());
}

// The button gets no click action here; whoever holds the browser reaches it through
// getCloseButton.
void PresetBrowserControl::createCloseButton()
{
    auto button = std::make_unique<ClickControl> (this, nullptr, makeIconButtonLayout (24));
    button->addElement ("BACK", std::make_unique<BackgroundElement> (
                                    this, StyleWrapper (&ProductStyles::browserCloseBackStyle)));
    button->addElement (
        "FRONT", std::make_unique<SvgElement> (this, embeddedIconStates ("icon_close_preset_browser.1a.svg"),
                                               StyleWrapper (&ProductStyles::browserCloseSvgStyle)));
    m_closeButton = &addOwned (std::move (button), TopLeft (closeButtonTopLeft.x, closeButtonTopLeft.y));
}

// Adds the module tags, their caption and the reset button when the preset filter has a module
// column. Otherwise the three pointers stay null, and their getters, which dereference them, must
// not be called.
void PresetBrowserControl::createWarpelFilter()
{
    auto* columnFilter = dynamic_cast<WarpelRackCustomPresetColumnFilter*> (getFilter().customColumnFilter);
    if (columnFilter == nullptr)
        return;
    // References into the manager's filter. The lambdas below capture them by reference, which
    // binds to the sets themselves, so they stay valid after this method returns and for as long
    // as the manager lives.
    auto& required = columnFilter->requiredWarpels;
    auto& excluded = columnFilter->excludedWarpels;

    auto tags = std::make_unique<SelectableWarpelTags> (
        this, required, excluded, m_hoverText, StyleWrapper (&ProductStyles::selectableWarpelTagsStyle));
    // The tags component takes the clicks itself; its children, if it has some, get none.
    tags->setInterceptsMouseClicks (true, false);
    const auto size = WarpelTagGeometry::size();
    m_tags = &addOwned (std::move (tags), Bounds (tagsTopLeft.x, tagsTopLeft.y, size.x, size.y));
    m_tagsTip = std::make_unique<TipClient> (getUiContext(), *m_tags);
    m_tagsTip->setText (Texts::get().warpelRackPresetWarpelFilter.text);
    m_tags->addMouseListener (m_tagsTip.get(), true);

    // Sits above the tags: from y 73 - 13 = 60 to 70, which leaves a gap of 3 pixels.
    m_caption =
        &addOwned (std::make_unique<LabelElement> (this, LabelText (juce::String()),
                                                   StyleWrapper (&ProductStyles::tagFilterLabelStyle)),
                   Bounds (tagsTopLeft.x, tagsTopLeft.y - 13, size.x, 10));
    m_listeners.emplace_back (m_hoverText.addValueListener (true, [this] (juce::String text)
                                                            { m_caption->setText (LabelText (text)); }));

    auto reset = std::make_unique<ClickControl> (this, nullptr, makeIconButtonLayout (12));
    reset->addElement ("BACK", std::make_unique<BackgroundElement> (
                                   this, StyleWrapper (&ProductStyles::warpelFilterResetBackStyle)));
    reset->addElement (
        "FRONT", std::make_unique<SvgElement> (this, embeddedIconStates ("button_reset.1a.svg"),
                                               StyleWrapper (&ProductStyles::warpelFilterResetIconStyle)));
    // Clears both sets through their modifiers, so that listeners, among them showReset below,
    // learn of the change.
    reset->setOnClick (
        [&required, &excluded]
        {
            required.getSimpleModifier()->setValue ({}, StateUpdateContext (0));
            excluded.getSimpleModifier()->setValue ({}, StateUpdateContext (0));
        });
    m_resetButton = &addOwned (std::move (reset), TopLeft (tagsTopLeft.x + size.x + 3, tagsTopLeft.y));

    // Runs for a change of either set but reads both, since the argument holds just the one that
    // changed. With one module required and none excluded the button shows; once both sets are
    // empty it hides.
    const auto showReset = [this, &required, &excluded] (const WarpelIdSet&)
    {
        m_resetButton->setVisible (!required.m_value.empty() || !excluded.m_value.empty());
        m_tags->repaint();
    };
    // Added after the reset button is made, because showReset dereferences it.
    m_listeners.emplace_back (required.addValueListener (true, showReset));
    m_listeners.emplace_back (excluded.addValueListener (true, showReset));
}

void PresetBrowserControl::fillContextMenu (CallbackPopupMenu& menu, const juce::String& hash)
{
    const auto preset = m_manager.getLibraryDatabase().getPreset (hash);
    // An empty hash in the row means that the preset was not found; an empty author marks the
    // user's own preset. For other presets both entries are shown but disabled.
    const bool own = preset.hash.isNotEmpty() && preset.author.isEmpty();
    // The actions keep the hash, not the line's row: a reload may reuse or delete the line meanwhile.
    juce::Component::SafePointer<PresetBrowserControl> browser (this);
    menu.addItem (
        [browser, hash]
        {
            if (browser != nullptr)
                browser->showRenameDialog (hash);
        },
        "Rename", own);
    menu.addItem (
        [browser, hash]
        {
            if (browser != nullptr)
                browser->deletePreset (hash);
        },
        "Delete", own);
}

void PresetBrowserControl::fillRightClickMenu (CallbackPopupMenu& menu, const juce::String& hash)
{
    // Curating the shared library is for administrators only.
    if (!m_manager.m_libraryAdmin)
        return;
    auto& library = m_manager.getLibraryDatabase();
    const auto preset = library.getPreset (hash);
    if (preset.hash.isEmpty())
        return;

    // Library texts are shown as they are, never read as markup. The actions keep the hash and pack names,
    // not the line's row, and do nothing once the browser is gone.
    juce::Component::SafePointer<PresetBrowserControl> browser (this);
    // Kept unescaped, because it also serves as the title of the rename and creator dialogs. The
    // escaping is done where the text enters the menu.
    const auto title = preset.name + " by " + preset.author;
    menu.addSectionHeader (QvLookAndFeel::escapeText (title));
    menu.addItem ({}, QvLookAndFeel::escapeText (preset.hash), false);
    menu.addItem (
        [browser, hash]
        {
            if (browser != nullptr)
                browser->deletePreset (hash);
        },
        "Delete Preset", hash != LibraryConstants::initialPresetKey);

    // The packs the preset is already in decide three things: whether a creator can be set, which
    // packs are left out of "ADD TO PACK", and which packs get a position section.
    const auto holding = library.getPacksOfPreset (hash);
    menu.addItem (
        [browser, hash, title]
        {
            if (browser != nullptr)
                browser->renamePreset (hash, title);
        },
        "Rename Preset");
    // The creator is what a pack credits: presets outside packs have none to set.
    menu.addItem (
        [browser, hash, title]
        {
            if (browser != nullptr)
                browser->setCreator (hash, title);
        },
        holding.isEmpty() ? "Set Creator (For Pack Presets Only)" : "Set Creator", !holding.isEmpty());

    // Makes the action for one pack and number. The inner lambda copies both, because it runs on a
    // click, long after the loops below have moved on.
    const auto place = [browser, hash] (const juce::String& pack, int position)
    {
        return [browser, hash, pack, position]
        {
            if (browser != nullptr)
                browser->placeInPack (hash, pack, position);
        };
    };

    const auto packs = library.getPackNames();
    if (!packs.isEmpty())
        menu.addSectionHeader ("ADD TO PACK");
    for (const auto& pack : packs)
        if (!holding.contains (pack))
            menu.addItem (place (pack, defaultPackPosition), QvLookAndFeel::escapeText (pack));

    for (const auto& pack : holding)
    {
        // A negative position means there is no place to show, so the pack gets no section.
        const int position = library.getPresetPositionInPack (hash, pack);
        if (position < 0)
            continue;
        menu.addSectionHeader (QvLookAndFeel::escapeText ("SET POSITION IN PACK " + pack));
        // The current position is the disabled entry. At position 7, the 7 is disabled and the
        // default 100 can be chosen; at 100 it is the other way round; at 50 no number is
        // disabled.
        for (int number = 1; number <= 20; ++number)
            menu.addItem (place (pack, number), juce::String (number), number != position);
        menu.addItem (place (pack, defaultPackPosition), juce::String (defaultPackPosition) + " (Default)",
                      position != defaultPackPosition);
        for (const int number : {defaultPackPosition + 1, defaultPackPosition + 2})
            menu.addItem (place (pack, number), juce::String (number), number != position);
        menu.addItem (
            [browser, hash, pack]
            {
                if (browser != nullptr)
                    browser->removeFromPack (hash, pack);
            },
            QvLookAndFeel::escapeText ("Remove from " + pack));
    }
}

// Serves both adding and moving. It makes no check for administrator rights: fillRightClickMenu
// does that before it offers the action, and a new caller has to do the same.
void PresetBrowserControl::placeInPack (const juce::String& hash, const juce::String& pack, int position)
{
    m_manager.getLibraryDatabase().setPresetPositionInPack (hash, pack, position);
    getFilter().filterChanged (0);
}

void PresetBrowserControl::removeFromPack (const juce::String& hash, const juce::String& pack)
{
    // The lists are reloaded only when the database reports the removal as done.
    if (m_manager.getLibraryDatabase().removePresetFromPack (hash, pack))
        getFilter().filterChanged (0);
}

void PresetBrowserControl::deletePreset (const juce::String& hash)
{
    const auto preset = m_manager.getLibraryDatabase().getPreset (hash);
    // Checked here and not just in the menu, since the row may have changed since the menu was
    // built. A preset without an author may be deleted by its user, one with an author by
    // administrators alone.
    if (preset.hash.isEmpty() || (preset.author.isNotEmpty() && !m_manager.m_libraryAdmin))
        return;
    auto* dialogs = dialogsOf (*this);
    if (dialogs == nullptr)
        return;
    const auto& texts = Texts::get();
    // The question is read as markup, so the preset's name is escaped: a name with markup
    // characters shows as typed.
    auto* dialog = dialogs->createConfirmDialog (
        texts.deletePresetTitle.text,
        texts.deletePresetQuestion.format ({{"presetName", escapeTextMarkup (preset.name)}}),
        texts.deletePresetHint.text, {"Cancel", "Delete"});
    juce::Component::SafePointer<PresetBrowserControl> browser (this);
    dialog->openWithCallback (
        [browser, hash] (const int& button)
        {
            // The number is the index in the button list: 0 is "Cancel", 1 is "Delete". The
            // browser is tested first, because the lines below reach the manager through it.
            if (browser == nullptr || button != 1)
                return;
            browser->m_manager.getLibraryDatabase().removePreset (hash);
            browser->getFilter().filterChanged (1);
        });
}

void PresetBrowserControl::showRenameDialog (const juce::String& hash)
{
    const auto preset = m_manager.getLibraryDatabase().getPreset (hash);
    // A preset with an author is refused even for an administrator, whose way is renamePreset.
    if (preset.hash.isEmpty() || preset.author.isNotEmpty())
        return;
    const auto& texts = Texts::get();
    askForNewName (hash, preset.name, texts.libraryRenamePresetDialogTitle.text,
                   texts.libraryRenamePresetDialogText.text, "Rename");
}

void PresetBrowserControl::renamePreset (const juce::String& hash, const juce::String& title)
{
    const auto preset = m_manager.getLibraryDatabase().getPreset (hash);
    if (preset.hash.isEmpty() || !m_manager.m_libraryAdmin)
        return;
    // The row's current name fills the field, while the title from the menu, "name by author",
    // heads the dialog.
    askForNewName (hash, preset.name, title, Texts::get().dialogSetPresetNamePrompt.text, "OK");
}

void PresetBrowserControl::setCreator (const juce::String& hash, const juce::String& title)
{
    const auto preset = m_manager.getLibraryDatabase().getPreset (hash);
    if (preset.hash.isEmpty() || !m_manager.m_libraryAdmin)
        return;
    // The old author is copied into the answer, so an unchanged text is recognised without another
    // look-up. An empty or unchanged answer ends without a report.
    askForName (title, Texts::get().dialogSetPresetAuthorPrompt.text, preset.author, "OK",
                [hash, oldAuthor = preset.author] (PresetBrowserControl& browser, const juce::String& author)
                {
                    if (author.isEmpty() || author == oldAuthor)
                        return;
                    auto& library = browser.m_manager.getLibraryDatabase();
                    const auto& texts = Texts::get();
                    // Only a known author: a typing mistake would otherwise start a creator of its own.
                    if (library.countPresetsBy (author) == 0)
                    {
                        // Looks for a known author with a similar name, so that the report can
                        // suggest it; with none found, the plain text is used. Nothing is written
                        // in either case.
                        const auto similar = library.findAuthorLike (author);
                        browser.report (similar.isNotEmpty()
                                            ? texts.errorPresetAuthorNotFoundSuggestion.format (
                                                  {{"name", escapeTextMarkup (author)},
                                                   {"similarName", escapeTextMarkup (similar)}})
                                            : texts.errorPresetAuthorNotFound.format (
                                                  {{"name", escapeTextMarkup (author)}}));
                    }
                    else if (library.setPresetAuthor (hash, author))
                        browser.getFilter().filterChanged (0);
                    else
                        browser.report (notSavedText);
                });
}

// The shared path of the rename and creator dialogs. The answer receives the browser as an
// argument, after the check that it still exists, so callers need not capture a pointer of their
// own.
void PresetBrowserControl::askForName (
    const juce::String& title, const juce::String& prompt, const juce::String& initialName,
    const juce::String& confirmButton,
    std::function<void (PresetBrowserControl&, const juce::String&)> answer)
{
    auto* dialogs = dialogsOf (*this);
    if (dialogs == nullptr)
        return;
    auto* dialog = dialogs->createInputDialog (title, prompt, {}, {"Cancel", confirmButton}, initialName);
    // Length and characters are limited before the dialog opens, so the answer already keeps to
    // the library's rules for names.
    dialog->setMaxLength (LibraryConstants::maxNameLength);
    dialog->setAllowedCharacters (LibraryConstants::nameCharacters);
    juce::Component::SafePointer<PresetBrowserControl> browser (this);
    dialog->openWithCallback (
        [browser, answer = std::move (answer)] (const InputDialogResult& result)
        {
            // Button 1 is the confirming one, after "Cancel" at 0; second holds the text entered.
            if (browser != nullptr && result.first == 1)
                answer (*browser, result.second);
        });
}

void PresetBrowserControl::askForNewName (const juce::String& hash, const juce::String& currentName,
                                          const juce::String& title, const juce::String& prompt,
                                          const juce::String& confirmButton)
{
    askForName (title, prompt, currentName, confirmButton,
                [hash, currentName] (PresetBrowserControl& browser, const juce::String& text)
                {
                    // Trimmed before the comparison, so "Pad " for a preset named "Pad" counts as
                    // unchanged, and a text of spaces alone counts as empty.
                    const auto name = text.trim();
                    if (name.isNotEmpty() && name != currentName)
                        browser.storeName (hash, name);
                });
}

void PresetBrowserControl::storeName (const juce::String& hash, const juce::String& name)
{
    // The database comes first: if it refuses the name, neither the manager nor the lines hear of
    // it and they keep the old one.
    if (!m_manager.getLibraryDatabase().setPresetName (hash, name))
    {
        report (notSavedText);
        return;
    }
    m_manager.presetRenamed (hash, name);
    // Has to follow the write, because it reads the row back from the database. The lists are not
    // reloaded, so the lines stay where they are.
    refreshLinesOf (hash);
    repaint();
}

// Posts the text as an event instead of opening a dialog itself. Without a library context the
// text is dropped.
void PresetBrowserControl::report (const juce::String& text)
{
    if (auto* context = dynamic_cast<LibraryContext*> (getUiContext()))
        context->getEventFactory().postEvent (StringEvent (reportActionId, text));
}

void PresetBrowserControl::refreshLinesOf (const juce::String& hash)
{
    // Read once and handed to the matching lines. Lines are compared by hash, since a line may
    // have been given another preset in the meantime.
    const auto row = m_manager.getLibraryDatabase().getPreset (hash);
    for (auto* line : m_tableView->getLines())
        if (line->getPreset().hash == hash)
            line->setPreset (row);
}
} // namespace wr
