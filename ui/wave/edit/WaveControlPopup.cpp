/*
 * Builds the wave context menu from a snapshot of editor state, shows it without blocking, and
 * turns the picked item into an entry for the callback. The ids of `Entry` link the steps: `build`
 * puts them on the items, and `show` passes the returned id through `toEntry` once the menu has
 * closed. Nothing here changes the wave.
 */
#include "ui/wave/edit/WaveControlPopup.h"

#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/lookandfeel/QvLookAndFeel.h"
#include "ui/toolkit/menus/MenuFactory.h"

namespace wr
{
namespace WaveControlPopup
{
    juce::PopupMenu build (const Setup& setup, const MenuFactory& factory)
    {
        const bool points = setup.pointCount > 0;
        juce::PopupMenu menu;
        factory.addSectionHeader (menu, "WAVE");
        menu.addItem (selectAll, "Select all points", setup.pointCount > 1, false);
        menu.addItem (snapToGrid, "Move points to grid", points, false);
        // Mirroring in x would move an anchored first point, so the item is greyed out then.
        menu.addItem (flipHorizontal, "Flip horizontal", points && !setup.anchoredFirstPoint, false);
        menu.addItem (flipVertical, "Flip vertical", points, false);
        menu.addItem (copy, "Copy wave", !setup.selectionActive, false);
        menu.addItem (paste, "Paste wave", !setup.clipboardEmpty && !setup.selectionActive, false);
        factory.addSectionHeader (menu, "GRID");
        menu.addItem (tripletGrid, "Triplet", true, setup.tripletGrid);
        menu.addItem (snapOnByDefault, "Snap on by default", true, setup.snapOnByDefault);
        if (setup.oscilloscopeSection)
        {
            factory.addSectionHeader (menu, "OSCILLOSCOPE");
            const char* names[] = {"Stereo", "Combined", "Magnitude", "Auto"};
            // Id and tick both follow the mode number: mode 2 gives id 12, `viewMagnitude`, so
            // `names` must stay in the order of `Entry`.
            for (int mode = 0; mode < 4; ++mode)
                menu.addItem (viewStereo + mode, names[mode], true, setup.oscilloscopeViewMode == mode);
        }
        factory.addColumnBottomMark (menu);
        return menu;
    }

    // Paste is the one id that reacts to Shift: 8 becomes 9, while the 0 of a dismissed menu comes
    // back unchanged.
    int toEntry (int itemId, bool shiftHeld)
    {
        return itemId == paste && shiftHeld ? pasteInRange : itemId;
    }

    void show (const Setup& setup, juce::Component& target, const UicCarrier& carrier,
               std::function<void (int)> chosen)
    {
        auto* context = carrier.getUiContext();
        MenuFactory factory (carrier);
        auto menu = build (setup, factory);
        if (context != nullptr)
            menu.setLookAndFeel (context->getLookAndFeel());
        auto options = juce::PopupMenu::Options().withTargetComponent (&target);
        // This has to come after `withTargetComponent`, which also sets the target area; the later
        // call replaces that area with a strip at the given position.
        if (setup.screenPosition.has_value())
            options =
                options.withTargetScreenArea ({setup.screenPosition->x, setup.screenPosition->y, 80, 1});
        juce::Component::SafePointer<juce::Component> safeTarget (&target);
        menu.showMenuAsync (options,
                            [safeTarget, context, chosen = std::move (chosen)] (int itemId)
                            {
                                if (safeTarget == nullptr)
                                    return;
                                // Shift is read when the menu closes, not when it opened; without
                                // a context it counts as not held.
                                const bool shift = context != nullptr &&
                                                   context->getModifierState (UiContext::shift).m_value;
                                chosen (toEntry (itemId, shift));
                            });
    }
} // namespace WaveControlPopup
} // namespace wr
