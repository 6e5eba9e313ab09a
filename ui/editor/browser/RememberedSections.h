#pragma once

#include "plugin/registry/WarpelConfig.h"
#include "state/model/StateValueListener.h"
#include "ui/toolkit/core/Observed.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace wr
{
class PluginState;

/** Per module, the section to select when the module is picked again: the last one selected while the rack
    was not empty, at first the module's default section. Lives with the editor (a browser alone keeps its
    own), kept up to date by `rememberSelectedSections` whether or not the browser is built; not saved. The
    browser's boxes and the module line select modules through it. */
class RememberedSections
{
public:
    RememberedSections();

    const WarpelSectionConfig& get (WarpelId id) const;
    void remember (const WarpelSectionConfig& section);

    /** Selects module `id` in `document`: when "selectedSection" names another module it becomes the section
        remembered for `id` (through its modifier, recorded). Nothing is written when it already points into
        the module. */
    void select (PluginState& document, WarpelId id) const;

private:
    std::array<Observed<const WarpelSectionConfig>, kNumWarpelIds> m_sections{};
};

/** Remembers in `remembered` the section selected in `document` while the rack is not empty: at once and at
    every change, for as long as the returned listener lives. */
std::unique_ptr<StateValueListener> rememberSelectedSections (PluginState& document,
                                                              RememberedSections& remembered);

/** Whether any module of the default order is in the rack ("VISIBLE"). */
bool isAnyWarpelVisible (const PluginState& document);

/** Hides a screen the way every road out of the module browser does: a 60 ms fade when it is showing, and
    invisible at once in every case. */
void fadeOutScreen (juce::Component& screen);
} // namespace wr
