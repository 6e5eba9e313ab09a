#include "ui/dialogs/ConfirmDialog.h"

#include "ui/toolkit/controls/RegionClickControl.h"
#include "ui/dialogs/DialogTexts.h"
#include "ui/toolkit/elements/Box.h"

namespace wr
{
ConfirmDialog::ConfirmDialog (int width, int height, const juce::String& title, const juce::String& message,
                              const juce::String& detail, const juce::StringArray& buttonTexts)
    : ButtonRowDialog (width, height, title, buttonTexts), DialogCallbackHandler<int> (
                                                               static_cast<AbstractDialog&> (*this)),
      m_message (message), m_detail (detail)
{
}

ConfirmDialog::~ConfirmDialog() = default;

void ConfirmDialog::createUi (const UicCarrier* owner, juce::Component* parent)
{
    ButtonRowDialog::createUi (owner, parent);
    m_messageControl = createMessageText (m_message, nullptr);
    m_messageControl->setTopLeftPosition (0, 0);
    m_detailControl = createDetailText (m_detail);
    m_detailControl->setTopLeftPosition (0, detailTop);
}

void ConfirmDialog::finishLayout()
{
    const int extra1 = extraTextHeight (*m_messageControl);
    m_detailControl->setTopLeftPosition (m_detailControl->getPosition().translated (0, extra1));
    const int extra2 = extraTextHeight (*m_detailControl);
    if (extra1 + extra2 > 0)
        resizeBy ({0, extra1 + extra2});
}

void ConfirmDialog::buttonPushed (ClickControl*, int index)
{
    // Answered before the callback runs: a callback that closes the editor deletes the overlay (the host
    // keeps this dialog until its answer has returned), and it must then report nothing more.
    const bool firstAnswer = !m_closed;
    m_closed = true;
    report (index);
    if (firstAnswer)
        removeUi(); // nothing when the overlay has gone
}

void ConfirmDialog::dismiss()
{
    if (m_closed)
        return;
    const AnswerScope answering (*this);
    buttonPushed (nullptr, -1);
}

void ConfirmDialog::setResultCallback (std::function<void (int)> callback)
{
    if (callback)
        m_callback = [callback = std::move (callback)] (const int& index) { callback (index); };
    else
        m_callback = nullptr;
}

void ConfirmDialog::notOpened()
{
    // Nothing to show the question over: it goes unanswered, and its host lets it go.
    m_closed = true;
    report (-1);
    dropFromHost();
}
} // namespace wr
