/*
 * Draws rows of coloured dots, one for each id that getPresetFilterWarpelIds returns, in that
 * order. WarpelTagGeometry turns a tag's index into its place and a mouse position into an index,
 * and both elements use it, so that drawing and hit testing agree. WarpelTags only displays the
 * ids named in a database column. SelectableWarpelTags edits two sets, required and excluded: a
 * press picks a mode, a drag spreads that mode over more dots, and each change goes through apply
 * and write into the state models that paint reads.
 */
#include "ui/library/WarpelTags.h"

#include "plugin/registry/WarpelRegistry.h"
#include "ui/library/LibraryContext.h"
#include "ui/styles/ProductStyles.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/svg/EmbeddedSvg.h"
#include "ui/toolkit/svg/SvgSourceCache.h"

#include <cmath>

namespace wr
{
namespace
{
    /** A float key's alpha: none at or below 0, opaque at or above 1. */
    juce::uint8 alphaOf (float value)
    {
        // NaN is caught first, as it would fail both comparisons and reach the rounding. In
        // between, 0.5 gives 127.5 and so 128.
        if (std::isnan (value) || value <= 0.0f)
            return 0;
        if (value >= 1.0f)
            return 0xff;
        return static_cast<juce::uint8> (std::lround (value * 255.0f));
    }

    juce::Colour warpelColour (const UicCarrier& carrier, WarpelId id)
    {
        // A carrier without a LibraryContext has no product styles to ask, so its dots are grey.
        if (auto* context = dynamic_cast<LibraryContext*> (carrier.getUiContext()))
            return context->getProductStyles().getWarpelColour (id);
        return juce::Colours::grey;
    }

