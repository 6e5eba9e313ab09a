#include "ui/toolkit/controls/SelectControl.h"

#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/controls/InSight.h"
#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/lookandfeel/QvLookAndFeel.h"
#include "ui/toolkit/menus/FileMenuPopup.h"
#include "ui/toolkit/menus/PopupCloseClickAbsorber.h"

namespace wr
{
namespace
{
    bool hasChoosableItems (const juce::PopupMenu& menu)
    {
        for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
            if (!it.getItem().isSeparator)
                return true;
        return false;
    }
} // namespace

SelectControl::SelectControl (const UicCarrier* carrier, std::unique_ptr<ValueAdapter> adapter,
                              std::unique_ptr<ControlLayout> layout, juce::PopupMenu items)
    : ClickControl (carrier, std::move (adapter), std::move (layout))
{
    m_itemTexts.max_load_factor (1.0f);
    m_itemEnabled.max_load_factor (1.0f);
    if (auto* ui = getUiContext())
        if (auto* lookAndFeel = ui->getLookAndFeel())
            setLookAndFeel (lookAndFeel);
    setToggleable (true);
    if (hasChoosableItems (items))
        setMenu (std::move (items));
    setClickOnPress (true);
    // The keys come to a menu only once it has a part that shows it holds them (`childElementAdded`): the
    // arrows must never step a choice unseen, and the Tab order walks only menus that show where it stands.
    setWantsKeyboardFocus (false);
}

void SelectControl::childElementAdded (ControlElement* part)
{
    ClickControl::childElementAdded (part);
    if (part != nullptr && part == findElement (focusPartName))
    {
        part->setVisible (hasKeyboardFocus (false));
        setWantsKeyboardFocus (true);
    }
}

SelectControl::~SelectControl()
{
    juce::Desktop::getInstance().removeGlobalMouseListener (&m_clickElsewhere);
    m_beforePopup = nullptr;
    m_itemTexts.clear();
    m_itemEnabled.clear();
}

void SelectControl::setMenu (juce::PopupMenu menu, const ExtraTexts& extraTexts)
{
    m_menu = std::move (menu);
    auto* adapter = getValueAdapter();
    if (adapter == nullptr)
        return;
    const int count = adapter->getCount();
    const int currentId = adapter->getIndex() + 1;
    m_itemTexts.clear();
    m_itemEnabled.clear();
    for (juce::PopupMenu::MenuItemIterator it (m_menu, true); it.next();)
    {
        const auto& item = it.getItem();
        if (item.itemID == 0)
            continue;
        const auto text = getPlainText (item.text);
        if (item.itemID >= 1 && item.itemID <= count)
        {
            // The first item of an identifier wins.
            m_itemTexts.emplace (item.itemID - 1, text);
            m_itemEnabled.emplace (item.itemID - 1, item.isEnabled);
        }
        if (item.itemID == currentId)
            adapter->setFixedText (text);
    }
    for (const auto& [index, text] : extraTexts)
        m_itemTexts.emplace (index, text);
    if (auto* highlighter = dynamic_cast<QvLookAndFeel::ColumnHighligther*> (m_columnHighlighter.get()))
        highlighter->collectColumnHeaders (m_menu, *this);
}

juce::String SelectControl::getPlainText (const juce::String& itemText) const
{
    // The item texts carry the look-and-feel's markup at their start; the control shows the text without it.
    if (auto* lookAndFeel = dynamic_cast<QvLookAndFeel*> (&getLookAndFeel()))
        return lookAndFeel->getPlainText (itemText);
    return itemText;
}

std::optional<juce::String> SelectControl::getItemText (int index) const
{
    auto found = m_itemTexts.find (index);
    return found == m_itemTexts.end() ? std::nullopt : std::optional<juce::String> (found->second);
}

bool SelectControl::isItemEnabled (int index) const
{
    auto found = m_itemEnabled.find (index);
    return found != m_itemEnabled.end() && found->second;
}

void SelectControl::selectStep (int step, bool wrap)
{
    auto* adapter = getValueAdapter();
    if (adapter == nullptr)
        return;
    const int count = adapter->getCount();
    const int current = adapter->getIndex();
    int j = current + step;
    if (wrap)
    {
        if (count <= 0)
            return;
        j = (j + count) % count;
        for (;;)
        {
            if (j == current || j < 0)
                return;
            if (isItemEnabled (j))
            {
                adapter->setIndex (j);
                return;
            }
            j = (j + step + count) % count;
        }
    }
    if (step == 0 || j < 0 || j >= count)
        return;
    for (;;)
    {
        if (isItemEnabled (j))
        {
            adapter->setIndex (j);
            return;
        }
        j += step;
        if (j == current || j < 0 || j >= count)
            return;
    }
}

int SelectControl::getCurrentItemId() const
{
    auto* adapter = getValueAdapter();
    return adapter != nullptr ? adapter->getIndex() + 1 : 0;
}

juce::PopupMenu SelectControl::createPopupMenu() const
{
    juce::PopupMenu copy (m_menu);
    if (!hasChoosableItems (copy))
    {
        copy.addItem (1, "No choice", false, false);
        return copy;
    }
    const int currentId = getCurrentItemId();
    for (juce::PopupMenu::MenuItemIterator it (copy, true); it.next();)
        if (it.getItem().itemID != 0)
            it.getItem().isTicked = it.getItem().itemID == currentId;
    return copy;
}

void SelectControl::showPopup()
{
    const bool wasOpen = m_popupOpen;
    m_popupOpen = true;
    juce::Component::SafePointer<SelectControl> self (this);
    if (m_beforePopup)
    {
        auto beforePopup = m_beforePopup;
        beforePopup();
        if (self == nullptr)
            return;
    }
    auto copy = createPopupMenu();
    copy.setLookAndFeel (&getLookAndFeel());
    if (auto* ui = getUiContext())
        if (auto* absorber = ui->getPopupCloseClickAbsorber())
            absorber->openFor (*this, [] {}, {});
    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (this)
                             .withMinimumWidth (getWidth())
                             .withInitiallySelectedItem (getCurrentItemId());
    copy.showMenuAsync (options, juce::ModalCallbackFunction::forComponent (
                                     +[] (int result, SelectControl* control)
                                     {
                                         if (control != nullptr)
                                             control->menuResult (result);
                                     },
                                     this));
    if (!wasOpen)
        updateStateLater();
}

void SelectControl::hidePopup()
{
    if (!m_popupOpen)
        return;
    m_popupOpen = false;
    juce::PopupMenu::dismissAllActiveMenus();
    updateStateLater();
}

void SelectControl::updateStateLater()
{
    juce::Component::SafePointer<SelectControl> self (this);
    juce::MessageManager::callAsync (
        [self]
        {
            if (auto* control = self.getComponent())
                control->updateControlState();
        });
}

void SelectControl::menuResult (int result)
{
    juce::Component::SafePointer<SelectControl> self (this);
    hidePopup();
    if (self == nullptr)
        return;
    // The popup's window takes the keys once it has been open a moment, so the click that picks an item
    // leaves them there; the pick shows the user is still with this window, whatever the system has said of
    // the focus yet. A popup dismissed with the keys (Escape after a click on it) hands them back as well:
    // nothing holds them once it has gone. Not when the program has lost the focus meanwhile (another
    // program's window took it and closed the popup). The system may tell the window of its loss before or
    // after the popup takes the keys, so where they went on leaving this control tells nothing.
    const bool dismissedWithTheKeys = result == 0 && !hasKeyboardFocus (false) &&
                                      getCurrentlyFocusedComponent() == nullptr &&
                                      juce::Process::isForegroundProcess();
    if (m_holdsKeys && (result != 0 || dismissedWithTheKeys))
        takeBackKeys();
    if (self == nullptr || result == 0)
        return;
    // Only identifiers that stand for a value choose one; others (a stray id) change nothing.
    if (auto* adapter = getValueAdapter(); adapter != nullptr && result >= 1 && result <= adapter->getCount())
        adapter->setIndex (result - 1);
}

bool SelectControl::isToggled() const
{
    return m_popupOpen;
}

void SelectControl::valueAdapterChanged (ValueAdapter& adapter, const StateUpdateContext& context)
{
    adapter.setFixedText (getItemText (adapter.getIndex()).value_or (juce::String()));
    ClickControl::valueAdapterChanged (adapter, context);
}

void SelectControl::clicked (juce::ModifierKeys)
{
    if (getWantsKeyboardFocus())
    {
        const juce::ScopedValueSetter<bool> taking (m_takingKeys, true);
        grabKeyboardFocus();
    }
    showPopup();
}

void SelectControl::focusGained (FocusChangeType cause)
{
    // JUCE hands the keys to the first control that takes them when a click lands on one that takes none,
    // and when the window comes to the front: the arrows would then step a choice the user never aimed at,
    // unseen. They are this control's only once it was clicked or moved to, and again when its window,
    // having the focus back, returns the keys it held when it lost it, unless something opened over it
    // meanwhile (a dialog), under which it could step unseen. Behind a dialog it takes none, however they
    // come: Tab walks the whole window once the keys have left the dialog's overlay.
    const bool given = m_takingKeys || cause == focusChangedByTabKey || m_holdsKeys;
    if (!given || !isInSight (*this) || !mayHoldKeys (*this))
    {
        letGoOfKeys();
        giveAwayKeyboardFocus();
        return;
    }
    m_holdsKeys = true;
    juce::Desktop::getInstance().addGlobalMouseListener (&m_clickElsewhere);
    showFocus (true);
}

void SelectControl::focusLost (FocusChangeType cause)
{
    // Keys that leave with the window (to the popup's window when the popup is clicked, to another program)
    // are still this control's: JUCE returns them when the window has the focus again. Keys that another
    // control of this window takes, or that are given away, are gone.
    const auto* now = getCurrentlyFocusedComponent();
    const bool withTheWindow =
        now != nullptr ? now->getPeer() != getPeer() : cause == focusChangedByMouseClick;
    if (!withTheWindow)
        letGoOfKeys();
    showFocus (false);
}

void SelectControl::letGoOfKeys()
{
    m_holdsKeys = false;
    juce::Desktop::getInstance().removeGlobalMouseListener (&m_clickElsewhere);
}

void SelectControl::takeBackKeys()
{
    // Nothing gives the system's keyboard focus back to this window when the popup that took it goes: the
    // arrows would reach nothing until the window was clicked. The window takes it again, and the keys
    // return here.
    // The window, told that it has the focus again, hands the keys to the component it remembers from its
    // last loss of the focus, or else takes them itself (a standalone window does): it must remember this
    // one.
    auto* peer = getPeer();
    if (peer == nullptr)
        return;
    peer->grabFocus();
    const juce::ScopedValueSetter<bool> taking (m_takingKeys, true);
    const juce::Component::SafePointer<SelectControl> self (this);
    if (!hasKeyboardFocus (false))
        grabKeyboardFocus();
    if (self != nullptr)
        rememberAsKeyHolder (*this);
}

void SelectControl::showFocus (bool shown)
{
    if (auto* part = findElement (focusPartName))
        part->setVisible (shown);
}

void SelectControl::ClickElsewhere::mouseDown (const juce::MouseEvent& event)
{
    // Its own menu's clicks, and the click that closes the menu, leave the keys with it.
    auto* clicked = event.eventComponent;
    if (m_owner.m_popupOpen || clicked == &m_owner || m_owner.isParentOf (clicked))
        return;
    if (m_owner.hasKeyboardFocus (false))
        m_owner.giveAwayKeyboardFocus();
    else
        m_owner.letGoOfKeys();
}

bool SelectControl::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    if (mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown() || mods.isCommandDown())
        return false;
    if (key.getKeyCode() == juce::KeyPress::returnKey)
    {
        if (!m_popupOpen)
            showPopup();
        return true;
    }
    const int code = key.getKeyCode();
    if (code == juce::KeyPress::upKey || code == juce::KeyPress::leftKey)
    {
        selectStep (-1, false);
        return true;
    }
    if (code == juce::KeyPress::downKey || code == juce::KeyPress::rightKey)
    {
        selectStep (1, false);
        return true;
    }
    return false;
}

