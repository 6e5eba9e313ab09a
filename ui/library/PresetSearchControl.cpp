/*
 * Frames a search field that edits the filter's search text directly, so no text passes through
 * this class. Two listeners tie the filter's selection text to its selection value: whichever of
 * the two comes into force resets the other. Painting takes the frame's colour and thickness from
 * the style and follows the corners of the box.
 */
#include "ui/library/PresetSearchControl.h"

#include "library/LibraryConstants.h"
#include "library/PresetFilter.h"
#include "ui/styles/ProductStyles.h"
#include "ui/styles/keys/FrameAndLibraryStyleKeys.h"
#include "ui/toolkit/elements/ElementSupport.h"
#include "ui/toolkit/fields/SearchControl.h"

namespace wr
{
PresetSearchControl::PresetSearchControl (const UicCarrier& carrier, PresetFilter& filter)
    : Box (carrier, StyleWrapper()), m_filter (filter)
{
    m_field = &addOwned (std::make_unique<SearchControl> (
        this, filter.searchText, "Search", LibraryConstants::maxNameLength,
        SearchControl::Looks{StyleWrapper (&ProductStyles::searchEditorStyle),
                             StyleWrapper (&ProductStyles::searchHintLabelStyle)}));

    // A selection text and the selection value 1 exclude each other: the newer one wins.
    m_listeners.emplace_back (filter.selectionText.addValueListener (
        true,
        [this] (juce::String text)
        {
            if (text.isNotEmpty() && static_cast<int> (m_filter.selectionFilter.m_value) == 1)
                m_filter.selectionFilter.getSimpleModifier()->setValue (PresetSelectionFilter (0),
                                                                        StateUpdateContext (0));
        }));
    // The two listeners cannot chase each other: the empty text set here fails the other one's
    // isNotEmpty test, and the 0 set there fails the test for 1 here.
    m_listeners.emplace_back (filter.selectionFilter.addValueListener (
        true,
        [this] (PresetSelectionFilter value)
        {
            if (static_cast<int> (value) == 1)
                m_filter.selectionText.getSimpleModifier()->setValue (juce::String(), StateUpdateContext (0));
        }));
    setStyle (StyleWrapper (&ProductStyles::searchControlStyle));
}

PresetSearchControl::~PresetSearchControl()
{
    // The lambdas hold this, so the listeners go while the object is still whole, the newest
    // first.
    while (!m_listeners.empty())
        m_listeners.pop_back();
}

StyleClass& PresetSearchControl::getStyleClassId()
{
    return PresetSearchControlKeys::getStyleClassId();
}

const StyleClass& PresetSearchControl::getStyleClass() const
{
    return mergedStyleClass<PresetSearchControl> (Box::getStyleClass());
}

void PresetSearchControl::resized()
{
    Box::resized();
    repaint();
    // The field leaves 3 pixels free at the left only: at a width of 200 it covers 3 to 200.
    if (m_field != nullptr)
        m_field->setBounds (3, 0, getWidth() - 3, getHeight());
}

void PresetSearchControl::paint (juce::Graphics& g)
{
    Box::paint (g);
    const float thickness = getAttribute (PresetSearchControlKeys::FRAME_THICKNESS, 2.0f);
    g.setColour (getAttribute (PresetSearchControlKeys::FRAME, juce::Colours::white));
    const auto corners = getAttribute (Box::CORNERS, Corners());
    // Square corners need no path, so a plain rectangle does.
    if (!roundsAnything (corners))
    {
        g.drawRect (getLocalBounds().toFloat(), thickness);
        return;
    }
    // The frame follows the box's rounded outline, so the back does not show past its corners.
    juce::Path outline;
    addRoundedArea (outline, getLocalBounds().toFloat(), corners);
    g.strokePath (outline, juce::PathStrokeType (thickness));
}
} // namespace wr
