/*
 * Shows one preset as a table row and turns clicks on it into likes, menus and loads. setPreset()
 * stores a copy of the row, and the later steps work from that copy, while the browser supplies
 * the manager, the view state and the menu entries. Two conditions shape the look: isToggled()
 * compares the row with the current preset, and the mouse state decides in updateButtons() which
 * buttons can be seen. A changed like goes to the database first and is then announced through the
 * current preset's state, so that other views read the stored value.
 */
#include "ui/library/PresetLine.h"

#include "library/PresetLibraryDatabase.h"
#include "library/PresetManager.h"
#include "texts/Texts.h"
#include "ui/toolkit/svg/EmbeddedIcons.h"
#include "ui/library/PresetBrowserControl.h"
#include "ui/library/WarpelTags.h"
#include "ui/styles/ProductStyles.h"
#include "ui/toolkit/controls/ClickControl.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/controls/ValueAdapter.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/SvgElement.h"
#include "ui/toolkit/elements/TextMarkup.h"
#include "ui/toolkit/layout/ControlLayouts.h"
#include "ui/toolkit/menus/CallbackPopupMenu.h"

namespace wr
{
namespace
{
    // These ids tie the elements added in createUi() to their rectangles in layoutParts(), so both
    // must use the same ones.
    const juce::Identifier backId ("BACK"), likeId ("LIKE"), menuId ("MENU"), nameId ("NAME"),
        tagsId ("TAGS");
    /** A preset's place in a pack when nobody set one. */
    constexpr int defaultPackPosition = 100;
} // namespace

/** Keeps the line in its hover look while the pointer is on one of its buttons. */
struct PresetLine::HoverDelegate final : juce::MouseListener
{
    explicit HoverDelegate (PresetLine& line) : m_line (line) {}
    void mouseEnter (const juce::MouseEvent& e) override
    {
        // The event comes with the button's coordinates; it is converted so that the line sees a
        // position within itself.
        m_line.mouseEnter (e.getEventRelativeTo (&m_line));
    }
    void mouseExit (const juce::MouseEvent& e) override { m_line.mouseExit (e.getEventRelativeTo (&m_line)); }

private:
    // The line owns this delegate and takes it off the buttons in its destructor, so the reference
    // does not outlive the line.
    PresetLine& m_line;
};

PresetLine::PresetLine (const UicCarrier* carrier, PresetBrowserControl& browser)
    : CompositeControl (carrier, nullptr,
                        std::make_unique<LambdaControlLayout> ([this] (LambdaControlLayout& layout)
                                                               { layoutParts (layout); })),
      m_browser (browser)
{
    setToggleable (true);
    createUi();
    m_hoverDelegate = std::make_unique<HoverDelegate> (*this);
    // Must follow createUi(), as only the children present now are covered. `false` leaves out
    // components nested inside them.
    for (auto* child : getChildren())
        child->addMouseListener (m_hoverDelegate.get(), false);
}

PresetLine::~PresetLine()
{
    // m_hoverDelegate is destroyed with this class's members, before the base class lets go of the
    // children, so they have to forget it first.
    for (auto* child : getChildren())
        child->removeMouseListener (m_hoverDelegate.get());
}

void PresetLine::createUi()
{
    const auto& texts = Texts::get();
    addElement (backId, std::make_unique<BackgroundElement> (
                            this, StyleWrapper (&ProductStyles::presetLineBackStyle)));

    auto tags = std::make_unique<WarpelTags> (this, StyleWrapper (&ProductStyles::warpelTagsStyle));
    m_tags = &addElement (tagsId, std::move (tags));

    auto like = std::make_unique<FlipControl> (this, std::make_unique<ValueAdapter> (0, 2), nullptr, 0, true);
    like->addElement (
        "FRONT", std::make_unique<SvgElement> (this, embeddedIconStates ("icon_favorite_preset.1a.svg"),
                                               StyleWrapper (&ProductStyles::presetLineFavouriteSvgStyle)));
    like->setTip (texts.presetLike.text);
    like->setOnClick ([this] { likeClicked(); });
    m_likeButton = &addElement (likeId, std::move (like));

    auto menu = std::make_unique<ClickControl> (this, nullptr, nullptr);
    menu->setClickOnPress (true);
    menu->addElement ("FRONT",
                      std::make_unique<SvgElement> (this, embeddedIconStates ("button_three_dots.1a.svg"),
                                                    StyleWrapper (&ProductStyles::presetLineMenuSvgStyle)));
    menu->setTip (texts.presetMenu.text);
    menu->setOnClick (
        [this]
        {
            // m_menuButton is assigned only after this handler has been installed, hence the test.
            if (m_menuButton != nullptr)
                showMenu (false, m_menuButton->getScreenBounds().getBottomLeft());
        });
    m_menuButton = &addElement (menuId, std::move (menu));

    m_nameLabel = &addElement (
        nameId, std::make_unique<LabelElement> (this, LabelText (juce::String()),
                                                StyleWrapper (&ProductStyles::presetLineLabelStyle)));
    // The label lets the mouse through, so that a click or double click on the name reaches the
    // line.
    m_nameLabel->setInterceptsMouseClicks (false, false);
    updateControlState();
    updateButtons();
}

void PresetLine::layoutParts (LambdaControlLayout& layout) const
{
    const auto bounds = layout.getControlBounds();
    const int x = bounds.getX(), y = bounds.getY(), h = bounds.getHeight();
    const int side = juce::jmax (0, h);
    layout.setPartBounds (backId, bounds);
    layout.setPartBounds (likeId, {x, y, side, side});
    // For a line at x = 0 with a height of 25, the heart takes 0 to 25, the name starts at 30, the
    // menu button at 30 + 198 + 4 = 232 and the tags at 232 + 25 + 4 = 261. The name's top and
    // height are fixed; the heart and the menu button are squares as high as the line.
    const int nameX = x + h + 5;
    layout.setPartBounds (nameId, {nameX, 6, nameWidth, 13});
    const int menuX = nameX + nameWidth + 4;
    layout.setPartBounds (menuId, {menuX, y, side, side});
    const auto tags = WarpelTagGeometry::size();
    layout.setPartBounds (tagsId, {menuX + side + 4, (side - tags.y) / 2, tags.x, tags.y});
}

void PresetLine::setPreset (const Preset& preset)
{
    m_preset = preset;
    m_nameLabel->setText (LabelText (preset.name));
    // Set before updateButtons() runs below, because that reads the index to decide whether the
    // heart shows.
    if (auto* adapter = m_likeButton->getValueAdapter())
        adapter->setIndex (preset.liked ? 1 : 0);
    m_tags->setUsedFromColumn (preset.custom);
    repaint();
    m_tip = makeTip();
    setTip (m_tip);
    // isToggled() and the buttons depend on the new row, so both are brought up to date only once
    // it is stored.
    updateControlState();
    updateButtons();
}

juce::String PresetLine::makeTip() const
{
    // Names and authors come from the library service: they are shown as text, never read as markup.
    auto tip =
        "By " + (m_preset.author.isEmpty() ? juce::String ("you") : escapeTextMarkup (m_preset.author));
    const auto& manager = m_browser.getManager();
    // Only with the admin flag set does the tip go on to list packs; otherwise it ends after the
    // author. An empty author stands for the user's own preset and reads "By you".
    if (!manager.m_libraryAdmin)
        return tip;
    const auto& library = manager.getLibraryDatabase();
    juce::StringArray packs;
    for (const auto& pack : library.getPacksOfPreset (m_preset.hash))
    {
        auto text = escapeTextMarkup (pack);
        const int position = library.getPresetPositionInPack (m_preset.hash, pack);
        // A position equal to the default is left out: pack A at 3 and pack B at 100 read "A
        // (position 3), B".
        if (position != defaultPackPosition)
            text << " (position " << position << ")";
        packs.add (text);
    }
    // The brackets are the tip's own markup. That is why the names were escaped one by one above
    // and not the finished text, which would have escaped the brackets too.
    return tip + (packs.isEmpty() ? juce::String (".  In no pack.")
                                  : ".  [Packs:|e] " + packs.joinIntoString (", "));
}

void PresetLine::refresh()
{
    // setPreset() takes a reference and assigns it to m_preset, so it is given a copy and not the
    // member itself.
    const auto copy = m_preset;
    setPreset (copy);
}

bool PresetLine::isToggled() const
{
    const auto* current = m_browser.getViewState().m_currentPresetHash;
    // An empty hash is ruled out first; otherwise a blank line would look current whenever no
    // preset is.
    return m_preset.hash.isNotEmpty() && current != nullptr && current->m_value == m_preset.hash;
}

void PresetLine::stateIndexChanged()
{
    CompositeControl::stateIndexChanged();
    // The mouse state may have changed with the index, and the buttons' visibility depends on it.
    updateButtons();
}

void PresetLine::updateButtons()
{
    if (m_likeButton == nullptr || m_menuButton == nullptr)
        return;
    const bool hovered = getMouseState() != 0;
    const auto* adapter = m_likeButton->getValueAdapter();
    // A liked preset keeps its heart in view; for others the heart appears only under the pointer,
    // where it can be clicked. The menu button also needs an empty author, the mark of the user's
    // own presets.
    m_likeButton->setVisible ((adapter != nullptr && adapter->getIndex() == 1) || hovered);
    m_menuButton->setVisible (m_preset.author.isEmpty() && hovered);
}

void PresetLine::likeClicked()
{
    const auto* adapter = m_likeButton->getValueAdapter();
    // The line's copy is changed along with the database, so that a later refresh() does not bring
    // back the old heart.
    m_preset.liked = adapter != nullptr && adapter->getIndex() == 1;
    m_browser.getManager().getLibraryDatabase().setPresetLiked (m_preset.hash, m_preset.liked);
    // The other views of the current preset (the chooser's heart) read the row again.
    auto* current = m_browser.getViewState().m_currentPresetHash;
    // Only the current preset's state is notified; a like on another row leaves it alone.
    if (current != nullptr && current->m_value == m_preset.hash)
        current->notifyListeners (StateUpdateContext (0));
}

bool PresetLine::isPopupMenuClick (const juce::MouseEvent& e)
{
    return e.mods.isRightButtonDown() || (e.mods.isLeftButtonDown() && e.mods.isCtrlDown());
}

void PresetLine::mouseUp (const juce::MouseEvent& e)
{
    CompositeControl::mouseUp (e);
    // In mouseUp JUCE still reports the button that was just released, so the test for the right
    // button works here.
    if (isPopupMenuClick (e))
        showMenu (true, e.getScreenPosition());
    repaint();
}

void PresetLine::mouseDoubleClick (const juce::MouseEvent&)
{
    auto& viewState = m_browser.getViewState();
    // Nothing is loaded here: the hash and the pack selected at this moment go to the callback, if
    // one is set.
    if (m_preset.hash.isNotEmpty() && viewState.m_presetChosen)
        viewState.m_presetChosen (m_preset.hash, viewState.m_filter->packFilter.m_value);
}

void PresetLine::showMenu (bool rightClick, juce::Point<int> screenPosition)
{
    auto menu = std::make_unique<CallbackPopupMenu> (*this);
    if (rightClick)
        m_browser.fillRightClickMenu (*menu, m_preset.hash);
    else
        m_browser.fillContextMenu (*menu, m_preset.hash);
    // Leaves before the hover look is forced, since only the menu's callback would release it
    // again.
    if (menu->getNumCallbacks() == 0)
        return;

    auto options = juce::PopupMenu::Options();
    // A right click opens the menu at the pointer. The button's menu is attached to the button,
    // and `screenPosition` is not used for it.
    options = rightClick ? options.withTargetComponent (this).withTargetScreenArea (
                               juce::Rectangle<int> (screenPosition.x, screenPosition.y, 80, 1))
                         : options.withTargetComponent (m_menuButton);
    // The line keeps its hover look while its menu is open.
    if (auto* handler = getMouseStateHandler())
        handler->forceState (mouseStateOver);
    updateControlState();
    // The menu closes some time after this method has returned, and the line may be deleted by
    // then; the SafePointer is null in that case.
    juce::Component::SafePointer<PresetLine> line (this);
    menu->showMenuAsync (options,
                         [line]
                         {
                             if (line == nullptr)
                                 return;
                             if (auto* handler = line->getMouseStateHandler())
                             {
                                 // The forced state is released before the pointer is looked at
                                 // again, so that the hover look does not stay on when the pointer
                                 // has left the line.
                                 handler->releaseForcedState();
                                 handler->updateMouseOver();
                                 handler->update();
                             }
                             line->updateControlState();
                             line->repaint();
                         });
}
} // namespace wr
