/*
 * Builds the marked-up text controls of dialogs and measures or rewraps them afterwards. A control
 * carries one text element under a fixed id, and the later functions find it again by that id, so
 * creation and lookup must keep using the same one. Styles come from the product's sheet through
 * the carrier's UI context, and clicks travel from the element's link regions to the dialog's link
 * handler.
 */
#include "ui/dialogs/DialogTexts.h"

#include "ui/dialogs/standard/StandardDialog.h"
#include "ui/styles/ProductStyles.h"
#include "ui/toolkit/controls/RegionClickControl.h"
#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/elements/TextElement.h"

namespace wr
{
namespace
{
    const juce::Identifier frontId{"FRONT"};

    TextElement* frontOf (CompositeControl& control)
    {
        // Null both when the control has no such part and when the part is no text element;
        // callers check for it.
        return dynamic_cast<TextElement*> (control.findElement (frontId));
    }

    const AttributeListSet& evaluated (const UicCarrier& carrier, const StyleWrapper& style)
    {
        // A carrier without a UI context has no styles cache to evaluate in, so the markup then
        // gets the empty set.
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
    // Stays empty when there is no link handler: wrapping an empty std::function would give a
    // callable that throws once a link is clicked. The lambda holds its own copy, since the
    // reference passed in may be gone by the time of a click.
    LinkRegionClickHandler::LinkFunction onLink;
    if (linkHandler)
        onLink = [linkHandler] (const juce::String& target) { linkHandler (target); };
    control->setRegionHandler (std::make_unique<LinkRegionClickHandler> (&element, std::move (onLink)));
    // Read before the control is handed over: inside the call, the order in which arguments are
    // evaluated is not fixed, and the pointer could already be empty.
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
    // With an ascent of 11.6 and a descent of 3.1 the first line counts as 14, the fraction being
    // dropped; a control 56 high then gives 42.
    const auto& line = layout.getLine (0);
    const int first = (int)(line.ascent + line.descent);
    return first > 0 ? control.getHeight() - first : 0;
}

RegionClickControl* TitleDialog::createMessageText (const juce::String& text, juce::Component* parent)
{
    // Without a parent the text goes into the dialog's content, which must exist by now in either
    // case. The wrap width is the target's width at this moment; a later resize needs
    // setTextWidth.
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
    // The wrap width is set before the default size is asked for, so that the size can follow the
    // new line breaks. A control that reports no default size keeps its bounds.
    if (auto* element = frontOf (control))
        element->setAttribute (TextElement::MAX_TEXT_WIDTH, width);
    if (auto size = control.getDefaultSize())
        control.setSize (size->x, size->y);
}
} // namespace wr
