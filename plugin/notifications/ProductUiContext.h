#pragma once

namespace wr
{
class ConfirmDialogs;
class EventFactory;
class PluginState;

/** What the product's code asks of an open editor: its dialogs, the user-side document it shows, and the
    event factory of its UI context. The editor implements it; notifications' info actions receive it. */
class ProductUiContext
{
public:
    virtual ~ProductUiContext() = default;

    virtual ConfirmDialogs& getDialogs() = 0;
    virtual PluginState& getUserDocument() = 0;
    virtual EventFactory& getEventFactory() = 0;
};
} // namespace wr
