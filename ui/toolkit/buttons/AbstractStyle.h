#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "ui/toolkit/core/Observed.h"

namespace wr
{
class UiContextData;

/** A style applied directly to a plain component (not an element with style keys): sets its JUCE colours and
    fonts. Small objects, owned by whoever applies them or temporaries applied at once. */
class AbstractStyle
{
public:
    virtual ~AbstractStyle() = default;

    /** Applies the style to `target`; the base applies nothing. */
    virtual void apply (UiContextData* context, juce::Component& target) const
    {
        juce::ignoreUnused (context, target);
    }

protected:
    /** The UI context data of the last application (null before). */
    mutable Observed<UiContextData> m_context = nullptr;
};

namespace AbstractStyleClass
{
    /** The style of components of class T: a target of another class is left alone. */
    template <class T> class Style : public AbstractStyle
    {
    public:
        void apply (UiContextData* context, juce::Component& target) const override
        {
            m_context = context;
            if (auto* typed = dynamic_cast<T*> (&target))
                applyTo (*typed);
        }

    protected:
        virtual void applyTo (T& target) const = 0;
    };
} // namespace AbstractStyleClass
} // namespace wr
