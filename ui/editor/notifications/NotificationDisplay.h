#pragma once

#include "runtime/events/Notifications.h"
#include "ui/styles/keys/FrameAndLibraryStyleKeys.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/elements/ConfigurableElement.h"

namespace wr
{
class ClickControl;
class LabelElement;

/** The line in the header that shows the most important current notification: its text and, when the
    notification has more to say, an info icon. A click asks the notification to show its information. The
    display never changes the list; it follows it. */
class NotificationDisplay : public ConfigurableElement,
                            public AbstractBroadcaster<NotificationsListener>::Listener
{
public:
    /** `notifications`: the user side's list (outlives the display). Joins it and shows its last entry. */
    NotificationDisplay (const UicCarrier* carrier, Notifications& notifications);
    ~NotificationDisplay() override;

    static StyleClass& getStyleClassId() { return NotificationDisplayKeys::getStyleClassId(); }
    const StyleClass& getStyleClass() const override;

    /** Shows the list's last notification (the highest priority, of equal ones the latest), or hides the
        control when the list is empty. */
    void update();

    ClickControl& getControl() const noexcept { return *m_control; }

    /** What a click hands the notification (the editor's side of it). Without one, the UI context itself when
       it offers that side. */
    void setInformationContext (ProductUiContext* context) noexcept { m_informationContext = context; }

    void resized() override { update(); }
    void kindIndexChanged() override { update(); }
    void styleChanged() override { update(); }
    void notificationsChanged() override { update(); }

private:
    void showInformation();

    Notifications& m_notifications;
    Observed<ClickControl> m_control = nullptr;
    Observed<LabelElement> m_label = nullptr;
    Observed<ProductUiContext> m_informationContext = nullptr;
};
} // namespace wr