void SelectControl::setMenu (const FileMenu& menu, const std::map<int, juce::String>& textsById)
{
    ExtraTexts extraTexts;
    for (const auto& [id, text] : textsById)
        extraTexts.emplace (id - 1, text);
    setMenu (createFileChooserMenu (*this, menu), extraTexts);
}

void SelectControl::attachColumnHighlighter()
{
    auto* lookAndFeel = dynamic_cast<QvLookAndFeel*> (&getLookAndFeel());
    if (lookAndFeel == nullptr)
        return;
    // Reference counted from here on: the menu's property and this control share it.
    auto highlighter = juce::ReferenceCountedObjectPtr<QvLookAndFeel::ColumnHighligther> (
        std::make_unique<QvLookAndFeel::ColumnHighligther> (*lookAndFeel).release());
    highlighter->collectColumnHeaders (m_menu, *this);
    m_columnHighlighter = highlighter.get();
}

ControlElement* SelectControl::findPart (const juce::String& name) const
{
    return name.isEmpty() ? nullptr : findElement (juce::Identifier (name));
}

bool SelectControl::hasPart (const juce::String& name) const
{
    return findPart (name) != nullptr;
}

void SelectControl::setPartText (const juce::String& name, const juce::String& text)
{
    if (auto* label = dynamic_cast<LabelElement*> (findPart (name)))
        label->setText (LabelText (text));
}

void SelectControl::setPartNormalText (const juce::String& name)
{
    if (auto* label = dynamic_cast<LabelElement*> (findPart (name)))
        label->setText (LabelText());
}

void SelectControl::setPartRange (const juce::String& name, int minimum, int maximum)
{
    if (auto* arrow = dynamic_cast<FlipControl*> (findPart (name)))
        arrow->setLimit (juce::Range<int> (minimum, maximum));
}

void SelectControl::setLook (int look)
{
    if (look < 0 || look >= getNumLooks() || look == getKindIndex())
        return;
    setKindIndex (look);
    styleChanged();
}

int SelectControl::getItemCount() const
{
    auto* adapter = getValueAdapter();
    return adapter != nullptr ? adapter->getCount() : 0;
}

bool SelectControl::keyStateChanged (bool isKeyDown)
{
    if (!isKeyDown)
        return false;
    for (const int code :
         {juce::KeyPress::upKey, juce::KeyPress::downKey, juce::KeyPress::leftKey, juce::KeyPress::rightKey})
        if (juce::KeyPress::isKeyCurrentlyDown (code))
            return true;
    return false;
}
} // namespace wr
