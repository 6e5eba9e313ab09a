/*
 * Adds a text box to the right of a title dialog's panel, inside the same overlay, and centres the
 * two as one group. The dialog holds the attachment and opens it after building its own panel,
 * which createUi here moves and whose height the box copies; later growth arrives through
 * resizeBy.
 */
#include "ui/dialogs/DialogInfoAttachment.h"

#include "ui/styles/ProductStyles.h"
#include "ui/toolkit/controls/RegionClickControl.h"
#include "ui/dialogs/DialogTexts.h"
#include "ui/toolkit/elements/Box.h"

namespace wr
{
DialogInfoAttachment& DialogInfoAttachment::attach (TitleDialog& dialog, int gap, int width,
                                                    const juce::String& text)
{
    return dialog.attach (std::make_unique<DialogInfoAttachment> (dialog, gap, width, text));
}

DialogInfoAttachment::DialogInfoAttachment (TitleDialog& dialog, int gap, int width, const juce::String& text)
    : m_titleDialog (dialog), m_gap (gap), m_width (width), m_text (text)
{
}

DialogInfoAttachment::~DialogInfoAttachment()
{
    // The box is usually gone by now, deleted with the dialog's overlay, and the safe pointer is
    // then null.
    if (auto* box = m_box.getComponent())
        if (auto* overlay = box->getParentComponent())
            removeOwned (*overlay, *box); // taken back from the overlay and deleted here
}

void DialogInfoAttachment::createUi (const UicCarrier* owner, juce::Component* parent)
{
    AbstractDialog::createUi (owner, parent);
    auto* panel = m_titleDialog.getPanel();
    auto* overlay = m_titleDialog.getOverlay();
    if (panel == nullptr || overlay == nullptr)
        return;

    // The dialog's panel rounds its outer (left) corners, the attachment its outer (right) ones.
    panel->setAttribute (Box::CORNERS, Corners{3.0f, true, false, false, true});
    // With a panel of 400, a box of 200 and a gap of 10, total is 610. In an overlay 800 wide the
    // panel goes to x 95 and ends at 495, and the box starts at 505.
    const int total = m_width + panel->getWidth() + m_gap;
    panel->setTopLeftPosition (overlay->getWidth() / 2 - total / 2,
                               overlay->getHeight() / 2 - panel->getHeight() / 2);

    const UicCarrier carrier = owner != nullptr ? *owner : UicCarrier();
    auto box = std::make_unique<Box> (carrier, StyleWrapper (&ProductStyles::dialogBoxStyle));
    box->setAttribute (Box::CORNERS, Corners{3.0f, false, true, true, false});
    const int w = juce::jmin (total, m_width);
    box->setBounds (panel->getX() + total - w, panel->getY(), w, panel->getHeight());
    m_box = &addOwnedAndMakeVisible (*overlay, std::move (box));

    const auto inner = m_box->getLocalBounds().reduced (textMargin);
    // The link handler is the attachment's own, not the dialog's.
    m_textControl = createDialogText (carrier, *m_box, m_text, dialogDetailTextStyles(), inner.getWidth(),
                                      getLinkHandler());
    m_textControl->setBounds (inner);
}

void DialogInfoAttachment::resizeBy (juce::Point<int> delta)
{
    AbstractDialog::resizeBy (delta);
    if (m_box == nullptr)
        return;
    m_box->setSize (juce::jmax (0, m_box->getWidth()), juce::jmax (0, m_box->getHeight() + delta.y));
    if (m_textControl != nullptr)
        m_textControl->setBounds (m_box->getLocalBounds().reduced (textMargin));
    // Follows the panel's right edge and top: for a delta of (20, 30) the panel's right edge moves
    // 10 right and its top 15 up, and so does the box, which keeps its width and the gap.
    m_box->setTopLeftPosition (m_box->getPosition() + juce::Point<int> (delta.x / 2, -delta.y / 2));
}
} // namespace wr
