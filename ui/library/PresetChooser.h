#pragma once

#include "library/database/DatabaseDynamicTableFilter.h"
#include "state/model/SimpleStateModel.h"
#include "state/model/StateValueListener.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/elements/Box.h"

#include <functional>
#include <memory>
#include <vector>

namespace wr
{
class ClickControl;
class FlipControl;
class LabelElement;
class PresetLibraryDatabase;
class PresetViewState;

/** The strip in the header that names the current preset and steps through the preset lists: from left to
    right a like button, the preset name (a button that shows or hides the library), previous and next, over
    a box that rounds the strip's right end (the like button's back rounds its left end). The
    name is the document's program name, starred while the document differs from the saved preset. Keeps no
    library data: it reads the view state and the document's metadata when they change. Message thread. */
class PresetChooser : public Box, private AbstractBroadcaster<DatabaseDynamicFilterListener>::Listener
{
public:
    /** The states are the view state's and the document's; they must outlive the chooser. */
    PresetChooser (const UicCarrier& carrier, const StyleWrapper& style, PresetViewState& viewState,
                   const PresetLibraryDatabase& library, SimpleStateModel<bool>& dirty,
                   SimpleStateModel<juce::String>& programName);
    ~PresetChooser() override;

    /** Builds the buttons; the name button runs `toggleLibrary`. */
    void createUi (std::function<void()> toggleLibrary);
    /** Follows the name, the dirty flag, the current preset and the filter, showing them at once. */
    void registerListeners();

    /** Loads the preset `offset` places from the current one in the filtered list (none past the end; the
        first when the current one is not listed, also for a step before the first). */
    void loadRelativePreset (int offset);

    ClickControl& getNameButton() const noexcept { return *m_nameButton; }
    LabelElement& getNameLabel() const noexcept { return *m_nameLabel; }
    FlipControl& getLikeButton() const noexcept { return *m_likeButton; }
    ClickControl& getPreviousButton() const noexcept { return *m_previousButton; }
    ClickControl& getNextButton() const noexcept { return *m_nextButton; }
    Box& getEndCap() const noexcept { return *m_endCap; }

    /** The name button's height and the width of the box that rounds the strip's right end. */
    static constexpr int nameHeight = 30, endCapWidth = 5;

    void resized() override;

private:
    void updateNameLabel();
    void updateLikeButton();
    void likeClicked();
    void dynamicFilterChanged (DatabaseDynamicTableFilter&, int) override { updateLikeButton(); }

    PresetViewState& m_viewState;
    const PresetLibraryDatabase& m_library;
    SimpleStateModel<bool>& m_dirty;
    SimpleStateModel<juce::String>& m_programName;
    Observed<ClickControl> m_nameButton = nullptr;
    Observed<LabelElement> m_nameLabel = nullptr;
    Observed<FlipControl> m_likeButton = nullptr;
    Observed<ClickControl> m_previousButton = nullptr;
    Observed<ClickControl> m_nextButton = nullptr;
    Observed<Box> m_endCap = nullptr;
    std::vector<std::unique_ptr<StateValueListener>> m_listeners;
};
} // namespace wr
