/*
 * Shows a long list through a small pool of line components that are refilled and shifted instead
 * of making one per row. A filter change, a scroll or a new current preset first settles the first
 * row and the scroll position, then the rows are read into the lines, and last the lines are
 * placed. The scroll position counts pixels and the first row is that position divided by
 * rowPitch, so the two and the bar's range have to change together. No rows are read until
 * libraryShown has been called.
 */
#include "ui/library/PresetTableView.h"

#include "library/PresetLibraryDatabase.h"
#include "library/PresetManager.h"
#include "texts/Texts.h"
#include "ui/library/PresetBrowserControl.h"
#include "ui/library/PresetLine.h"
#include "ui/styles/ProductStyles.h"
#include "ui/styles/keys/FrameAndLibraryStyleKeys.h"
#include "ui/toolkit/elements/LabelElement.h"

#include <cmath>
#include <utility>

namespace wr
{
namespace
{
    constexpr int endLabelHeight = 14;
    const juce::Colour thumbFallback (0xff555555u);
} // namespace

PresetTableView::PresetTableView (const UicCarrier* carrier, DatabaseFilteredView<Preset>& presets,
                                  SimpleStateModel<juce::String>& currentPreset,
                                  PresetBrowserControl& browser, LabelElement& countLabel)
    : ConfigurableElement (carrier), m_presets (presets), m_currentPreset (currentPreset),
      m_browser (browser), m_countLabel (countLabel)
{
    browser.getFilter().addListener (this);
    m_currentPresetListener.reset (
        currentPreset.addValueListener (false, [this] (juce::String) { currentPresetChanged(); }));

    m_endLabel =
        &addOwned (std::make_unique<LabelElement> (this, LabelText (Texts::get().forMorePresets.text),
                                                   StyleWrapper (&ProductStyles::presetTableHintLabelStyle)));
    m_endLabel->setVisible (false);
    auto bar = std::make_unique<juce::ScrollBar> (true);
    // The bar's range is in pixels, so one step is one row's height.
    bar->setSingleStepSize (rowPitch);
    bar->setAutoHide (false);
    bar->addListener (this);
    m_scrollBar = &addOwnedAndMakeVisible (*this, std::move (bar));
    setStyle (StyleWrapper (&ProductStyles::presetTableStyle));
    // styleChanged uses m_scrollBar unchecked, so the bar has to exist by now.
    styleChanged();
}

PresetTableView::~PresetTableView()
{
    m_currentPresetListener.reset();
    m_scrollBar->removeListener (this);
}

StyleClass& PresetTableView::getStyleClassId()
{
    return PresetTableViewKeys::getStyleClassId();
}

const StyleClass& PresetTableView::getStyleClass() const
{
    return mergedStyleClass<PresetTableView> (Configurable::getStyleClassId());
}

void PresetTableView::styleChanged()
{
    m_scrollBar->setColour (juce::ScrollBar::thumbColourId,
                            getAttribute (PresetTableViewKeys::THUMB, thumbFallback));
}

// Lays out the label and the bar at once, but builds lines only when the library has been shown.
// The pool is made anew for each size, and the list then returns to the current preset rather than
// to the place scrolled to.
void PresetTableView::resized()
{
    m_endLabel->setSize (getWidth() - scrollBarWidth, endLabelHeight);
    m_scrollBar->setBounds (getWidth() - scrollBarWidth, 0, scrollBarWidth, getHeight());
    m_scrollBar->setCurrentRange (m_scrollPosition, getHeight(), juce::dontSendNotification);
    if (m_waitsForLibrary)
        return;

    for (auto* line : m_lines)
        removeOwned (*this, *line).reset();
    m_lines.clear();

    // The extra line covers the row that comes into view when the first is partly scrolled out: a
    // height of 270 gives 10 + 1 = 11 lines.
    const int count = static_cast<int> (std::ceil (static_cast<float> (getHeight()) / rowPitch)) + 1;
    for (int i = 0; i < count; ++i)
    {
        auto line = std::make_unique<PresetLine> (this, m_browser);
        line->setBounds (0, 0, getWidth() - 15, lineHeight);
        m_lines.push_back (&addOwnedChild (*this, std::move (line)));
    }
    reload (false);
}

void PresetTableView::libraryShown()
{
    // Most editors open and close with the library closed: its lines and its rows (a query of the library)
    // wait for its first showing instead of every open.
    if (!std::exchange (m_waitsForLibrary, false))
        return;
    // The exchange has already cleared the flag, otherwise resized would return before building
    // the lines.
    resized();
}

int PresetTableView::countRows() const
{
    // A failed count is treated as an empty list.
    const auto counted = m_presets.getView().count (m_presets.getFilter());
    return counted.hasValue() ? counted.getValue() : 0;
}

// The last first row leaves two lines of the pool without a row, where the end label finds its
// place. With 100 rows and 11 lines it is 91, so rows 91 to 99 fill nine lines. With 9 rows or
// fewer the same pool stays at 0.
int PresetTableView::largestFirstRow() const
{
    const int lineCount = static_cast<int> (m_lines.size());
    return m_rowCount - lineCount >= -1 ? m_rowCount - lineCount + 2 : 0;
}

void PresetTableView::reload (bool keepFirstRow)
{
    if (m_waitsForLibrary)
        return; // the first showing reads the list as it is then
    if (keepFirstRow)
    {
        m_rowCount = countRows();
        // The limits are set before the position, because the bar clips its current range to them.
        updateScrollRange();
        m_firstRow = juce::jmin (m_firstRow, largestFirstRow());
        showFirstRow();
        return;
    }

    // A new list is counted, searched for the current preset and read around it in one go.
    const auto window =
        m_presets.readWindow (m_currentPreset.m_value, static_cast<int> (m_lines.size()),
                              [this] (int count, int rowNumber)
                              {
                                  // The count is stored first, since largestFirstRow reads it. A
                                  // current preset in row 40 gives 39, which puts it on the second
                                  // line; rows 0 and 1 both give 0.
                                  m_rowCount = count;
                                  const int candidate = rowNumber - 1;
                                  return candidate < 0 ? 0 : juce::jmin (candidate, largestFirstRow());
                              });
    if (!window)
        m_rowCount = 0;
    m_firstRow = window ? window->firstRow : 0;
    updateScrollRange();
    m_scrollPosition = m_firstRow * rowPitch;
    m_scrollBar->setCurrentRange (m_scrollPosition, getHeight(), juce::dontSendNotification);
    showRows (window ? window->rows : std::vector<Preset>());
    placeLines();
}

void PresetTableView::updateScrollRange()
{
    // One row more than the list holds makes room for the end label: 100 rows give 101 * 27 = 2727
    // pixels. The initial count of -1 gives 0.
    const double total = juce::jmax (0, (m_rowCount + 1) * rowPitch);
    if (m_scrollBar->getRangeLimit().getEnd() != total)
        m_scrollBar->setRangeLimits (0.0, total, juce::dontSendNotification);
}

// Puts the first row flush with the top, so a partly scrolled row snaps back into full view.
void PresetTableView::showFirstRow()
{
    m_scrollPosition = m_firstRow * rowPitch;
    m_scrollBar->setCurrentRange (m_scrollPosition, getHeight(), juce::dontSendNotification);
    fillLines();
    placeLines();
}

void PresetTableView::fillLines()
{
    // An empty list has no rows to read: the read would only test every row against the filter again.
    const auto rows = m_rowCount != 0 ? m_presets.getView().getRows (m_presets.getFilter(), m_firstRow,
                                                                     static_cast<int> (m_lines.size()))
                                      : DatabaseResult<std::vector<Preset>> (std::vector<Preset>());
    showRows (rows.hasValue() ? rows.getValue() : std::vector<Preset>());
}

// Fills the pool from the top and hides what is left over. placeLines takes the first hidden line
// as the end of the list, so it has to run after this.
void PresetTableView::showRows (const std::vector<Preset>& rows)
{
    size_t shown = 0;
    for (const auto& row : rows)
    {
        if (shown >= m_lines.size())
            break;
        m_lines[shown]->setPreset (row);
        m_lines[shown]->setVisible (true);
        ++shown;
    }
    for (size_t i = shown; i < m_lines.size(); ++i)
        m_lines[i]->setVisible (false);
    m_countLabel.setText (LabelText (juce::String (juce::jmax (0, m_rowCount))));
}

void PresetTableView::placeLines()
{
    // At position 100 the first row is 3 and the offset 19, so the lines start at -19, 8, 35 and
    // so on.
    const int offset = m_scrollPosition % rowPitch;
    PresetLine* firstHidden = nullptr;
    for (size_t i = 0; i < m_lines.size(); ++i)
    {
        m_lines[i]->setTopLeftPosition (0, -offset + rowPitch * static_cast<int> (i));
        if (firstHidden == nullptr && !m_lines[i]->isVisible())
            firstHidden = m_lines[i];
    }
    if (firstHidden != nullptr)
        m_endLabel->setTopLeftPosition (m_endLabel->getX(), firstHidden->getY() + 1);
    m_endLabel->setVisible (firstHidden != nullptr);
}

void PresetTableView::scrollBarMoved (juce::ScrollBar* bar, double)
{
    // The small addition keeps a start just below a whole number, such as 53.9999, from being cut
    // to 53 and so to the row before.
    const int position = static_cast<int> (bar->getCurrentRangeStart() + 0.001);
    if (position == m_scrollPosition)
        return;
    m_scrollPosition = position;
    const int firstRow = position / rowPitch;
    // Rows are read again only when another row becomes the first: from 81 to 100 it stays row 3
    // and the lines merely move.
    if (firstRow != m_firstRow)
    {
        m_firstRow = firstRow;
        fillLines();
    }
    placeLines();
}

void PresetTableView::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // The bar does the scrolling and reports back through scrollBarMoved, so wheel and thumb take
    // the same path.
    m_scrollBar->mouseWheelMove (e.getEventRelativeTo (m_scrollBar), wheel);
}

