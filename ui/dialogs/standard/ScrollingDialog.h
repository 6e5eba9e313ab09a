#pragma once

#include "ui/dialogs/DialogStyles.h"
#include "ui/dialogs/standard/StandardDialog.h"
#include "ui/toolkit/core/Observed.h"

namespace wr
{
/** A button-row dialog whose content scrolls vertically: a holder of controls inside a viewport that fills
    the content area, with the vertical scroll bar in an extra column to the right of the controls' width and
    never a horizontal one. A dialog whose controls need less room shrinks to them. */
class ScrollingDialog : public ButtonRowDialog
{
public:
    using ButtonRowDialog::ButtonRowDialog;

    /** Also grows (or shrinks) the holder and the viewport. */
    void resizeBy (juce::Point<int> delta) override;

    QvComponent* getHolder() const noexcept { return m_holder; }
    juce::Viewport* getViewport() const noexcept { return m_viewport; }

protected:
    /** Makes the holder; the subclass adds its controls to it, then calls `createScrollArea`. */
    QvComponent* createHolder (const UicCarrier& carrier);
    /** Widens the content by the scroll bar, puts the viewport over it and the holder into the viewport. */
    void createScrollArea();
    /** The controls take `height` pixels: the holder grows to them, or the dialog shrinks until they fill it.
     */
    void fitToContentHeight (int height);

    Observed<QvComponent> m_holder = nullptr;      // owned by the viewport once it is its viewed component
    Observed<juce::Viewport> m_viewport = nullptr; // owned by the content area

private:
    std::unique_ptr<QvComponent> m_unplacedHolder; // the holder until the viewport takes it
};

/** The style of a scrolling dialog: its scroll bar's thumb in the accent colour. */
template <class T> class ScrollingDialogStyle : public AbstractStyleClass::DialogStyle<T>
{
protected:
    void applyToDialog (T& dialog) override
    {
        if (auto* viewport = dialog.getViewport())
            setAccentScrollThumb (this->m_context, *viewport);
    }
};
} // namespace wr
