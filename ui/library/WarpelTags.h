#pragma once

#include "plugin/context/WarpelRackCustomPresetColumnHandler.h"
#include "state/model/SimpleStateModel.h"
#include "ui/toolkit/controls/ControlElement.h"

#include <array>
#include <memory>

namespace wr
{
class Svg;

/** The module tags' common geometry: one 13-pixel column per module the preset lists filter on, in the
    browser's module order, a dot of 8 pixels centred in each. */
struct WarpelTagGeometry
{
    static constexpr int pitch = 13;
    static constexpr int height = 12;
    static constexpr int dotSize = 8;

    static int count();
    static juce::Point<int> size();
    static juce::Rectangle<float> dotBounds (int tag, int height);
    /** The tag under x: the first left of it, the last past the end. */
    static int tagAt (int x);
    static WarpelId warpelOf (int tag);
};

/** The row of dots in a preset line that shows which modules the preset uses: a used module's dot in the
    module's colour, the others in the "INACTIVE" colour. Read only. */
class WarpelTags : public ControlElement
{
public:
    WarpelTags (const UicCarrier* carrier, const StyleWrapper& style);

    static StyleClass& getStyleClassId();
    const StyleClass& getStyleClass() const override;

    /** Marks the modules named in a custom preset column ("time,crush": names compared exactly). */
    void setUsedFromColumn (const juce::String& column);
    bool isUsed (WarpelId id) const noexcept;

    std::optional<juce::Point<int>> getDefaultSize() const override { return WarpelTagGeometry::size(); }
    void paint (juce::Graphics& g) override;
    void styleChanged() override { repaint(); }

private:
    std::array<bool, 16> m_used{};
};

/** The browser's module filter: clicks and drags over the dots mark modules as required (plain press) or
    excluded (right button, or a modifier held) and write both marks into the filter's module sets; the
    name of the module under the pointer goes into `hoverText`. Keeps no copy of the sets between events. */
class SelectableWarpelTags : public ConfigurableElement
{
public:
    SelectableWarpelTags (const UicCarrier* carrier, SimpleStateModel<WarpelIdSet>& required,
                          SimpleStateModel<WarpelIdSet>& excluded, SimpleStateModel<juce::String>& hoverText,
                          const StyleWrapper& style);
    ~SelectableWarpelTags() override;

    static StyleClass& getStyleClassId();
    const StyleClass& getStyleClass() const override;

    std::optional<juce::Point<int>> getDefaultSize() const override { return WarpelTagGeometry::size(); }

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void styleChanged() override;

private:
    enum class DragMode
    {
        clear,
        require,
        exclude,
        none
    };

    void updateHoverText();
    void write (const WarpelIdSet& required, const WarpelIdSet& excluded);
    static void apply (DragMode mode, WarpelId id, WarpelIdSet& required, WarpelIdSet& excluded);
    void buildIcons();

    SimpleStateModel<WarpelIdSet>& m_required;
    SimpleStateModel<WarpelIdSet>& m_excluded;
    SimpleStateModel<juce::String>& m_hoverText;
    /** The hovered module's id + 1; 0: none. */
    int m_hovered = 0;
    bool m_inside = false;
    bool m_pressed = false;
    int m_pressX = -1;
    DragMode m_dragMode = DragMode::clear;
    bool m_restyle = true;
    /** The opt-out icons for the normal, hovered and pressed looks. */
    std::array<std::unique_ptr<Svg>, 3> m_icons;
};
} // namespace wr
