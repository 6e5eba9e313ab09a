/*
 * Picks a message dialog's height and builds a dialog of stacked, scrolling paragraphs. The second
 * works in two passes: createUi makes a text control for each paragraph inside the holder, then
 * finishLayout stacks them by their heights. The passes share m_messageControls, whose order is
 * the order on screen.
 */
#include "ui/dialogs/standard/MessageDialogs.h"

#include "ui/dialogs/DialogTexts.h"

#include "ui/toolkit/controls/RegionClickControl.h"
#include "ui/toolkit/core/QvComponent.h"

namespace wr
{
// A detail of blanks alone counts as none here and gives the height of 150.
MessageDialog::MessageDialog (int width, const juce::String& title, const juce::String& message,
                              const juce::String& detail, const juce::StringArray& buttonTexts)
    : ConfirmDialog (width, detail.trim().isNotEmpty() ? heightWithDetail : heightWithoutDetail, title,
                     message, detail, buttonTexts)
{
}

MessageDialog::~MessageDialog() = default;

MultiMessageDialog::MultiMessageDialog (int width, int height, const juce::String& title,
                                        const juce::StringArray& messages,
                                        const juce::StringArray& buttonTexts)
    : IndexReportingDialog<ScrollingDialog> (width, height, title, buttonTexts),
      m_messages (boundedDialogParagraphs (messages))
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
        // Set before createScrollArea widens the content, so the text stays clear of the scroll
        // bar's column.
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
        y += control->getHeight() + paragraphGap;
    }
    // y also counts a gap after the last paragraph: heights of 20 and 40 give 20 + 14 + 40 + 14 =
    // 88.
    fitToContentHeight (y);
}

} // namespace wr
