#pragma once

#include "ui/toolkit/buttons/AbstractStyle.h"
#include "ui/toolkit/core/Observed.h"

namespace wr
{
class AbstractDialog;
class QvTextEditor;
class UiContextData;

/** The style object of a dialog, applied when the dialog opens. Owned by its dialog. */
class AbstractDialogStyle
{
public:
    virtual ~AbstractDialogStyle() = default;

    /** Remembers the context, then styles the dialog. */
    virtual void apply (UiContextData* context, AbstractDialog& dialog)
    {
        m_context = context;
        applyTo (dialog);
    }

protected:
    virtual void applyTo (AbstractDialog& dialog) { juce::ignoreUnused (dialog); }

    /** The UI context data of the last application (null before). */
    Observed<UiContextData> m_context = nullptr;
};

namespace AbstractStyleClass
{
    /** The style of dialogs of class T: a dialog of another class is left alone. */
    template <class T> class DialogStyle : public AbstractDialogStyle
    {
    protected:
        void applyTo (AbstractDialog& dialog) override
        {
            if (auto* typed = dynamic_cast<T*> (&dialog))
                applyToDialog (*typed);
        }

        /** The class's own work; most dialogs take all of their look from the style sheet. */
        virtual void applyToDialog (T& dialog) { juce::ignoreUnused (dialog); }
    };
} // namespace AbstractStyleClass

namespace LibraryStyleClass
{
    /** The preset-name editor of the preset library's dialogs: black 14-point Verdana on white, accent
       selection, the caret after the last character. */
    class ZvTextEditor_PresetName : public AbstractStyleClass::Style<QvTextEditor>
    {
    protected:
        void applyTo (QvTextEditor& editor) const override;
    };
} // namespace LibraryStyleClass

/** The accent colour of the editor's style sheet (the product's orange without one). */
juce::Colour getAccentColour (const UiContextData* context);

/** Gives the vertical scroll bar of `viewport` the accent colour as its thumb colour. */
void setAccentScrollThumb (const UiContextData* context, juce::Viewport& viewport);
} // namespace wr
