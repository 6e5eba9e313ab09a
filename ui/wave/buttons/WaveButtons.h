#pragma once

#include "modulation/wave/WarpelFavoriteWaveHandler.h"
#include "state/model/IntState.h"
#include "state/model/SimpleStateModel.h"
#include "state/schema/base/WarpelId.h"
#include "state/schema/lfo/SelectedWaveId.h"
#include "state/schema/split/BandSplitEnums.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/editor/TimerSlave.h"
#include "ui/toolkit/elements/Box.h"

#include <memory>
#include <tuple>
#include <vector>

namespace wr
{
class ClickControl;
class FactoryWaveProvider;
class PluginState;
class StateValueListener;
class UserWaveStateModel;
class WarpelLfoState;
class WaveElement;
class WaveStateModel;
struct WarpelSectionConfig;

/** The strip of wave buttons along the bottom of a section's wave area: from it the user replaces the
    section's wave by a factory, favourite or user wave, stores the current wave into a favourite or user
    slot, switches between the factory groups and the favourites, opens the MIDI setup dialog and turns MIDI
    wave switching on or off. The button of the section's selected wave shows toggled; any edit of the wave
    in the editor ends that selection, while a wave applied from a button (an assignment carrying
    `StateUpdateContext::linkedFlag`) keeps it.

    Builds its children once and keeps them in step with the document through listeners; fired user waves
    flash on the editor's timer. Message thread only. */
class WaveButtons : public Box,
                    public AbstractBroadcaster<WarpelFavoriteWaveFileChangeListener>::Listener,
                    public TimerSlave
{
public:
    static constexpr int rowHeight = 52;
    static constexpr int buttonWidth = 51;
    static constexpr int buttonHeight = 23;
    static constexpr int buttonPitch = 54;
    static constexpr int firstUserWaveX = 550;
    static constexpr int favoritesTab = 1000;

    /** 0 for none (a negative group or index), else group × 1000 + index + 1. */
    static int selectionCode (const SelectedWaveId& id) { return id.getButtonCode(); }

    /** The note that fires user wave slot `slot` (0 "C#" to 10 "B"); empty above. */
    static juce::String noteName (int slot);

    //==============================================================================
    /** One wave of the row: shows its preview and, clicked, puts its wave into the section's wave (Shift:
       fitted into the current wave's y range). Selects its code in the row's `selectedCode`. */
    class WaveButton : public SetControl
    {
    public:
        WaveButton (WaveButtons& row, const SelectedWaveId& id);
        ~WaveButton() override;

        /** Puts the button (already a child of its container) at (x, y); returns the next button's x. */
        virtual int place (int x, int y);
        /** Shows `wave` (null: nothing) as the preview. */
        virtual void setWave (const WaveStateModel* wave);
        virtual void applyWave (bool keepRange);
        /** What a click does (after which the row shows the selected button toggled): applies the wave. */
        virtual void buttonClicked (bool shift) { applyWave (shift); }
        virtual void updateTip() = 0;
        virtual const WaveStateModel* getWave() const = 0;

        void clicked (juce::ModifierKeys mods) override;

        /** Renders one period of the wave into the element's outline; none empties it. */
        static void renderPreview (WaveElement& element, const WaveStateModel* wave);

        const SelectedWaveId& getWaveId() const noexcept { return m_waveId; }
        WaveElement* getPreview() const noexcept { return m_preview; }

    protected:
        WaveButtons& m_row;
        SelectedWaveId m_waveId;
        Observed<WaveElement> m_preview = nullptr;
    };

    /** A factory wave of the shown group (the provider's; may be missing). */
    class FactoryWaveButton : public WaveButton
    {
    public:
        FactoryWaveButton (WaveButtons& row, const SelectedWaveId& id, const WaveStateModel* wave,
                           const juce::String& tip);
        void updateTip() override {}
        const WaveStateModel* getWave() const override { return m_wave; }

    private:
        Observed<const WaveStateModel> m_wave;
    };

    /** A slot the user fills: a click on an empty one stores the current wave there; hovering a filled one
       for 100 ms opens a strip under it with a save and a delete icon. */
    class ModifiableWaveButton : public WaveButton, public juce::ComponentListener
    {
    public:
        ModifiableWaveButton (WaveButtons& row, const SelectedWaveId& id);
        ~ModifiableWaveButton() override;

        void setWave (const WaveStateModel* wave) override;
        /** An empty slot stores the current wave; a filled one applies its wave. */
        void buttonClicked (bool shift) override;
        /** Stores the wave in the slot (null empties it); false when the slot could not take it. */
        virtual bool storeWave (const WaveStateModel* wave) = 0;

        void componentBeingDeleted (juce::Component& component) override;
        virtual void openDropDown();
        virtual void closeDropDown();

        /** Queues one look at the hover state (several changes in a row make one). */
        void updateHoverState();
        void innerUpdateHoverState();

        static constexpr int dropDownDelayMilliseconds = 100;
        Box* getDropDown() const noexcept { return m_dropDown.get(); }

    protected:
        /** Stores the current wave, selects the slot and shows it (the click on an empty slot and the save
            icon). */
        void storeCurrentWave();

    private:
        bool isHovered() const;

        int m_hoverGeneration = 0;
        int m_hoverState = 0;
        bool m_hoverUpdatePending = false;
        std::unique_ptr<Box> m_dropDown;
        std::vector<Observed<juce::Component>> m_hoverComponents;
    };

    /** One of the module's nine favourite wave files ("Wave1.json" to "Wave9.json"). */
    class FavoriteWaveButton : public ModifiableWaveButton
    {
    public:
        FavoriteWaveButton (WaveButtons& row, int slot);
        const WaveStateModel* getWave() const override;
        bool storeWave (const WaveStateModel* wave) override;
        void updateTip() override;
        /** Shows the slot's wave again after its file changed; sections that had it selected lose the
            selection when their wave no longer equals it. */
        void reload();

    private:
        WarpelFavoriteWaveSlots::Slot* findSlot() const;

        int m_slot;
    };

    /** One of the document's nine user waves, which a MIDI note can also fire to the section it is assigned
        to; its note shows in a tab under it while MIDI switching is on. */
    class UserWaveButton : public ModifiableWaveButton
    {
    public:
        UserWaveButton (WaveButtons& row, int index, UserWaveStateModel& userWave);
        ~UserWaveButton() override;

        int place (int x, int y) override;
        const WaveStateModel* getWave() const override;
        bool storeWave (const WaveStateModel* wave) override;
        void updateTip() override;
        void refreshTip();
        void openDropDown() override;
        void closeDropDown() override;

        bool holdsWave() const;
        CompositeControl* getTriggerTab() const noexcept { return m_triggerTab; }
        float getFlash() const noexcept { return m_flash; }
        /** One tick of the flash: fades it and shows the flash layer while it lasts. */
        void tickFlash();

    private:
        void syncTab();

        UserWaveStateModel& m_userWave;
        juce::String m_noteName;
        std::shared_ptr<const juce::Path> m_tabOutline, m_plainOutline;
        bool m_tabShown = false;
        Observed<CompositeControl> m_triggerTab = nullptr;
        Observed<ControlElement> m_flashBack = nullptr;
        Observed<ControlElement> m_flashLabel = nullptr;
        float m_flash = 0.0f;
        std::vector<std::unique_ptr<StateValueListener>> m_listeners;
    };

    //==============================================================================
    /** `wave` is the section's edited wave (the wave control's); neither it nor the section is owned. */
    WaveButtons (const UicCarrier* carrier, WaveStateModel& wave, Defs::Band band,
                 const WarpelSectionConfig& section);
    ~WaveButtons() override;

    /** Fills the button area for a tab: a factory group's buttons, or the favourites for 1000. */
    void showGroup (int tab);

    void fileChanged (int warpelId, int slot) override;
    void timerCallback() override;

    WaveStateModel& getEditedWave() const noexcept { return m_wave; }
    WarpelId getWarpelId() const noexcept { return m_warpelId; }
    Defs::Band getBand() const noexcept { return m_band; }
    const std::tuple<WarpelId, Defs::Band>& getStyleKey() const noexcept { return m_styleKey; }
    const WarpelSectionConfig& getSectionConfig() const noexcept { return m_section; }
    WarpelLfoState& getLfo() const noexcept { return m_lfo; }
    SimpleStateModel<SelectedWaveId>& getSelectedWaveButton() const noexcept { return m_selectedWaveButton; }
    /** The selected code; its limit lies above every code, so that no code is clamped on its way through. */
    IntState<1000010>& getSelectedCode() noexcept { return m_selectedCode; }
    IntState<1001>& getGroupTab() noexcept { return m_groupTab; }
    PluginState& getDocument() const noexcept { return m_document; }

    const std::vector<UserWaveButton*>& getUserWaveButtons() const noexcept { return m_userWaveButtons; }
    const std::vector<FavoriteWaveButton*>& getFavoriteButtons() const noexcept { return m_favoriteButtons; }
    /** The factory buttons of the shown group. */
    std::vector<FactoryWaveButton*> getFactoryButtons() const;
    ClickControl* getMidiSetupButton() const noexcept { return m_midiSetupButton; }
    juce::Component* getFactoryContainer() const noexcept { return m_factoryContainer; }
    juce::Component* getFavoriteContainer() const noexcept { return m_favoriteContainer; }
    /** The group tabs and, last, the favourites tab. */
    const std::vector<SetControl*>& getTabs() const noexcept { return m_tabs; }
    FlipControl* getMidiSwitch() const noexcept { return m_midiSwitch; }

    /** The favourite-wave handler and factory waves of the plug-in instance (none in bare contexts). */
    WarpelFavoriteWaveHandler* getFavoriteHandler() const noexcept { return m_favorites; }
    const FactoryWaveProvider* getFactoryWaves() const noexcept { return m_factoryWaves; }

    /** Posts a message of the row (a failed store) to the tip line. */
    void report (const juce::String& text) const;
    /** Shows the button of `selectedWaveButton` toggled, and no other. */
    void syncSelectedCode();

private:
    void createUi();
    void registerListeners();
    int numGroups() const;

    WaveStateModel& m_wave;
    WarpelId m_warpelId;
    Defs::Band m_band;
    std::tuple<WarpelId, Defs::Band> m_styleKey;
    const WarpelSectionConfig& m_section;
    PluginState& m_document;
    WarpelLfoState& m_lfo;
    SimpleStateModel<SelectedWaveId>& m_selectedWaveButton;
    SimpleStateModel<int>& m_selectedWaveGroup;
    Observed<WarpelFavoriteWaveHandler> m_favorites = nullptr;
    Observed<const FactoryWaveProvider> m_factoryWaves = nullptr;

    IntState<1001> m_groupTab{0};
    IntState<1000010> m_selectedCode{0};
    std::vector<Observed<FavoriteWaveButton>> m_favoriteButtons;
    std::vector<Observed<UserWaveButton>> m_userWaveButtons;
    std::vector<Observed<SetControl>> m_tabs;
    Observed<ClickControl> m_midiSetupButton = nullptr;
    Observed<FlipControl> m_midiSwitch = nullptr;
    Observed<juce::Component> m_factoryContainer = nullptr;
    Observed<juce::Component> m_favoriteContainer = nullptr;
    std::vector<std::unique_ptr<StateValueListener>> m_listeners;
};
} // namespace wr
