#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>
#include <vector>

namespace wr
{
/** One display as the zoom sees it: its whole area and the part left free of menu bars and docks. */
struct DisplayArea
{
    juce::Rectangle<int> totalArea;
    juce::Rectangle<int> userArea;
};

/** Where the displays come from: JUCE's desktop in the editor, a fixed list in tests. */
using DisplayAreaSource = std::function<std::vector<DisplayArea>()>;

/** The displays of JUCE's desktop, in its order. */
std::vector<DisplayArea> getDesktopDisplayAreas();

/** The zoom steps the editor offers, in percent, ascending: 75, 100, 125, 150, 175, 200. */
const std::vector<int>& getAllowedScales();

/** The user area of the display that shows `point`: the first whose total area contains it, else the one
   whose centre is nearest (the later one on equal distance); empty without displays. */
juce::Rectangle<int> findUserAreaAt (const std::vector<DisplayArea>& displays, juce::Point<int> point);

/** The largest zoom in percent (not yet rounded to a step) at which the editor's base size, scaled by the
    host's factor, fits the user area with 80 pixels to spare vertically and 10 horizontally. */
int computeScaleLimit (juce::Rectangle<int> userArea, juce::Point<int> baseSize, float hostScaleFactor);

/** The largest allowed scale strictly below `limit`; the smallest one when none is. */
int largestAllowedScaleBelow (int limit);

/** The zoom of one editor: the editor's children are laid out at the base size and scaled as a whole. Keeps
    the last applied scale and the host's display factor. Message thread only. */
class EditorScale
{
public:
    EditorScale (juce::Component& editor, juce::Point<int> baseSize,
                 DisplayAreaSource displays = getDesktopDisplayAreas);

    /** The largest scale offered as fitting the display that shows the editor's centre. */
    int getMaxScale() const;

    /** Applies `percent`, capped at `getMaxScale()`: resizes the editor from its base size and scales its
        children. When the host or a constrainer keeps the old size, only re-runs the editor's layout and
       keeps the scale. Says whether the scale was applied. */
    bool setScale (int percent);

    /** Takes the largest size of the base size's shape that fits `area` (what a host that sizes its window
        itself gives the editor), between the smallest and the largest allowed scale whatever the display
        fits: the editor is resized and its children scaled by the size's factor, and the current scale is
        that factor in whole percent (truncated). An area the editor already has keeps its size and factor.
        The area is kept until the next `setScale`, so that `refit` can apply it again (to children made
        since). When the host or a constrainer keeps the old size, as `setScale`. */
    bool fitInto (juce::Point<int> area);
    /** Applies the kept area again (fitInto); false when there is none or the old size was kept. */
    bool refit();

    /** Stores the host's display factor; the editor then applies its current scale again. */
    void setHostScaleFactor (float factor) noexcept { m_hostScaleFactor = factor; }

    int getCurrentScale() const noexcept { return m_currentScale; }
    float getHostScaleFactor() const noexcept { return m_hostScaleFactor; }
    juce::Point<int> getBaseSize() const noexcept { return m_baseSize; }

private:
    /** Gives the editor the size and its children the factor, unless the host or a constrainer keeps the old
        size; says which. */
    bool apply (int width, int height, float factor, int percent);

    juce::Component& m_editor;
    juce::Point<int> m_baseSize;
    DisplayAreaSource m_displays;
    float m_hostScaleFactor = 1.0f;
    int m_currentScale = 100;
    /** The factor the children were last scaled by. */
    float m_currentFactor = 1.0f;
    std::optional<juce::Point<int>> m_hostArea;
};

/** The host parameter bound to the control `component` is, or -1 when it is no parameter control or none is
    bound (the editor's answer to the host's question). */
int findControlParameterIndex (juce::Component& component);
} // namespace wr