void PresetTableView::currentPresetChanged()
{
    const auto hash = m_currentPreset.m_value;
    const int lineCount = static_cast<int> (m_lines.size());
    if (hash.isNotEmpty() && lineCount > 0)
    {
        const int row = m_presets.findRowNumber (hash);
        if (row >= 0)
        {
            // Scrolls only if the row is outside the inner part of the view. With 11 lines and
            // first row 20, rows 21 to 28 stay put; row 20 makes 19 the first row, and row 29
            // makes it 21, which leaves two lines below the preset.
            std::optional<int> target;
            if (row <= m_firstRow)
                target = juce::jmax (row - 1, 0);
            else if (row > m_firstRow + lineCount - 3)
            {
                const int wanted = row - lineCount + 3;
                target = wanted < 0 ? 0 : juce::jmin (wanted, largestFirstRow());
            }
            if (target && *target != m_firstRow)
            {
                m_firstRow = *target;
                showFirstRow();
            }
        }
    }
    // Lines are refreshed by hash: the current one reads its row afresh (its like may have changed).
    const auto& library = m_browser.getManager().getLibraryDatabase();
    for (auto* line : m_lines)
    {
        if (hash.isNotEmpty() && line->getPreset().hash == hash)
            line->setPreset (library.getPreset (hash));
        else
            line->refresh();
    }
}
} // namespace wr
