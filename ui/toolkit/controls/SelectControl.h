#pragma once

#include "state/context/FileChooserControl.h"
#include "ui/toolkit/controls/ClickControl.h"

#include <functional>
#include <optional>
#include <unordered_map>

namespace wr
{
/** The drop-down control: shows the current choice of its value and, when clicked (or on Return), opens a
    popup menu of all choices; the chosen item sets the value. Item identifier k stands for value index k - 1
    (0: headers, layout marks, sub-menu entries). While the popup is open the control shows the ON states.
    Arrow keys step through the enabled items without opening the menu, in a control that has a focus part
    (`focusPartName`), which shows while it holds the keys; one without takes no keys. It is also the file
   chooser that a self-updating file menu keeps up to date. */
class SelectControl : public ClickControl, public FileChooserControl
{
public:
    using ExtraTexts = std::unordered_map<int, juce::String>;

    SelectControl (const UicCarrier* carrier, std::unique_ptr<ValueAdapter> adapter,
                   std::unique_ptr<ControlLayout> layout, juce::PopupMenu items = {});
    ~SelectControl() override;

    /** Replaces the menu and rebuilds, per value index, the item's plain text and enabled flag;
        `extraTexts` name values without an item. Without a value adapter only the menu is kept. */
    void setMenu (juce::PopupMenu menu, const ExtraTexts& extraTexts = {});
    const juce::PopupMenu& getMenu() const noexcept { return m_menu; }

    /** The plain text of the item for value `index` (none without an item or an extra text). */
    std::optional<juce::String> getItemText (int index) const;
    /** Whether value `index` has an enabled item. */
    bool isItemEnabled (int index) const;

    /** Run at the start of every `showPopup` (to rebuild the menu just before it opens). */
    void setBeforePopup (std::function<void()> beforePopup) { m_beforePopup = std::move (beforePopup); }

    /** Moves the value to the next enabled item in the direction of `step`, around the ends with `wrap`. */
    virtual void selectStep (int step, bool wrap);
    virtual void showPopup();
    virtual void hidePopup();

    bool isPopupOpen() const noexcept { return m_popupOpen; }

    /** The popup's answer: the chosen identifier, 0 when it was dismissed. Ids outside the adapter's values
        choose nothing. */
    void menuResult (int result);

    /** The menu as the popup shows it: the current choice ticked, or one disabled "No choice" item. */
    juce::PopupMenu createPopupMenu() const;

    bool isToggled() const override;
    void valueAdapterChanged (ValueAdapter& adapter, const StateUpdateContext& context) override;
    void clicked (juce::ModifierKeys mods) override;
    bool keyPressed (const juce::KeyPress& key) override;
    bool keyStateChanged (bool isKeyDown) override;
    void focusGained (FocusChangeType cause) override;
    void focusLost (FocusChangeType cause) override;
    void childElementAdded (ControlElement* part) override;

    /** The part that shows the control holds the keys: shown only then; without it the control takes none. */
    static constexpr const char* focusPartName = "FOCUS";

    // The file chooser: parts are found by name ("VALUE", "LEFT", "RIGHT"), looks are the style's kinds.
    void setMenuOpeningCallback (std::function<void()> callback) override
    {
        setBeforePopup (std::move (callback));
    }
    void setMenu (const FileMenu& menu, const std::map<int, juce::String>& textsById) override;
    void attachColumnHighlighter() override;
    bool hasPart (const juce::String& name) const override;
    void setPartText (const juce::String& name, const juce::String& text) override;
    void setPartNormalText (const juce::String& name) override;
    void setPartRange (const juce::String& name, int minimum, int maximum) override;
    int getNumLooks() const override { return static_cast<int> (getAttributeLists().size()); }
    int getLook() const override { return getKindIndex(); }
    void setLook (int look) override;
    void setTip (const juce::String& tip) override { ClickControl::setTip (tip); }
    int getItemCount() const override;

    /** The identifier of the item that stands for the current value (0 without an adapter). */
    int getCurrentItemId() const;

private:
    /** Takes the keys from the control when a click lands outside it (JUCE leaves them where they are when
        what was clicked takes none), also while they are away with the window. */
    class ClickElsewhere final : public juce::MouseListener
    {
    public:
        explicit ClickElsewhere (SelectControl& owner) : m_owner (owner) {}
        void mouseDown (const juce::MouseEvent& event) override;

    private:
        SelectControl& m_owner;
    };

    void updateStateLater();
    void showFocus (bool shown);
    /** The keys are no longer this control's, not even once its window has the focus again. */
    void letGoOfKeys();
    /** The window's focus, and the keys, back with this control. */
    void takeBackKeys();
    juce::String getPlainText (const juce::String& itemText) const;
    ControlElement* findPart (const juce::String& name) const;

    juce::PopupMenu m_menu;
    std::unordered_map<int, juce::String> m_itemTexts;
    std::unordered_map<int, bool> m_itemEnabled;
    bool m_popupOpen = false;
    std::function<void()> m_beforePopup;
    juce::ReferenceCountedObjectPtr<juce::ReferenceCountedObject> m_columnHighlighter;
    ClickElsewhere m_clickElsewhere{*this};
    bool m_takingKeys = false;
    /** The user gave this control the keys (a click or Tab) and nothing of its window took them since; they
        may be away with the window. */
    bool m_holdsKeys = false;
};
} // namespace wr
