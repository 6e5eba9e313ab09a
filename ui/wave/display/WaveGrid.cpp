/*
 * Gathers the component's size, insets and style colours with the util's divisions and note mode
 * into one description, and hands it to a replaceable painter on each paint. The divisions stay in
 * the util, which keeps a pointer back to this component and repaints it when they change, so no
 * copy here can go stale. The constructor sets that pointer and the destructor takes it back.
 */
#include "ui/wave/display/WaveGrid.h"

#include "ui/toolkit/core/RegionImageCache.h"

#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/core/UiContext.h"
#include "ui/wave/display/WaveGridUtil.h"

namespace wr
{
WaveGrid::WaveGrid (const UicCarrier* carrier, WaveGridUtil& util)
    : ConfigurableElement (carrier), m_util (util), m_layer (WaveGridPainters::standard())
{
    setInterceptsMouseClicks (false, false);
    RegionImageCache::attachTo (*this);
    if (auto* ui = getUiContext())
        ui->getWaveEditorComponents().add (this);
    m_util.setGrid (this);
}

WaveGrid::~WaveGrid()
{
    // Another grid may have registered with the same util since; only this grid's own registration
    // is cleared.
    if (m_util.getGrid() == this)
        m_util.setGrid (nullptr);
}

void WaveGrid::setLayer (WaveGridPainter painter)
{
    m_layer = std::move (painter);
    repaint();
}

void WaveGrid::setInsets (juce::BorderSize<int> insets)
{
    if (insets == m_insets)
        return;
    m_insets = insets;
    repaint();
}

WaveGridDescription WaveGrid::describe() const
{
    using K = WaveGridKeys;
    WaveGridDescription grid;
    grid.width = getWidth();
    grid.height = getHeight();
    grid.insets = m_insets;
    const auto& divisions = m_util.getDivisions();
    grid.coarse = divisions.wide;
    grid.coarseMultiplier = divisions.mediumPerWide;
    grid.fineMultiplier = divisions.narrowPerMedium;
    grid.noteMode = m_util.isNoteMode();
    // The colours are filled by position: narrow, medium, wide, note lines, centre.
    grid.colours = {getAttribute (K::NARROW, K::narrowFallback()),
                    getAttribute (K::MEDIUM, K::mediumFallback()), getAttribute (K::WIDE, K::wideFallback()),
                    getAttribute (K::NOTE_LINES, K::noteLinesFallback()),
                    getAttribute (K::CENTER, K::centerFallback())};
    return grid;
}

void WaveGrid::drawHorizontalLines (const WaveGridDescription& grid, juce::Graphics& g, int count,
                                    const std::function<float (int)>& position)
{
    const int left = grid.insets.getLeft();
    // A width of 100 with insets of 10 on both sides gives 81, so the line covers pixels 10 to 90.
    const int lineWidth = grid.width - grid.insets.getRight() + 1 - left;
    if (lineWidth <= 0)
        return;
    const int top = grid.insets.getTop();
    // The last 1 keeps position 1 on the bottom row: a height of 101 without insets gives a span
    // of 100, so 0.5 falls on row 50 and 1 on row 100.
    const float span = (float)(grid.height - top - grid.insets.getBottom() - 1);
    for (int i = 0; i < count; ++i)
        g.fillRect (left, top + (int)(position (i) * span), lineWidth, 1);
}

void WaveGrid::paint (juce::Graphics& g)
{
    if (m_layer)
        m_layer (describe(), g);
}

const StyleClass& WaveGrid::getStyleClass() const
{
    return mergedStyleClass<WaveGridKeys> (Configurable::getStyleClassId());
}
} // namespace wr
