#pragma once

#include "ui/dialogs/ConfirmDialog.h"
#include "ui/dialogs/standard/ScrollingDialog.h"
#include "ui/toolkit/core/Observed.h"

namespace wr
{
/** One message and an optional smaller detail under it, with a row of buttons; reports the pushed button's
    index (-1 when it goes away unanswered). 164 pixels high with a detail, 150 without. */
class MessageDialog : public ConfirmDialog
{
public:
    static constexpr int heightWithDetail = 164;
    static constexpr int heightWithoutDetail = 150;

    MessageDialog (int width, const juce::String& title, const juce::String& message,
                   const juce::String& detail, const juce::StringArray& buttonTexts);
    ~MessageDialog() override;
};

/** Paragraphs stacked in a vertically scrolling area, with a row of buttons; shrinks when the paragraphs need
    less room than it offers. Reports the pushed button's index on every push, then closes. */
class MultiMessageDialog : public IndexReportingDialog<ScrollingDialog>
{
public:
    static constexpr int paragraphGap = 14;

    MultiMessageDialog (int width, int height, const juce::String& title, const juce::StringArray& messages,
                        const juce::StringArray& buttonTexts);
    ~MultiMessageDialog() override;

    void createUi (const UicCarrier* owner, juce::Component* parent) override;
    void finishLayout() override;

    const std::vector<RegionClickControl*>& getMessageControls() const noexcept { return m_messageControls; }

private:
    juce::StringArray m_messages;
    std::vector<Observed<RegionClickControl>> m_messageControls;
};

namespace CommonStyleClass
{
    class MessageDialog_Default : public AbstractStyleClass::DialogStyle<MessageDialog>
    {
    };

    class MultiMessageDialog_Default : public ScrollingDialogStyle<MultiMessageDialog>
    {
    };
} // namespace CommonStyleClass
} // namespace wr
