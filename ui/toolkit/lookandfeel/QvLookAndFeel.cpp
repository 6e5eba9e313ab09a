/*
 * Draws and measures popup menus, their headers and the combo boxes of Menu controls, with fonts,
 * insets, icons and marker strings taken from m_style. An item's text may start with marks for
 * size and colour: readMarkup takes them off the front, getIdealPopupMenuItemSize uses the sizes,
 * and the draw functions use the colours. Items and headers share drawMenuItemIcon, which reads
 * its instructions from the icon's name. MenuCloseListener reports when a menu window appears and
 * when it is deleted, and keeps itself alive in between.
 */
#include "ui/toolkit/lookandfeel/QvLookAndFeel.h"

#include "ui/toolkit/menus/Menu.h"
#include "ui/toolkit/svg/Svg.h"

namespace wr
{
namespace
{
    MenuTextStyle verdanaStyle (float height, int style, juce::BorderSize<int> insets)
    {
        return {juce::Font ("Verdana", height, style), insets, juce::Justification::centredLeft};
    }
} // namespace

// The insets are given as top, left, bottom, right: the plain header has 13 pixels above its text
// and 2 below, which sets it close to the items that follow it.
MenuStyle::MenuStyle()
    : boxedHeaderStyle (verdanaStyle (14.0f, juce::Font::bold, {12, 20, 12, 20})),
      headerStyle (verdanaStyle (13.2f, juce::Font::bold, {13, 20, 2, 20})),
      itemStyle (verdanaStyle (14.0f, juce::Font::plain, {1, 20, 3, 20}))
{
}

//==============================================================================
QvLookAndFeel::MenuCloseListener::MenuCloseListener (std::function<void()> shown,
                                                     std::function<void()> closed)
    : m_shown (std::move (shown)), m_closed (std::move (closed))
{
}

QvLookAndFeel::MenuCloseListener::~MenuCloseListener()
{
    if (m_watched != nullptr)
        m_watched->removeComponentListener (this);
}

// Runs the closed function at most once for each attachment: m_watched is cleared before the call,
// so a nested or repeated call returns at the top.
void QvLookAndFeel::MenuCloseListener::close()
{
    if (m_watched == nullptr)
        return;

    m_watched->removeComponentListener (this);
    m_watched = nullptr;

    // The closed function may release the last other holder.
    const Ptr keepAlive = std::move (m_selfWhileWatching);
    // The local copy keeps the running function intact whatever the call does to this object. It
    // is declared after keepAlive and so is destroyed before the object can go.
    const auto closed = m_closed;

    if (closed)
        closed();
}

// Moving to another window drops the former one without running the closed function for it.
void QvLookAndFeel::MenuCloseListener::attachTo (juce::Component& window)
{
    if (m_watched != nullptr)
        m_watched->removeComponentListener (this);

    m_watched = &window;
    // A counted reference to itself: the listener survives even if the control that held it is
    // deleted while the menu is open. close() gives it up.
    m_selfWhileWatching = this;

    if (m_shown)
        m_shown();

    window.addComponentListener (this);
}

void QvLookAndFeel::MenuCloseListener::componentBeingDeleted (juce::Component& component)
{
    if (&component == m_watched)
        close();
}

//==============================================================================
QvLookAndFeel::QvLookAndFeel (const void* owner) : MenuLayoutMark (owner)
{
    // The visible background is menuBackgroundColourId, painted in drawPopupMenuBackground; JUCE's
    // own background colour stays fully transparent so that it adds nothing beneath.
    setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0x00000000));
}

QvLookAndFeel::~QvLookAndFeel() = default;

// The style also holds the markers and the property ids, so texts and helpers prepared under a
// former style are looked up with the new one's values.
void QvLookAndFeel::setMenuStyle (MenuStyle style)
{
    m_style = std::move (style);
}

bool QvLookAndFeel::takeBracketMarker (juce::String& text) const
{
    if (!text.startsWith (m_style.bracketMarker))
        return false;

    text = text.substring (m_style.bracketMarker.length());
    return true;
}

