#pragma once

#include "state/types/TypeDescriptor.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <memory>
#include <type_traits>
#include <vector>

namespace wr
{
/** One possible concrete type of a pointer's object. Its type is bound on first use (race-safe). */
class SubtypeDescriptor
{
public:
    using TypeFunction = std::function<const TypeDescriptor&()>;

    explicit SubtypeDescriptor (TypeFunction type) : m_typeFunction (std::move (type)) {}
    virtual ~SubtypeDescriptor() = default;

    /** Whether the object (a pointer of the declared type) is of this subtype. */
    virtual bool isInstance (const void* object) const = 0;

    /** A new default object of this subtype, as a pointer of the declared type; owned by the caller. */
    virtual void* createObject() const = 0;

    /** The object (a pointer of the declared type) as the value this subtype's descriptor expects. */
    virtual void* toTypeValue (void* object) const = 0;

    /** The subtype's descriptor; an empty binding function is a programming error. */
    const TypeDescriptor& getType() const
    {
        const TypeDescriptor* type = m_type.load (std::memory_order_acquire);
        if (type == nullptr)
        {
            std::call_once (m_bindOnce,
                            [this] { m_type.store (&m_typeFunction(), std::memory_order_release); });
            type = m_type.load (std::memory_order_acquire);
        }
        return *type;
    }

private:
    TypeFunction m_typeFunction;
    mutable std::atomic<const TypeDescriptor*> m_type{nullptr};
    mutable std::once_flag m_bindOnce;
};

/** Subtype S of a pointer declared as T*. */
template <class T, class S> class ActualSubtypeDescriptor final : public SubtypeDescriptor
{
public:
    static_assert (std::is_base_of_v<T, S>, "a subtype must derive from the declared type");

    ActualSubtypeDescriptor()
        : SubtypeDescriptor ([]() -> const TypeDescriptor& { return getTypeDescriptor<S>(); })
    {
    }

    bool isInstance (const void* object) const override
    {
        if (object == nullptr)
            return false;
        if constexpr (std::is_same_v<T, S>)
            return true;
        else
            return dynamic_cast<const S*> (static_cast<const T*> (object)) != nullptr;
    }

    void* createObject() const override { return static_cast<void*> (static_cast<T*> (new S())); }

    void* toTypeValue (void* object) const override
    {
        return toDescribedPointer (static_cast<S*> (static_cast<T*> (object)));
    }
};

class SubtypeDescriptorList;

/** Picks the subtype entry of an object. */
class SubtypeDescriptorDetector
{
public:
    virtual ~SubtypeDescriptorDetector() = default;

    /** The base entry for a null object; else the first further entry that claims it; else the base entry. */
    virtual const SubtypeDescriptor& detect (const void* object, const SubtypeDescriptorList& list) const;

    static const SubtypeDescriptorDetector& getDefault();
};

/** The possible concrete types of a pointer: the declared type first, then further subtypes. Owns them. */
class SubtypeDescriptorList
{
public:
    explicit SubtypeDescriptorList (std::unique_ptr<SubtypeDescriptor> base,
                                    const SubtypeDescriptorDetector* detector = nullptr)
        : m_base (base.get()),
          m_detector (detector != nullptr ? detector : &SubtypeDescriptorDetector::getDefault())
    {
        m_all.push_back (std::move (base));
    }

    void addSubtype (std::unique_ptr<SubtypeDescriptor> subtype)
    {
        m_further.push_back (subtype.get());
        m_all.push_back (std::move (subtype));
    }

    const SubtypeDescriptor& getBase() const noexcept { return *m_base; }
    const std::vector<SubtypeDescriptor*>& getFurther() const noexcept { return m_further; }
    const SubtypeDescriptorDetector& getDetector() const noexcept { return *m_detector; }

    /** Binds the types of every entry (once). */
    void resolve() const
    {
        if (m_resolved.load (std::memory_order_acquire))
            return;
        for (auto& entry : m_all)
            entry->getType();
        m_resolved.store (true, std::memory_order_release);
    }

