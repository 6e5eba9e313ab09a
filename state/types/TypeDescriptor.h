#pragma once

#include <juce_core/juce_core.h>

#include <type_traits>

namespace wr
{
class ComplexTypeDescriptor;
class DiverseTypeDescriptor;
class EnumerationTypeDescriptor;
class PointerTypeDescriptor;
class PrimitiveTypeDescriptor;
class ServiceProvider;
class TypeVisitor;
class ValueVisitor;
class VariableDescriptor;

/** The run-time description of a type that can be part of a stored document.

    A descriptor names the type (the element type in a document), creates fresh instances and walks values
    of the type for a `ValueVisitor` (the document encoder and decoder). Descriptors are built once, on first
    use, by a function-local static, are immutable afterwards and are read from any thread.

    Values travel as untyped pointers: the address of the value as the type the descriptor describes
    (see `DescribedTypeOf`).
*/
class TypeDescriptor
{
public:
    /** A marker compared by identity; a member or a whole type may carry it. */
    class Flag
    {
    public:
        virtual ~Flag() = default;
    };

    explicit TypeDescriptor (const juce::String& name) : m_name (name) {}
    virtual ~TypeDescriptor() = default;

    TypeDescriptor (const TypeDescriptor&) = delete;
    TypeDescriptor& operator= (const TypeDescriptor&) = delete;

    /** A new default-constructed instance owned by the caller, or null when the kind cannot create. */
    virtual void* create() const = 0;

    virtual void visit (ValueVisitor& visitor, void* value) const = 0;

    /** Whether the value is written as an element without members. */
    virtual bool isEmpty (const void* value) const { return false; }

    /** A structural walk of the type; `value` may be null. */
    virtual void visitType (TypeVisitor& visitor, void* value) const = 0;

    /** Whether every value of this type carries the flag. */
    virtual bool hasFlag (const Flag& flag) const { return false; }

    const juce::String& getName() const noexcept { return m_name; }

    juce::String m_name;
};

/** The value is never written to or read from a document. */
class TransientFlag final : public TypeDescriptor::Flag
{
public:
    static const TransientFlag& instance()
    {
        static const TransientFlag instance;
        return instance;
    }
};

/** A change of the value does not make the document dirty. */
class NoDirtyFlag final : public TypeDescriptor::Flag
{
public:
    static const NoDirtyFlag& instance()
    {
        static const NoDirtyFlag instance;
        return instance;
    }
};

/** What the descriptors drive: the document encoder and decoder. Begin operations answer a sub-visitor
    (this visitor, another one, or null to skip the contents); the matching end operation receives it. */
class ValueVisitor
{
public:
    virtual ~ValueVisitor() = default;

    virtual ServiceProvider* getServiceProvider() = 0;
    virtual bool changesValues() const = 0;
    virtual bool readsValues() const = 0;
    virtual bool writesValues() const = 0;

    virtual void visitPrimitive (const PrimitiveTypeDescriptor& type, void* value) = 0;

    virtual ValueVisitor* beginComplex (const ComplexTypeDescriptor& type, void* value) = 0;
    virtual void visitVariable (const VariableDescriptor& member, void* memberValue) = 0;
    virtual void endComplex (const ComplexTypeDescriptor& type, void* value, ValueVisitor* sub) = 0;

    virtual ValueVisitor* beginEnumeration (const EnumerationTypeDescriptor& type, void* value,
                                            int* size) = 0;
    virtual void visitElement (int index, const TypeDescriptor& elementType, void* element) = 0;
    virtual void endEnumeration (const EnumerationTypeDescriptor& type, void* value, ValueVisitor* sub) = 0;

    virtual ValueVisitor* beginPointer (const PointerTypeDescriptor& type, void* value) = 0;
    virtual void visitPointee (const TypeDescriptor& actualType, void* object) = 0;
    virtual void endPointer (const PointerTypeDescriptor& type, void* value, ValueVisitor* sub) = 0;

