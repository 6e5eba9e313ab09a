#include "ui/toolkit/lookandfeel/QvLookAndFeel.h"

#include "ui/toolkit/svg/Svg.h"

namespace wr
{
namespace
{
    MenuTextStyle verdanaStyle (float height, int style, juce::BorderSize<int> insets)
    {
        return { juce::Font ("Verdana", height, style), insets, juce::Justification::centredLeft };
    }
} // namespace

MenuStyle::MenuStyle()
    : boxedHeaderStyle (verdanaStyle (14.0f, juce::Font::bold, { 12, 20, 12, 20 })),
      headerStyle (verdanaStyle (13.2f, juce::Font::bold, { 13, 20, 2, 20 })),
      itemStyle (verdanaStyle (14.0f, juce::Font::plain, { 1, 20, 3, 20 }))
{
}

//==============================================================================
QvLookAndFeel::MenuCloseListener::MenuCloseListener (std::function<void()> shown, std::function<void()> closed)
    : m_shown (std::move (shown)), m_closed (std::move (closed))
{
}

QvLookAndFeel::MenuCloseListener::~MenuCloseListener()
{
    if (m_watched != nullptr)
        m_watched->removeComponentListener (this);
}

void QvLookAndFeel::MenuCloseListener::close()
{
    if (m_watched == nullptr)
        return;

    m_watched->removeComponentListener (this);
    m_watched = nullptr;

    // The closed function may release the property that holds this listener.
    Ptr keepAlive (this);
    const auto closed = m_closed;

    if (closed)
        closed();
}

void QvLookAndFeel::MenuCloseListener::attachTo (juce::Component& window)
{
    if (m_watched != nullptr)
        m_watched->removeComponentListener (this);

    m_watched = &window;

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
QvLookAndFeel::ColumnHighligther::ColumnHighligther (QvLookAndFeel& lookAndFeel) : m_lookAndFeel (&lookAndFeel) {}

QvLookAndFeel::ColumnHighligther::~ColumnHighligther() = default;

void QvLookAndFeel::ColumnHighligther::collectColumnHeaders (const juce::PopupMenu& menu, juce::Component& control)
{
    control.getProperties().set (m_lookAndFeel->getMenuStyle().columnHighlighterId, juce::var (this));
    m_columns.clear();

    int column = 0;
    int position = 0;
    bool recorded = false;

    for (juce::PopupMenu::MenuItemIterator it (menu, false); it.next();)
    {
        const auto& item = it.getItem();

        if (!recorded && item.isSectionHeader)
        {
            m_columns.push_back ({ column, position, item.text, 0, 0, nullptr });
            recorded = true;
        }

        if (item.shouldBreakAfter)
        {
            recorded = false;
            ++column;
        }

        ++position;
    }
}

//==============================================================================
QvLookAndFeel::QvLookAndFeel (const void* owner) : MenuLayoutMark (owner)
{
    setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0x00000000));
}

QvLookAndFeel::~QvLookAndFeel() = default;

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

void QvLookAndFeel::takeNumber (juce::String& text, const juce::String& marker, juce::juce_wchar terminator, int* number) const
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

QvLookAndFeel::Markup QvLookAndFeel::readMarkup (juce::String& text, std::initializer_list<Mark> order) const
{
    Markup markup;

    for (const auto mark : order)
    {
        if (takeLiteralMarker (text))
            return markup;

        switch (mark)
        {
            case Mark::bracket: markup.boxed = takeBracketMarker (text); break;
            case Mark::brace: takeBraceNumber (text, &markup.extraWidth); break;
            case Mark::parenthesis:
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

    takeLiteralMarker (text);
    return markup;
}

juce::String QvLookAndFeel::getPlainText (juce::String text) const
{
    readMarkup (text, { Mark::bracket, Mark::brace, Mark::parenthesis, Mark::equals, Mark::percent });
    return text;
}

juce::String QvLookAndFeel::escapeText (const juce::String& text)
{
    const auto start = text.trimStart();

    if (start.startsWithChar ('#') || start.startsWithChar ('['))
        return literalMarker + text;

    return text;
}
} // namespace wr
