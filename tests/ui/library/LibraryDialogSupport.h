#pragma once

#include "runtime/events/Event.h"
#include "runtime/events/EventDispatcher.h"
#include "ui/toolkit/controls/ClickControl.h"
#include "ui/toolkit/elements/LabelElement.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace wr::test
{
/** The text editor of the newest open dialog below `root`: the last visible one, depth first (a closed
    dialog stays hidden until the message loop deletes it). */
inline juce::TextEditor* findTextEditor (juce::Component& root)
{
    if (auto* editor = dynamic_cast<juce::TextEditor*> (&root))
        return editor;
    for (int i = root.getNumChildComponents(); --i >= 0;)
        if (auto* child = root.getChildComponent (i); child->isVisible())
            if (auto* found = findTextEditor (*child))
                return found;
    return nullptr;
}

/** Pushes the button of that caption in the open dialogs (the newest that has one). */
inline void pushButton (juce::Component& root, const juce::String& caption)
{
    std::function<ClickControl*(juce::Component&)> find = [&] (juce::Component& c) -> ClickControl*
    {
        if (auto* label = dynamic_cast<LabelElement*> (&c);
            label != nullptr && label->getShownText() == caption)
            return label->findParentComponentOfClass<ClickControl>();
        for (int i = c.getNumChildComponents(); --i >= 0;)
            if (auto* child = c.getChildComponent (i); child->isVisible())
                if (auto* found = find (*child))
                    return found;
        return nullptr;
    };
    auto* button = find (root);
    ASSERT_NE (button, nullptr) << caption;
    button->performClick ({});
}

/** The texts of the reports posted on the dispatcher while it lives. */
struct ReportRecorder
{
    explicit ReportRecorder (AbstractEventDispatcher& dispatcher)
        : responder (EventResponder::callFunctionOn (dispatcher, {reportActionId},
                                                     [this] (const Event& event)
                                                     {
                                                         if (auto* text =
                                                                 dynamic_cast<const StringEvent*> (&event))
                                                             reports.addIfNotAlreadyThere (text->m_text);
                                                     }))
    {
    }

    /** Each text once: a report reaches the base dispatcher's responders more than once. */
    juce::StringArray reports;
    std::unique_ptr<EventResponder> responder;
};
} // namespace wr::test