    juce::Colour withAlphaOf (juce::Colour colour, float alpha)
    {
        return colour.withAlpha (alphaOf (alpha));
    }
} // namespace

int WarpelTagGeometry::count()
{
    return static_cast<int> (getPresetFilterWarpelIds().size());
}

juce::Point<int> WarpelTagGeometry::size()
{
    // The pitch includes the gap to the next tag, and the last tag needs none, hence the 1 less.
    return {count() * pitch - 1, height};
}

// Each tag's cell starts at pitch * tag; the dot sits 2 pixels into it and is centred in the
// element's height.
juce::Rectangle<float> WarpelTagGeometry::dotBounds (int tag, int elementHeight)
{
    return {static_cast<float> (2 + pitch * tag), static_cast<float> (elementHeight - dotSize) / 2.0f,
            static_cast<float> (dotSize), static_cast<float> (dotSize)};
}

// Measures from the middle of the pixel and clamps to the first or last tag, because a drag can
// hand in positions outside the element on either side.
int WarpelTagGeometry::tagAt (int x)
{
    const float position = static_cast<float> (x) + 0.5f;
    if (position < 0.0f)
        return 0;
    return juce::jmin (count() - 1, static_cast<int> (std::floor (position / static_cast<float> (pitch))));
}

// The index is not checked here: it has to lie between 0 and count() - 1, as the results of tagAt
// and the paint loops do.
WarpelId WarpelTagGeometry::warpelOf (int tag)
{
    return getPresetFilterWarpelIds()[static_cast<size_t> (tag)];
}

//==============================================================================

WarpelTags::WarpelTags (const UicCarrier* carrier, const StyleWrapper& style) : ControlElement (carrier)
{
    // Neither this element nor its children take clicks, so they reach the component beneath.
    setInterceptsMouseClicks (false, false);
    setStyle (style);
}

StyleClass& WarpelTags::getStyleClassId()
{
    return WarpelTagsKeys::getStyleClassId();
}

const StyleClass& WarpelTags::getStyleClass() const
{
    return mergedStyleClass<WarpelTags> (Configurable::getStyleClassId());
}

// The column holds keys separated by commas. Whole tokens are compared, with case and without
// trimming: "ab,cd" marks the keys "ab" and "cd", but not a key "a", and a blank after a comma
// would become part of the token. Clearing the array first leaves ids outside the filter's list
// unused.
void WarpelTags::setUsedFromColumn (const juce::String& column)
{
    juce::StringArray tokens;
    tokens.addTokens (column, ",", "");
    m_used.fill (false);
    for (auto id : getPresetFilterWarpelIds())
        m_used[static_cast<size_t> (id)] = tokens.contains (getWarpelConfig (id).key, false);
    repaint();
}

bool WarpelTags::isUsed (WarpelId id) const noexcept
{
    const auto index = static_cast<size_t> (id);
    // An id beyond the array counts as unused instead of reading past its end.
    return index < m_used.size() && m_used[index];
}

void WarpelTags::paint (juce::Graphics& g)
{
    const auto inactive = getAttribute (WarpelTagsKeys::INACTIVE, WarpelTagsKeys::inactiveFallback());
    const auto activeAlpha = getAttribute (WarpelTagsKeys::ACTIVE_ALPHA, WarpelTagsKeys::activeAlphaFallback);
    for (int tag = 0; tag < WarpelTagGeometry::count(); ++tag)
    {
        const auto id = WarpelTagGeometry::warpelOf (tag);
        // The style's alpha applies to used dots only; the inactive colour brings its own.
        g.setColour (isUsed (id) ? withAlphaOf (warpelColour (*this, id), activeAlpha) : inactive);
        g.fillEllipse (WarpelTagGeometry::dotBounds (tag, getHeight()));
    }
}

//==============================================================================

SelectableWarpelTags::SelectableWarpelTags (const UicCarrier* carrier,
                                            SimpleStateModel<WarpelIdSet>& required,
                                            SimpleStateModel<WarpelIdSet>& excluded,
                                            SimpleStateModel<juce::String>& hoverText,
                                            const StyleWrapper& style)
    : ConfigurableElement (carrier), m_required (required), m_excluded (excluded), m_hoverText (hoverText)
{
    setStyle (style);
}

SelectableWarpelTags::~SelectableWarpelTags() = default;

StyleClass& SelectableWarpelTags::getStyleClassId()
{
    return SelectableWarpelTagsKeys::getStyleClassId();
}

const StyleClass& SelectableWarpelTags::getStyleClass() const
{
    return mergedStyleClass<SelectableWarpelTags> (Configurable::getStyleClassId());
}

// Only marks the icons as outdated; the next paint rebuilds them, so several style changes in a
// row cost one build.
void SelectableWarpelTags::styleChanged()
{
    m_restyle = true;
    repaint();
}

void SelectableWarpelTags::updateHoverText()
{
    juce::String text;
    // m_hovered holds the id plus 1, so that 0 can mean no dot. Without a hovered dot the empty
    // text clears what was shown before.
    if (m_inside && m_hovered != 0)
        text = getWarpelConfig (static_cast<WarpelId> (m_hovered - 1)).listName;
    m_hoverText.getSimpleModifier()->setValue (text, StateUpdateContext (0));
}

void SelectableWarpelTags::mouseMove (const juce::MouseEvent& e)
{
    // Positions outside have to be turned away here, since tagAt would clamp them to a dot at the
    // edge.
    if (!getLocalBounds().contains (e.getPosition()))
        return;
    const int hovered = static_cast<int> (WarpelTagGeometry::warpelOf (WarpelTagGeometry::tagAt (e.x))) + 1;
    if (hovered != m_hovered)
    {
        m_hovered = hovered;
        updateHoverText();
        repaint();
    }
}

void SelectableWarpelTags::mouseEnter (const juce::MouseEvent& e)
{
    // Set before the calls below, because updateHoverText gives an empty text while the pointer
    // counts as outside.
    m_inside = true;
    mouseMove (e);
    updateHoverText();
    repaint();
}

void SelectableWarpelTags::mouseExit (const juce::MouseEvent&)
{
    m_inside = false;
    m_pressed = false;
    m_hovered = 0;
    updateHoverText();
    repaint();
}

void SelectableWarpelTags::mouseUp (const juce::MouseEvent&)
{
    m_pressed = false;
    updateHoverText();
    repaint();
}

// Picks the mode for the whole gesture from the state of the pressed dot. A plain press requires
// an unmarked dot and clears a marked one, whichever set it is in. With the right button or a
// modifier key, an excluded dot is cleared, and a required or unmarked one becomes excluded.
void SelectableWarpelTags::mouseDown (const juce::MouseEvent& e)
{
    m_pressX = e.x;
    m_pressed = true;
    auto required = m_required.m_value;
    auto excluded = m_excluded.m_value;
    if (m_hovered == 0)
    {
        // Without a dot the mode of the last press must not linger, or the following drag would go
        // on applying it.
        m_dragMode = DragMode::none;
        return;
    }
    const auto id = static_cast<WarpelId> (m_hovered - 1);
    const auto& mods = e.mods;
    const bool excludePress = mods.isRightButtonDown() || mods.isShiftDown() || mods.isCtrlDown() ||
                              mods.isAltDown() || mods.isCommandDown();
    const bool isExcluded = excluded.count (id) != 0;
    if (excludePress)
        m_dragMode = isExcluded ? DragMode::clear : DragMode::exclude;
    else
        m_dragMode = (isExcluded || required.count (id) != 0) ? DragMode::clear : DragMode::require;
    apply (m_dragMode, id, required, excluded);
    write (required, excluded);
}

// Works on the whole stretch between the press and the pointer at every event, so a fast move
// skips no dot. Repeating a mode on a dot changes nothing further, and dots passed earlier keep
// their new state when the pointer goes back.
void SelectableWarpelTags::mouseDrag (const juce::MouseEvent& e)
{
    if (m_dragMode == DragMode::none)
        return;
    auto required = m_required.m_value;
    auto excluded = m_excluded.m_value;
    const int from = juce::jmin (m_pressX, e.x), to = juce::jmax (m_pressX, e.x);
    // Steps of one pitch touch each tag once, but may end short of the pointer's tag, which the
    // call after the loop adds: from tag 1 to tag 4 all four are changed.
    for (int x = from; x < to; x += WarpelTagGeometry::pitch)
        apply (m_dragMode, WarpelTagGeometry::warpelOf (WarpelTagGeometry::tagAt (x)), required, excluded);
    apply (m_dragMode, WarpelTagGeometry::warpelOf (WarpelTagGeometry::tagAt (to)), required, excluded);
    write (required, excluded);
    if (getLocalBounds().contains (e.getPosition()))
        mouseMove (e);
}

// Every mode that adds an id to one set takes it out of the other, so no dot ends up both required
// and excluded.
void SelectableWarpelTags::apply (DragMode mode, WarpelId id, WarpelIdSet& required, WarpelIdSet& excluded)
{
    switch (mode)
    {
    case DragMode::exclude:
        required.erase (id);
        excluded.insert (id);
        break;
    case DragMode::require:
        required.insert (id);
        excluded.erase (id);
        break;
    case DragMode::clear:
        required.erase (id);
        excluded.erase (id);
        break;
    case DragMode::none:
        break;
    }
}

// Takes the edited copies rather than changing the models in place, so that setValue receives the
// new sets as a change. The dots are painted from the models, hence the repaint.
void SelectableWarpelTags::write (const WarpelIdSet& required, const WarpelIdSet& excluded)
{
    m_required.getSimpleModifier()->setValue (required, StateUpdateContext (0));
    m_excluded.getSimpleModifier()->setValue (excluded, StateUpdateContext (0));
    repaint();
}

void SelectableWarpelTags::buildIcons()
{
    m_restyle = false;
    auto* context = getUiContext();
    auto* cache = context != nullptr ? context->getData().getSvgSourceCache() : nullptr;
    const auto source = embeddedSvgSource ("preset_warpel_filter_optout.svg");
    const auto back = getAttribute (SelectableWarpelTagsKeys::DENIED_BACK, juce::Colours::black);
    // The order is normal, hovered, pressed, the same as the look index in paint.
    const std::array<juce::Colour, 3> fronts{
        getAttribute (SelectableWarpelTagsKeys::DENIED_ON, juce::Colours::white),
        getAttribute (SelectableWarpelTagsKeys::DENIED_ON_OVER, juce::Colours::white),
        getAttribute (SelectableWarpelTagsKeys::DENIED_ON_DOWN, juce::Colours::white)};
    for (size_t i = 0; i < m_icons.size(); ++i)
    {
        // The old icon goes even if no new one can be made, so none stays in outdated colours;
        // paint copes with an empty slot.
        m_icons[i].reset();
        if (cache == nullptr || source.resource == nullptr)
            continue;
        m_icons[i] = createSvg (source, *cache);
        m_icons[i]->setColour (0, back);
        m_icons[i]->setColour (1, fronts[i]);
    }
}

void SelectableWarpelTags::paint (juce::Graphics& g)
{
    if (m_restyle)
        buildIcons();
    const auto& required = m_required.m_value;
    const auto& excluded = m_excluded.m_value;
    for (int tag = 0; tag < WarpelTagGeometry::count(); ++tag)
    {
        const auto id = WarpelTagGeometry::warpelOf (tag);
        const bool hovered = m_hovered == static_cast<int> (id) + 1;
        // 0 is at rest, 1 hovered, 2 hovered with the button down. The index picks both the alpha
        // key and the icon, and a press alters the look of the hovered dot only.
        const int look = hovered ? (m_pressed ? 2 : 1) : 0;
        const bool marked = required.count (id) != 0 || excluded.count (id) != 0;
        static const std::array<const FloatKey*, 3> plain{&SelectableWarpelTagsKeys::NORMAL,
                                                          &SelectableWarpelTagsKeys::OVER,
                                                          &SelectableWarpelTagsKeys::DOWN};
        static const std::array<const FloatKey*, 3> on{&SelectableWarpelTagsKeys::ON,
                                                       &SelectableWarpelTagsKeys::ON_OVER,
                                                       &SelectableWarpelTagsKeys::ON_DOWN};
        const auto& key = *(marked ? on : plain)[static_cast<size_t> (look)];
        g.setColour (withAlphaOf (warpelColour (*this, id), getAttribute (key, 1.0f)));
        g.fillEllipse (WarpelTagGeometry::dotBounds (tag, getHeight()));

        // A required dot keeps its own ring even under the pointer. An excluded one gets a ring
        // only while hovered and is told apart by the icon.
        std::optional<juce::Colour> ring;
        if (required.count (id) != 0)
            ring = getAttribute (SelectableWarpelTagsKeys::RING_ON, juce::Colours::white);
        else if (hovered)
            ring = getAttribute (SelectableWarpelTagsKeys::RING_OVER, juce::Colours::white);
        if (ring)
        {
            g.setColour (*ring);
            // The line is 1 wide and centred on the ellipse, so the half pixel and the 11 make a
            // ring that fills exactly 12 by 12 pixels.
            g.drawEllipse (0.5f + static_cast<float> (WarpelTagGeometry::pitch * tag), 0.5f, 11.0f, 11.0f,
                           1.0f);
        }
        // Drawn last, so that the icon lies over the dot and the ring.
        if (excluded.count (id) != 0)
            if (auto& icon = m_icons[static_cast<size_t> (look)])
                icon->draw (g, 1.0f,
                            juce::AffineTransform::translation (
                                static_cast<float> (WarpelTagGeometry::pitch * tag), 0.0f));
    }
}
} // namespace wr
