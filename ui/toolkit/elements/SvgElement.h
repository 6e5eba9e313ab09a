#pragma once

#include "ui/toolkit/controls/ControlElement.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/elements/ElementSupport.h"
#include "ui/toolkit/svg/SvgSourceCache.h"

#include <vector>

namespace wr
{
/** The icon of a control: one SVG child per control state, each recoloured with its state's indexed colours
    when the style changes, of which only the current state's child is shown. A state's child is made the
   first time the state is shown or asked for; after that a state change swaps children without recolouring or
    moving anything. */
class SvgElement : public ControlElement
{
public:
    SvgElement (const UicCarrier* carrier, const SvgStates& states, const StyleWrapper& style);
    ~SvgElement() override;

    static StyleClass& getStyleClassId();
    const StyleClass& getStyleClass() const override;

    void resized() override;
    /** The largest picture plus the borders, each sum truncated. */
    std::optional<juce::Point<int>> getDefaultSize() const override;
    void stateIndexChanged() override;
    void repaintElement() override;

    /** The state's picture, made on the first request; null outside the states. */
    Svg* getStateSvg (int state);
    Svg* getShownSvg() const noexcept { return m_shown; }
    /** The embedded picture the shown state's child is made of; null while none is shown. */
    const BinaryObject* getShownResource() const noexcept
    {
        return m_shown != nullptr ? m_sources[static_cast<size_t> (m_shownState)].resource : nullptr;
    }

    inline static const StateKeySet<AttributeType::SvgColours> COLOURS{getStyleClassId(), {}, true};
    inline static const JustificationKey JUSTIFICATION{getStyleClassId(), "JUSTIFICATION", true};
    inline static const BordersKey BORDERS{getStyleClassId(), "BORDERS", true};

private:
    void swapToCurrentState();
    void applyStateColours();
    void applyStateColours (int state);
    void updateSvgPositions();

    SvgStates m_sources;
    std::vector<Observed<Svg>> m_states; // null until first shown
    int m_shownState = -1;
    Observed<Svg> m_shown = nullptr;
    int m_largestWidth = 0;
    int m_largestHeight = 0;
};
} // namespace wr
