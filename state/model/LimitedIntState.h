#pragma once

#include "state/model/StateModel.h"
#include "state/model/StateValueListener.h"

#include <functional>

namespace wr
{
/** A setting seen as an integer from 0 to a limit minus one, for host parameters, UI adapters and menus.
    The limit only describes the range: nothing is clamped or rejected. Every setter goes through the node's
    current modifier. */
class LimitedIntState
{
public:
    using Function = std::function<void (StateUpdateContext, int)>;

    virtual int getIndex() const = 0;

    /** Sets the value with a context of the node's default kind. */
    virtual void setValue (int value) = 0;
    virtual void setValue (int value, StateUpdateContext context) = 0;
    virtual int getValue() const = 0;
    virtual int getLimit() const = 0;
    virtual int getDefault() const = 0;

    /** A listener calling `function (context, value)` at every notification of the node, and once at once
        (with a context holding only the default kind) when `callNow` is set. The caller owns it. */
    virtual StateValueListener* createLimitedIntListener (bool callNow, Function function) = 0;

    virtual StateModel* getModel() = 0;
    virtual ~LimitedIntState() = default;
};

/** A continuous setting with gestures. */
class GestureFloatState
{
public:
    using Function = std::function<void (StateUpdateContext, float)>;

    virtual int getIndex() const = 0;
    virtual void setValue (float value) = 0;
    virtual void setValue (float value, StateUpdateContext context) = 0;
    virtual float getValue() const = 0;
    virtual float getDefault() const = 0;

    /** Notifies with detail 1 (0x0100), no value change. */
    virtual void beginGesture() = 0;

    /** Notifies with detail 2 (0x0200), no value change. */
    virtual void endGesture() = 0;

    virtual StateValueListener* createListener (bool callNow, Function function) = 0;
    virtual StateModel* getModel() = 0;
    virtual ~GestureFloatState() = default;
};
} // namespace wr
