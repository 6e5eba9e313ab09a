/*
 * Follows components it does not own by registering as their listener: one class shows or hides
 * them in groups by key, the other passes on visibility changes of up to three of them. The
 * deletion callbacks drop the pointer to a component that goes, so the destructors unregister only
 * from those that are left.
 */
#include "ui/toolkit/core/ComponentSets.h"

namespace wr
{
StateControls::~StateControls()
{
    for (auto& [key, components] : m_groups)
        for (auto* component : components)
            component->removeComponentListener (this);
}

void StateControls::add (const void* key, juce::Component* component)
{
    if (component == nullptr)
        return;
    m_groups[key].push_back (component);
    component->addComponentListener (this);
}

void StateControls::setVisible (const void* key, bool visible)
{
    // Iterates over a copy, since setVisible runs listeners that may add to this group and move
    // its storage.
    const auto components = m_groups[key];
    for (auto* component : components)
        component->setVisible (visible);
}

void StateControls::componentBeingDeleted (juce::Component& component)
{
    for (auto it = m_groups.begin(); it != m_groups.end();)
    {
        auto& components = it->second;
        components.erase (std::remove (components.begin(), components.end(), &component), components.end());
        // Erasing yields the next iterator, so the loop header has no increment; a component held
        // under several keys leaves each of them.
        it = components.empty() ? m_groups.erase (it) : std::next (it);
    }
}

Visibilities::Visibilities (juce::Component* a, juce::Component* b, juce::Component* c, Listener& listener)
    : m_components{a, b, c}, m_listener (listener)
{
    for (auto* component : m_components)
        if (component != nullptr)
            component->addComponentListener (this);
}

Visibilities::~Visibilities()
{
    for (auto* component : m_components)
        if (component != nullptr)
            component->removeComponentListener (this);
}

void Visibilities::add (juce::Component& component)
{
    if (std::find (m_components.begin(), m_components.end(), &component) != m_components.end())
        return;
    const auto free = std::find (m_components.begin(), m_components.end(), nullptr);
    jassert (free != m_components.end()); // three at most
    if (free == m_components.end())
        return;
    *free = &component;
    component.addComponentListener (this);
}

void Visibilities::componentVisibilityChanged (juce::Component& component)
{
    m_listener.watchedVisibilityChanged (component);
}

void Visibilities::componentBeingDeleted (juce::Component& component)
{
    for (auto*& watched : m_components)
        if (watched == &component)
        {
            component.removeComponentListener (this);
            // A null slot is skipped by the destructor and can be taken by a later add().
            watched = nullptr;
        }
}
} // namespace wr
