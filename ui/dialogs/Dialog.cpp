/*
 * Builds dialogs as component trees inside a layer and takes them down again. Opening has a fixed
 * order: the dialog's components, its attachments, the styles, the final layout, then the host
 * starts to watch the overlay. The layer owns the overlay while the host owns the dialog, so the
 * end can come from either side: removeUi has the host drop the dialog and call deleteUi, while a
 * layer that goes first leads to rootGone.
 */
#include "ui/dialogs/Dialog.h"

#include "ui/styles/ProductStyles.h"
#include "ui/toolkit/controls/ClickControl.h"
#include "ui/toolkit/controls/InSight.h"
#include "ui/toolkit/core/UiContext.h"
#include "ui/dialogs/DialogHost.h"
#include "ui/dialogs/DialogTexts.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/LabelElement.h"

namespace wr
{
namespace
{
    UiContextData* contextDataOf (const UicCarrier* owner)
    {
        auto* context = owner != nullptr ? owner->getUiContext() : nullptr;
        return context != nullptr ? &context->getData() : nullptr;
    }

    /** Size less a delta, never below zero. */
    juce::Rectangle<int> grownBy (juce::Rectangle<int> r, juce::Point<int> delta)
    {
        // The delta is added: a height of 200 with 30 gives 230, with -250 it gives 0.
        return r.withSize (juce::jmax (0, r.getWidth() + delta.x), juce::jmax (0, r.getHeight() + delta.y));
    }
} // namespace

AbstractDialog::AbstractDialog() = default;

// Derived destructors have run by now and a title dialog's overlay is already deleted, so an
// attachment's destructor must not reach into its dialog.
AbstractDialog::~AbstractDialog()
{
    // The newest attachment first, each out of the list before it goes.
    while (!m_attachments.empty())
    {
        auto last = std::move (m_attachments.back());
        m_attachments.pop_back();
    }
}

void AbstractDialog::adoptAttachment (std::unique_ptr<AbstractDialog> attachment)
{
    jassert (attachment != nullptr);
    attachment->m_parentDialog = this;
    m_attachments.push_back (std::move (attachment));
}

void AbstractDialog::dropFromHost()
{
    if (m_host != nullptr)
        m_host->dropLater (*this);
}

void AbstractDialog::createUi (const UicCarrier* owner, juce::Component*)
{
    m_context = contextDataOf (owner);
}

void AbstractDialog::applyStyle (const UicCarrier& owner)
{
    if (m_style != nullptr)
        m_style->apply (contextDataOf (&owner), *this);
}

void AbstractDialog::open (const UicCarrier& owner, juce::Component& parent)
{
    createUi (&owner, &parent);
    // By index: an attachment that opens may attach another.
    for (std::size_t i = 0; i < m_attachments.size(); ++i)
        m_attachments[i]->open (owner, parent);
    applyStyle (owner);
    for (auto& attachment : m_attachments)
        attachment->applyStyle (owner);
    // Fitting waits until the texts have their styles and the attachments exist, since resizeBy
    // has to reach them too. The host comes last because it watches the root that createUi made.
    finishLayout();
    if (m_host != nullptr)
        m_host->opened (*this);
}

void AbstractDialog::resizeBy (juce::Point<int> delta)
{
    for (auto& attachment : m_attachments)
        attachment->resizeBy (delta);
}

// ---------------------------------------------------------------------------------------------------------------

TitleDialog::TitleDialog (int width, int height, const juce::String& title)
    : m_width (width), m_height (height), m_title (boundedPlainText (title, maxTitleCharacters))
{
}

TitleDialog::~TitleDialog()
{
    // Does nothing when the overlay has already gone; otherwise it keeps the button handlers,
    // which hold a pointer to the dialog, from outliving it.
    TitleDialog::deleteUi();
}

void TitleDialog::createUi (const UicCarrier* owner, juce::Component* parent)
{
    AbstractDialog::createUi (owner, parent);
    const UicCarrier carrier = owner != nullptr ? *owner : UicCarrier();

    // The title is read whole: one too wide for its line wraps onto more, and the panel grows by them
    // (a report's headline can be a sentence).
    auto titleLabel = std::make_unique<LabelElement> (&carrier, m_title,
                                                      StyleWrapper (&ProductStyles::dialogTitleLabelStyle));
    titleLabel->setWrapsWords (true);
    const int titleWidth = m_width - 2 * margin;
    const int extra = juce::jmax (0, titleLabel->getWrappedHeight (titleWidth) - titleHeight);
    // Taking off the earlier extra keeps a second call from growing the panel twice: with 32 extra
    // pixels both times, the second adds 0.
    m_height += extra - m_titleExtra;
    m_titleExtra = extra;

    // The overlay takes every click, and the keys as well: Tab walks only the dialog's own controls, and no
    // component behind it holds them while it shows, whatever brings them.
    auto overlay = std::make_unique<Box> (carrier, StyleWrapper (&ProductStyles::dialogOverlayStyle));
    overlay->setInterceptsMouseClicks (true, true);
    overlay->setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
    keepKeysWithin (*overlay);
    overlay->setBounds (0, 0, parent->getWidth(), parent->getHeight());
    m_overlay = &addOwnedAndMakeVisible (*parent, std::move (overlay));
    // Focus held inside this window is given up, so keys stop going to a component behind the
    // overlay; focus in another window is left alone.
    if (auto* focused = juce::Component::getCurrentlyFocusedComponent())
        if (parent->getTopLevelComponent()->isParentOf (focused))
            focused->giveAwayKeyboardFocus();

    auto panel = std::make_unique<Box> (carrier, StyleWrapper (&ProductStyles::dialogBoxStyle));
    panel->setAttribute (Box::CORNERS, Corners{3.0f, true, true, true, true});
    panel->setInterceptsMouseClicks (false, true);
    panel->setBounds (m_overlay->getWidth() / 2 - m_width / 2, m_overlay->getHeight() / 2 - m_height / 2,
                      m_width, m_height);
    m_panel = &addOwnedAndMakeVisible (*m_overlay, std::move (panel));

    auto content = std::make_unique<QvComponent> (carrier);
    // Set first and read back, because setBounds turns a negative height into 0, which then limits
    // t. A panel 200 high gives 150, t is 33, and the content ends up at y 58, 117 high; a taller
    // title leaves that height unchanged.
    content->setBounds (margin, margin, m_width - 2 * margin, m_height - 2 * margin);
    const int t = juce::jmin (content->getHeight(), titleBand + extra);
    content->setBounds (margin, margin + t, m_width - 2 * margin, content->getHeight() - t);
    m_content = &addOwnedAndMakeVisible (*m_panel, std::move (content));

    titleLabel->setBounds (margin, margin, titleWidth, titleHeight + extra);
    m_titleLabel = &addOwnedAndMakeVisible (*m_panel, std::move (titleLabel));
}

void TitleDialog::removeUi()
{
    if (m_overlay == nullptr)
        return;
    m_overlay->setVisible (false);
    // Whichever comes first, the host's next turn or the layer going away, ends the dialog.
    dropFromHost();
}

void TitleDialog::deleteUi()
{
    // The member is cleared before the deletion, so getRoot already gives null while the parts are
    // being destroyed.
    auto* overlay = m_overlay.getComponent();
    m_overlay = nullptr;
    m_textControls.clear();
    if (overlay != nullptr)
        if (auto* layer = overlay->getParentComponent())
            removeOwned (*layer, *overlay); // taken back from the layer and deleted here
}

void TitleDialog::rootGone()
{
    // Every part went with the overlay; the overlay itself is still being deleted.
    m_overlay = nullptr;
    m_textControls.clear();
    AbstractDialog::rootGone();
}

void TitleDialog::resizeBy (juce::Point<int> delta)
{
    AbstractDialog::resizeBy (delta);
    if (m_content != nullptr)
        m_content->setBounds (grownBy (m_content->getBounds(), delta));
    if (m_panel != nullptr)
    {
        m_panel->setBounds (grownBy (m_panel->getBounds(), delta));
        // Moving back by half the growth keeps the centre: 200 high at y 200 with a delta of 30
        // becomes 230 high at y 185.
        m_panel->setTopLeftPosition (m_panel->getPosition() - delta / 2);
    }
}

// ---------------------------------------------------------------------------------------------------------------

ButtonRowDialog::ButtonRowDialog (int width, int height, const juce::String& title,
                                  const juce::StringArray& buttonTexts)
    : TitleDialog (width, height, title), m_buttonTexts (buttonTexts)
{
}

ButtonRowDialog::~ButtonRowDialog() = default;

void ButtonRowDialog::createUi (const UicCarrier* owner, juce::Component* parent)
{
    TitleDialog::createUi (owner, parent);
    auto row = buildButtonRow (buttonWidth, m_buttonTexts);
    m_buttonRow = row.get();
    auto content = m_content->getBounds();
    // The row takes the bottom of the content's space: 117 high at y 58 becomes 77 of content, a
    // gap of 14 and a row from y 149 to 175. The gap is left out where it would make the height
    // negative.
    const int c = juce::jmin (content.getHeight(), buttonHeight);
    content.setHeight (content.getHeight() - c);
    m_buttonRow->setCentrePosition (content.getX() + content.getWidth() / 2, content.getBottom() + c / 2);
    if (content.getHeight() >= contentGap)
        content.setHeight (content.getHeight() - contentGap);
    m_content->setBounds (content);
    addOwnedAndMakeVisible (*m_panel, std::move (row));
}

// Needs the panel, so it must follow TitleDialog::createUi. A further row continues the count:
// after a row of two, its first button reports 2.
std::unique_ptr<QvComponent> ButtonRowDialog::buildButtonRow (int width, const juce::StringArray& texts)
{
    const UicCarrier& carrier = *m_panel;
    auto row = std::make_unique<QvComponent> (carrier);
    for (int i = 0; i < texts.size(); ++i)
    {
        auto made = std::make_unique<ClickControl> (&carrier, nullptr, nullptr);
        auto* button = made.get();
        button->addElement ("BACK", std::make_unique<BackgroundElement> (
                                        &carrier, StyleWrapper (&ProductStyles::dialogButtonBackStyle)));
        button->addElement (
            "LABEL", std::make_unique<LabelElement> (&carrier, texts[i],
                                                     StyleWrapper (&ProductStyles::dialogButtonLabelStyle)));
        button->setBounds (i * (width + buttonGap), 0, width, buttonHeight);
        addOwnedAndMakeVisible (*row, std::move (made));
        pushButton (button);
    }
    // The width includes the gap after the last button: two buttons of 100 make 212, so in a
    // centred row they sit 3 pixels left of the middle.
    row->setSize (texts.size() * (width + buttonGap), buttonHeight);
    return row;
}

void ButtonRowDialog::pushButton (ClickControl* button)
{
    const int index = (int)m_buttons.size();
    button->setOnClick (
        [this, button, index]
        {
            // While the scope lives the host puts off deleting the dialog, so the handler may
            // close it, or the whole editor, and still return into a living object.
            const AnswerScope answering (*this);
            buttonPushed (button, index);
        });
    m_buttons.push_back (button);
}

void ButtonRowDialog::resizeBy (juce::Point<int> delta)
{
    TitleDialog::resizeBy (delta);
    if (m_buttonRow == nullptr)
        return;
    m_buttonRow->setSize (juce::jmax (0, m_buttonRow->getWidth() + delta.x), m_buttonRow->getHeight());
    // The buttons are laid out from the row's left edge, so moving that by half the added width
    // keeps them centred; the full delta.y keeps the row below the content.
    m_buttonRow->setTopLeftPosition (m_buttonRow->getPosition() + juce::Point<int> (delta.x / 2, delta.y));
}

void ButtonRowDialog::rootGone()
{
    m_buttons.clear();
    TitleDialog::rootGone();
    // Read before m_closed is set: a dialog that has closed, or whose own answer took the overlay
    // away, must not report again.
    const bool unanswered = !m_closed && !isAnswering();
    m_closed = true;
    if (unanswered)
    {
        // The report may delete the host, which defers the deletion of a dialog that is answering;
        // without the scope this object could go while its code runs.
        const AnswerScope answering (*this);
        buttonPushed (nullptr, -1);
    }
}

// ---------------------------------------------------------------------------------------------------------------

bool openDialogOver (AbstractDialog& dialog, Dialogs* owner, juce::Component* layer)
{
    if (owner == nullptr || layer == nullptr)
        return false;
    layer->toFront (false);
    dialog.open (*owner, *layer);
    return true;
}
} // namespace wr
