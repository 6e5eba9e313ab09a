#pragma once

namespace wr
{
class Dialogs;
class EventFactory;
class ProductStyles;
class ProductUiFactory;

/** What the preset library asks of the UI context of the editor that shows it: the editor's dialog owner, the
    event factory its reports reach the tip line through, the style sheet (the modules' colours of the tags)
    and the product's UI choices (the library categories). The UI context of a product editor implements it;
    the library's controls find it through their carrier's UI context (a control built without one opens no
    dialog, reports nothing, shows no category and greys its tags), its view through its `LibraryHost`.
    Message thread. */
class LibraryContext
{
public:
    virtual ~LibraryContext() = default;

    virtual Dialogs& getDialogs() = 0;
    virtual EventFactory& getEventFactory() = 0;
    virtual const ProductStyles& getProductStyles() const = 0;
    virtual ProductUiFactory& getUiFactory() const = 0;
};
} // namespace wr
