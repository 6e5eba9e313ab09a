/*
 * Keeps, for each module, the section that was last selected, so that choosing the module again
 * returns to it. Each module starts at its main section; a listener on the document's selection
 * feeds remember, and select writes the remembered section back into the document.
 */
#include "ui/editor/browser/RememberedSections.h"

#include "plugin/registry/WarpelRegistry.h"
#include "state/document/PluginState.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace wr
{
RememberedSections::RememberedSections()
{
    for (int i = 0; i < kNumWarpelIds; ++i)
    {
        const auto id = static_cast<WarpelId> (i);
        // Only the address is stored, so the section configs must outlive this object.
        m_sections[static_cast<std::size_t> (i)] =
            &getSectionConfig ({id, getWarpelConfig (id).mainSectionIndex});
    }
}

const WarpelSectionConfig& RememberedSections::get (WarpelId id) const
{
    const int index = static_cast<int> (id);
    // An id outside the range, such as -1, falls back to the entry of module 0, so the reference
    // is always valid.
    return *m_sections[static_cast<std::size_t> (index >= 0 && index < kNumWarpelIds ? index : 0)];
}

void RememberedSections::remember (const WarpelSectionConfig& section)
{
    const int index = static_cast<int> (section.warpelId);
    if (index >= 0 && index < kNumWarpelIds)
        m_sections[static_cast<std::size_t> (index)] = &section;
}

void RememberedSections::select (PluginState& document, WarpelId id) const
{
    auto& selected = document.selectedSection;
    // Selecting the module that is already selected keeps its current section.
    if (selected.m_value.warpelId == id)
        return;
    const auto& section = get (id);
    selected.getSimpleModifier()->setValue (SectionId{section.warpelId, section.sectionIndex},
                                            selected.getDefaultContext());
}

std::unique_ptr<StateValueListener> rememberSelectedSections (PluginState& document,
                                                              RememberedSections& remembered)
{
    // Both objects are captured by reference and must outlive the returned listener.
    return std::unique_ptr<StateValueListener> (
        document.selectedSection.addValueListener (true,
                                                   [&document, &remembered] (SectionId section)
                                                   {
                                                       // While no module is visible, selection changes are
                                                       // not recorded.
                                                       if (isAnyWarpelVisible (document))
                                                           remembered.remember (getSectionConfig (section));
                                                   }));
}

bool isAnyWarpelVisible (const PluginState& document)
{
    for (auto id : getDefaultWarpelOrder())
        if (document.isModuleVisible (id))
            return true;
    return false;
}

void fadeOutScreen (juce::Component& screen)
{
    // JUCE fades a snapshot of the screen, so the screen itself can be hidden at once. Hiding it
    // first would leave nothing showing to fade.
    if (screen.isShowing())
        juce::Desktop::getInstance().getAnimator().fadeOut (&screen, 60);
    screen.setVisible (false);
}
} // namespace wr
