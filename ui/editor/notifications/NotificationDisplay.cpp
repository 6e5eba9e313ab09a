/*
 * Shows the last entry of a notification list as one control with a background, a label and an
 * optional icon. The constructor builds the control, joins the list's listeners and calls update,
 * which fills in the text, measures it, wraps it if it is too wide and places the control.
 * Measuring and placing both go through partsLayout, so the two follow the same rules. A click
 * reads the list again and opens the last entry's information dialog, if it has one.
 */
#include "ui/editor/notifications/NotificationDisplay.h"

#include "plugin/notifications/ProductUiContext.h"
#include "ui/toolkit/svg/EmbeddedIcons.h"
#include "ui/editor/notifications/NotificationLayout.h"
#include "ui/styles/ProductStyles.h"
#include "ui/toolkit/controls/ClickControl.h"
#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/SvgElement.h"
#include "ui/toolkit/layout/ControlLayouts.h"

#include <limits>

namespace wr
{
namespace
{
    const juce::Identifier backId ("BACK");
    const juce::Identifier labelId ("LABEL");
    const juce::Identifier frontId ("FRONT");

    /** The parts' layout over the control's part sizes, within `maxWidth`. */
    NotificationPartsLayout partsLayout (const ControlLayout& layout,
                                         int maxWidth = std::numeric_limits<int>::max(), int height = 0)
    {
        // The defaults for maxWidth and height serve measuring: no width limit and no extra label
        // height. A missing control or part is tolerated and counts as no icon and no right
        // border.
        const auto* control = layout.getControl();
        const auto* icon = control != nullptr ? control->findElement (frontId) : nullptr;
        const auto* label = control != nullptr ? control->findElement (labelId) : nullptr;
        const int rightBorder =
            label != nullptr
                ? static_cast<int> (
                      label->getAttribute (LabelElement::BORDERS, juce::BorderSize<float>()).getRight())
                : 0;
        auto labelSize = layout.getPartPreferredSizeOr (labelId, {});
        // A wrapping label takes the control's whole height for its lines.
        if (const auto* text = dynamic_cast<const LabelElement*> (label);
            text != nullptr && text->getMaxLines() > 1)
            labelSize.y = std::max (labelSize.y, height);
        // The icon's visibility is an input to the layout, so it has to be set before the control
        // is measured or laid out.
        return layoutNotificationParts (labelSize, layout.getPartPreferredSizeOr (frontId, {}),
                                        icon != nullptr && icon->isVisible(), rightBorder, maxWidth);
    }
} // namespace

NotificationDisplay::NotificationDisplay (const UicCarrier* carrier, Notifications& notifications)
    : ConfigurableElement (carrier), m_notifications (notifications)
{
    // The first function places the parts inside the control's actual bounds. The second reports
    // the preferred size with no width limit, which lets update see that a message is too wide for
    // the display.
    auto layout = std::make_unique<LambdaControlLayout> (
        [] (LambdaControlLayout& l)
        {
            const auto parts =
                partsLayout (l, l.getControlBounds().getWidth(), l.getControlBounds().getHeight());
            l.setPartBounds (labelId, parts.label);
            l.setPartBounds (frontId, parts.icon);
            l.setPartBounds (backId, parts.back);
        },
        [] (const LambdaControlLayout& l) { return std::optional<juce::Point<int>> (partsLayout (l).size); });

    auto control = std::make_unique<ClickControl> (this, nullptr, std::move (layout));
    control->addElement (backId, std::make_unique<BackgroundElement> (
                                     this, StyleWrapper (&ProductStyles::notificationBackStyle)));
    // The control owns the label; m_label is kept so that update can change its text and line
    // count.
    m_label = &control->addElement (
        labelId, std::make_unique<LabelElement> (this, LabelText (juce::String()),
                                                 StyleWrapper (&ProductStyles::notificationLabelStyle)));
    control->addElement (frontId,
                         std::make_unique<SvgElement> (this, embeddedIconStates ("icon_info.1a.svg"),
                                                       StyleWrapper (&ProductStyles::notificationIconStyle)));
    // A click on the label or the icon is the control's click.
    for (auto* part : control->getParts())
        part->setInterceptsMouseClicks (false, false);
    control->setOnClick ([this] { showInformation(); });
    m_control = &addOwned (std::move (control));

    // Joined only once the control exists, as update works on it. The call after it shows a
    // notification that was already in the list.
    m_notifications.addListener (this);
    update();
}

NotificationDisplay::~NotificationDisplay()
{
    // Leave the list before the children go, so that no change reaches a half-destroyed display.
    m_notifications.removeListener (this);
}

const StyleClass& NotificationDisplay::getStyleClass() const
{
    return mergedStyleClass<NotificationDisplay> (Configurable::getStyleClassId());
}

void NotificationDisplay::update()
{
    // There is nothing to fill in until the constructor has added the control.
    if (m_control == nullptr)
        return;
    const auto& list = m_notifications.getNotifications();
    if (list.isEmpty())
    {
        m_control->setVisible (false);
        repaint();
        return;
    }

    // Only the last entry is shown. When it leaves the list, the next update shows the one before
    // it.
    auto* shown = list.getLast();
    const bool hasInformation = shown->hasInfoDialog();
    // The icon and the text must be set before getDefaultSize below, since both go into the
    // measured size.
    if (auto* icon = m_control->findElement (frontId))
        icon->setVisible (hasInformation);
    m_control->setVisible (true);
    m_label->setText (shown->getText());

    // A message wider than the display wraps into the lines its height holds, so that none of it is cut.
    auto size = m_control->getDefaultSize().value_or (juce::Point<int>());
    // At least 1, because the height is divided by it below.
    const auto lineHeight = std::max (1, juce::roundToInt (m_label->getFont().getHeight()));
    const bool wraps = size.x > getWidth();
    // A display 40 high with lines of 16 holds 40 / 16 = 2 lines. One only 10 high would give 0,
    // so the count is raised to 1.
    m_label->setMaxLines (wraps ? std::max (1, getHeight() / lineHeight) : 1);
    // The one-line size no longer applies to a wrapped message; the control takes the whole
    // display instead.
    if (wraps)
        size = {getWidth(), getHeight()};
    // The style may leave the justification out; placeNotificationControl is then given none.
    const auto* justification = getAttributes().find (NotificationDisplayKeys::JUSTIFICATION);
    m_control->setBounds (placeNotificationControl (
        size, {getWidth(), getHeight()},
        justification != nullptr ? std::optional<juce::Justification> (*justification) : std::nullopt));
    // setBounds alone lays nothing out when the size stays the same, yet the text, the icon or the
    // line count may have changed.
    m_control->relayout();
    // Without a dialog to open, the control lets the pointer through instead of catching clicks
    // that would do nothing.
    m_control->setInterceptsMouseClicks (hasInformation, false);
    repaint();
}

void NotificationDisplay::showInformation()
{
    const auto& list = m_notifications.getNotifications();
    // The list is read at the time of the click, so it may be empty by now or end with an entry
    // that has no dialog.
    if (list.isEmpty() || !list.getLast()->hasInfoDialog())
        return;
    // A context set on the display goes before the one from the user interface. If that one is not
    // a ProductUiContext the cast gives null, and the click has no effect.
    auto* context = m_informationContext != nullptr ? m_informationContext
                                                    : dynamic_cast<ProductUiContext*> (getUiContext());
    if (context != nullptr)
        list.getLast()->showInfoDialog (*context);
}
} // namespace wr