    virtual ValueVisitor* beginDiverse (const DiverseTypeDescriptor& type, void* value) = 0;
    virtual void visitDiverse (const TypeDescriptor& type, void* value) = 0;
    virtual void endDiverse (const DiverseTypeDescriptor& type, void* value, ValueVisitor* sub) = 0;

    /** The part of `visitVariable` that handles a member which is not skipped. */
    virtual void visitVariableValue (const VariableDescriptor& member, void* memberValue) = 0;

    /** Given by a member whose list holds entries that are not in the places a document stored them at (a
        wave's points, put in order and edited): for each entry of the list the member visits next, the
        index of the entry it was read as, or -1 for one no document stored. The places stay valid while the
        member is visited. Given only to a visitor that knows entries by where they were stored (the encoder,
        writing back what a load kept of them: `takesStoredEntries`). */
    virtual void nameStoredEntries (const int* /*places*/, size_t /*count*/) {}
    virtual bool takesStoredEntries() const { return false; }
};

/** The structural walk of `visitType`; every operation does nothing unless overridden. */
class TypeVisitor
{
public:
    virtual ~TypeVisitor() = default;

    virtual void visitPrimitive (const PrimitiveTypeDescriptor& type) {}

    virtual void beginComplex (const ComplexTypeDescriptor& type) {}
    virtual void visitMember (const VariableDescriptor& member) {}
    virtual void endComplex (const ComplexTypeDescriptor& type) {}

    virtual void beginEnumeration (const EnumerationTypeDescriptor& type) {}
    virtual void visitElementType (const TypeDescriptor& elementType) {}
    virtual void endEnumeration (const EnumerationTypeDescriptor& type) {}

    virtual void beginPointer (const PointerTypeDescriptor& type) {}
    virtual void visitSubtype (const TypeDescriptor& subtype) {}
    virtual void endPointer (const PointerTypeDescriptor& type) {}

    virtual void beginDiverse (const DiverseTypeDescriptor& type) {}
    virtual void visitDiverseContent (const TypeDescriptor& type) {}
    virtual void endDiverse (const DiverseTypeDescriptor& type) {}
};

//==============================================================================
namespace TypeDescriptorDetail
{
    template <class T, class = void> struct DescribedTypeOf
    {
        using type = T;
    };

    template <class T> struct DescribedTypeOf<T, std::void_t<typename T::DescribedType>>
    {
        using type = typename T::DescribedType;
    };
} // namespace TypeDescriptorDetail

/** The class whose descriptor describes T: T itself, or `T::DescribedType` when T declares one (the bounded
    state nodes are described by their `SimpleStateModel<T>` base). A class that derives from a described
    class and brings its own descriptor declares `using DescribedType = itself`. */
template <class T> using DescribedTypeOf = typename TypeDescriptorDetail::DescribedTypeOf<T>::type;

/** The address of a T as the untyped value its descriptor expects. */
template <class T> inline void* toDescribedPointer (T* object) noexcept
{
    return static_cast<void*> (static_cast<DescribedTypeOf<T>*> (object));
}

/** Back from the untyped value of T's descriptor to a T. */
template <class T> inline T* fromDescribedPointer (void* value) noexcept
{
    return static_cast<T*> (static_cast<DescribedTypeOf<T>*> (value));
}

/** Binds a type to its process-wide descriptor. The primary form asks the class itself
    (`T::getStaticTypeDescriptor()`); primitives, enumerations, pointers and vectors are specialised. */
template <class T, class Enable = void> struct TypeDescriptorBindingProvider
{
    static const TypeDescriptor& getTypeDescriptorBinding() { return T::getStaticTypeDescriptor(); }
};

/** The process-wide descriptor of T, built once on first use. */
template <class T> inline const TypeDescriptor& getTypeDescriptor()
{
    return TypeDescriptorBindingProvider<T>::getTypeDescriptorBinding();
}
} // namespace wr
