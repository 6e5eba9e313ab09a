#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace wr
{
class AbstractDialog;

/** Owns the open dialogs of one editor. A dialog is handed over when it is built (`adopt`) and dropped when
    it has closed: on the message loop's next turn when it asks (`dropLater`, from its own code: a button's
    handler still runs), at once when the component it hangs from goes (the layer under it went), unless it
    is answering then, and with the host. A dialog is never deleted from inside one of its own member
    functions. Message thread. */
class DialogHost : private juce::ComponentListener
{
public:
    DialogHost();
    /** Deletes the dialogs still held, the newest first; they report nothing more. */
    ~DialogHost() override;

    DialogHost (const DialogHost&) = delete;
    DialogHost& operator= (const DialogHost&) = delete;

    /** Takes `dialog` and hands it back; it stays until it is dropped. */
    template <class D> D& adopt (std::unique_ptr<D> dialog)
    {
        auto& adopted = *dialog;
        adoptDialog (std::move (dialog));
        return adopted;
    }

    /** Watches the root component of an adopted dialog that has opened: its deletion drops the dialog. */
    void opened (AbstractDialog& dialog);

    /** Drops an adopted dialog on the message loop's next turn (the host's own turn, once for all). */
    void dropLater (AbstractDialog& dialog);

    bool holds (const AbstractDialog& dialog) const noexcept;
    int getNumDialogs() const noexcept { return static_cast<int> (m_entries.size()); }

private:
    struct Entry
    {
        std::unique_ptr<AbstractDialog> dialog;
        juce::Component::SafePointer<juce::Component> root;
        bool dropPending = false;
    };

    void adoptDialog (std::unique_ptr<AbstractDialog> dialog);
    void componentBeingDeleted (juce::Component& component) override;
    Entry* find (const AbstractDialog& dialog) noexcept;
    /** Takes the dialog out of the list and deletes it there. */
    void drop (const AbstractDialog& dialog);
    void dropPending();

    std::vector<Entry> m_entries;
    bool m_dropPosted = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE (DialogHost)
};
} // namespace wr
