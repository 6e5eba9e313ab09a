#pragma once

#include "state/model/EnumState.h"
#include "state/model/StateModel.h"
#include "state/types/EnumerationTypeDescriptor.h"
#include "state/types/PointerTypeDescriptor.h"

#include <algorithm>
#include <array>
#include <vector>

namespace wr
{
/** The direct modifier of a state array A: assigns element by element through the elements' direct
    modifiers, then notifies the array node. */
template <class A> class DirectArrayModelModifier final : public DirectStateModelModifier
{
public:
    explicit DirectArrayModelModifier (StateModel& node) : DirectStateModelModifier (node) {}

    void assign (const StateModel& source, StateUpdateContext context) override
    {
        const StateUpdateContext resolved = m_node->resolve (context);
        auto& node = static_cast<A&> (*m_node);
        if (auto* arraySource = dynamic_cast<const A*> (&source))
        {
            const int count = std::min (node.size(), arraySource->size());
            for (int i = 0; i < count; ++i)
            {
                auto* element = node.getElement (i);
                auto* sourceElement = arraySource->getElement (i);
                if (element != nullptr && sourceElement != nullptr)
                    element->getDirectModifier()->assign (*sourceElement, resolved);
            }
        }
        node.notifyListeners (resolved);
    }
};

/** The name a walk gives element `index` of an array, its number: made once for the first elements, so that
    walking a document makes no text per element. */
inline juce::String arrayElementName (int index)
{
    static const auto names = []
    {
        std::array<juce::String, 64> made;
        for (size_t i = 0; i < made.size(); ++i)
            made[i] = juce::String (static_cast<int> (i));
        return made;
    }();
    return index >= 0 && static_cast<size_t> (index) < names.size() ? names[static_cast<size_t> (index)]
                                                                    : juce::String (index);
}

template <class A> class ArrayModelDescriptor;

/** The common body of the state arrays: N element nodes of type T (owned), indexed by I, in the most-derived
    array class A. Elements are named by their position ("0", "1", ...) in tree walks. */
template <class T, int N, class I, class A> class AbstractArrayModel : public StateModel
{
public:
    using ElementType = T;
    using IndexType = I;
    static constexpr int elementCount = N;

    AbstractArrayModel() : m_directModifier (*this) { initModifier (&m_directModifier); }

    ~AbstractArrayModel() override
    {
        setModifier (nullptr);
        for (int i = m_elements.size(); --i >= 0;)
            delete m_elements.getUnchecked (i);
        m_elements.clear();
    }

    StateModelIndexRange getIndexRange() const override
    {
        if (m_elements.isEmpty() || m_elements.getLast() == nullptr)
        {
            if (m_index == 2147483647)
                return {m_index, m_index};
            return {m_index, m_index + 1};
        }
        return {m_index, std::max (m_index, m_elements.getLast()->getIndexRange().end)};
    }

    StateModelModifier* getDirectModifier() override { return &m_directModifier; }

    /** A new array of N fresh elements holding equal values; the source is untouched. */
    StateModel* clone() const override
    {
        auto* copy = new A();
        copy->getModifier()->assign (*this, StateUpdateContext (0));
        return copy;
    }

    static const TypeDescriptor& getStaticTypeDescriptor() { return ArrayModelDescriptor<A>::getInstance(); }
    const TypeDescriptor& getTypeDescriptor() const override { return getStaticTypeDescriptor(); }

    void accept (StateModelVisitor& visitor) override
    {
        for (int i = 0; i < m_elements.size(); ++i)
        {
            T* element = m_elements.getUnchecked (i);
            if (element == nullptr)
                continue;
            const auto name = arrayElementName (i);
            if (visitor.enter (*element, name, nullptr))
                element->accept (visitor);
            visitor.leave (*element, name, nullptr);
        }
    }

    int size() const noexcept { return m_elements.size(); }
    T* getElement (int index) const noexcept { return m_elements[index]; }

    /** How many entries the list that a document last read into the array held (the array's descriptor
        notes it as the decoder sizes the array, before it restores the fixed size): a reader that must tell
        the entries stored from those filled in asks it. -1 when no list was read since `forgetReadCount`. */
    int getReadCount() const noexcept { return m_readCount; }
    void noteReadCount (int count) noexcept { m_readCount = count; }
    void forgetReadCount() noexcept { m_readCount = -1; }
    T& operator[] (I index) const noexcept { return *m_elements.getUnchecked (static_cast<int> (index)); }

    /** The element slots, for the array's descriptor. */
    juce::Array<T*>& getElements() noexcept { return m_elements; }

protected:
    DirectArrayModelModifier<A> m_directModifier;
    juce::Array<T*> m_elements;
    int m_readCount = -1;
};

template <bool DefaultConstructed, class T, int N, class I, class A> class ConstructorChoiceArrayModel;

/** An array whose N elements are default-constructed, in index order. */
template <class T, int N, class I, class A>
class ConstructorChoiceArrayModel<true, T, N, I, A> : public AbstractArrayModel<T, N, I, A>
{
public:
    ConstructorChoiceArrayModel()
    {
        this->m_elements.ensureStorageAllocated (8);
        for (int i = 0; i < N; ++i)
            this->m_elements.add (new T());
    }
};

/** A fixed-size array of N element nodes indexed by int. */
template <class T, int N>
class ArrayModel : public ConstructorChoiceArrayModel<true, T, N, int, ArrayModel<T, N>>
{
};

/** A fixed-size array indexed by the enumeration E (as many elements as E has enumerators). */
template <class T, class E>
class EnumArrayModel
    : public ConstructorChoiceArrayModel<true, T, EnumLimit<E>::value, E, EnumArrayModel<T, E>>
{
};

/** The descriptor of a state array class A ("enumeration" of "pointer" elements). */
template <class A> class ArrayModelDescriptor final : public EnumerationTypeDescriptor
{
public:
    using T = typename A::ElementType;
    static constexpr int N = A::elementCount;

    ArrayModelDescriptor() : EnumerationTypeDescriptor (getTypeDescriptor<T*>()) {}

    static const ArrayModelDescriptor& getInstance()
    {
        static const ArrayModelDescriptor instance;
        return instance;
    }

    void* create() const override { return toDescribedPointer (new A()); }

    int getSize (const void* value) const override { return array (const_cast<void*> (value)).size(); }

    /** Shrinking removes the elements from n on and then deletes them in index order; growing appends
        null entries, which the decoder fills. */
    void setSize (void* value, int size) const override
    {
        auto& elements = array (value).getElements();
        if (size < 0)
            size = 0;
        array (value).noteReadCount (size);
        if (size < elements.size())
            removeFrom (elements, size);
        while (elements.size() < size)
            elements.add (nullptr);
    }

    void forEachElement (const std::function<void (int, const TypeDescriptor&, void*)>& function,
                         void* value) const override
    {
        auto& elements = array (value).getElements();
        const auto& type = getElementType();
        for (int i = 0; i < elements.size(); ++i)
            function (i, type, static_cast<void*> (elements.getRawDataPointer() + i));
    }

    int getMaximumSize() const override { return N; }

    /** Restores the fixed size: N elements, none null. */
    void finishDecoding (void* value) const override
    {
        auto& elements = array (value).getElements();
        while (elements.size() < N)
            elements.add (nullptr);
        for (int i = 0; i < N; ++i)
            if (elements.getUnchecked (i) == nullptr)
                elements.set (i, new T());
        if (elements.size() > N)
            removeFrom (elements, N);
    }

private:
    static A& array (void* value) { return *fromDescribedPointer<A> (value); }

    static void removeFrom (juce::Array<T*>& elements, int first)
    {
        std::vector<T*> removed;
        for (int i = first; i < elements.size(); ++i)
            removed.push_back (elements.getUnchecked (i));
        elements.removeRange (first, elements.size() - first);
        for (auto* element : removed)
            delete element;
    }
};
} // namespace wr
