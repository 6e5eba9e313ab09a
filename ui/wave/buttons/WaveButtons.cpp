/*
 * Builds and runs the row of wave buttons for one band of a module section: factory waves by
 * group, favourites kept as files per module, and user waves kept in the document. A click either
 * applies the button's wave to the edited wave or, on an empty favourite or user slot, stores the
 * edited wave there. The selection lives in the document's LFO state; the row mirrors it into one
 * selected code that the buttons share, and clears it when the wave is edited by other means.
 * Drop-down strips for saving and deleting open on a delayed hover and lie on the editor's top
 * level, so they have to close before the row goes. Construction order matters: the interface is
 * built first, then the listeners are added, then the current group is shown.
 */
#include "ui/wave/buttons/WaveButtons.h"
#include "ui/wave/buttons/WaveToolButtons.h"

#include "modulation/wave/FactoryWaveProvider.h"
#include "plugin/context/ProductBaseContext.h"
#include "plugin/context/WarpelRackContext.h"
#include "plugin/registry/WarpelRegistry.h"
#include "runtime/events/CollectingEventFactory.h"
#include "runtime/events/Event.h"
#include "state/document/PluginState.h"
#include "state/plugin/UserWaveStateModel.h"
#include "state/schema/base/WarpelBandStateBase.h"
#include "state/schema/base/WarpelSectionState.h"
#include "texts/Texts.h"
#include "ui/factory/PanelDocument.h"
#include "ui/factory/PanelPictures.h"
#include "ui/factory/WarpelControlFactory.h"
#include "ui/styles/ProductStyles.h"
#include "ui/toolkit/controls/ClickControl.h"
#include "ui/toolkit/controls/ValueAdapter.h"
#include "ui/toolkit/core/Placement.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/SvgElement.h"
#include "state/plugin/wave/WaveTransferFormats.h"
#include "ui/toolkit/elements/CurveElements.h"
#include "ui/toolkit/tips/ControlTips.h"
#include "ui/toolkit/views/WavePreview.h"
#include "ui/wave/WaveTransactions.h"
#include "runtime/text/MarkupEscape.h"

namespace wr
{
namespace
{
    /** A node listener that the row keeps with its value listeners. */
    template <class F>
    class NodeListener final : public StateModel::FunctionListener<F>, public StateValueListener
    {
    public:
        using StateModel::FunctionListener<F>::FunctionListener;
    };

    // The node gets only a raw pointer, while the caller owns the listener. Dropping the result
    // would destroy the listener at once, so callers put it into their m_listeners.
    template <class F> std::unique_ptr<StateValueListener> listenTo (StateModel& node, F function)
    {
        auto listener = std::make_unique<NodeListener<F>> (std::move (function));
        node.addListener (listener.get());
        return listener;
    }

    // Every step of the chain is dereferenced unchecked: the document must hold a state for the
    // section's module, with that band and section. The reference points into the document and
    // must not outlive it.
    WarpelLfoState& lfoOf (PluginState& document, const WarpelSectionConfig& section, Defs::Band band)
    {
        return document.getModuleState (section.warpelId)
            ->getBand (static_cast<int> (band))
            ->getSection (section.sectionIndex)
            ->lfo;
    }

    const juce::String& moduleName (WarpelId id)
    {
        return getWarpelConfig (id).legacyName;
    }

    // Null when the carrier has no base context or one of another type. Callers have to check:
    // without a product context the row has no favourites handler and no factory wave provider.
    ProductBaseContext* productContextOf (const UicCarrier& carrier)
    {
        return dynamic_cast<ProductBaseContext*> (carrier.getBaseContext());
    }

    /** Every part of a wave button takes the top 23 pixels: a user wave button's note tab lies below. */
    std::unique_ptr<ControlLayout> buttonLayout()
    {
        return std::make_unique<LambdaControlLayout> (
            [] (LambdaControlLayout& layout)
            {
                // Only direct children of the control are resized; parts nested deeper, in a
                // container of their own, keep their bounds. The width follows the control but the
                // height does not, since a user wave button is taller than its face.
                const auto area = layout.getControlBounds();
                if (auto* control = layout.getControl())
                    for (auto* part : control->getParts())
                        if (part->getParentComponent() == control)
                            part->setBounds (area.getX(), area.getY(), area.getWidth(),
                                             WaveButtons::buttonHeight);
            },
            [] (const LambdaControlLayout&)
            { return juce::Point<int> (WaveButtons::buttonWidth, WaveButtons::buttonHeight); });
    }