    /** The entry whose type name is `name`: the base entry first, then the further entries; null if none. */
    const SubtypeDescriptor* findByName (const juce::String& name) const
    {
        resolve();
        if (m_base->getType().m_name == name)
            return m_base;
        for (auto* entry : m_further)
            if (entry->getType().m_name == name)
                return entry;
        return nullptr;
    }

private:
    SubtypeDescriptor* m_base;
    std::vector<SubtypeDescriptor*> m_further;
    const SubtypeDescriptorDetector* m_detector;
    std::vector<std::unique_ptr<SubtypeDescriptor>> m_all;
    mutable std::atomic<bool> m_resolved{false};
};

/** Builds the process-wide subtype list of T: only T itself unless specialised. */
template <class T> struct SubtypeDescriptorListProvider
{
    static std::unique_ptr<SubtypeDescriptorList> createList()
    {
        return std::make_unique<SubtypeDescriptorList> (std::make_unique<ActualSubtypeDescriptor<T, T>>());
    }

    static const SubtypeDescriptorList& getList()
    {
        static const std::unique_ptr<SubtypeDescriptorList> list = createList();
        return *list;
    }
};

/** An owned pointer to a polymorphic object ("pointer"): the value is the address of the pointer slot. */
class PointerTypeDescriptor : public TypeDescriptor
{
public:
    explicit PointerTypeDescriptor (const SubtypeDescriptorList& subtypes)
        : TypeDescriptor ("pointer"), m_subtypes (&subtypes)
    {
    }

    void* create() const override { return nullptr; }
    void visit (ValueVisitor& visitor, void* value) const override;
    void visitType (TypeVisitor& visitor, void* value) const override;

    /** The object in the slot, as a pointer of the declared type. */
    virtual void* getPointee (const void* value) const = 0;

    /** Overwrites the slot; the previous object is neither deleted nor released. */
    virtual void setPointee (void* value, void* object) const = 0;

    /** Deletes the slot's object (the slot owns it) and leaves the slot null. */
    virtual void deletePointee (void* value) const = 0;

    const SubtypeDescriptorList& getSubtypes() const noexcept { return *m_subtypes; }

private:
    const SubtypeDescriptorList* m_subtypes;
};

/** A pointer descriptor over a plain T* slot. */
template <class T> class StandardPointerTypeDescriptor final : public PointerTypeDescriptor
{
public:
    StandardPointerTypeDescriptor() : PointerTypeDescriptor (SubtypeDescriptorListProvider<T>::getList()) {}

    void* getPointee (const void* value) const override
    {
        return static_cast<void*> (*static_cast<T* const*> (value));
    }

    void setPointee (void* value, void* object) const override
    {
        *static_cast<T**> (value) = static_cast<T*> (object);
    }

    void deletePointee (void* value) const override
    {
        T*& slot = *static_cast<T**> (value);
        T* previous = slot;
        slot = nullptr;
        delete previous;
    }
};

class TypeDescriptorProviderBase
{
public:
    virtual ~TypeDescriptorProviderBase() = default;
    virtual const TypeDescriptor* createDescriptor() const = 0;
};

template <class P> class TypeDescriptorProvider;

/** Makes the pointer descriptor of T*. */
template <class T> class TypeDescriptorProvider<T*> final : public TypeDescriptorProviderBase
{
public:
    const TypeDescriptor* createDescriptor() const override { return new StandardPointerTypeDescriptor<T>(); }

    static const TypeDescriptor& getInstance()
    {
        static const std::unique_ptr<const TypeDescriptor> instance (
            TypeDescriptorProvider().createDescriptor());
        return *instance;
    }
};

template <class T> struct TypeDescriptorBindingProvider<T*>
{
    static const TypeDescriptor& getTypeDescriptorBinding()
    {
        return TypeDescriptorProvider<T*>::getInstance();
    }
};
} // namespace wr
