#pragma once

#include "ui/toolkit/controls/RegionClickControl.h"
#include "ui/toolkit/core/UicCarrier.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/dialogs/DialogStyles.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace wr
{
class DialogHost;
class Dialogs;
class UiContextData;

/** The base of every dialog and of dialog attachments. A dialog is not a component: it builds components
    inside a parent component, which owns them. A dialog is held by a `DialogHost` (`Dialogs::prepare`), which
    deletes it once it has closed or its components have gone; an attachment is held by its dialog. Dialogs
    never block; they answer through callbacks. */
class AbstractDialog
{
public:
    using LinkHandler = std::function<void (const juce::String&)>;

    AbstractDialog();
    /** Deletes its attachments and its style object. */
    virtual ~AbstractDialog();

    AbstractDialog (const AbstractDialog&) = delete;
    AbstractDialog& operator= (const AbstractDialog&) = delete;

    /** Builds the components; the base takes the owner's UI context data. */
    virtual void createUi (const UicCarrier* owner, juce::Component* parent);
    /** Takes the components away once the dialog has closed; the base has none. */
    virtual void removeUi() {}
    /** Deletes the components at once (the host, before it deletes the dialog); the base has none. */
    virtual void deleteUi() {}
    /** The component the dialog hangs in its parent; none before it opens or once it has gone. */
    virtual juce::Component* getRoot() const { return nullptr; }
    /** The root went with the parent (the layer went): every component of the dialog has gone. */
    virtual void rootGone() {}
    /** Applies the style object, when there is one. */
    virtual void applyStyle (const UicCarrier& owner);
    /** The last step of opening: fitting the layout to the texts. */
    virtual void finishLayout() {}
    /** Builds the dialog and its attachments in `parent`, styles them and finishes the layout. */
    virtual void open (const UicCarrier& owner, juce::Component& parent);
    /** Grows the dialog (negative values shrink it); the base passes the delta to the attachments. */
    virtual void resizeBy (juce::Point<int> delta);
    AbstractDialog* getParentDialog() const noexcept { return m_parentDialog; }

    /** Replaces (and deletes) the style object. */
    void setStyle (std::unique_ptr<AbstractDialogStyle> style) { m_style = std::move (style); }
    AbstractDialogStyle* getStyle() const noexcept { return m_style.get(); }

    void setLinkHandler (LinkHandler handler) { m_linkHandler = std::move (handler); }
    const LinkHandler& getLinkHandler() const noexcept { return m_linkHandler; }

    bool isClosed() const noexcept { return m_closed; }
    UiContextData* getContextData() const noexcept { return m_context; }
    const std::vector<std::unique_ptr<AbstractDialog>>& getAttachments() const noexcept
    {
        return m_attachments;
    }

    /** Makes `attachment` part of this dialog, which holds it: it opens, resizes and goes with it. */
    template <class T> T& attach (std::unique_ptr<T> attachment)
    {
        auto& attached = *attachment;
        adoptAttachment (std::move (attachment));
        return attached;
    }

    /** The host that holds the dialog; none for an attachment or a dialog its maker holds. */
    DialogHost* getHost() const noexcept { return m_host; }

    /** True while the dialog runs an answer (a button's handler, its result callback): its components may go
        then, but the host deletes it only once the answer has returned. */
    bool isAnswering() const noexcept { return m_answering > 0; }

    /** Marks the dialog as answering for its lifetime. */
    class AnswerScope
    {
    public:
        explicit AnswerScope (AbstractDialog& dialog) noexcept : m_dialog (dialog) { ++m_dialog.m_answering; }
        ~AnswerScope() { --m_dialog.m_answering; }

        AnswerScope (const AnswerScope&) = delete;
        AnswerScope& operator= (const AnswerScope&) = delete;

    private:
        AbstractDialog& m_dialog;
    };

protected:
    /** Asks the host to delete the dialog on the message loop's next turn (once the code that asks has
        returned); without a host nothing happens: its maker deletes it. */
    void dropFromHost();

    bool m_closed = false;
    Observed<UiContextData> m_context = nullptr;

private:
    friend class DialogHost;
    void adoptAttachment (std::unique_ptr<AbstractDialog> attachment);

    std::unique_ptr<AbstractDialogStyle> m_style;
    Observed<AbstractDialog> m_parentDialog = nullptr; // it holds this one
    std::vector<std::unique_ptr<AbstractDialog>> m_attachments;
    LinkHandler m_linkHandler;
    Observed<DialogHost> m_host = nullptr; // it holds this one
    int m_answering = 0;
};

/** A dialog drawn over the editor on an overlay that takes every click. */
class OverlayDialog : public AbstractDialog
{
};

/** An overlay with a centred panel of a fixed size: a title line and the content area below it. A title too
    wide for its line wraps onto as many as it needs, and the panel is that much taller. */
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
    /** Hides the overlay at once; the host deletes the dialog, and the overlay with every component of the
       dialog, on the message loop's next turn: removing the dialog from inside one of its own buttons' click
       handler leaves that button alive until its handler has returned. */
    void removeUi() override;
    /** Takes the overlay back from the layer and deletes it. */
    void deleteUi() override;
    juce::Component* getRoot() const override { return m_overlay.getComponent(); }
    void rootGone() override;
    void resizeBy (juce::Point<int> delta) override;

    /** A text in the message style, in `parent` (the content area when null), wrapped at the parent's width.
     */
    RegionClickControl* createMessageText (const juce::String& text, juce::Component* parent);
    /** A text in the detail style in the content area, wrapped at its width. */
    RegionClickControl* createDetailText (const juce::String& text);
    /** Wraps the control's text at `width` and gives the control the size of the wrapped text. */
    static void setTextWidth (CompositeControl& control, int width);

    const std::vector<RegionClickControl*>& getTextControls() const noexcept { return m_textControls; }

    Box* getOverlay() const noexcept { return m_overlay.getComponent(); }
    Box* getPanel() const noexcept { return m_panel.getComponent(); }
    LabelElement* getTitleLabel() const noexcept { return m_titleLabel.getComponent(); }
    QvComponent* getContent() const noexcept { return m_content.getComponent(); }
    const juce::String& getTitle() const noexcept { return m_title; }
    int getPanelWidth() const noexcept { return m_width; }
    int getPanelHeight() const noexcept { return m_height; }

protected:
    /** The overlay and the parts in it: the layer owns the overlay, which can go before the dialog. */
    juce::Component::SafePointer<Box> m_overlay;
    int m_width;
    /** The panel's height, grown by the lines a long title takes beyond its first (`m_titleExtra`). */
    int m_height;
    int m_titleExtra = 0;
    juce::String m_title;
    juce::Component::SafePointer<Box> m_panel;
    juce::Component::SafePointer<LabelElement> m_titleLabel;
    std::vector<Observed<RegionClickControl>> m_textControls; // forgotten when the overlay goes
    juce::Component::SafePointer<QvComponent> m_content;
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
    /** Reports -1 once when the overlay goes before the dialog was answered (a dialog whose overlay goes
        while it answers has answered). */
    void rootGone() override;

    /** Registers a button: its click reports its index, the dialog answering meanwhile. */
    void pushButton (ClickControl* button);
    /** The index of the pushed button, or -1 with a null button when the dialog goes away unanswered. */
    virtual void buttonPushed (ClickControl* button, int index) = 0;

    /** A row of buttons of width `width` with these texts (registered with `pushButton`), not yet placed. */
    std::unique_ptr<QvComponent> buildButtonRow (int width, const juce::StringArray& texts);

    QvComponent* getButtonRow() const noexcept { return m_buttonRow.getComponent(); }
    const std::vector<Observed<ClickControl>>& getButtons() const noexcept { return m_buttons; }
    const juce::StringArray& getButtonTexts() const noexcept { return m_buttonTexts; }

protected:
    juce::Component::SafePointer<QvComponent> m_buttonRow;
    std::vector<Observed<ClickControl>> m_buttons; // forgotten when the overlay goes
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

    explicit DialogCallbackHandler (AbstractDialog& dialog) : m_dialog (dialog) {}
    virtual ~DialogCallbackHandler() = default;

    /** Sets the callback (replacing an earlier one) and opens the dialog. */
    virtual void openWithCallback (Callback callback)
    {
        m_callback = std::move (callback);
        if (!openDialogOver (m_dialog, m_owner, m_layer.getComponent()))
            notOpened();
    }

    /** The owner that opens the dialog and the layer it opens over. */
    void setOwner (Dialogs* owner, juce::Component* layer) noexcept
    {
        m_owner = owner;
        m_layer = layer;
    }

    Dialogs* getOwner() const noexcept { return m_owner; }
    juce::Component* getLayer() const noexcept { return m_layer.getComponent(); }
    bool hasCallback() const noexcept { return static_cast<bool> (m_callback); }

protected:
    /** Calls the callback, when set, with the result; the dialog answers meanwhile. */
    void report (const T& result)
    {
        const AbstractDialog::AnswerScope answering (m_dialog);
        if (m_callback)
            m_callback (result);
    }

    /** Runs when there is no layer to open over (no editor screen): the dialog can never be answered. */
    virtual void notOpened() {}

    Observed<Dialogs> m_owner = nullptr;                   // it holds the dialog
    juce::Component::SafePointer<juce::Component> m_layer; // the editor's, which may close first
    AbstractDialog& m_dialog;                              // the dialog itself
    Callback m_callback;
};
} // namespace wr