    void addBackAndIcon (ClickControl& control, const UicCarrier* carrier, const StyleWrapper& back,
                         const char* picture, const StyleWrapper& icon)
    {
        control.addElement ("BACK", std::make_unique<BackgroundElement> (carrier, back));
        control.addElement ("FRONT", std::make_unique<SvgElement> (carrier, pictureStates (picture), icon));
    }

} // namespace

// The slot is shifted by one into the table: slot 0 gives "C#", slot 10 gives "B". Slots outside 0
// to 10 give an empty string, which also keeps the index within the table's twelve entries.
juce::String WaveButtons::noteName (int slot)
{
    static const char* const names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    return slot >= 0 && slot <= 10 ? names[slot + 1] : "";
}

//==============================================================================
WaveButtons::WaveButton::WaveButton (WaveButtons& row, const SelectedWaveId& id)
    : SetControl (&row, std::make_unique<ValueAdapter> (row.getSelectedCode(), ValueAdapter::IntText()),
                  buttonLayout(), selectionCode (id)),
      m_row (row), m_waveId (id)
{
    addElement ("BACK", std::make_unique<BackgroundElement> (
                            &row, StyleWrapper (&ProductStyles::waveButtonBackStyle)));
    // The element belongs to the button and m_preview only points at it. It is not filled here,
    // because which wave a button has is known only to the derived classes; their constructors
    // draw it.
    m_preview = &addElement (
        "FRONT", std::make_unique<WaveElement> (
                     &row, StyleWrapper (&ProductStyles::waveButtonWaveStyle, row.getStyleKey())));
    setSize (buttonWidth, buttonHeight);
}

WaveButtons::WaveButton::~WaveButton() = default;

// Returns the x for the next button, so that a caller lays out a row by feeding each result into
// the next call.
int WaveButtons::WaveButton::place (int x, int y)
{
    setBounds (x, y, buttonWidth, buttonHeight);
    return x + buttonPitch;
}

void WaveButtons::WaveButton::clicked (juce::ModifierKeys mods)
{
    // The toggle follows the section's selection, whatever the click did (a store that failed selects
    // nothing).
    buttonClicked (mods.isShiftDown());
    // Runs after the action, so that it reads the selection the action left behind and overrides
    // whatever the click itself did to the shared code.
    m_row.syncSelectedCode();
}

void WaveButtons::WaveButton::renderPreview (WaveElement& element, const WaveStateModel* wave)
{
    setWavePreview (element, wave != nullptr ? &wave->getPoints() : nullptr);
}

// Changes only what is shown; storing a wave is storeWave's work. Null means an empty button,
// whose preview is hidden. The tip is renewed at the end because it can differ between an empty
// and a filled slot.
void WaveButtons::WaveButton::setWave (const WaveStateModel* wave)
{
    if (auto* front = findElement ("FRONT"))
        front->setVisible (wave != nullptr);
    renderPreview (*m_preview, wave);
    updateTip();
}

// Copies the button's wave into the edited wave and records the button as selected. With keepRange
// the wave is first mapped onto the y span of the current one. When there is nothing to map, as
// with two equal spans, it falls through to the plain copy and the button does get selected.
void WaveButtons::WaveButton::applyWave (bool keepRange)
{
    const auto* wave = getWave();
    if (wave == nullptr)
        return;
    auto& edited = m_row.getEditedWave();
    // The linked flag tells the row's own listener on the edited wave that this change comes from
    // a button. Without it that listener would treat the assignment as a manual edit and clear an
    // existing selection.
    const StateUpdateContext applied (StateUpdateContext::linkedFlag);

    if (keepRange)
    {
        // A wave fitted into the current range is no longer the button's wave: nothing shows selected.
        if (auto fitted = createWaveFittedTo (*wave, edited))
        {
            edited.getWaveModifier().assign (*fitted, applied);
            m_row.getSelectedWaveButton().getSimpleModifier()->setValue (SelectedWaveId(), 0);
            m_row.getSelectedCode().setValue (0);
            return;
        }
    }
    // The wave is assigned before the selection is written, so whoever reacts to the new selection
    // already finds the matching wave in place.
    edited.getWaveModifier().assign (*wave, applied);
    m_row.getSelectedWaveButton().getSimpleModifier()->setValue (m_waveId, 0);
    m_row.getSelectedCode().setValue (selectionCode (m_waveId));
}

//==============================================================================
WaveButtons::FactoryWaveButton::FactoryWaveButton (WaveButtons& row, const SelectedWaveId& id,
                                                   const WaveStateModel* wave, const juce::String& tip)
    : WaveButton (row, id), m_wave (wave)
{
    // The tip is given once and stays, so the steps of setWave that concern the picture are done
    // here directly. The wave pointer is borrowed from the caller and has to stay valid as long as
    // the button.
    setTip (tip);
    if (auto* front = findElement ("FRONT"))
        front->setVisible (wave != nullptr);
    renderPreview (*m_preview, wave);
}

//==============================================================================
WaveButtons::ModifiableWaveButton::ModifiableWaveButton (WaveButtons& row, const SelectedWaveId& id)
    : WaveButton (row, id)
{
    // The hover list holds the components that count as being over this button. It starts with the
    // button alone and gains the strip's icons while the strip is open.
    m_hoverComponents = {this};
    auto& save = addElement (
        "FRONT1", std::make_unique<SvgElement> (&row, pictureStates ("user_wave_save.1a.svg"),
                                                StyleWrapper (&ProductStyles::waveSlotSaveSvgStyle)));
    // The icon lies over the button face and lets the mouse through, so that a click on it reaches
    // the button and stores the wave.
    save.setInterceptsMouseClicks (false, false);
    setOnMouseStateChange ([this] (int) { updateHoverState(); }, false);
}

WaveButtons::ModifiableWaveButton::~ModifiableWaveButton()
{
    // The strip belongs to this button although its parent is the top-level component. The
    // listener is removed first, so that componentBeingDeleted reports only deletions that come
    // from elsewhere.
    if (m_dropDown != nullptr)
        m_dropDown->removeComponentListener (this);
    m_dropDown.reset();
}

void WaveButtons::ModifiableWaveButton::setWave (const WaveStateModel* wave)
{
    // The base call shows the preview for a filled slot; the save icon takes the opposite state,
    // so one of the two pictures is visible at a time.
    WaveButton::setWave (wave);
    if (auto* save = findElement ("FRONT1"))
        save->setVisible (wave == nullptr);
}

// A filled slot is applied, with shift keeping the current y range. An empty slot takes the edited
// wave instead, and shift makes no difference there.
void WaveButtons::ModifiableWaveButton::buttonClicked (bool shift)
{
    if (getWave() != nullptr)
        applyWave (shift);
    else
        storeCurrentWave();
}

void WaveButtons::ModifiableWaveButton::storeCurrentWave()
{
    // A store that did not take (a file that could not be written) leaves the slot as it was.
    if (!storeWave (&m_row.getEditedWave()))
        return;
    // The slot is selected only after the store succeeded, because now the edited wave and the
    // slot hold the same points. The button is then redrawn from what the slot really holds, not
    // from the edited wave.
    m_row.getSelectedWaveButton().getSimpleModifier()->setValue (getWaveId(), 0);
    setWave (getWave());
    m_row.syncSelectedCode();
}

// Moving from the button to a strip icon brings one change for the component left and one for the
// component entered. Waiting for the message loop and merging the calls means the hover state is
// judged once both are in, so the strip does not close in between.
void WaveButtons::ModifiableWaveButton::updateHoverState()
{
    if (m_hoverUpdatePending)
        return;
    // Further calls return early until innerUpdateHoverState clears this flag. The safe pointer
    // covers a button that is deleted before the message arrives.
    m_hoverUpdatePending = true;
    juce::MessageManager::callAsync (
        [safe = juce::Component::SafePointer<ModifiableWaveButton> (this)]
        {
            if (safe != nullptr)
                safe->innerUpdateHoverState();
        });
}

// An empty slot never counts as hovered, so no strip is opened for it: there is nothing to delete,
// and a plain click already saves.
bool WaveButtons::ModifiableWaveButton::isHovered() const
{
    if (getWave() == nullptr)
        return false;
    // The list holds plain components, so each is cast to reach its mouse state. One hovered
    // entry, button or icon, is enough.
    return std::any_of (m_hoverComponents.begin(), m_hoverComponents.end(),
                        [] (juce::Component* c)
                        {
                            auto* control = dynamic_cast<ControlElement*> (c);
                            return control != nullptr && control->getMouseState() != mouseStateNone;
                        });
}

// State 0 is idle, state 1 means hovered, with the strip open or waiting for its delay. The
// pending flag is cleared first so that changes from here on schedule a new update.
void WaveButtons::ModifiableWaveButton::innerUpdateHoverState()
{
    m_hoverUpdatePending = false;
    const bool hovered = isHovered();
    if (m_hoverState == 0)
    {
        // The generation cancels outdated timers. If a hover raises it to 1, its timer remembers
        // 1; leaving early raises it to 2, so that timer finds a mismatch and opens nothing.
        // Coming back makes it 3 and starts a full new delay.
        ++m_hoverGeneration;
        if (!hovered)
            return closeDropDown();
        m_hoverState = 1;
        juce::Timer::callAfterDelay (
            dropDownDelayMilliseconds,
            [safe = juce::Component::SafePointer<ModifiableWaveButton> (this), generation = m_hoverGeneration]
            {
                if (safe != nullptr && safe->m_hoverGeneration == generation)
                    safe->openDropDown();
            });
        return;
    }
    if (!hovered)
    {
        // Raised here as well, because the delayed call cannot be withdrawn and would otherwise
        // open a strip after the mouse has left.
        ++m_hoverGeneration;
        closeDropDown();
        m_hoverState = 0;
    }
}

void WaveButtons::ModifiableWaveButton::openDropDown()
{
    // Reset before the old strip is replaced, since the list may still point at that strip's
    // icons, which are deleted with it.
    m_hoverComponents = {this};
    if (m_dropDown != nullptr)
        m_dropDown->removeComponentListener (this);
    m_dropDown = std::make_unique<Box> (m_row, StyleWrapper());
    m_dropDown->addComponentListener (this);

    // The strip hangs under the button, as wide as it, above everything else of the editor.
    auto* layer = getTopLevelComponent();
    // The rectangle is given in the button's coordinates, directly below its face, and converted
    // to the layer's. Lying on the layer keeps the strip from being clipped by the row's bounds.
    m_dropDown->setBounds (
        layer->getLocalArea (this, juce::Rectangle<int> (0, buttonHeight, getWidth(), 16)));
    layer->addAndMakeVisible (*m_dropDown);
    m_dropDown->toFront (false);

    // The strip owns the icons. Each one reports its mouse state to the same updateHoverState and
    // joins the hover list, which keeps the strip open while the pointer is on an icon and no
    // longer on the button.
    auto addIcon = [this] (const char* picture, juce::Rectangle<int> bounds, const StyleWrapper& back,
                           const StyleWrapper& icon, std::function<void()> click)
    {
        auto button = std::make_unique<ClickControl> (&m_row, nullptr, nullptr);
        addBackAndIcon (*button, &m_row, back, picture, icon);
        button->setOnClick (std::move (click));
        button->setOnMouseStateChange ([this] (int) { updateHoverState(); }, false);
        m_hoverComponents.push_back (button.get());
        QvComponent::addOwned (*m_dropDown, std::move (button), Bounds (bounds));
    };
    // Delete takes the 16 pixels on the right from x = 35, save the 35 on the left, so that
    // together they cover 51 pixels without a gap.
    addIcon ("user_wave_delete.1a.svg", {35, 0, 16, 16},
             StyleWrapper (&ProductStyles::waveDropDownDeleteBackStyle),
             StyleWrapper (&ProductStyles::waveDropDownDeleteSvgStyle),
             [this]
             {
                 // The slot is emptied first, then the selection is cleared, but only if this
                 // button was the selected one; another button's selection stays. The button is
                 // redrawn as empty last.
                 storeWave (nullptr);
                 auto& selected = m_row.getSelectedWaveButton();
                 if (selected.m_value == getWaveId())
                     selected.getSimpleModifier()->setValue (SelectedWaveId(), 0);
                 setWave (nullptr);
                 // Deletes the strip and this icon: runs after the click has been delivered.
                 juce::MessageManager::callAsync (
                     [safe = juce::Component::SafePointer<ModifiableWaveButton> (this)]
                     {
                         if (safe != nullptr)
                             safe->closeDropDown();
                     });
             });
    addIcon ("user_wave_save.1a.svg", {0, 0, 35, 16},
             StyleWrapper (&ProductStyles::waveDropDownSaveBackStyle),
             StyleWrapper (&ProductStyles::waveDropDownSaveSvgStyle), [this] { storeCurrentWave(); });

    useKind (*this, 1);
}

// May be called with no strip open, as the hover update does in its idle state. The hover list is
// cut back to the button because the icons in it have just been deleted.
void WaveButtons::ModifiableWaveButton::closeDropDown()
{
    if (m_dropDown != nullptr)
        m_dropDown->removeComponentListener (this);
    m_dropDown.reset();
    m_hoverComponents = {this};
    useKind (*this, 0);
}

// The component's deletion is already under way when this is called, so ownership is given up
// without deleting; a reset would delete the strip a second time.
void WaveButtons::ModifiableWaveButton::componentBeingDeleted (juce::Component& component)
{
    // The layer went first (the editor closes): it deleted the strip.
    if (&component == m_dropDown.get())
        juce::ignoreUnused (m_dropDown.release());
}

//==============================================================================
WaveButtons::FavoriteWaveButton::FavoriteWaveButton (WaveButtons& row, int slot)
    : ModifiableWaveButton (row, SelectedWaveId{SelectedWaveId::kFavouriteGroup, slot}), m_slot (slot)
{
    // Done here and not in a base constructor, where a virtual getWave would not yet reach this
    // class.
    setWave (getWave());
}

// Null without a favourites handler, without slots for the module, or for an index out of range.
// The slots belong to the module, so rows of its other sections and bands look at the same ones.
WarpelFavoriteWaveSlots::Slot* WaveButtons::FavoriteWaveButton::findSlot() const
{
    auto* handler = m_row.getFavoriteHandler();
    auto* slots = handler != nullptr ? handler->getSlots (static_cast<int> (m_row.getWarpelId())) : nullptr;
    if (slots == nullptr || m_slot < 0 || m_slot >= WarpelFavoriteWaveSlots::numSlots)
        return nullptr;
    return &slots->slots[static_cast<size_t> (m_slot)];
}

// The wave belongs to the slot. A later store or delete replaces it, so callers must not keep the
// pointer across storeWave.
const WaveStateModel* WaveButtons::FavoriteWaveButton::getWave() const
{
    const auto* slot = findSlot();
    return slot != nullptr ? slot->wave.get() : nullptr;
}

// Null empties the slot and removes its file; the slot keeps its path, so a later store can write
// there again. Returns false when there is no slot or the file could not be written, and then the
// slot is unchanged.
bool WaveButtons::FavoriteWaveButton::storeWave (const WaveStateModel* wave)
{
    auto* slot = findSlot();
    if (slot == nullptr)
        return false;
    if (wave == nullptr)
    {
        slot->wave.reset();
        slot->file.deleteFile();
        slot->modificationTime = 0;
    }
    else
    {
        auto copy = cloneWithoutSelection (*wave);
        // Only what is on disk is a favourite: every instance, and this one after a restart, reads the file.
        // A write that fails keeps the slot as it was and says so.
        if (slot->file == juce::File() || !slot->file.getParentDirectory().createDirectory() ||
            !writeWaveJsonFile (*copy, slot->file))
        {
            m_row.report (Texts::get().fxpSaveCannotCreateFile.format (
                {{"path", escapeTextMarkup (slot->file.getFullPathName())}}));
            return false;
        }
        // The copy enters the slot only after it was written, and the time is read back from the
        // new file, so that the slot's wave and time belong to the same contents.
        slot->wave = std::move (copy);
        slot->modificationTime = slot->file.getLastModificationTime().toMilliseconds();
    }
    // Sent last, when file, wave and time agree, because listeners such as reload read the slot
    // again.
    m_row.getFavoriteHandler()->notifyFileChanged (static_cast<int> (m_row.getWarpelId()), m_slot);
    updateTip();
    return true;
}

void WaveButtons::FavoriteWaveButton::updateTip()
{
    const auto& texts = Texts::get();
    const auto& text =
        getWave() != nullptr ? texts.warpelRackWaveButtonFavorite : texts.warpelRackWaveButtonFavoriteEmpty;
    // Slots count from 0 but are shown from 1: slot 0 appears as index 1 in the tip.
    setTip (
        text.format ({{"warpel", moduleName (m_row.getWarpelId())}, {"index", juce::String (m_slot + 1)}}));
}

// Redraws the button after its slot changed and then goes through all sections of the module in
// all three bands, not just this row's. A band that has this slot selected loses the selection if
// the slot is now empty or its wave differs from the band's wave; with equal waves the selection
// stays true and is kept.
void WaveButtons::FavoriteWaveButton::reload()
{
    const auto* wave = getWave();
    setWave (wave);
    const SelectedWaveId self{SelectedWaveId::kFavouriteGroup, m_slot};
    const auto& config = getWarpelConfig (m_row.getWarpelId());
    for (const auto& section : config.sections)
        for (auto band : {Defs::Band::Low, Defs::Band::Mid, Defs::Band::High})
        {
            auto& lfo = lfoOf (m_row.getDocument(), section, band);
            if (lfo.selectedWaveButton.m_value != self)
                continue;
            if (wave == nullptr || WaveStateModel::differs (lfo.wave, *wave))
                lfo.selectedWaveButton.getSimpleModifier()->setValue (SelectedWaveId(), 0);
        }
}

//==============================================================================
WaveButtons::UserWaveButton::UserWaveButton (WaveButtons& row, int index, UserWaveStateModel& userWave)
    : ModifiableWaveButton (row, SelectedWaveId{SelectedWaveId::kUserWaveGroup, index}),
      m_userWave (userWave), m_noteName (noteName (index))
{
    // Without a product context there is no parameter to look up and the index is left unset. The
    // node is the band's single automatedWaveButton, so the user wave buttons of a row share one
    // parameter.
    if (auto* context = productContextOf (row))
        setParameterIndex (context->findParameterIndex (row.getLfo().automatedWaveButton.getNodeIndex()));
    WarpelControlFactory dots (row, static_cast<int> (row.getWarpelId()), static_cast<int> (row.getBand()),
                               *this, false);
    dots.addParameterDot (this, &row.getLfo().automatedWaveButton, TopLeft (2, 2));

    // The note tab: a dark plate with the note, and over it the flash layer a fired wave lights.
    auto tab = std::make_unique<CompositeControl> (&row, nullptr, nullptr);
    // Both backgrounds are added before both labels, so the flash background covers the plain one
    // and the texts stay on top. The styles are empty until updateTip sets them for the assigned
    // section.
    for (const char* id : {"BACK", "BACK1"})
        tab->addElement (id, std::make_unique<BackgroundElement> (&row, StyleWrapper()));
    for (const char* id : {"LABEL", "LABEL1"})
        tab->addElement (id, std::make_unique<LabelElement> (&row, LabelText (m_noteName), StyleWrapper()));
    m_flashBack = tab->findElement ("BACK1");
    m_flashLabel = tab->findElement ("LABEL1");
    m_flashBack->setVisible (false);
    m_flashLabel->setVisible (false);
    tab->setInterceptsMouseClicks (false, false);
    // The tab has to exist before setWave and updateTip run below, since updateTip styles its
    // parts. It starts at y = 17 and is 12 high, so it overlaps the 23 pixel face by 6 and ends at
    // 29.
    m_triggerTab = &QvComponent::addOwned (*this, std::move (tab), Bounds (10, 17, 31, 12));
    m_triggerTab->fillWithChildren();

    m_listeners.push_back (listenTo (m_userWave.targetWave, [this] (StateUpdateContext) { updateTip(); }));
    // The trigger only sets the flash to full; tickFlash does the drawing on the row's timer. A
    // wave fired again while fading simply starts over from 1.
    m_listeners.push_back (
        listenTo (m_userWave.triggerIndicator, [this] (StateUpdateContext) { m_flash = 1.0f; }));
    m_listeners.push_back (
        listenTo (row.getSelectedWaveButton(), [this] (StateUpdateContext) { refreshTip(); }));

    setWave (getWave());
    updateTip();
}

WaveButtons::UserWaveButton::~UserWaveButton()
{
    // The listeners capture this button, so they go before the members they use, newest first.
    while (!m_listeners.empty())
        m_listeners.pop_back();
}

// The target doubles as the mark of presence: a section index of 0 or more, or -2, means there is
// a wave. Any other negative index, such as -1, counts as empty even though the wave model still
// holds points.
bool WaveButtons::UserWaveButton::holdsWave() const
{
    const int section = m_userWave.targetWave.m_value.localSectionIndex;
    return section >= 0 || section == -2;
}

const WaveStateModel* WaveButtons::UserWaveButton::getWave() const
{
    return holdsWave() ? &m_userWave.waveStateModel : nullptr;
}

// Prepares two hit outlines: the plain face, and the face with the tab below it. The button is
// made tall enough for the tab in both cases, so without the plain outline the empty space beside
// or below the face would take clicks.
int WaveButtons::UserWaveButton::place (int x, int y)
{
    const auto tab = m_triggerTab->getBounds();
    setBounds (x, y, buttonWidth, tab.getBottom());
    auto plain = std::make_shared<juce::Path>();
    plain->addRectangle (0.0f, 0.0f, static_cast<float> (getWidth()), static_cast<float> (buttonHeight));
    m_plainOutline = plain;
    auto withTab = std::make_shared<juce::Path>();
    const auto w = static_cast<float> (buttonWidth), h = static_cast<float> (buttonHeight);
    const auto left = static_cast<float> (tab.getX()), right = static_cast<float> (tab.getRight()),
               bottom = static_cast<float> (tab.getBottom());
    // Runs clockwise around the face and the tab. With the tab at x 10 to 41 and bottom 29, the
    // path goes down to the face's lower right corner, left to (41, 23), round the tab by (41, 29)
    // and (10, 29) to (10, 23), and on to (0, 23).
    withTab->startNewSubPath (0.0f, 0.0f);
    for (const auto& corner : {juce::Point<float> (w, 0.0f),
                               {w, h},
                               {right, h},
                               {right, bottom},
                               {left, bottom},
                               {left, h},
                               {0.0f, h}})
        withTab->lineTo (corner);
    withTab->closeSubPath();
    m_tabOutline = withTab;
    syncTab();
    refreshTip();
    return x + buttonPitch;
}

void WaveButtons::UserWaveButton::syncTab()
{
    // The state is remembered in m_tabShown because an open strip hides the tab for a while, and
    // closeDropDown has to know whether to bring it back.
    m_tabShown = m_row.getDocument().fireWavesViaMidi.m_value;
    m_triggerTab->setVisible (m_tabShown);
    setHitShape (m_tabShown ? m_tabOutline : m_plainOutline);
}

void WaveButtons::UserWaveButton::updateTip()
{
    const auto target = m_userWave.targetWave.m_value;
    // The badge takes the colours of the section and band the wave is assigned to, which need not
    // be this row's. Without an assigned section it uses the neutral noModule key; the band Mid
    // only fills the tuple then.
    const auto key =
        target.localSectionIndex >= 0
            ? std::make_tuple (target.warpelId, target.band)
            : std::make_tuple (static_cast<WarpelId> (WarpelControlFactory::noModule), Defs::Band::Mid);
    using Style = AttributeList (ProductStyles::*) (WarpelId, Defs::Band) const;
    const std::pair<const char*, Style> parts[] = {{"BACK", &ProductStyles::waveNoteBadgeBackStyle},
                                                   {"BACK1", &ProductStyles::waveNoteBadgeBack1Style},
                                                   {"LABEL", &ProductStyles::waveNoteBadgeLabelStyle},
                                                   {"LABEL1", &ProductStyles::waveNoteBadgeLabel1Style}};
    for (const auto& [id, style] : parts)
        if (auto* part = m_triggerTab->findElement (id))
            part->setStyle (StyleWrapper (style, key));
    syncTab();
    refreshTip();
}

// The MIDI switch is checked first: when it is off, the text names neither note nor section and
// depends only on whether there is a wave. When it is on, an assigned wave names its target
// section, and otherwise the row's own section is named.
void WaveButtons::UserWaveButton::refreshTip()
{
    const auto& texts = Texts::get();
    const auto target = m_userWave.targetWave.m_value;
    const SectionBandId own{m_row.getWarpelId(), m_row.getSectionConfig().sectionIndex, m_row.getBand()};
    juce::String text;
    if (!m_row.getDocument().fireWavesViaMidi.m_value)
        text = holdsWave() ? texts.warpelRackWaveButtonUserMidiSwitchOff.text
                           : texts.warpelRackWaveButtonUserEmptyMidiSwitchOff.text;
    else if (target.localSectionIndex >= 0)
        text = texts.warpelRackWaveButtonUserAssignedMidiSwitchOn.format (
            {{"note", m_noteName}, {"section", WarpelControlFactory::getSectionBandDisplayName (target)}});
    else
        text = (holdsWave() ? texts.warpelRackWaveButtonUserMidiSwitchOn
                            : texts.warpelRackWaveButtonUserEmptyMidiSwitchOn)
                   .format ({{"note", m_noteName},
                             {"section", WarpelControlFactory::getSectionBandDisplayName (own)}});
    setTip (text);
    m_triggerTab->setTip (text);
}

bool WaveButtons::UserWaveButton::storeWave (const WaveStateModel* wave)
{
    auto& target = m_userWave.targetWave;
    if (wave != nullptr)
    {
        auto copy = cloneWithoutSelection (*wave);
        // The points are assigned before the target is set, because the target is what makes the
        // wave count as present. Listeners on it then find the new wave already in place.
        m_userWave.waveStateModel.getWaveModifier().assign (*copy, 0);
        target.getSimpleModifier()->setValue (
            SectionBandId{m_row.getWarpelId(), m_row.getSectionConfig().sectionIndex, m_row.getBand()}, 0);
    }
    else
    {
        // The wave stays in place but counts as absent.
        target.getSimpleModifier()->setValue (SectionBandId::none(), 0);
    }
    updateTip();
    return true;
}

void WaveButtons::UserWaveButton::openDropDown()
{
    ModifiableWaveButton::openDropDown();
    // The strip starts at y = 23, where the tab still reaches down to 29, so the tab makes room
    // while the strip is open.
    m_triggerTab->setVisible (false);
}

void WaveButtons::UserWaveButton::closeDropDown()
{
    ModifiableWaveButton::closeDropDown();
    m_triggerTab->setVisible (m_tabShown);
}

// Called once per timer tick; returns at once when nothing is fading, so idle buttons cost next to
// nothing.
void WaveButtons::UserWaveButton::tickFlash()
{
    if (m_flash <= 0.001f)
        return;
    // Each tick keeps three quarters of the flash, and the alpha is its square, which fades
    // faster. From 1 the first tick gives 0.75 and an alpha of 143/255; the value drops below
    // 0.001 on the 25th tick, which hides the layer.
    m_flash *= 0.75f;
    const bool shown = m_flash >= 0.001f;
    // JUCE keeps a component's alpha in 256 steps. Rounding to the same steps lets the comparison
    // below match exactly, so the late ticks, where the alpha no longer changes, do not set it
    // again.
    const auto alpha =
        static_cast<float> (juce::jlimit (0, 255, juce::roundToInt (255.0f * m_flash * m_flash))) / 255.0f;
    for (auto* part : {m_flashBack, m_flashLabel})
    {
        if (part->getAlpha() != alpha)
            part->setAlpha (alpha);
        part->setVisible (shown);
    }
}

//==============================================================================
WaveButtons::WaveButtons (const UicCarrier* carrier, WaveStateModel& wave, Defs::Band band,
                          const WarpelSectionConfig& section)
    : Box (*carrier, StyleWrapper (&ProductStyles::waveButtonsBoxStyle)), TimerSlave (carrier), m_wave (wave),
      m_warpelId (section.warpelId), m_band (band), m_styleKey (section.warpelId, band), m_section (section),
      m_document (requireUserDocument (*carrier)), m_lfo (lfoOf (m_document, section, band)),
      m_selectedWaveButton (m_lfo.selectedWaveButton),
      m_selectedWaveGroup (m_document.getModuleState (section.warpelId)->selectedWaveGroup)
{
    // Without a product context both pointers stay null: the row then has no factory groups, and
    // its favourite buttons find no slot. The user waves still work, as they live in the document.
    if (auto* context = productContextOf (*this))
    {
        m_favorites = &context->getWarpelRackContext().getFavoriteWaveHandler();
        m_factoryWaves = &context->getWarpelRackContext().getFactoryWaveProvider();
        m_favorites->addListener (this);
    }
    createUi();
    registerListeners();
    // Needed here because the listener that calls showGroup on a tab change is added last, after
    // createUi has already set the tab value.
    showGroup (m_groupTab.m_value);
}

WaveButtons::~WaveButtons()
{
    // The listeners go first, so that no change of state reaches buttons that are being taken
    // down.
    while (!m_listeners.empty())
        m_listeners.pop_back();
    // The buttons' drop-downs lie on the editor's top level: they go with their buttons, before the row.
    for (auto* button : m_userWaveButtons)
        button->closeDropDown();
    for (auto* button : m_favoriteButtons)
        button->closeDropDown();
}

// Zero without a provider, so that the loops over groups do nothing and only the favourites tab
// remains.
int WaveButtons::numGroups() const
{
    return m_factoryWaves != nullptr ? m_factoryWaves->getNumGroups ({m_warpelId, m_section.sectionIndex})
                                     : 0;
}

void WaveButtons::report (const juce::String& text) const
{
    postTipEvent (getUiContext(), text);
}

// The document's selection is the truth and the code only its mirror for the buttons' toggles; the
// copy goes in this direction.
void WaveButtons::syncSelectedCode()
{
    m_selectedCode.setValue (selectionCode (m_selectedWaveButton.m_value));
}

void WaveButtons::createUi()
{
    addOwned (std::make_unique<LabelElement> (this, LabelText ("Wave Palette"),
                                              StyleWrapper (&ProductStyles::triggerPanelTitleStyle)),
              Bounds (554, 6, 200, 12));

    m_userWaveButtons.clear();
    auto& slots = m_document.userWaves;
    int x = firstUserWaveX;
    for (int i = 0; i < slots.size(); ++i)
    {
        // The index i serves as the button's wave id and also picks its note name, so the order of
        // the document's user waves must stay fixed.
        auto& button = addOwned (std::make_unique<UserWaveButton> (*this, i, *slots.getElement (i)));
        m_userWaveButtons.push_back (&button);
        x = button.place (x, 22);
    }

    auto midiSetup = std::make_unique<ClickControl> (this, nullptr, nullptr);
    addBackAndIcon (*midiSetup, this, StyleWrapper (&ProductStyles::midiSetupButtonBackStyle),
                    "icon_midi.1a.svg", StyleWrapper (&ProductStyles::midiSetupButtonSvgStyle));
    midiSetup->setOnClick (
        [this]
        {
            // Without a base context or an event factory the click does nothing.
            if (auto* base = getBaseContext())
                if (auto* factory = base->getCollectingEventFactory())
                    factory->postEvent (ActionEvent (openMidiSetupActionId));
        });
    m_midiSetupButton = &addOwned (std::move (midiSetup), TopRight (1033, 3));

    const WarpelControlFactory neutral (*this, WarpelControlFactory::noModule, 1, *this, false);
    // Placed from the setup button's x, so that button has to be laid out first. The switch is 75
    // wide and starts 77 to the left, which leaves a gap of 2 pixels.
    m_midiSwitch = neutral.addBoolOption (
        {m_midiSetupButton->getX() - 77, 3, 75, 16}, ControlLook (ControlCorners::all).withCompact(),
        m_document.fireWavesViaMidi, false, "MIDI Switch", Texts::get().warpelRackWaveButtonsMidiSwitch.text);

    // The tabs are set options over the shown tab: their container holds the adapter they share.
    m_groupTab.setValue (0);
    auto tabs = std::make_unique<CompositeControl> (
        this, std::make_unique<ValueAdapter> (m_groupTab, ValueAdapter::IntText()), nullptr);
    // The row of tabs ignores the mouse itself but passes it to its children, so its empty area
    // does not block what lies beneath.
    tabs->setInterceptsMouseClicks (false, true);
    auto& tabRow = addOwned (std::move (tabs), Bounds (0, 0, firstUserWaveX, 22));
    const WarpelControlFactory options (*this, static_cast<int> (m_warpelId), static_cast<int> (m_band),
                                        tabRow, false);
    const SectionId key{m_warpelId, m_section.sectionIndex};
    int tabX = 7;
    auto addTab = [&] (int value, const juce::String& text, const juce::String& tip)
    {
        auto* tab = options.addSetOption (tabRow, TopLeft (tabX, 3), tabRow.getValueAdapter(), value, text,
                                          tip, true);
        m_tabs.push_back (tab);
        tabX = tab->getRight();
    };
    // A tab's value is its group index, while favourites use the separate constant favoritesTab.
    // Each tab starts at the right edge of the one before, since its width comes out of
    // addSetOption.
    for (int g = 0; g < numGroups(); ++g)
        addTab (g, m_factoryWaves->getGroup (key, g).name, {});
    addTab (favoritesTab, "Favorites",
            Texts::get().warpelRackWaveButtonFavoriteHeadline.format ({{"warpel", moduleName (m_warpelId)}}));

    // Both containers take the same place and are never filled and visible together: showGroup
    // empties the factory one when favourites are shown and hides the favourites one otherwise.
    m_factoryContainer = &addOwned (std::make_unique<QvComponent> (getCarrier()), Bounds (0, 22, 490, 23));
    m_favoriteContainer = &addOwned (std::make_unique<QvComponent> (getCarrier()), Bounds (0, 22, 490, 23));
    m_favoriteContainer->setVisible (false);
    for (auto* container : {m_factoryContainer, m_favoriteContainer})
        container->setInterceptsMouseClicks (false, true);

    x = 7;
    // Built once and kept while hidden, unlike the factory buttons, so that fileChanged can reload
    // a slot whichever tab is shown.
    for (int slot = 0; slot < WarpelFavoriteWaveSlots::numSlots; ++slot)
    {
        auto& button =
            addOwned (*m_favoriteContainer, std::make_unique<FavoriteWaveButton> (*this, slot), {});
        m_favoriteButtons.push_back (&button);
        x = button.place (x, 0);
    }
}

void WaveButtons::registerListeners()
{
    m_listeners.emplace_back (
        m_document.fireWavesViaMidi.addValueListener (true,
                                                      [this] (bool on)
                                                      {
                                                          // Highlighted while notes switch the waves.
                                                          useKind (*m_midiSetupButton, on ? 1 : 0);
                                                          // Renews the tips and, through syncTab, shows or
                                                          // hides the note tabs and switches the hit outlines.
                                                          for (auto* button : m_userWaveButtons)
                                                              button->updateTip();
                                                      }));

    // Any edit of the wave in the editor ends the selection of a button; a wave a button applied keeps it.
    m_listeners.push_back (
        listenTo (m_wave,
                  [this] (StateUpdateContext context)
                  {
                      // The low byte of the context value is taken as the kind of change. Kinds 2
                      // and 5 leave the selection alone, as does a change with the linked flag,
                      // which applyWave sets.
                      const auto value = context.getValue();
                      const auto kind = value & 0xffu;
                      if ((value & StateUpdateContext::linkedFlag) != 0 ||
                          !m_selectedWaveButton.m_value.isSelection() || kind == 2 || kind == 5)
                          return;
                      m_selectedWaveButton.getSimpleModifier()->setValue (SelectedWaveId(), 0);
                  }));

    m_listeners.emplace_back (m_selectedWaveButton.addValueListener (
        true, [this] (SelectedWaveId id) { m_selectedCode.setValue (selectionCode (id)); }));

    m_listeners.emplace_back (m_selectedWaveGroup.addValueListener (
        true,
        [this] (int group)
        {
            // A stored group may not exist for this section: with three factory groups 0 to 2 and
            // favoritesTab are valid, while a stored 3 falls back to tab 0.
            const bool exists = group == favoritesTab || (group >= 0 && group < numGroups());
            m_groupTab.setValue (exists ? group : 0);
        }));

    m_listeners.emplace_back (
        m_groupTab.addValueListener (false,
                                     [this] (int tab)
                                     {
                                         showGroup (tab);
                                         // Tab and stored group update each other. Writing only on
                                         // a difference ends the circle after one round.
                                         if (m_selectedWaveGroup.m_value != tab)
                                             m_selectedWaveGroup.getSimpleModifier()->setValue (tab, 0);
                                     }));
}

std::vector<WaveButtons::FactoryWaveButton*> WaveButtons::getFactoryButtons() const
{
    std::vector<FactoryWaveButton*> buttons;
    // Reads the container instead of a list of its own, as showGroup deletes and rebuilds these
    // buttons. Empty while favourites are shown.
    for (auto* child : m_factoryContainer->getChildren())
        if (auto* button = dynamic_cast<FactoryWaveButton*> (child))
            buttons.push_back (button);
    return buttons;
}

void WaveButtons::showGroup (int tab)
{
    // Removed from the last child to the first, until none is left. Pointers from
    // getFactoryButtons are invalid after this.
    while (m_factoryContainer->getNumChildComponents() > 0)
        removeOwned (*m_factoryContainer, *m_factoryContainer->getChildComponent (
                                              m_factoryContainer->getNumChildComponents() - 1));

    if (tab == favoritesTab)
    {
        m_favoriteContainer->setVisible (true);
        return;
    }
    m_favoriteContainer->setVisible (false);
    if (m_factoryWaves == nullptr)
        return;
    const SectionId key{m_warpelId, m_section.sectionIndex};
    const int count = m_factoryWaves->getNumWaves (key, tab);
    int x = 7;
    for (int i = 0; i < count; ++i)
    {
        // The group in the wave id is one above the tab: the third wave of tab 0 gets group 1 and
        // index 2.
        auto& button = addOwned (*m_factoryContainer,
                                 std::make_unique<FactoryWaveButton> (
                                     *this, SelectedWaveId{tab + 1, i}, m_factoryWaves->getWave (key, tab, i),
                                     Texts::get().warpelRackWaveButtonFactory.format (
                                         {{"waveTip", m_factoryWaves->getWaveName (key, tab, i)}})),
                                 {});
        x = button.place (x, 0);
    }
}

// Changes of other modules and slots beyond the row's buttons are ignored. The comparison is by
// module alone, so rows of other sections and bands of the same module reload too.
void WaveButtons::fileChanged (int warpelId, int slot)
{
    if (warpelId != static_cast<int> (m_warpelId) || slot < 0 ||
        slot >= static_cast<int> (m_favoriteButtons.size()))
        return;
    m_favoriteButtons[static_cast<size_t> (slot)]->reload();
}

void WaveButtons::timerCallback()
{
    // Only user wave buttons flash; the timer has no other work here.
    for (auto* button : m_userWaveButtons)
        button->tickFlash();
}
} // namespace wr
