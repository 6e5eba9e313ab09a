/*
 * Builds the report's controls once, then places them whenever the layout is finished. createUi
 * turns each section of the tree into an optional title and paired name and value controls, and
 * finishLayout stacks these from the top, adding up the height that the scroll area needs. "Copy"
 * reads the tree again instead of the controls, so the clipboard gets the texts without markup
 * escapes.
 */
#include "ui/dialogs/standard/SystemInformationDialog.h"

#include "ui/toolkit/controls/RegionClickControl.h"
#include "ui/toolkit/core/QvComponent.h"
#include "ui/toolkit/elements/TextMarkup.h"

#include <algorithm>
#include <limits>

namespace wr
{
namespace
{
    const juce::Identifier sectionTitle ("SectionTitle");
    constexpr int copyButton = 1;
} // namespace

SystemInformationDialog::SystemInformationDialog (int width, int height, int sectionGap,
                                                  const juce::ValueTree& report)
    : IndexReportingDialog<ScrollingDialog> (width, height, "SYSTEM INFORMATION",
                                             juce::StringArray{"OK", "Copy"}),
      m_sectionGap (sectionGap), m_report (report),
      m_clipboard ([] (const juce::String& text) { juce::SystemClipboard::copyTextToClipboard (text); })
{
}

SystemInformationDialog::~SystemInformationDialog() = default;

void SystemInformationDialog::createUi (const UicCarrier* owner, juce::Component* parent)
{
    // The base call comes first because the holder is made inside m_content.
    ButtonRowDialog::createUi (owner, parent);
    auto* holder = createHolder (*m_content);
    for (const auto& section : m_report)
    {
        SectionControls controls;
        for (int i = 0; i < section.getNumProperties(); ++i)
        {
            const auto name = section.getPropertyName (i);
            const auto value = escapeTextMarkup (section.getProperty (name).toString());
            if (name == sectionTitle)
            {
                // Only the brackets added here act as markup, since the value is already escaped.
                // The title may stand anywhere among the properties; layout still puts it first.
                controls.titleControl = createMessageText ("[" + value + "|e]", holder);
                continue;
            }
            controls.nameControls.push_back (
                createMessageText (escapeTextMarkup (name.toString()) + ":", holder));
            // Names and values are pushed in pairs: finishLayout uses one row index for both
            // lists.
            controls.valueControls.push_back (createMessageText (value, holder));
        }
        m_sections.push_back (std::move (controls));
    }
    createScrollArea();
}

void SystemInformationDialog::finishLayout()
{
    const int width = m_content->getWidth();
    int y = 0;
    for (auto& section : m_sections)
    {
        if (section.titleControl != nullptr)
        {
            section.titleControl->setTopLeftPosition (0, y);
            setTextWidth (*section.titleControl, width);
            y += section.titleControl->getHeight();
        }
        if (!section.nameControls.empty())
        {
            int widest = 0;
            for (auto* name : section.nameControls)
            {
                // With no width limit a name stays on one line, so its own width can set the
                // column.
                setTextWidth (*name, std::numeric_limits<int>::max());
                widest = std::max (widest, name->getWidth());
            }
            const int valueX = rowIndent + widest + nameGap;
            // Values fill what is left: with width 400 and widest 120 they start at 160 and get
            // 240.
            const int valueWidth = width - (widest + nameGap) - rowIndent;
            for (std::size_t row = 0; row < section.nameControls.size(); ++row)
            {
                auto& name = *section.nameControls[row];
                name.setTopLeftPosition (rowIndent, y);
                auto& value = *section.valueControls[row];
                setTextWidth (value, valueWidth);
                value.setTopLeftPosition (valueX, y);
                // An empty value (no region under the C locale) has no height: its name still takes its line.
                y += std::max (value.getHeight(), name.getHeight());
            }
        }
        // The gap follows the last section too, and one without rows.
        y += m_sectionGap;
    }
    fitToContentHeight (y);
}

void SystemInformationDialog::buttonPushed (ClickControl*, int index)
{
    // Returning here keeps the dialog open; every other index closes it.
    if (index == copyButton)
    {
        if (m_clipboard)
            m_clipboard (makeSystemInformationText (m_report));
        return;
    }
    closeOnce();
}

void SystemInformationDialog::notOpened()
{
    m_closed = true;
    dropFromHost();
}
} // namespace wr
