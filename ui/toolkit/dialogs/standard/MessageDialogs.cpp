/*
 * Builds two kinds of message box on top of shared dialog bases. One only picks its height and
 * hands its texts on; the other makes one text control per message in createUi and stacks them in
 * finishLayout, which relies on the controls kept in m_messageControls. Its answer leaves through
 * report, with the button's index after a push or -1 when the dialog could not be opened.
 */
#include "ui/toolkit/dialogs/standard/MessageDialogs.h"

#include "ui/toolkit/controls/RegionClickControl.h"
#include "ui/toolkit/core/QvComponent.h"
#include "ui/toolkit/dialogs/DialogStyles.h"

namespace wr
{
// A detail of nothing but white space counts as none when the height is chosen, yet the text is
// passed on untrimmed.
MessageDialog::MessageDialog (int width, const juce::String& title, const juce::String& message,
                              const juce::String& detail, const juce::StringArray& buttonTexts)
    : ConfirmDialog (width, detail.trim().isNotEmpty() ? heightWithDetail : heightWithoutDetail, title, message, detail,
                     buttonTexts)
{
}

MessageDialog::~MessageDialog() = default;

MultiMessageDialog::MultiMessageDialog (int width, int height, const juce::String& title, const juce::StringArray& messages,
                                        const juce::StringArray& buttonTexts)
    : ScrollingDialog (width, height, title, buttonTexts), DialogCallbackHandler<int> (static_cast<AbstractDialog&> (*this)),
      m_messages (messages)
{
}

MultiMessageDialog::~MultiMessageDialog() = default;

void MultiMessageDialog::createUi (const UicCarrier* owner, juce::Component* parent)
{
    ButtonRowDialog::createUi (owner, parent);
    auto* holder = createHolder (*m_content);
    for (const auto& message : m_messages)
    {
        auto* control = createMessageText (message, holder);
        setTextWidth (*control, m_content->getWidth());
        m_messageControls.push_back (control);
    }
    createScrollArea();
}

void MultiMessageDialog::finishLayout()
{
    int y = 0;
    for (auto* control : m_messageControls)
    {
        control->setTopLeftPosition (0, y);
        // The gap also follows the last message: heights 20 and 30 give 50 plus two gaps.
        y += control->getHeight() + paragraphGap;
    }
    fitToContentHeight (y);
}

void MultiMessageDialog::buttonPushed (ClickControl*, int index)
{
    report (index);
    if (! m_closed)
    {
        // Set before removeUi, so that a push arriving during the removal cannot start a second
        // one.
        m_closed = true;
        removeUi();
    }
}

void MultiMessageDialog::notOpened()
{
    // Nothing to show it over: it goes unanswered, and nothing else would ever delete it.
    m_closed = true;
    report (-1);
    // The dialog must therefore have been made with new, and no member may be touched after this.
    delete this;
}

namespace CommonStyleClass
{
void MultiMessageDialog_Default::applyToDialog (MultiMessageDialog& dialog)
{
    if (auto* viewport = dialog.getViewport())
        setAccentScrollThumb (m_context, *viewport);
}
} // namespace CommonStyleClass
} // namespace wr
