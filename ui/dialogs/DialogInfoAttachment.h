#pragma once

#include "ui/toolkit/core/SelfOwned.h"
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

    /** A new attachment of `dialog`; it deletes itself when its panel goes. */
    static DialogInfoAttachment& attach (TitleDialog& dialog, int gap, int width, const juce::String& text);
    /** Made only by `attach`. */
    DialogInfoAttachment (SelfOwned::Key, TitleDialog& dialog, int gap, int width, const juce::String& text);
    ~DialogInfoAttachment() override;

    void createUi (const UicCarrier* owner, juce::Component* parent) override;
    void componentBeingDeleted (juce::Component& component) override;
    void resizeBy (juce::Point<int> delta) override;

    Box* getBox() const noexcept { return m_box; }
    RegionClickControl* getTextControl() const noexcept { return m_textControl; }

private:
    TitleDialog* m_titleDialog;
    int m_gap;
    int m_width;
    juce::String m_text;
    Box* m_box = nullptr;
    RegionClickControl* m_textControl = nullptr;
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
