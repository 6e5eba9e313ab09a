#pragma once

#include "ui/dialogs/Dialog.h"

#include "ui/toolkit/controls/RegionClickControl.h"

namespace wr
{
/** A second panel right of a dialog's panel with an explanatory text (links open through the dialog's link
    handler). It opens, resizes and goes with its dialog; the pair is centred as one block. */
class DialogInfoAttachment : public AbstractDialog
{
public:
    /** Inner margin of the text in the panel. */
    static constexpr int textMargin = 14;

    /** A new attachment of `dialog`, held by it. */
    static DialogInfoAttachment& attach (TitleDialog& dialog, int gap, int width, const juce::String& text);
    /** An attachment for `dialog`, which `attach` hands it to. */
    DialogInfoAttachment (TitleDialog& dialog, int gap, int width, const juce::String& text);
    /** Takes its panel away when that is still there. */
    ~DialogInfoAttachment() override;

    void createUi (const UicCarrier* owner, juce::Component* parent) override;
    void resizeBy (juce::Point<int> delta) override;

    Box* getBox() const noexcept { return m_box.getComponent(); }
    RegionClickControl* getTextControl() const noexcept { return m_textControl.getComponent(); }

private:
    TitleDialog& m_titleDialog; // it holds this attachment
    int m_gap;
    int m_width;
    juce::String m_text;
    /** In the dialog's overlay, which can go before the attachment. */
    juce::Component::SafePointer<Box> m_box;
    juce::Component::SafePointer<RegionClickControl> m_textControl;
};

namespace CommonStyleClass
{
    class DialogInfoAttachment_Default : public AbstractStyleClass::DialogStyle<DialogInfoAttachment>
    {
    };
    class TitleDialog_Default : public AbstractStyleClass::DialogStyle<TitleDialog>
    {
    };
} // namespace CommonStyleClass
} // namespace wr
