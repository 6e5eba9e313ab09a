#include "ui/dialogs/DialogHost.h"

#include "ui/dialogs/Dialog.h"

#include <algorithm>

namespace wr
{
DialogHost::DialogHost()
{
    // The weak reference to this host that a root's going takes (componentBeingDeleted) is made here, with
    // the host: that runs inside the root's destructor, where an allocation that fails ends the program. The
    // first one made allocates the reference that every later one shares, for the host's life.
    [[maybe_unused]] const juce::WeakReference<DialogHost> self (this);
}

DialogHost::~DialogHost()
{
    while (!m_entries.empty())
    {
        auto last = std::move (m_entries.back());
        m_entries.pop_back();
        if (auto* root = last.root.getComponent())
            root->removeComponentListener (this);
        last.dialog->m_host = nullptr;
        if (last.dialog->isAnswering())
        {
            // Its answer closed the editor: it goes once its own code has returned.
            std::shared_ptr<AbstractDialog> later (std::move (last.dialog));
            juce::MessageManager::callAsync ([later] {});
            continue;
        }
        last.dialog->deleteUi();
    }
}

void DialogHost::adoptDialog (std::unique_ptr<AbstractDialog> dialog)
{
    jassert (dialog != nullptr && dialog->m_host == nullptr);
    dialog->m_host = this;
    m_entries.push_back ({std::move (dialog), nullptr, false});
}

DialogHost::Entry* DialogHost::find (const AbstractDialog& dialog) noexcept
{
    auto it = std::find_if (m_entries.begin(), m_entries.end(),
                            [&dialog] (const Entry& entry) { return entry.dialog.get() == &dialog; });
    return it != m_entries.end() ? &*it : nullptr;
}

bool DialogHost::holds (const AbstractDialog& dialog) const noexcept
{
    return std::any_of (m_entries.begin(), m_entries.end(),
                        [&dialog] (const Entry& entry) { return entry.dialog.get() == &dialog; });
}

void DialogHost::opened (AbstractDialog& dialog)
{
    auto* entry = find (dialog);
    auto* root = dialog.getRoot();
    if (entry == nullptr || root == nullptr || entry->root.getComponent() == root)
        return;
    if (auto* previous = entry->root.getComponent())
        previous->removeComponentListener (this);
    entry->root = root;
    root->addComponentListener (this);
}

void DialogHost::dropLater (AbstractDialog& dialog)
{
    auto* entry = find (dialog);
    if (entry == nullptr)
        return;
    entry->dropPending = true;
    if (m_dropPosted)
        return;
    m_dropPosted = juce::MessageManager::callAsync (
        [host = juce::WeakReference<DialogHost> (this)]
        {
            if (auto* alive = host.get())
                alive->dropPending();
        });
}

void DialogHost::dropPending()
{
    m_dropPosted = false;
    for (;;)
    {
        auto it = std::find_if (m_entries.begin(), m_entries.end(),
                                [] (const Entry& entry) { return entry.dropPending; });
        if (it == m_entries.end())
            return;
        drop (*it->dialog);
    }
}

void DialogHost::drop (const AbstractDialog& dialog)
{
    auto it = std::find_if (m_entries.begin(), m_entries.end(),
                            [&dialog] (const Entry& entry) { return entry.dialog.get() == &dialog; });
    if (it == m_entries.end())
        return;
    auto entry = std::move (*it);
    m_entries.erase (it);
    if (auto* root = entry.root.getComponent())
        root->removeComponentListener (this);
    entry.dialog->m_host = nullptr;
    // Its components go first, as they went before it when the layer took them.
    entry.dialog->deleteUi();
} // the dialog is deleted here, with its attachments

void DialogHost::componentBeingDeleted (juce::Component& component)
{
    component.removeComponentListener (this);
    auto it =
        std::find_if (m_entries.begin(), m_entries.end(),
                      [&component] (const Entry& entry) { return entry.root.getComponent() == &component; });
    if (it == m_entries.end())
        return;
    it->root = nullptr;
    auto& dialog = *it->dialog;
    // Its report may open or close dialogs, or close the editor with this host. (No allocation: the host made
    // its weak reference when it was made.)
    const juce::WeakReference<DialogHost> self (this);
    dialog.rootGone();
    if (self == nullptr)
        return;
    if (dialog.isAnswering())
        dropLater (dialog); // the root went from inside its answer: it goes once that has returned
    else
        drop (dialog);
}
} // namespace wr