// Takes a marker, a number and its terminator off the front. With `}` as terminator, `24}Open`
// after the marker gives 24 and leaves `Open`; `}Open` gives 0 and also leaves `Open`. Without a
// terminator the number is 0 and only the marker is removed. If the marker is missing, both text
// and number stay untouched.
void QvLookAndFeel::takeNumber (juce::String& text, const juce::String& marker, juce::juce_wchar terminator,
                                int* number) const
{
    if (!text.startsWith (marker))
        return;

    text = text.substring (marker.length());
    const int end = text.indexOfChar (terminator);
    int value = 0;

    if (end > 0)
        value = text.substring (0, end).getIntValue();

    if (end >= 0)
        text = text.substring (end + 1);

    // The number becomes a pixel size in a menu, so negative and huge values are limited here. A
    // null pointer just discards the number.
    if (number != nullptr)
        *number = juce::jlimit (0, maximumMarkupSize, value);
}

void QvLookAndFeel::takeBraceNumber (juce::String& text, int* number) const
{
    takeNumber (text, m_style.braceMarker, '}', number);
}

void QvLookAndFeel::takeParenthesisNumber (juce::String& text, int* number) const
{
    takeNumber (text, m_style.parenthesisMarker, ')', number);
}

// Takes eight characters after the marker as an ARGB colour: `ff336699Open` gives an opaque blue
// and leaves `Open`. The characters are not checked, so the colour has to be written with all
// eight digits; after only six, the first two letters of the label would be consumed as well.
void QvLookAndFeel::takeHexValue (juce::String& text, const juce::String& marker, juce::Colour* colour) const
{
    if (!text.startsWith (marker))
        return;

    text = text.substring (marker.length());
    const auto digits = text.substring (0, 8);
    text = text.substring (digits.length());

    if (colour != nullptr)
        *colour = juce::Colour (static_cast<juce::uint32> (digits.getHexValue32()));
}

void QvLookAndFeel::takeEqualsHexValue (juce::String& text, juce::Colour* colour) const
{
    takeHexValue (text, m_style.equalsMarker, colour);
}

void QvLookAndFeel::takePercentHexValue (juce::String& text, juce::Colour* colour) const
{
    takeHexValue (text, m_style.percentMarker, colour);
}

bool QvLookAndFeel::takeLiteralMarker (juce::String& text)
{
    if (!text.startsWith (literalMarker))
        return false;

    text = text.substring (juce::String (literalMarker).length());
    return true;
}

// Reads the marks from the front of the text in the given order, each at most once. A mark that is
// not at the front when its turn comes is passed over, so marks written in another order remain in
// the text. The caller's `text` is left with what is to be shown.
QvLookAndFeel::Markup QvLookAndFeel::readMarkup (juce::String& text, std::initializer_list<Mark> order) const
{
    Markup markup;

    for (const auto mark : order)
    {
        // A literal marker ends the reading: what follows is plain text, even if it looks like a
        // mark.
        if (takeLiteralMarker (text))
            return markup;

        switch (mark)
        {
        case Mark::bracket:
            markup.boxed = takeBracketMarker (text);
            break;
        case Mark::brace:
            takeBraceNumber (text, &markup.extraWidth);
            break;
        case Mark::parenthesis:
            // Height and the two colours are set only if their mark is present, so a height of 0
            // differs from no height, and callers can fall back with value_or.
            if (text.startsWith (m_style.parenthesisMarker))
            {
                int height = 0;
                takeParenthesisNumber (text, &height);
                markup.height = height;
            }
            break;
        case Mark::equals:
            if (text.startsWith (m_style.equalsMarker))
                takeEqualsHexValue (text, &markup.colour.emplace());
            break;
        case Mark::percent:
            if (text.startsWith (m_style.percentMarker))
                takePercentHexValue (text, &markup.highlight.emplace());
            break;
        }
    }

    // Covers a literal marker that follows the last mark, which the loop no longer looks at.
    takeLiteralMarker (text);
    return markup;
}

juce::String QvLookAndFeel::getPlainText (juce::String text) const
{
    readMarkup (text, {Mark::bracket, Mark::brace, Mark::parenthesis, Mark::equals, Mark::percent});
    return text;
}

