/*
 * Builds the strip's buttons and keeps them in step with the document and the view state.
 * createUi() has to run before registerListeners(), which sets a click handler on the like button
 * made there. After that, changes come in through the listeners, which rewrite the name or the
 * heart from the states' present values. Clicks go out either as a like written to the library or
 * as a call of the view state's m_presetChosen, which receives the hash of the preset to load.
 */
#include "ui/library/PresetChooser.h"

#include "library/PresetLibraryDatabase.h"
#include "library/PresetManager.h"
#include "texts/Texts.h"
#include "ui/toolkit/svg/EmbeddedIcons.h"
#include "ui/styles/ProductStyles.h"
#include "ui/toolkit/controls/ClickControl.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/controls/ValueAdapter.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/SvgElement.h"

namespace wr
{
namespace
{
    std::unique_ptr<SvgElement> picture (const UicCarrier* carrier, const char* name,
                                         const StyleWrapper& style)
    {
        return std::make_unique<SvgElement> (carrier, embeddedIconStates (name), style);
    }
} // namespace

PresetChooser::PresetChooser (const UicCarrier& carrier, const StyleWrapper& style,
                              PresetViewState& viewState, const PresetLibraryDatabase& library,
                              SimpleStateModel<bool>& dirty, SimpleStateModel<juce::String>& programName)
    : Box (carrier, style), m_viewState (viewState), m_library (library), m_dirty (dirty),
      m_programName (programName)
{
}

PresetChooser::~PresetChooser()
{
    // Removes the listeners last first. Their callbacks capture this chooser, so they go before
    // its other members, and clear() would promise no order.
    while (!m_listeners.empty())
        m_listeners.pop_back();
}

void PresetChooser::createUi (std::function<void()> toggleLibrary)
{
    const auto& texts = Texts::get();
    const UicCarrier* carrier = this;

    // The strip's rounded right end, under the buttons: the next button leaves 4 of its 5 pixels showing.
    auto endCap = std::make_unique<Box> (*carrier, StyleWrapper (&ProductStyles::presetChooserBackStyle));
    endCap->addStyle (StyleWrapper (&ProductStyles::presetChooserEndCapCornersStyle));
    // Added before the buttons, so that they lie in front of it.
    m_endCap = &addOwned (std::move (endCap));

    auto name = std::make_unique<ClickControl> (carrier, nullptr, nullptr);
    name->addElement (ElementId ("BACK"),
                      std::make_unique<BackgroundElement> (
                          carrier, StyleWrapper (&ProductStyles::presetChooserButtonBackStyle)));
    auto label = std::make_unique<LabelElement> (carrier, LabelText (juce::String()),
                                                 StyleWrapper (&ProductStyles::presetChooserLabelStyle));
    // The pointer is taken before the label moves into the button; updateNameLabel() writes
    // through it.
    m_nameLabel = label.get();
    name->addElement (ElementId ("LABEL"), std::move (label));
    name->setOnClick (std::move (toggleLibrary));
    name->setTip (texts.toggleLibrary.text);
    m_nameButton = &addOwned (std::move (name));

    // The adapter has two steps: index 0 is not liked, 1 is liked. updateLikeButton() sets the
    // index and likeClicked() reads it back.
    auto like =
        std::make_unique<FlipControl> (carrier, std::make_unique<ValueAdapter> (0, 2), nullptr, 0, true);
    like->addElement (ElementId ("BACK"),
                      std::make_unique<BackgroundElement> (
                          carrier, StyleWrapper (&ProductStyles::presetChooserButtonBackStyle)));
    like->addElement (ElementId ("FRONT"),
                      picture (carrier, "icon_favorite.1a.svg",
                               StyleWrapper (&ProductStyles::presetChooserFavouriteSvgStyle)));
    // The strip's rounded left end.
    if (auto* back = like->findElement (ElementId ("BACK")))
        back->addStyle (StyleWrapper (&ProductStyles::presetChooserLikeCornersStyle));
    like->setTip (texts.presetLike.text);
    m_likeButton = &addOwned (std::move (like));

    // Runs only inside createUi(), so it may capture by reference. The click handler it installs
    // lives on with the button and therefore copies `offset`.
    const auto arrow = [&] (const char* icon, int offset, const juce::String& tip)
    {
        auto button = std::make_unique<ClickControl> (carrier, nullptr, nullptr);
        button->addElement (ElementId ("BACK"),
                            std::make_unique<BackgroundElement> (
                                carrier, StyleWrapper (&ProductStyles::presetChooserArrowBackStyle)));
        button->addElement (
            ElementId ("FRONT"),
            picture (carrier, icon, StyleWrapper (&ProductStyles::presetChooserArrowSvgStyle)));
        button->setOnClick ([this, offset] { loadRelativePreset (offset); });
        button->setTip (tip);
        return &addOwned (std::move (button));
    };
    m_previousButton = arrow ("preset_chooser_back.1a.svg", -1, texts.loadPreviousPreset.text);
    m_nextButton = arrow ("preset_chooser_next.1a.svg", 1, texts.loadNextPreset.text);
    // resized() returns early while there are no buttons, so a size given before this point takes
    // effect only now.
    resized();
}

void PresetChooser::registerListeners()
{
    // The label's text is made of both states, so a change of either one leads to the same method,
    // which reads both and ignores the value passed in.
    m_listeners.emplace_back (m_dirty.addValueListener (true, [this] (bool) { updateNameLabel(); }));
    m_listeners.emplace_back (
        m_programName.addValueListener (true, [this] (juce::String) { updateNameLabel(); }));
    m_listeners.emplace_back (m_viewState.m_currentPresetHash->addValueListener (true, [this] (juce::String)
                                                                                 { updateLikeButton(); }));
    // Arrives in dynamicFilterChanged(), which sets the heart again.
    m_viewState.m_filter->addListener (this);
    m_likeButton->setOnClick ([this] { likeClicked(); });
}

void PresetChooser::updateNameLabel()
{
    // With the program name "Bass" the label shows "Bass", or "Bass *" while the dirty state is
    // true.
    if (m_nameLabel != nullptr)
        m_nameLabel->setText (LabelText (m_programName.m_value + (m_dirty.m_value ? " *" : "")));
}

void PresetChooser::updateLikeButton()
{
    if (m_likeButton == nullptr)
        return;
    const auto hash = m_viewState.m_currentPresetHash->m_value;
    // Without a current preset there is nothing to like: the button is disabled, and the test
    // below keeps an empty hash from being looked up in the library.
    m_likeButton->setEnabled (hash.isNotEmpty());
    const bool liked = hash.isNotEmpty() && m_library.getPreset (hash).liked;
    if (auto* adapter = m_likeButton->getValueAdapter())
        adapter->setIndex (liked ? 1 : 0);
}

void PresetChooser::likeClicked()
{
    auto& current = *m_viewState.m_currentPresetHash;
    const auto hash = current.m_value;
    if (hash.isEmpty())
        return;
    // The index is read as the state after the click: 1 stores the like, while 0 or a missing
    // adapter takes it away.
    const auto* adapter = m_likeButton->getValueAdapter();
    m_library.setPresetLiked (hash, adapter != nullptr && adapter->getIndex() == 1);
    // Every view of the current preset reads its row again.
    current.notifyListeners (StateUpdateContext (0));
}

void PresetChooser::loadRelativePreset (int offset)
{
    const auto hash = m_viewState.m_currentPresetHash->m_value;
    auto& presets = m_viewState.m_presets;
    // Stays 0 when no preset is current, so either arrow then loads the first row.
    int index = 0;
    if (hash.isNotEmpty())
    {
        // A preset not in the list counts as before the first: both directions load the first.
        const auto position = presets.findRowNumber (hash);
        // From position 4, next gives 5 and previous gives 3. From position 0, previous gives -1,
        // which is raised to 0, so the first preset is loaded again.
        index = position < 0 ? 0 : juce::jmax (0, position + offset);
    }
    // The index has no upper limit here. A step past the last row is caught by the test below,
    // which wants a row with a hash before it loads anything.
    const auto row = presets.getView().getRow (presets.getFilter(), index);
    if (row.hasValue() && row.getValue().hash.isNotEmpty() && m_viewState.m_presetChosen)
        m_viewState.m_presetChosen (row.getValue().hash, m_viewState.m_filter->packFilter.m_value);
}

void PresetChooser::resized()
{
    if (m_nameButton == nullptr)
        return;
    const int width = getWidth(), height = getHeight();
    // A control without a default size counts as 0 by 0 and takes no room.
    const auto sizeOf = [] (const CompositeControl& control)
    { return control.getDefaultSize().value_or (juce::Point<int>()); };
    const auto like = sizeOf (*m_likeButton), previous = sizeOf (*m_previousButton),
               next = sizeOf (*m_nextButton);
    m_likeButton->setBounds (0, (height - previous.y) / 2, like.x, like.y);
    // Placed from the right end inwards. In a strip 400 wide with arrows 20 wide, next starts at
    // 376 and previous at 356.
    const int nextX = width - next.x - 4;
    m_nextButton->setBounds (nextX, 0, next.x, next.y);
    const int previousX = nextX - previous.x;
    m_previousButton->setBounds (previousX, 0, previous.x, previous.y);
    // The name gets what is left between the like button and previous: 326 in the case above with
    // a like button 30 wide. In a strip too narrow for all of them the width stops at 0 instead of
    // going negative.
    m_nameButton->setBounds (like.x, 0, juce::jmax (0, previousX - like.x), nameHeight);
    const int capWidth = juce::jmin (width, endCapWidth);
    m_endCap->setBounds (width - capWidth, 0, capWidth, height);
}
} // namespace wr
