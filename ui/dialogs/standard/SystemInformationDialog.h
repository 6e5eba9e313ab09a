#pragma once

#include "ui/dialogs/standard/ScrollingDialog.h"
#include "ui/dialogs/standard/SystemInformationText.h"
#include "ui/toolkit/core/Observed.h"

#include <functional>

namespace wr
{
/** The system-information report as titled sections of name and value rows in a vertically scrolling area,
    with "OK" and "Copy". "Copy" puts the report on the clipboard as tab-aligned text and leaves the dialog
    open; "OK" closes it. The report is a snapshot. Its texts come from the system (paths, host names) and
    are shown as they stand, never as markup. */
class SystemInformationDialog : public IndexReportingDialog<ScrollingDialog>
{
public:
    static constexpr int nameGap = 10;
    static constexpr int rowIndent = 30;

    /** Where "Copy" puts the text: the system clipboard unless replaced. */
    using Clipboard = std::function<void (const juce::String&)>;

    SystemInformationDialog (int width, int height, int sectionGap, const juce::ValueTree& report);
    ~SystemInformationDialog() override;

    void createUi (const UicCarrier* owner, juce::Component* parent) override;
    void finishLayout() override;
    /** "Copy" copies; any other answer closes. The dialog reports nothing. */
    void buttonPushed (ClickControl* button, int index) override;

    void setClipboard (Clipboard clipboard) { m_clipboard = std::move (clipboard); }

    /** One section's controls, children of the holder. */
    struct SectionControls
    {
        Observed<RegionClickControl> titleControl = nullptr;
        std::vector<RegionClickControl*> nameControls;
        std::vector<RegionClickControl*> valueControls;
    };
    const std::vector<SectionControls>& getSections() const noexcept { return m_sections; }

protected:
    void notOpened() override;

private:
    int m_sectionGap;
    std::vector<SectionControls> m_sections;
    juce::ValueTree m_report;
    Clipboard m_clipboard;
};

namespace CommonStyleClass
{
    class SystemInformationDialog_Default : public ScrollingDialogStyle<SystemInformationDialog>
    {
    };
} // namespace CommonStyleClass
} // namespace wr