// Protects text that is to be shown as it stands from being read as markup. Leading blanks are
// skipped in the test because drawPopupMenuItem trims the text before reading marks, which would
// bring a `[` behind blanks to the front. The returned text keeps its blanks.
juce::String QvLookAndFeel::escapeText (const juce::String& text)
{
    const auto start = text.trimStart();

    if (start.startsWithChar ('#') || start.startsWithChar ('['))
        return literalMarker + text;

    return text;
}

//==============================================================================
namespace
{
    /** The item area less its last pixel column: items never paint onto the column separator line. */
    juce::Rectangle<int> trimmed (const juce::Rectangle<int>& area)
    {
        return area.withWidth (juce::jmax (0, area.getWidth() - 1));
    }

    juce::Point<int> roundedSize (const juce::Drawable& drawable)
    {
        const auto bounds = drawable.getDrawableBounds();
        return {juce::roundToInt (bounds.getWidth()), juce::roundToInt (bounds.getHeight())};
    }

    int textWidth (const juce::Font& font, const juce::String& text)
    {
        // Rounded up, so that a text 41.2 wide gets 42 pixels and whatever is placed after it does
        // not touch the last letter.
        return juce::jmax (0, (int)std::ceil (font.getStringWidthFloat (text)));
    }
} // namespace

void QvLookAndFeel::drawIcon (juce::Graphics& g, const juce::Drawable& icon, juce::Point<int> position)
{
    // Only moves the icon, without scaling: it is drawn at its own size, which is why callers work
    // out positions from roundedSize.
    icon.draw (g, 1.0f, juce::AffineTransform::translation (position.toFloat()));
}

void QvLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.setColour (findColour (menuBackgroundColourId));
    g.fillRect (g.getClipBounds());
    g.setColour (findColour (menuOutlineColourId));
    // Runs through pixel centres: a window of 200 by 100 gets a frame from 0.5 to 199.5 across and
    // from 0.5 to 99.5 down.
    g.drawRect (juce::Rectangle<float> (0.5f, 0.5f, (float)width - 1.0f, (float)height - 1.0f), 0.5f);
}

void QvLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                       bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                       const juce::String& text, const juce::String&,
                                       const juce::Drawable* icon, const juce::Colour* textColour)
{
    const auto r = trimmed (area);

    if (isSeparator)
    {
        // The line is two pixels shorter than the trimmed row, so the row must be at least 3 wide.
        // An area of 120 is trimmed to 119 and gets a line of 117.
        if (isActive && r.getWidth() - 1 > 1)
        {
            g.setColour (findColour (menuSeparatorColourId));
            g.fillRect (juce::Rectangle<float> (1.0f, 1.0f, (float)r.getWidth() - 2.0f, 1.0f));
        }
        return;
    }

    // Colours are chosen in rising priority: the state's colour, the item's own colour, the colour
    // mark, and last the highlighted text colour, which wins over all of them.
    auto itemText = text.trim();
    auto colour =
        findColour (isActive ? (isTicked ? (int)tickedTextColourId : (int)juce::PopupMenu::textColourId)
                             : (isTicked ? (int)inactiveTickedTextColourId : (int)inactiveTextColourId));

    if (textColour != nullptr)
        colour = *textColour;

    // The width and height marks are read only to get them out of the text; their values count in
    // getIdealPopupMenuItemSize.
    const auto markup = readMarkup (itemText, {Mark::brace, Mark::parenthesis, Mark::equals, Mark::percent});
    colour = markup.colour.value_or (colour);
    const auto* arrow = m_style.subMenuIcon.get();

    if (isHighlighted)
    {
        g.setColour (markup.highlight.value_or (findColour (juce::PopupMenu::highlightedBackgroundColourId)));
        g.fillRect (m_style.highlightInsets.subtractedFrom (r));
        colour = findColour (juce::PopupMenu::highlightedTextColourId);
        arrow = m_style.subMenuIconHighlighted.get();
    }

    if (hasSubMenu && arrow != nullptr)
    {
        const auto size = roundedSize (*arrow);
        const auto& i = m_style.subMenuInsets;
        // Centres the arrow together with its vertical insets. In a row 20 high at y 0, with
        // insets of 2 above and 0 below and an arrow 8 high, y is 2 + 10 - 5 = 7: the block of 10
        // spans 5 to 15 and the arrow its lower 8 pixels.
        drawIcon (g, *arrow,
                  {r.getX() + r.getWidth() - (size.x + i.getRight()),
                   r.getY() + i.getTop() + r.getHeight() / 2 - (i.getTop() + i.getBottom() + size.y) / 2});
    }

    const auto& style = m_style.itemStyle;
    const auto textArea = style.insets.subtractedFrom (r);
    g.setFont (style.font);
    g.setColour (colour);
    g.drawText (itemText, textArea.toFloat(), style.justification, false);

    // The icon goes after the text, so it needs the measured width and not the whole text area. It
    // is drawn before the tick because its result decides whether a tick is drawn.
    const auto textBounds = textArea.withWidth (textWidth (style.font, itemText));
    const bool iconReplacesTick =
        drawMenuItemIcon (g, isActive, isHighlighted, isTicked, icon, r, textBounds);

    if (isTicked && !iconReplacesTick)
    {
        if (const auto* tick = isHighlighted ? m_style.tickIconHighlighted.get() : m_style.tickIcon.get())
        {
            const auto size = roundedSize (*tick);
            const auto& i = m_style.tickInsets;
            drawIcon (g, *tick,
                      {r.getX() + i.getLeft(), r.getY() + i.getTop() + r.getHeight() / 2 -
                                                   (i.getTop() + i.getBottom() + size.y) / 2});
        }
    }
}

