#pragma once

#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/core/UicCarrier.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <map>
#include <vector>

namespace wr
{
/** A set of components that a component leaves by itself when it is deleted. */
template <class C> class AutoCleanComponentSet : private juce::ComponentListener
{
public:
    AutoCleanComponentSet() = default;
    ~AutoCleanComponentSet() override { clear(); }

    AutoCleanComponentSet (const AutoCleanComponentSet&) = delete;
    AutoCleanComponentSet& operator= (const AutoCleanComponentSet&) = delete;

    void add (C* component)
    {
        if (component == nullptr || contains (component))
            return;
        m_components.push_back (component);
        component->addComponentListener (this);
    }

    void remove (C* component)
    {
        auto found = std::find (m_components.begin(), m_components.end(), component);
        if (found == m_components.end())
            return;
        m_components.erase (found);
        component->removeComponentListener (this);
    }

    bool contains (const C* component) const
    {
        return std::find (m_components.begin(), m_components.end(), component) != m_components.end();
    }

    void clear()
    {
        for (auto* component : m_components)
            component->removeComponentListener (this);
        m_components.clear();
    }

    /** Calls `function` for every member; members may leave meanwhile. */
    template <class F> void forEach (F&& function) const
    {
        const auto members = m_components;
        for (auto* component : members)
            if (contains (component))
                function (*component);
    }

    std::size_t size() const noexcept { return m_components.size(); }

private:
    void componentBeingDeleted (juce::Component& component) override
    {
        auto found = std::find (m_components.begin(), m_components.end(), &component);
        if (found != m_components.end())
            m_components.erase (found);
    }

    std::vector<Observed<C>> m_components;
};

/** Groups of components keyed by an object (a state model or another): panels show the controls of one mode
    and hide the others. A deleted component leaves its group; an emptied group goes. */
class StateControls : public UicCarrier, public juce::ComponentListener
{
public:
    explicit StateControls (const UicCarrier& carrier) : UicCarrier (carrier) {}
    ~StateControls() override;

    void add (const void* key, juce::Component* component);
    void setVisible (const void* key, bool visible);

    bool hasKey (const void* key) const { return m_groups.count (key) != 0; }
    std::size_t getNumKeys() const noexcept { return m_groups.size(); }

    void componentBeingDeleted (juce::Component& component) override;

private:
    std::map<const void*, std::vector<Observed<juce::Component>>> m_groups;
};

/** Watches up to three components (any may be null) and tells its listener when one of them is shown or
    hidden. */
class Visibilities : public juce::ComponentListener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void watchedVisibilityChanged (juce::Component& component) = 0;
    };

    Visibilities (juce::Component* a, juce::Component* b, juce::Component* c, Listener& listener);
    ~Visibilities() override;

    Visibilities (const Visibilities&) = delete;
    Visibilities& operator= (const Visibilities&) = delete;

    /** Watches `component` as well, in the place of one given null (or gone); nothing when it is watched. */
    void add (juce::Component& component);

    void componentVisibilityChanged (juce::Component& component) override;
    void componentBeingDeleted (juce::Component& component) override;

private:
    std::array<Observed<juce::Component>, 3> m_components;
    Listener& m_listener;
};
} // namespace wr
