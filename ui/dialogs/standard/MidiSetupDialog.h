#pragma once

#include "ui/dialogs/standard/StandardDialog.h"
#include "ui/toolkit/core/Observed.h"

#include <memory>
#include <vector>

namespace wr
{
class Box;
class PluginState;
class SelectControl;
class StateValueListener;
class WarpelControlFactory;

/** Where the MIDI that triggers the modules comes from: directly from the host or one of up to sixteen input
    devices, and on which channel. Two menus write the plug-in state's MIDI settings at once (the channel menu
    greyed and deaf while the MIDI comes from the host); under them, which modules use MIDI. One button,
    "Done". */
class MidiSetupDialogWarpelRack : public IndexReportingDialog<ButtonRowDialog>
{
public:
    static constexpr int settingsTop = 47;
    static constexpr int usageTop = 122;

    /** `document` gives the MIDI settings and, once, the modules that use MIDI. */
    MidiSetupDialogWarpelRack (int width, int height, const juce::StringArray& deviceNames,
                               PluginState& document);
    ~MidiSetupDialogWarpelRack() override;

    void createUi (const UicCarrier* owner, juce::Component* parent) override;
    /** Grows or shrinks the dialog by the usage text's lines beyond two. */
    void finishLayout() override;

    SelectControl* getDeviceMenu() const noexcept { return m_deviceMenu; }
    SelectControl* getChannelMenu() const noexcept { return m_channelMenu; }
    RegionClickControl* getUsageControl() const noexcept { return m_usageControl; }
    Box* getSettingsBox() const noexcept { return m_settingsBox; }

private:
    void deviceChanged (int device);

    std::unique_ptr<WarpelControlFactory> m_controlFactory;
    Observed<RegionClickControl> m_promptControl = nullptr;
    Observed<Box> m_settingsBox = nullptr;
    Observed<RegionClickControl> m_usageControl = nullptr;
    Observed<SelectControl> m_deviceMenu = nullptr;
    Observed<SelectControl> m_channelMenu = nullptr;
    juce::StringArray m_deviceNames;
    PluginState& m_document;
    std::vector<std::unique_ptr<StateValueListener>> m_stateListeners;
};
} // namespace wr
