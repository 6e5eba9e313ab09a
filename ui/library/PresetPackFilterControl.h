#pragma once

#include "library/PackFilter.h"
#include "state/model/IntState.h"
#include "state/model/StateValueListener.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/core/QvComponent.h"

#include <map>
#include <memory>
#include <vector>

namespace wr
{
class PresetFilter;
class PresetLibraryDatabase;
class SetControl;
class SvgBox;
class BinaryObject;

/** The browser's left column of pack buttons: the showcase pack, all presets and the user's own presets
    side by side, then one line per pack category (packs named category + "@" + name) with a category
    button, its name and one button per pack. A button sets the filter's pack, and the title and picture the
    browser's header shows, and moves the arrow to itself. */
class PresetPackFilterControl : public QvComponent
{
public:
    static constexpr int builtInX = 19;
    static constexpr int builtInWidth = 180;
    static constexpr int builtInHeight = 47;
    static constexpr int builtInGap = 8;
    static constexpr int categorySize = 45;
    static constexpr int linePitch = 53;

    PresetPackFilterControl (const UicCarrier& carrier, PresetFilter& filter,
                             const PresetLibraryDatabase& library);
    ~PresetPackFilterControl() override;

    /** Deletes the buttons and builds them anew from the packs table. */
    void rebuildButtons();

    /** The buttons of the last build, in the order made. */
    const std::vector<SetControl*>& getButtons() const noexcept { return m_buttons; }
    /** The category lines' labels of the last build, top to bottom. */
    const std::vector<juce::Component*>& getCategoryLabels() const noexcept { return m_categoryLabels; }
    SvgBox* getMarker() const noexcept { return m_marker; }
    int getSelection() const noexcept { return m_selection.m_value; }

private:
    struct Pictures
    {
        Observed<const BinaryObject> small = nullptr;
        Observed<const BinaryObject> large = nullptr;
    };

    const Pictures& picturesOf (const juce::String& name) const;
    void addBuiltInButton (int x, const PackFilter& value, const juce::String& teaser);
    void addCategoryLine (const juce::String& category, int y);
    SetControl& makeButton();
    void setupButton (SetControl& button, const PackFilter& value, const juce::String& title,
                      const BinaryObject* largePicture, int centreY);
    void choose (const PackFilter& value, const juce::String& title, const BinaryObject* largePicture,
                 int centreY);
    void moveMarker (int centreY);

    PresetFilter& m_filter;
    const PresetLibraryDatabase& m_library;
    /** Restarts at 0 with every build, so that indices stay inside the selection's 100 values. */
    int m_buttonCounter = 0;
    IntState<100> m_selection;
    Observed<SvgBox> m_marker = nullptr;
    std::map<juce::String, Pictures> m_pictures;
    std::vector<Observed<SetControl>> m_buttons;
    std::vector<Observed<juce::Component>> m_categoryLabels;
    std::vector<std::unique_ptr<StateValueListener>> m_listeners;
};
} // namespace wr
