#pragma once

#include "state/model/StateModel.h"
#include "state/model/StateModelModification.h"
#include "state/model/StateModelModificationModifier.h"
#include "state/model/StateValueListener.h"
#include "state/model/StoredRange.h"
#include "state/sync/SimpleValue.h"
#include "state/types/DiverseTypeDescriptor.h"
#include "state/types/PrimitiveTypeDescriptor.h"

#include <functional>
#include <limits>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace wr
{
/** How a value type travels in a simple value: int, bool and enumerations as the integer alternative,
    float as the float alternative, everything else not at all (a recorded modification is sent instead). */
template <class T> struct SimpleValueForm
{
    static constexpr bool isInteger = std::is_same_v<T, int> || std::is_same_v<T, bool> || std::is_enum_v<T>;
    static constexpr bool isFloat = std::is_same_v<T, float>;
    static constexpr bool travels = isInteger || isFloat;

    static SimpleValue toSimple (const T& value)
    {
        if constexpr (isInteger)
            return SimpleValue::fromInt (static_cast<std::int32_t> (value));
        else if constexpr (isFloat)
            return SimpleValue::fromFloat (value);
        else
            return SimpleValue();
    }

    static T fromSimple (const SimpleValue& value)
    {
        if constexpr (std::is_same_v<T, bool>)
            return value.getInt() != 0;
        else if constexpr (isInteger)
            return static_cast<T> (value.getInt());
        else if constexpr (isFloat)
            return value.getFloat();
        else
            return T();
    }
};

/** The read interface of a simple node: holders read `m_value` without a virtual call. */
template <class T> class StateValue
{
public:
    virtual ~StateValue() = default;
    virtual int getIndex() const = 0;

    /** Registers a listener that calls `function` with the current value at every notification, and once at
        once when `callNow` is set. The caller owns the returned listener. */
    virtual StateValueListener* addValueListener (bool callNow, std::function<void (T)> function) = 0;

    T m_value{};
};

/** Reserves a place for type-specific operations; adds none for the types of this framework. Not
    polymorphic, so that it takes no room in a node (nothing deletes a node through it). */
template <class T, class Enable = void> class SimpleStateModelOperationSet
{
};

/** The modifier interface of a simple node: the common one plus `setValue`. */
template <class T> class SimpleStateModelModifier : public StateModelModifier
{
public:
    virtual void setValue (const T& value, StateUpdateContext context) = 0;
};

template <class T> class SimpleStateModel;

/** A recorded change of a simple node's value. */
template <class T> class SimpleStateModelModification : public StateModelModification
{
public:
    SimpleStateModelModification (int target, const T& value)
        : StateModelModification (target), m_value (value)
    {
    }

    void apply (StateModelModifier& modifier, StateUpdateContext context) override
    {
        if (auto* simple = dynamic_cast<SimpleStateModelModifier<T>*> (&modifier))
            simple->setValue (m_value, context);
    }

    T m_value;
};

/** The embedded direct modifier of a simple node: compares, stores, resolves kind 0 and broadcasts. Nodes
    that assign differently (`BlockLoadStateModel`) override `assign` only. */
template <class T> class DirectSimpleStateModelModifier : public SimpleStateModelModifier<T>
{
public:
    explicit DirectSimpleStateModelModifier (SimpleStateModel<T>& node) : m_node (&node) {}

    /** An unchanged value notifies nobody unless the kind is 5 (forced). */
    void setValue (const T& value, StateUpdateContext context) override
    {
        const StateUpdateContext resolved = m_node->resolve (context);
        if (m_node->m_value == value && !resolved.isForced())
            return;
        m_node->m_value = value;
        m_node->notifyListeners (resolved);
    }

    void assign (const StateModel& source, StateUpdateContext context) override
    {
        // A whole document assigns tens of thousands of values from a node of the very same type; only a
        // source of another type needs the search through the class graph.
        const auto* simple = typeid (source) == typeid (*m_node)
                                 ? static_cast<const SimpleStateModel<T>*> (&source)
                                 : dynamic_cast<const SimpleStateModel<T>*> (&source);
        if (simple != nullptr)
        {
            const T value = simple->m_value;
            setValue (value, context);
        }
    }

    void notify (StateUpdateContext context) override { m_node->notifyListeners (m_node->resolve (context)); }

    void setSimpleValue (const SimpleValue& value, StateUpdateContext context) override
    {
        if constexpr (SimpleValueForm<T>::travels)
            setValue (SimpleValueForm<T>::fromSimple (value), context);
    }

    StateModel* getModel() const override { return m_node; }

protected:
    SimpleStateModel<T>* m_node;
};

/** The recording modifier of a simple node. int, bool, float and enumeration changes travel as simple values
    (no allocation); other value types as recorded modifications with their undo. */
template <class T>
class SimpleStateModelModificationModifier final
    : public StateModelModificationModifier<SimpleStateModelModifier<T>, SimpleStateModel<T>>
{
public:
    using Base = StateModelModificationModifier<SimpleStateModelModifier<T>, SimpleStateModel<T>>;
    using Base::Base;

    /** An unchanged value sends nothing, whatever the kind. */
    void setValue (const T& value, StateUpdateContext context) override
    {
        auto& node = *this->m_node;
        if (node.m_value == value)
            return;
        const StateUpdateContext resolved = node.resolve (context);
        if constexpr (SimpleValueForm<T>::travels)
        {
            this->m_dispatcher->receiveSimpleModification (resolved, *this,
                                                           SimpleValueForm<T>::toSimple (value));
        }
        else
        {
            auto redo = std::make_shared<SimpleStateModelModification<T>> (node.m_index, value);
            std::shared_ptr<StateModelModification> undo;
            if (this->m_recordsUndo)
                undo = std::make_shared<SimpleStateModelModification<T>> (node.m_index, node.m_value);
            this->m_dispatcher->receiveModification (resolved, *this, std::move (redo), std::move (undo));
        }
    }

    void setSimpleValue (const SimpleValue& value, StateUpdateContext context) override
    {
        this->m_dispatcher->receiveSimpleModification (context, *this, value);
    }

    std::shared_ptr<StateModelModification> createModification (const SimpleValue& value) override
    {
        if constexpr (SimpleValueForm<T>::travels)
            return std::make_shared<SimpleStateModelModification<T>> (this->m_node->m_index,
                                                                      SimpleValueForm<T>::fromSimple (value));
        else
            return {};
    }

    std::shared_ptr<StateModelModification> createInverseModification() override
    {
        return std::make_shared<SimpleStateModelModification<T>> (this->m_node->m_index,
                                                                  this->m_node->m_value);
    }
};

/** The descriptor of a simple node: its value stored as one primitive U. */
template <class T, class U>
class SimpleStateModelDescriptor final : public ProjectionTypeDescriptor<SimpleStateModel<T>, U>
{
public:
    using Node = SimpleStateModel<T>;

    SimpleStateModelDescriptor()
        : ProjectionTypeDescriptor<Node, U> (
              static_cast<const PrimitiveTypeDescriptor&> (getTypeDescriptor<U>()),
              [] (const Node& node) { return static_cast<U> (node.m_value); },
              [] (Node& node, const U& value) { node.m_value = static_cast<T> (value); })
    {
    }

    static const SimpleStateModelDescriptor& getInstance()
    {
        static const SimpleStateModelDescriptor instance;
        return instance;
    }
};

/** Which descriptor a simple node of value type T uses; specialise it for value types that are not stored
    as one primitive. */
template <class T> struct SimpleStateModelDescriptorProvider
{
    static const TypeDescriptor& get() { return SimpleStateModelDescriptor<T, T>::getInstance(); }
};

/** A leaf node holding one value of type T (int, bool, float, juce::String, an enumeration, a small value).
 */
template <class T>
class SimpleStateModel : public StateModel, public StateValue<T>, public SimpleStateModelOperationSet<T>
{
public:
    using DescribedType = SimpleStateModel<T>;
    using ValueType = T;

    /** Calls a function with the node's current value, ignoring the context. */
    class StateValueFunctionListener final : public ListenerBase, public StateValueListener
    {
    public:
        explicit StateValueFunctionListener (std::function<void (T)> function)
            : m_function (std::move (function))
        {
        }

        void stateChanged (const StateUpdateContext&, StateModel& node) override
        {
            m_function (static_cast<SimpleStateModel<T>&> (node).m_value);
        }

    private:
        std::function<void (T)> m_function;
    };

    /** Calls a function object with the context and the node's current value. */
    template <class F>
    class SimpleStateFunctionListener final : public ListenerBase, public StateValueListener
    {
    public:
        explicit SimpleStateFunctionListener (F function) : m_function (std::move (function)) {}

        void stateChanged (const StateUpdateContext& context, StateModel& node) override
        {
            m_function (context, static_cast<SimpleStateModel<T>&> (node).m_value);
        }

    private:
        F m_function;
    };

    SimpleStateModel() : m_directModifier (*this) { initModifier (&m_directModifier); }

    explicit SimpleStateModel (const T& initial) : SimpleStateModel() { this->m_value = initial; }

    ~SimpleStateModel() override = default;

    SimpleStateModelModifier<T>* getDirectModifier() override { return &m_directModifier; }

    /** The current modifier with the typed setter (a simple node's modifiers are always simple modifiers). */
    SimpleStateModelModifier<T>* getSimpleModifier() const
    {
        return static_cast<SimpleStateModelModifier<T>*> (getModifier());
    }

    StateModelModifier* createModificationModifier (const ModificationModifierSettings& settings) override
    {
        return new SimpleStateModelModificationModifier<T> (*this, settings);
    }

    /** A plain simple node holding the same value (also for the bounded forms). */
    StateModel* clone() const override
    {
        auto* copy = new SimpleStateModel<T>();
        copy->m_directModifier.assign (*this, StateUpdateContext (0));
        return copy;
    }

    static const TypeDescriptor& getStaticTypeDescriptor()
    {
        return SimpleStateModelDescriptorProvider<T>::get();
    }
    const TypeDescriptor& getTypeDescriptor() const override { return getStaticTypeDescriptor(); }

    StateValueListener* addValueListener (bool callNow, std::function<void (T)> function) override
    {
        auto* listener = new StateValueFunctionListener (function);
        addListener (listener);
        if (callNow)
            function (this->m_value);
        return listener;
    }

    /** Registers a listener calling `function (context, value)`; the caller owns it. */
    template <class F> SimpleStateFunctionListener<F>* addSimpleStateListener (F function)
    {
        auto* listener = new SimpleStateFunctionListener<F> (std::move (function));
        addListener (listener);
        return listener;
    }

    int getIndex() const override { return m_index; }

    /** An int without a range of its own still never keeps the mark of a stored value that was no number:
        it becomes 0, named in the warnings. */
    void holdToStoredRange (StoredRangeReport& report) override
    {
        if constexpr (std::is_same_v<T, int>)
            StoredRange::holdInt (this->m_value, std::numeric_limits<int>::min() + 1,
                                  std::numeric_limits<int>::max(), 0, report);
    }

protected:
    DirectSimpleStateModelModifier<T> m_directModifier;
};
} // namespace wr
