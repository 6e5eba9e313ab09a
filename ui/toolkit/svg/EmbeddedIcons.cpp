/*
 * Looks up embedded pictures by name, turns them into icon states, and builds a layout that sizes
 * a button by its children. A name that finds nothing passes on as null and leaves the states
 * default-constructed.
 */
#include "ui/toolkit/svg/EmbeddedIcons.h"

#include "ui/toolkit/layout/ControlLayouts.h"
#include "ui/toolkit/svg/EmbeddedSvg.h"

namespace wr
{
SvgStates iconStatesOf (const BinaryObject* resource)
{
    SvgStates states;
    if (resource != nullptr)
        makeUniformSvgStates (states, *resource);
    return states;
}

std::unique_ptr<ControlLayout> makeIconButtonLayout (int fallback)
{
    return std::make_unique<LambdaControlLayout> (
        [] (LambdaControlLayout& layout)
        {
            if (auto* control = layout.getControl())
                control->fillWithChildren();
        },
        [fallback] (const LambdaControlLayout& layout) -> std::optional<juce::Point<int>>
        {
            auto size =
                layout.getControl() != nullptr ? layout.getControl()->getLargestChildSize() : std::nullopt;
            // An empty picture counts as missing: with `fallback` 16, a largest child of 0 × 12
            // gives 16 × 16.
            if (!size || size->x <= 0 || size->y <= 0)
                return juce::Point<int> (fallback, fallback);
            return size;
        });
}

SvgStates embeddedIconStates (const char* name)
{
    return iconStatesOf (findEmbeddedSvg (name));
}
} // namespace wr
