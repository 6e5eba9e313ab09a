#include "ui/dialogs/DialogTexts.h"

#include "texts/Texts.h"
#include "ui/dialogs/standard/StandardDialog.h"
#include "ui/styles/ProductStyles.h"
#include "ui/toolkit/controls/RegionClickControl.h"
#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/elements/TextElement.h"

#include <string>

namespace wr
{
namespace
{
    const juce::Identifier frontId{"FRONT"};

    TextElement* frontOf (CompositeControl& control)
    {
        return dynamic_cast<TextElement*> (control.findElement (frontId));
    }

    /** "11,534,911". */
    juce::String groupedDigits (juce::int64 number)
    {
        const auto digits = std::to_string (number);
        std::string grouped;
        for (size_t i = 0; i < digits.size(); ++i)
        {
            if (i > 0 && (digits.size() - i) % 3 == 0)
                grouped += ',';
            grouped += digits[i];
        }
        return juce::String (grouped);
    }

    /** The line that ends a cut text: plain, as the catalogue words it (loaded here if no editor has yet:
        a dialog can be the first to need it). */
    juce::String cutNote (juce::int64 total)
    {
        return getLoadedTexts().dialogTextCut.format ({{"count", groupedDigits (total)}});
    }

    const AttributeListSet& evaluated (const UicCarrier& carrier, const StyleWrapper& style)
    {
        auto* context = carrier.getUiContext();
        return context != nullptr ? style (context->getStylesCache()) : StyleWrapper::emptySet();
    }
} // namespace

DialogTextStyles dialogMessageTextStyles()
{
    return {StyleWrapper (&ProductStyles::dialogMessageTextStyle),
            StyleWrapper (&ProductStyles::dialogMessageEmphasisStyle),
            StyleWrapper (&ProductStyles::dialogMessageLinkStyle)};
}

DialogTextStyles dialogDetailTextStyles()
{
    return {StyleWrapper (&ProductStyles::dialogDetailTextStyle),
            StyleWrapper (&ProductStyles::dialogDetailEmphasisStyle),
            StyleWrapper (&ProductStyles::dialogDetailLinkStyle)};
}

juce::StringArray boundedDialogParagraphs (const juce::StringArray& paragraphs, int limit, int maxParagraphs)
{
    juce::int64 total = 0;
    std::vector<int> lengths;
    lengths.reserve ((size_t)paragraphs.size());
    for (const auto& paragraph : paragraphs)
    {
        lengths.push_back (cutTextMarkup (paragraph, 0).total);
        total += lengths.back();
    }
    if (total <= limit && paragraphs.size() <= maxParagraphs)
        return paragraphs;

    // The line that says the length is shown too: the paragraphs give up its room.
    const auto note = cutNote (total);
    auto room = juce::jmax (0, limit - note.length() - 1);
    juce::StringArray shown;
    for (int i = 0; i < paragraphs.size(); ++i)
    {
        const bool last = lengths[(size_t)i] >= room || shown.size() + 1 >= maxParagraphs;
        if (!last)
        {
            shown.add (paragraphs[i]);
            room -= lengths[(size_t)i];
            continue;
        }
        const auto kept = cutTextMarkup (paragraphs[i], room).shown;
        shown.add (kept + (kept.isEmpty() ? "" : "\n") + escapeTextMarkup (note));
        break;
    }
    return shown;
}

juce::String boundedDialogText (const juce::String& text, int limit)
{
    return boundedDialogParagraphs (juce::StringArray (text), limit, 1)[0];
}

juce::String boundedPlainText (const juce::String& text, int limit)
{
    const auto length = text.length();
    if (length <= limit)
        return text;
    const auto note = cutNote (length);
    return text.substring (0, juce::jmax (0, limit - note.length() - 1)) + " " + note;
}

RegionClickControl* createDialogText (const UicCarrier& carrier, juce::Component& parent,
                                      const juce::String& text, const DialogTextStyles& styles, int maxWidth,
                                      const AbstractDialog::LinkHandler& linkHandler)
{
    juce::ignoreUnused (linkHandler);
    auto control = std::make_unique<RegionClickControl> (&carrier, nullptr, nullptr);
    auto made = std::make_unique<TextElement> (&carrier, styles.text);
    made->setMarkupStyle ("link", evaluated (carrier, styles.link));
    made->setMarkupStyle ("e", evaluated (carrier, styles.emphasis));
    made->setAttribute (TextElement::MAX_TEXT_WIDTH, maxWidth);
    made->setText (boundedDialogText (text));
    made->repaint();
    auto& element = control->addElement (frontId, std::move (made));
    LinkRegionClickHandler::LinkFunction onLink;
    if (linkHandler)
        onLink = [linkHandler] (const juce::String& target) { linkHandler (target); };
    control->setRegionHandler (std::make_unique<LinkRegionClickHandler> (&element, std::move (onLink)));
    const TopLeft at (control->getX(), control->getY());
    return &addOwned (parent, std::move (control), at);
}

int extraTextHeight (CompositeControl& control)
{
    auto* element = frontOf (control);
    if (element == nullptr)
        return 0;
    const auto& layout = element->getLayout();
    if (layout.getNumLines() == 0)
        return 0;
    const auto& line = layout.getLine (0);
    const int first = (int)(line.ascent + line.descent);
    return first > 0 ? control.getHeight() - first : 0;
}

RegionClickControl* TitleDialog::createMessageText (const juce::String& text, juce::Component* parent)
{
    auto& target = parent != nullptr ? *parent : static_cast<juce::Component&> (*m_content);
    auto* control = createDialogText (*m_content, target, text, dialogMessageTextStyles(), target.getWidth(),
                                      getLinkHandler());
    m_textControls.push_back (control);
    return control;
}

RegionClickControl* TitleDialog::createDetailText (const juce::String& text)
{
    auto* control = createDialogText (*m_content, *m_content, text, dialogDetailTextStyles(),
                                      m_content->getWidth(), getLinkHandler());
    m_textControls.push_back (control);
    return control;
}

void TitleDialog::setTextWidth (CompositeControl& control, int width)
{
    if (auto* element = frontOf (control))
        element->setAttribute (TextElement::MAX_TEXT_WIDTH, width);
    if (auto size = control.getDefaultSize())
        control.setSize (size->x, size->y);
}
} // namespace wr
