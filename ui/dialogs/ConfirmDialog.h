#pragma once

#include "runtime/events/ConfirmDialogs.h"
#include "ui/dialogs/Dialog.h"

namespace wr
{
/** A title, a message, an optional detail and a row of buttons; reports the index of the pushed button on
   every push (then closes), or -1 when it goes away unanswered. Built by `Dialogs::createConfirmDialog`. */
class ConfirmDialog : public ButtonRowDialog,
                      public DialogCallbackHandler<int>,
                      public ConfirmDialogs::ConfirmDialog
{
public:
    /** The detail's place under the message (one line of message text). */
    static constexpr int detailTop = 19;

    ConfirmDialog (int width, int height, const juce::String& title, const juce::String& message,
                   const juce::String& detail, const juce::StringArray& buttonTexts);
    ~ConfirmDialog() override;

    void createUi (const UicCarrier* owner, juce::Component* parent) override;
    /** Grows the dialog by what the message and the detail take beyond their first lines. */
    void finishLayout() override;
    void buttonPushed (ClickControl* button, int index) override;
    /** Closes the dialog unanswered (-1), as when its editor goes; nothing once it has closed. */
    void dismiss();

    using ButtonRowDialog::open;
    /** Opens the dialog with a callback that does nothing. */
    void open()
    {
        openWithCallback ([] (const int&) {});
    }

    // ConfirmDialogs::ConfirmDialog: the callback of a dialog opened by the notification code.
    void setResultCallback (std::function<void (int)> callback) override;

    RegionClickControl* getMessageControl() const noexcept { return m_messageControl; }
    RegionClickControl* getDetailControl() const noexcept { return m_detailControl; }
    const juce::String& getMessage() const noexcept { return m_message; }
    const juce::String& getDetail() const noexcept { return m_detail; }

protected:
    void notOpened() override;

private:
    juce::String m_message;
    juce::String m_detail;
    Observed<RegionClickControl> m_messageControl = nullptr; // parts of the overlay
    Observed<RegionClickControl> m_detailControl = nullptr;
};

namespace CommonStyleClass
{
    class ConfirmDialog_Default : public AbstractStyleClass::DialogStyle<ConfirmDialog>
    {
    };
} // namespace CommonStyleClass
} // namespace wr