// The icon's name holds its instructions: an optional `%` (stands in for the tick), then an
// optional `!` (placed within the whole area and not just after the text), then a number of
// justification flags. `%!36` replaces the tick and is centred in the row, as 36 is horizontally
// centred (4) plus vertically centred (32). A name without a number places the icon at the top
// left. The `%` must come before the `!`.
bool QvLookAndFeel::drawMenuItemIcon (juce::Graphics& g, bool isActive, bool isHighlighted, bool isTicked,
                                      const juce::Drawable* icon, const juce::Rectangle<int>& area,
                                      const juce::Rectangle<int>& textBounds) const
{
    if (icon == nullptr)
        return false;

    auto name = icon->getName();
    const bool replacesTick = name.startsWithChar ('%');

    if (replacesTick)
        name = name.substring (1);

    const bool fullArea = name.startsWithChar ('!');

    if (fullArea)
        name = name.substring (1);

    const int numStates = icon->getNumChildComponents();

    // An icon marked with `%` suppresses the tick even if it has no picture to draw.
    if (numStates == 0)
        return replacesTick;

    // The children are the pictures for the states, and the remainder lets an icon supply fewer
    // than eight. Active, ticked and highlighted is 7: with four pictures that picks number 3, the
    // same as for an inactive item; with two, only the highlight matters.
    const int state = ((isActive ? 4 : 0) + (isTicked ? 2 : 0) + (isHighlighted ? 1 : 0)) % numStates;
    const auto* variant = dynamic_cast<const juce::Drawable*> (icon->getChildComponent (state));

    if (variant == nullptr)
        return replacesTick;

    // The size is that of the whole icon and not of the chosen picture, so the position does not
    // jump when the state changes.
    const auto size = roundedSize (*icon);
    const auto place = fullArea
                           ? area
                           : juce::Rectangle<int> (textBounds.getRight(), textBounds.getY(),
                                                   juce::jmax (0, area.getRight() - textBounds.getRight()),
                                                   juce::jmax (0, textBounds.getHeight()));
    const juce::Justification justification (name.getIntValue());
    auto x = place.getX();
    auto y = place.getY();

    if (justification.testFlags (juce::Justification::horizontallyCentred))
        x += (place.getWidth() - size.x) / 2;
    else if (justification.testFlags (juce::Justification::right))
        x += place.getWidth() - size.x;

    if (justification.testFlags (juce::Justification::verticallyCentred))
        y += (place.getHeight() - size.y) / 2;
    else if (justification.testFlags (juce::Justification::bottom))
        y += place.getHeight() - size.y;

    drawIcon (g, *variant, {x, y});
    return replacesTick;
}

