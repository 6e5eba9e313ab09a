#pragma once

#include "library/LibraryTables.h"
#include "library/database/DatabaseDynamicTableFilter.h"
#include "library/database/DatabaseTableView.h"
#include "state/model/SimpleStateModel.h"
#include "state/model/StateValueListener.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/elements/ConfigurableElement.h"

#include <memory>
#include <vector>

namespace wr
{
class LabelElement;
class PresetBrowserControl;
class PresetLine;

/** The scrolled preset list: counts the rows the filter selects and shows only those in view, on a fixed
    pool of lines that just covers its height, built when the library first shows. Reloads when the
    filter's result changed (reason 0 around the current preset, reason 1 keeping its first row) and keeps
    the current preset in view. Writes the row count into the owner's label. Message thread. */
class PresetTableView : public ConfigurableElement,
                        private juce::ScrollBar::Listener,
                        private AbstractBroadcaster<DatabaseDynamicFilterListener>::Listener
{
public:
    static constexpr int rowPitch = 27;
    static constexpr int lineHeight = 26;
    static constexpr int scrollBarWidth = 10;

    PresetTableView (const UicCarrier* carrier, DatabaseFilteredView<Preset>& presets,
                     SimpleStateModel<juce::String>& currentPreset, PresetBrowserControl& browser,
                     LabelElement& countLabel);
    ~PresetTableView() override;

    static StyleClass& getStyleClassId();
    const StyleClass& getStyleClass() const override;

    /** Counts the rows and fills the lines; `keepFirstRow` keeps the first shown row (clamped), else the
        current preset lands on the second line. */
    void reload (bool keepFirstRow);

    /** The library shows: the first time, the lines are built and the rows read (the list is empty until
        then). */
    void libraryShown();

    void resized() override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void styleChanged() override;

    int getRowCount() const noexcept { return m_rowCount; }
    int getFirstRow() const noexcept { return m_firstRow; }
    int getScrollPosition() const noexcept { return m_scrollPosition; }
    const std::vector<PresetLine*>& getLines() const noexcept { return m_lines; }
    LabelElement& getEndLabel() const noexcept { return *m_endLabel; }
    juce::ScrollBar& getScrollBar() const noexcept { return *m_scrollBar; }

private:
    int countRows() const;
    int largestFirstRow() const;
    void showFirstRow();
    void updateScrollRange();
    void fillLines();
    void showRows (const std::vector<Preset>& rows);
    void placeLines();
    void currentPresetChanged();
    void scrollBarMoved (juce::ScrollBar* bar, double newRangeStart) override;
    void dynamicFilterChanged (DatabaseDynamicTableFilter&, int reason) override { reload (reason == 1); }

    DatabaseFilteredView<Preset>& m_presets;
    SimpleStateModel<juce::String>& m_currentPreset;
    PresetBrowserControl& m_browser;
    LabelElement& m_countLabel;
    bool m_waitsForLibrary = true;
    int m_rowCount = -1;
    int m_firstRow = 0;
    int m_scrollPosition = 0;
    std::vector<Observed<PresetLine>> m_lines;
    Observed<LabelElement> m_endLabel = nullptr;
    Observed<juce::ScrollBar> m_scrollBar = nullptr;
    std::unique_ptr<StateValueListener> m_currentPresetListener;
};
} // namespace wr
