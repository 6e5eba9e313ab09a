#pragma once

#include "ui/editor/browser/RememberedSections.h"
#include "ui/editor/line/WarpelButton.h"
#include "ui/toolkit/core/ComponentSets.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/elements/Box.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace wr
{
class Colours;
class PluginState;

/** The strip between the header and the module panels that shows the rack: one tab per module in the rack,
    in rack order. Clicking a tab selects its module, dragging it reorders the rack ("moduleSlots"), its
    remove button takes the module out of the rack. The line hides itself while the audio-trigger panel is
    shown and the preset library is closed; while the plug-in is bypassed it is greyed over. */
class WarpelLine : public Box, public WarpelButton::Listener, private Visibilities::Listener
{
public:
    /** Takes a module out of the rack (the library's quick-preset load of an empty block into it). */
    using WarpelRemover = std::function<void (WarpelId)>;

    /** `document`: the user-side document; `libraryView`, `screen`, `triggerPanel`: the preset library view,
       the module browser and the audio-trigger panel, whose visibility the line follows (any may be null);
        `remembered`: the browser's remembered sections (outlive the line). */
    WarpelLine (const UicCarrier& owner, PluginState& document, juce::Component* libraryView,
                juce::Component* screen, RememberedSections& remembered, juce::Component* triggerPanel,
                const StyleWrapper& style);
    ~WarpelLine() override;

    static StyleClass& getStyleClassId() { return WarpelLineKeys::getStyleClassId(); }
    const StyleClass& getStyleClass() const override;

    /** The line's own style from a palette: the strip's fill and the bypass overlay. */
    static AttributeList paletteStyle (const Colours& colours);

    void setWarpelRemover (WarpelRemover remover) { m_remover = std::move (remover); }

    /** Follows a module browser or an audio-trigger panel built after the line (given null to it), as it
        follows those it was given. */
    void attachScreen (juce::Component& screen);
    void attachTriggerPanel (juce::Component& triggerPanel);
    /** Builds the module browser (and attaches it) when the add button is to show it and the line has none.
     */
    void setScreenBuilder (std::function<void()> build) { m_buildScreen = std::move (build); }

    /** Places the tabs from the document: the rack's tabs in rack order from x 3, 3 apart. */
    void layoutButtons();
    void updateVisibility();

    WarpelButton* getTab (WarpelId id) const;
    ClickControl& getAddButton() const noexcept { return *m_addButton; }
    const juce::Array<int>& getShownIds() const noexcept { return m_shownIds; }

    void dragStarted (WarpelId id, int x) override;
    void dragMoved (WarpelId id, int x) override;
    void dragEnded (WarpelId id, int x) override;
    void clicked (WarpelId id) override;
    void removeClicked (WarpelId id) override;

    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;

    /** The width of a non-tool tab for a rack of `rackSize` modules. */
    static int tabWidthFor (int rackSize);

    static constexpr int margin = 3;
    static constexpr int spacing = 3;

private:
    void createUi();
    void registerListeners();
    void watchedVisibilityChanged (juce::Component& component) override;
    /** The module picked on the line: selected, with the browser and the library out of the way. */
    void pick (WarpelId id);

    PluginState& m_document;
    // Siblings in the editor, made and deleted apart from the line: the editor's teardown can take them
    // first.
    juce::Component::SafePointer<juce::Component> m_libraryView;
    juce::Component::SafePointer<juce::Component> m_screen;
    juce::Component::SafePointer<juce::Component> m_triggerPanel;
    RememberedSections& m_remembered;
    Visibilities m_visibilities;
    std::array<Observed<WarpelButton>, kNumWarpelIds> m_tabs{};
    juce::Array<int> m_shownIds;
    Observed<ClickControl> m_addButton = nullptr;
    WarpelRemover m_remover;
    std::function<void()> m_buildScreen;
    std::vector<std::unique_ptr<StateValueListener>> m_valueListeners;
    std::vector<std::unique_ptr<StateModel::ListenerBase>> m_listeners;
};
} // namespace wr
