#include "ui/dialogs/standard/MidiSetupDialog.h"

#include "state/document/PluginState.h"
#include "texts/Texts.h"
#include "ui/factory/WarpelControlFactory.h"
#include "ui/toolkit/controls/RegionClickControl.h"
#include "ui/toolkit/controls/SelectControl.h"
#include "ui/dialogs/standard/MidiSetupContent.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/TextElement.h"
#include "ui/toolkit/menus/MenuBuilder.h"

namespace wr
{
namespace
{
    constexpr int menuWidth = 150;
    constexpr int menuGap = 10;
    constexpr int settingsWidth = 310;
    constexpr int settingsHeight = 46;
    constexpr int noBand = 3;

    /** The menu of the entries: items numbered 1, 2, 3 … so that item n (from 0) stands for value n. */
    juce::PopupMenu buildMenu (const UicCarrier& carrier, const std::vector<MidiSetupContent::Entry>& entries)
    {
        MenuBuilder builder (carrier);
        for (const auto& entry : entries)
            if (entry.header)
                builder.addHeader (entry.text);
            else
                builder.addItem (entry.text, {}, entry.enabled);
        return builder.takeMenu(); // closes the open column with its bottom mark
    }

    /** The height of a laid-out line of the control's text, or -1 when there is no such line. */
    int lineHeight (RegionClickControl& control, int line)
    {
        auto* text = dynamic_cast<TextElement*> (control.findElement ("FRONT"));
        if (text == nullptr || text->getLayout().getNumLines() <= line)
            return -1;
        const auto& laidOut = text->getLayout().getLine (line);
        return static_cast<int> (laidOut.ascent + laidOut.descent);
    }
} // namespace

MidiSetupDialogWarpelRack::MidiSetupDialogWarpelRack (int width, int height,
                                                      const juce::StringArray& deviceNames,
                                                      PluginState& document)
    : IndexReportingDialog<ButtonRowDialog> (width, height, getLoadedTexts().dialogMidiSetupTitle.text,
                                             juce::StringArray{"Done"}),
      m_deviceNames (deviceNames), m_document (document)
{
}

MidiSetupDialogWarpelRack::~MidiSetupDialogWarpelRack()
{
    // Last first: each unregisters from the device state.
    while (!m_stateListeners.empty())
        m_stateListeners.pop_back();
}

void MidiSetupDialogWarpelRack::createUi (const UicCarrier* owner, juce::Component* parent)
{
    ButtonRowDialog::createUi (owner, parent);
    auto& texts = getLoadedTexts();
    const UicCarrier& carrier = *m_content;
    m_promptControl = createMessageText (texts.dialogMidiSetupPrompt.text, nullptr);

    auto settingsBox = std::make_unique<Box> (carrier, StyleWrapper());
    settingsBox->setBounds (0, 0, settingsWidth, settingsHeight);
    m_settingsBox = &addOwnedAndMakeVisible (*m_content, std::move (settingsBox));

    m_controlFactory = std::make_unique<WarpelControlFactory> (carrier, WarpelControlFactory::noModule,
                                                               noBand, *m_settingsBox, false);
    const Corners corners{3.0f};
    auto& midi = m_document.midi;
    m_deviceMenu = m_controlFactory->addMenu ({0, 0, menuWidth, settingsHeight}, corners, midi.inDevice,
                                              "MIDI Port", texts.dialogMidiSetupDevice.text);
    m_channelMenu = m_controlFactory->addMenu ({menuWidth + menuGap, 0, menuWidth, settingsHeight}, corners,
                                               midi.inChannel, "Channels", texts.dialogMidiSetupChannel.text);
    m_deviceMenu->setMenu (buildMenu (carrier, MidiSetupContent::deviceMenu (m_deviceNames)));
    m_channelMenu->setMenu (buildMenu (carrier, MidiSetupContent::channelMenu()));

    m_stateListeners.emplace_back (midi.inDevice.addValueListener (
        true, [this] (MidiDevice device) { deviceChanged (static_cast<int> (device)); }));

    const auto usage = texts.warpelRackDialogMidiSetupLinkBox.format (
        {{"warpelNames", MidiSetupContent::usageArgument (m_document)}});
    m_usageControl = createMessageText (usage, nullptr);
}

void MidiSetupDialogWarpelRack::deviceChanged (int device)
{
    // With the MIDI taken directly from the host there is no channel to choose. A menu that looks disabled
    // takes no keys either: Tab would stop on it with nothing to change, and the arrows would step it unseen.
    const bool enabled = device != 0;
    m_controlFactory->setMenuStyle (*m_channelMenu, enabled);
    m_channelMenu->setInterceptsMouseClicks (enabled, enabled);
    if (!enabled && m_channelMenu->hasKeyboardFocus (true))
        m_channelMenu->giveAwayKeyboardFocus();
    m_channelMenu->setWantsKeyboardFocus (enabled);
}

void MidiSetupDialogWarpelRack::finishLayout()
{
    m_promptControl->setTopLeftPosition (0, 0);
    m_settingsBox->setTopLeftPosition (0, settingsTop);
    m_usageControl->setTopLeftPosition (0, usageTop);
    resizeBy (
        {0, MidiSetupContent::usageHeightDelta (m_usageControl->getHeight(), lineHeight (*m_usageControl, 0),
                                                lineHeight (*m_usageControl, 1))});
}
} // namespace wr