// Paints a header and returns the bounds of its text, which drawPopupMenuItemWithOptions needs to
// place an image behind it.
juce::Rectangle<int> QvLookAndFeel::drawHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                const juce::String& name) const
{
    // Such a text is a spacer: getIdealPopupMenuItemSize gives it a height, and nothing is
    // painted.
    if (name.startsWith (m_style.hashMarker))
        return {};

    const auto r = trimmed (area);
    auto text = name;
    const auto markup = readMarkup (text, {Mark::parenthesis, Mark::bracket, Mark::equals});
    const bool boxed = markup.boxed;
    auto colour =
        findColour (boxed ? (int)boxedHeaderTextColourId : (int)juce::PopupMenu::headerTextColourId);
    colour = markup.colour.value_or (colour);

    if (boxed)
    {
        // Compares the full name with its marks, because collectColumnHeaders stores the item's
        // text unchanged; the stripped `text` would not match a header that has marks.
        const bool highlighted = m_highlightedColumnHeader != nullptr && *m_highlightedColumnHeader == name;
        g.setColour (findColour (highlighted ? boxedHeaderBoxHighlightedColourId : boxedHeaderBoxColourId));
        g.fillRect (m_style.boxedHeaderBoxInsets.subtractedFrom (r));
    }

    const auto& style = boxed ? m_style.boxedHeaderStyle : m_style.headerStyle;
    text = text.trim();
    const auto textArea = style.insets.subtractedFrom (r);
    g.setFont (style.font);
    g.setColour (colour);
    g.drawText (text, textArea, style.justification, true);
    return textArea.withWidth (textWidth (style.font, text));
}

void QvLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                const juce::String& sectionName)
{
    drawHeader (g, area, sectionName);
}

void QvLookAndFeel::drawPopupMenuItemWithOptions (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                  bool isHighlighted, const juce::PopupMenu::Item& item,
                                                  const juce::PopupMenu::Options& options)
{
    // Ordinary items take JUCE's route, which ends in drawPopupMenuItem. Headers are handled here
    // because drawPopupMenuSectionHeader receives only the name and not the image.
    if (!item.isSectionHeader)
    {
        juce::LookAndFeel_V1::drawPopupMenuItemWithOptions (g, area, isHighlighted, item, options);
        return;
    }

    const auto textBounds = drawHeader (g, area, item.text);

    if (item.image != nullptr && !item.text.startsWith (m_style.hashMarker))
        drawMenuItemIcon (g, false, false, false, item.image.get(), trimmed (area), textBounds);
}

juce::Font QvLookAndFeel::getPopupMenuFont()
{
    return m_style.itemStyle.font;
}

void QvLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator,
                                               int standardMenuItemHeight, int& idealWidth, int& idealHeight)
{
    if (isSeparator)
    {
        // Only the width of the inherited result is kept; the height comes from the style.
        juce::LookAndFeel_V1::getIdealPopupMenuItemSize (text, true, standardMenuItemHeight, idealWidth,
                                                         idealHeight);
        idealHeight = m_style.separatorHeight;
        return;
    }

    if (text.startsWith (m_style.hashMarker))
    {
        const auto rest = text.substring (m_style.hashMarker.length());
        idealWidth = 50;

        if (rest.startsWithChar ('t'))
            idealHeight = m_style.topSpacerHeight + 1;
        else if (rest.startsWithChar ('b'))
            idealHeight = m_style.bottomSpacerHeight;
        else if (text.length() <= 2)
            idealHeight = 3;
        else
            idealHeight = juce::jlimit (0, maximumMarkupSize, rest.getIntValue());

        return;
    }

    auto itemText = text;
    const auto markup =
        readMarkup (itemText, {Mark::bracket, Mark::brace, Mark::parenthesis, Mark::equals, Mark::percent});
    // The value -1 stands for a header, any other for an item; the number itself is not used as a
    // height.
    const auto& style = standardMenuItemHeight != -1
                            ? m_style.itemStyle
                            : (markup.boxed ? m_style.boxedHeaderStyle : m_style.headerStyle);

    // A height mark replaces the whole sum, insets included: 30 gives exactly 30. Without one, a
    // default item is 14 + 4 + 1 = 19 high and a plain header 13 + 15 + 1 = 29, as its font height
    // of 13.2 rounds to 13.
    idealHeight = markup.height.value_or (juce::roundToInt (style.font.getHeight()) +
                                          style.insets.getTopAndBottom() + 1);
    // A text 80 wide with a width mark of 10 and the default side insets of 20 each asks for 130.
    idealWidth = textWidth (style.font, itemText) + markup.extraWidth + style.insets.getLeftAndRight();
}

