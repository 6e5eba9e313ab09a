#pragma once

#include "ui/toolkit/controls/RegionClickControl.h"
#include "ui/toolkit/core/UicCarrier.h"
#include "ui/dialogs/DialogStyles.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace wr
{
class Box;
class Dialogs;
class LabelElement;
class QvComponent;
class UiContextData;

/** The base of every dialog and of dialog attachments. A dialog is not a component: it builds components
    inside a parent component, listens to one of them and deletes itself when that one is deleted. Dialogs
    never block; they answer through callbacks. */
class AbstractDialog : public juce::ComponentListener
{
public:
    using LinkHandler = std::function<void (const juce::String&)>;

    AbstractDialog();
    /** Leaves its parent dialog's attachment list and deletes its style object. */
    ~AbstractDialog() override;

    AbstractDialog (const AbstractDialog&) = delete;
    AbstractDialog& operator= (const AbstractDialog&) = delete;

    /** Deletes the dialog when the component it listens to is deleted. */
    void componentBeingDeleted (juce::Component& component) override;

    /** Builds the components; the base takes the owner's UI context data. */
    virtual void createUi (const UicCarrier* owner, juce::Component* parent);
    /** Deletes the components; the base has none. */
    virtual void removeUi() {}
    /** Applies the style object, when there is one. */
    virtual void applyStyle (const UicCarrier& owner);
    /** The last step of opening: fitting the layout to the texts. */
    virtual void finishLayout() {}
    /** Builds the dialog and its attachments in `parent`, styles them and finishes the layout. */
    virtual void open (const UicCarrier& owner, juce::Component& parent);
    /** Grows the dialog (negative values shrink it); the base passes the delta to the attachments. */
    virtual void resizeBy (juce::Point<int> delta);
    virtual AbstractDialog* getParentDialog() { return m_parentDialog; }

    /** Replaces (and deletes) the style object. */
    void setStyle (std::unique_ptr<AbstractDialogStyle> style) { m_style = std::move (style); }
    AbstractDialogStyle* getStyle() const noexcept { return m_style.get(); }

    void setLinkHandler (LinkHandler handler) { m_linkHandler = std::move (handler); }
    const LinkHandler& getLinkHandler() const noexcept { return m_linkHandler; }

    bool isClosed() const noexcept { return m_closed; }
    UiContextData* getContextData() const noexcept { return m_context; }
    const std::vector<AbstractDialog*>& getAttachments() const noexcept { return m_attachments; }

    /** Makes `attachment` part of this dialog: it opens, resizes and goes with it. */
    void attach (AbstractDialog& attachment);

protected:
    bool m_closed = false;
    UiContextData* m_context = nullptr;

private:
    std::unique_ptr<AbstractDialogStyle> m_style;
    AbstractDialog* m_parentDialog = nullptr;
    std::vector<AbstractDialog*> m_attachments;
    LinkHandler m_linkHandler;
};

/** A dialog drawn over the editor on an overlay that takes every click. */
class OverlayDialog : public AbstractDialog
{
};

/** An overlay with a centred panel of a fixed size: a title line and the content area below it. */
class TitleDialog : public OverlayDialog
{
public:
    /** Margins around the panel's inside, the title band and its label's height. */
    static constexpr int margin = 25;
    static constexpr int titleBand = 33;
    static constexpr int titleHeight = 16;

    TitleDialog (int width, int height, const juce::String& title);
    ~TitleDialog() override;

    void createUi (const UicCarrier* owner, juce::Component* parent) override;
    /** Hides the overlay at once and deletes it (with every component of the dialog) on the message loop's
       next turn: removing the dialog from inside one of its own buttons' click handler leaves that button
       alive until its handler has returned. */
    void removeUi() override;
    void resizeBy (juce::Point<int> delta) override;

    /** A text in the message style, in `parent` (the content area when null), wrapped at the parent's width.
     */
    RegionClickControl* createMessageText (const juce::String& text, juce::Component* parent);
    /** A text in the detail style in the content area, wrapped at its width. */
    RegionClickControl* createDetailText (const juce::String& text);
    /** Wraps the control's text at `width` and gives the control the size of the wrapped text. */
    static void setTextWidth (CompositeControl& control, int width);

    const std::vector<RegionClickControl*>& getTextControls() const noexcept { return m_textControls; }

    Box* getOverlay() const noexcept { return m_overlay; }
    Box* getPanel() const noexcept { return m_panel; }
    LabelElement* getTitleLabel() const noexcept { return m_titleLabel; }
    QvComponent* getContent() const noexcept { return m_content; }
    const juce::String& getTitle() const noexcept { return m_title; }
    int getPanelWidth() const noexcept { return m_width; }
    int getPanelHeight() const noexcept { return m_height; }

protected:
    Box* m_overlay = nullptr;
    int m_width;
    int m_height;
    juce::String m_title;
    Box* m_panel = nullptr;
    LabelElement* m_titleLabel = nullptr;
    std::vector<RegionClickControl*> m_textControls;
    QvComponent* m_content = nullptr;
};

/** A title dialog with rows of buttons under its content; each button reports its index (counted from 0 over
    all rows in the order they were built), -1 reports a dialog that went away unanswered. */
class ButtonRowDialog : public TitleDialog
{
public:
    /** The main row's buttons: width, height, and the gap after each button. */
    static constexpr int buttonWidth = 100;
    static constexpr int buttonHeight = 26;
    static constexpr int buttonGap = 6;
    /** The gap between the content and the buttons. */
    static constexpr int contentGap = 14;

    ButtonRowDialog (int width, int height, const juce::String& title, const juce::StringArray& buttonTexts);
    ~ButtonRowDialog() override;

    void createUi (const UicCarrier* owner, juce::Component* parent) override;
    void resizeBy (juce::Point<int> delta) override;
    /** Reports -1 once when the overlay goes before the dialog was answered, then deletes the dialog. */
    void componentBeingDeleted (juce::Component& component) override;

    /** Registers a button: its click reports its index. */
    void pushButton (ClickControl* button);
    /** The index of the pushed button, or -1 with a null button when the dialog goes away unanswered. */
    virtual void buttonPushed (ClickControl* button, int index) = 0;

    /** A row of buttons of width `width` with these texts (registered with `pushButton`), not yet placed. */
    std::unique_ptr<QvComponent> buildButtonRow (int width, const juce::StringArray& texts);

    QvComponent* getButtonRow() const noexcept { return m_buttonRow; }
    const std::vector<ClickControl*>& getButtons() const noexcept { return m_buttons; }
    const juce::StringArray& getButtonTexts() const noexcept { return m_buttonTexts; }

protected:
    QvComponent* m_buttonRow = nullptr;
    std::vector<ClickControl*> m_buttons;
    juce::StringArray m_buttonTexts;
};

/** Opens `dialog` over `layer` for `owner`: brings the layer to the front without taking the keyboard focus,
    then opens the dialog in it. False (and nothing done) without an owner or a layer. */
bool openDialogOver (AbstractDialog& dialog, Dialogs* owner, juce::Component* layer);

/** The second base of a dialog that reports a result of type T: keeps the result callback and opens the
   dialog over the dialog owner's layer. */
template <class T> class DialogCallbackHandler
{
public:
    using Callback = std::function<void (const T&)>;

    explicit DialogCallbackHandler (AbstractDialog& dialog) : m_dialog (&dialog) {}
    virtual ~DialogCallbackHandler() = default;

    /** Sets the callback (replacing an earlier one) and opens the dialog. */
    virtual void openWithCallback (Callback callback)
    {
        m_callback = std::move (callback);
        if (!openDialogOver (*m_dialog, m_owner, m_layer))
            notOpened();
    }

    /** The owner that opens the dialog and the layer it opens over. */
    void setOwner (Dialogs* owner, juce::Component* layer) noexcept
    {
        m_owner = owner;
        m_layer = layer;
    }

    Dialogs* getOwner() const noexcept { return m_owner; }
    juce::Component* getLayer() const noexcept { return m_layer; }
    bool hasCallback() const noexcept { return static_cast<bool> (m_callback); }

protected:
    /** Calls the callback, when set, with the result. */
    void report (const T& result)
    {
        if (m_callback)
            m_callback (result);
    }

    /** Runs when there is no layer to open over (no editor screen): the dialog can never be answered. */
    virtual void notOpened() {}

    Dialogs* m_owner = nullptr;
    juce::Component* m_layer = nullptr;
    AbstractDialog* m_dialog;
    Callback m_callback;
};
} // namespace wr
