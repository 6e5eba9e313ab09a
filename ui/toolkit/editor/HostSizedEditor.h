#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace wr
{
/** An editor that its host may size from outside, as an LV2 host sizes the window it shows the editor in: the
    editor takes the largest size of its own that fits the host's area. Message thread. */
class HostSizedEditor
{
public:
    virtual ~HostSizedEditor() = default;

    /** Takes the largest size of the editor's own that fits `area`, in the editor's coordinates. */
    virtual void fitToHostArea (juce::Point<int> area) = 0;
};
} // namespace wr
