#pragma once

#include "ui/dialogs/Dialog.h"

#include <utility>

namespace wr
{
class Texts;

/** The text catalogue, loaded first when no plug-in instance has loaded it yet. */
Texts& getLoadedTexts();

/** A standard dialog that reports the pushed button's index (-1 when it goes away unanswered) and then closes
    once; `Base` is the button-row dialog it builds on. */
template <class Base> class IndexReportingDialog : public Base, public DialogCallbackHandler<int>
{
public:
    template <class... Args>
    explicit IndexReportingDialog (Args&&... args)
        : Base (std::forward<Args> (args)...), DialogCallbackHandler<int> (
                                                   static_cast<AbstractDialog&> (*this))
    {
    }

    void buttonPushed (ClickControl*, int index) override
    {
        report (index);
        closeOnce();
    }

    using Base::open;
    /** Opens the dialog with a callback that does nothing. */
    void open()
    {
        openWithCallback ([] (const int&) {});
    }

protected:
    void closeOnce()
    {
        if (!this->m_closed)
        {
            this->m_closed = true;
            this->removeUi();
        }
    }

    /** Nothing to show it over: it goes unanswered, and its host lets it go. */
    void notOpened() override
    {
        this->m_closed = true;
        report (-1);
        this->dropFromHost();
    }
};
} // namespace wr
