#pragma once

#include "state/types/TypeDescriptor.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace wr
{
/** An indexed collection ("enumeration" in documents): the state arrays and standard vectors.

    The element type is bound lazily (first use), through a function object; resolution is safe when two
    walks race to it. */
class EnumerationTypeDescriptor : public TypeDescriptor
{
public:
    using ElementTypeFunction = std::function<const TypeDescriptor&()>;

    /** An element type bound on first use. */
    explicit EnumerationTypeDescriptor (ElementTypeFunction elementType)
        : TypeDescriptor ("enumeration"), m_elementTypeFunction (std::move (elementType))
    {
    }

    /** An element type given at construction. */
    explicit EnumerationTypeDescriptor (const TypeDescriptor& elementType)
        : TypeDescriptor ("enumeration"), m_elementType (&elementType)
    {
    }

    void visit (ValueVisitor& visitor, void* value) const override;
    void visitType (TypeVisitor& visitor, void* value) const override;

    virtual int getSize (const void* value) const = 0;
    virtual void setSize (void* value, int size) const = 0;
    virtual void forEachElement (const std::function<void (int, const TypeDescriptor&, void*)>& function,
                                 void* value) const = 0;

    /** The element type; the first call resolves it. An empty binding function is a programming error
        (std::bad_function_call). */
    const TypeDescriptor& getElementType() const;

    /** Called by the decoder after the elements were read. */
    virtual void finishDecoding (void* value) const {}

    /** The most elements a value holds after decoding, or -1 for no limit. The decoder reads no element
        beyond it: what a list holds past it is dropped unread. */
    virtual int getMaximumSize() const { return -1; }

    /** What a list of more elements than `getMaximumSize` is, as the load's warnings name it. */
    enum class Surplus
    {
        /** Entries of a setting: named in a document of this version only, as an upgraded tree may hold
            entries of settings a later version dropped, which the upgrade leaves for the reading to drop. */
        entries,
        /** A wave's points: no version's wave holds more, so a list of more is named in any document. */
        points
    };
    virtual Surplus getSurplus() const { return Surplus::entries; }

private:
    ElementTypeFunction m_elementTypeFunction;
    mutable std::atomic<const TypeDescriptor*> m_elementType{nullptr};
    mutable std::once_flag m_bindOnce;
};

/** A standard container C (a std::vector) of values described by their own descriptors. */
template <class C, class I = int> class AbstractStlContainerDescriptor : public EnumerationTypeDescriptor
{
public:
    using Element = typename C::value_type;

    AbstractStlContainerDescriptor()
        : EnumerationTypeDescriptor ([]() -> const TypeDescriptor& { return getTypeDescriptor<Element>(); })
    {
    }

    static const AbstractStlContainerDescriptor& getInstance()
    {
        static const AbstractStlContainerDescriptor instance;
        return instance;
    }

    void* create() const override { return new C(); }

    int getSize (const void* value) const override
    {
        return static_cast<int> (static_cast<const C*> (value)->size());
    }

    void setSize (void* value, int size) const override
    {
        static_cast<C*> (value)->resize (static_cast<size_t> (size < 0 ? 0 : size));
    }

    void forEachElement (const std::function<void (int, const TypeDescriptor&, void*)>& function,
                         void* value) const override
    {
        auto& container = *static_cast<C*> (value);
        const auto& type = getElementType();
        for (size_t i = 0; i < container.size(); ++i)
            function (static_cast<int> (i), type, toDescribedPointer (&container[i]));
    }
};

template <class E, class A> struct TypeDescriptorBindingProvider<std::vector<E, A>>
{
    static const TypeDescriptor& getTypeDescriptorBinding()
    {
        return AbstractStlContainerDescriptor<std::vector<E, A>>::getInstance();
    }
};
} // namespace wr