void QvLookAndFeel::drawPopupMenuColumnSeparatorWithOptions (juce::Graphics& g,
                                                             const juce::Rectangle<int>& bounds,
                                                             const juce::PopupMenu::Options&)
{
    // The line leaves one pixel free at top and bottom, so below a height of 3 nothing remains to
    // draw.
    if (bounds.getHeight() < 3)
        return;

    g.setColour (findColour (menuOutlineColourId));
    // Lies one pixel left of the bounds, on the last pixel column of the items to the left, which
    // `trimmed` keeps free.
    g.fillRect (
        juce::Rectangle<float> ((float)bounds.getX() - 1.0f, 1.0f, 1.0f, (float)bounds.getHeight() - 2.0f));
}

//==============================================================================
void QvLookAndFeel::drawComboBox (juce::Graphics& g, int, int, bool, int, int, int, int, juce::ComboBox& box)
{
    // The first match wins: a disabled box stays in the disabled colour even under the mouse, and
    // an open popup outranks hovering.
    const int state = !box.isEnabled()         ? (int)Menu::disabledColourId
                      : box.isPopupActive()    ? (int)Menu::popupShowingColourId
                      : box.isMouseOver (true) ? (int)Menu::mouseOverColourId
                                               : (int)Menu::normalColourId;

    // The colour is looked up on the parent, so each control can define its own state colours, and
    // is passed to the box as its text colour.
    if (auto* parent = box.getParentComponent())
        box.setColour (juce::ComboBox::textColourId, parent->findColour (state));

    auto* menu = dynamic_cast<Menu*> (box.getParentComponent());
    const auto font = menu != nullptr ? menu->getFont() : juce::Font();
    const juce::Drawable* icon = nullptr;

    // A box outside a Menu has no icon, and drawMenuItemIcon then returns without painting. The
    // text itself belongs to the label from createComboBoxTextBox.
    if (auto* menuBox = dynamic_cast<Menu::Box*> (&box);
        menuBox != nullptr && menu != nullptr && menu->showsIcon())
        icon = menuBox->getSelectedIcon();

    const auto bounds = box.getBounds();
    const auto area =
        bounds.withWidth (juce::jmax (0, bounds.getWidth() - (menu != nullptr ? menu->getIconInset() : 0)));
    const auto textBounds = area.withWidth (textWidth (font, box.getText()));
    const bool hover = menu != nullptr && menu->highlightsIconOnHover() && box.isMouseOver (true);
    // Hovering is passed as the highlighted state, so an icon with two pictures shows its second
    // one under the mouse. The result is ignored, as a box has no tick to replace.
    drawMenuItemIcon (g, false, hover, false, icon, area, textBounds);
}

juce::Label* QvLookAndFeel::createComboBoxTextBox (juce::ComboBox& box)
{
    auto label = std::make_unique<juce::Label> (juce::String(), juce::String());

    if (auto* menu = dynamic_cast<Menu*> (box.getParentComponent()))
    {
        // The label lies over the box and must let clicks through, or the menu would not open when
        // its text is clicked.
        label->setInterceptsMouseClicks (false, false);
        menu->setTextLabel (label.get());
    }

    // JUCE's combo box takes ownership of the label; the menu only gets a plain pointer to it.
    return label.release();
}

void QvLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    positionComboBoxTextInMenu (box, label);
}
} // namespace wr
