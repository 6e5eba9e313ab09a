#pragma once

#include "state/types/EnumerationTypeDescriptor.h"
#include "state/types/PointerTypeDescriptor.h"
#include "state/types/PrimitiveTypeDescriptor.h"
#include "state/types/TypeDescriptor.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace wr
{
/** One named member of a record type. */
class VariableDescriptor
{
public:
    VariableDescriptor (const juce::String& name, const TypeDescriptor& type,
                        const ComplexTypeDescriptor* owner)
        : m_name (name), m_type (&type), m_owner (owner)
    {
    }
    virtual ~VariableDescriptor() = default;

    VariableDescriptor (const VariableDescriptor&) = delete;
    VariableDescriptor& operator= (const VariableDescriptor&) = delete;

    /** Hands the member of the record at `object` to the visitor (`visitVariable`). */
    virtual void accept (ValueVisitor& visitor, void* object) const = 0;

    /** The member value's address; release it with `releaseValue`. */
    virtual void* getValue (void* object) const = 0;
    virtual void releaseValue (void* memberValue) const {}

    void addFlag (const TypeDescriptor::Flag& flag) { m_flags.push_back (&flag); }

    /** Whether the member's own flag list holds the flag. */
    bool hasOwnFlag (const TypeDescriptor::Flag& flag) const
    {
        for (auto* f : m_flags)
            if (f == &flag)
                return true;
        return false;
    }

    /** The member's own flag or its type's claim. */
    bool hasFlag (const TypeDescriptor::Flag& flag) const
    {
        return hasOwnFlag (flag) || m_type->hasFlag (flag);
    }

    /** Neither written nor looked for. */
    bool isTransient() const { return hasFlag (TransientFlag::instance()); }

    const juce::String& getName() const noexcept { return m_name; }
    const TypeDescriptor& getType() const noexcept { return *m_type; }
    const ComplexTypeDescriptor* getOwner() const noexcept { return m_owner; }

    juce::String m_name;
    const TypeDescriptor* m_type;
    const ComplexTypeDescriptor* m_owner;
    std::vector<const TypeDescriptor::Flag*> m_flags;
};

/** A record with named members in declaration order. Does not own its members. */
class ComplexTypeDescriptor : public TypeDescriptor
{
public:
    explicit ComplexTypeDescriptor (const juce::String& name) : TypeDescriptor (name), m_membersByName (101)
    {
    }

    void visit (ValueVisitor& visitor, void* value) const override;
    void visitType (TypeVisitor& visitor, void* value) const override;

    /** Appends the member; a later member of an existing name replaces the name's map entry. */
    virtual void addMember (VariableDescriptor* member);

    virtual const std::vector<VariableDescriptor*>& getMembers() const { return m_members; }

    virtual VariableDescriptor* findMember (const juce::String& name) const { return m_membersByName[name]; }

    /** Called by the decoder after all members of a value were read. */
    virtual void finishDecoding (void* value) const {}
    /** The same with the services of the decoding, where what it repairs is noted; calls the other. */
    virtual void finishReading (void* value, ServiceProvider*) const { finishDecoding (value); }

protected:
    std::vector<VariableDescriptor*> m_members;
    juce::HashMap<juce::String, VariableDescriptor*> m_membersByName;
};

/** The descriptor of a record type T; owns its member descriptors. */
template <class T> class ClassDescriptor : public ComplexTypeDescriptor
{
public:
    /** A member reached through a pointer to member. */
    template <class M> class Member : public VariableDescriptor
    {
    public:
        Member (const juce::String& name, const TypeDescriptor& type, M T::*member, ClassDescriptor<T>* owner)
            : VariableDescriptor (name, type, owner), m_member (member)
        {
        }

        void accept (ValueVisitor& visitor, void* object) const override
        {
            visitor.visitVariable (*this, getValue (object));
        }

        void* getValue (void* object) const override
        {
            return toDescribedPointer (&(fromDescribedPointer<T> (object)->*m_member));
        }

        M T::*getMemberPointer() const noexcept { return m_member; }

    private:
        M T::*m_member;
    };

    /** A member reached through a getter and a setter. */
    template <class M> class AccessorMember : public VariableDescriptor
    {
    public:
        using Getter = std::function<M (const T&)>;
        /** Takes the value, which the member may keep (a decoded list hands its storage on). */
        using Setter = std::function<void (T&, M&&)>;

        AccessorMember (const juce::String& name, const TypeDescriptor& type, Getter getter, Setter setter,
                        ClassDescriptor<T>* owner)
            : VariableDescriptor (name, type, owner), m_getter (std::move (getter)),
              m_setter (std::move (setter))
        {
        }

        void accept (ValueVisitor& visitor, void* object) const override
        {
            T& record = *fromDescribedPointer<T> (object);
            M temporary = m_getter (record);
            visitor.visitVariable (*this, toDescribedPointer (&temporary));
            if (visitor.changesValues() || visitor.writesValues())
                m_setter (record, std::move (temporary));
        }

        void* getValue (void* object) const override
        {
            return toDescribedPointer (new M (m_getter (*fromDescribedPointer<T> (object))));
        }

        void releaseValue (void* memberValue) const override { delete fromDescribedPointer<M> (memberValue); }

    private:
        Getter m_getter;
        Setter m_setter;
    };

    explicit ClassDescriptor (const juce::String& name) : ComplexTypeDescriptor (name) {}

    ~ClassDescriptor() override
    {
        for (int i = m_ownedMembers.size(); --i >= 0;)
            delete m_ownedMembers.getUnchecked (i);
        m_ownedMembers.clear();
        m_membersByName.clear();
        m_members.clear();
    }

    void* create() const override { return toDescribedPointer (new T()); }

    bool isEmpty (const void* value) const override
    {
        if (value == nullptr)
            return false;
        return isEmptyValue (*fromDescribedPointer<T> (const_cast<void*> (value)));
    }

    virtual bool isEmptyValue (const T& value) const { return false; }

    /** Takes ownership of a member descriptor (without declaring it). */
    virtual void adoptMember (VariableDescriptor* member) { m_ownedMembers.add (member); }

    /** Creates, adopts and declares a member reached through a pointer to member. */
    template <class M>
    Member<M>* declareMember (const juce::String& name, M T::*member, const TypeDescriptor& type,
                              std::initializer_list<const TypeDescriptor::Flag*> flags = {})
    {
        auto* m = new Member<M> (name, type, member, this);
        for (auto* f : flags)
            m->addFlag (*f);
        adoptMember (m);
        addMember (m);
        return m;
    }

    /** Creates, adopts and declares a member reached through a getter and a setter. */
    template <class M>
    AccessorMember<M>*
    declareAccessorMember (const juce::String& name, typename AccessorMember<M>::Getter getter,
                           typename AccessorMember<M>::Setter setter, const TypeDescriptor& type,
                           std::initializer_list<const TypeDescriptor::Flag*> flags = {})
    {
        auto* m = new AccessorMember<M> (name, type, std::move (getter), std::move (setter), this);
        for (auto* f : flags)
            m->addFlag (*f);
        adoptMember (m);
        addMember (m);
        return m;
    }

private:
    juce::Array<VariableDescriptor*> m_ownedMembers;
};

/** Builds a class descriptor of type D (a `ClassDescriptor<T>` or a subclass of it) member by member, in
    declaration order:
    @code
    static const TypeDescriptor& getStaticTypeDescriptor()
    {
        static const auto* d = ClassDescriptorBuilder<Point> ("Point")
                                   .member ("x", &Point::x)
                                   .member ("y", &Point::y)
                                   .build();
        return *d;
    }
    @endcode
*/
template <class T, class D = ClassDescriptor<T>> class ClassDescriptorBuilder
{
public:
    using Flags = std::initializer_list<const TypeDescriptor::Flag*>;

    explicit ClassDescriptorBuilder (const juce::String& typeName) : m_descriptor (new D (typeName)) {}

    /** A member described by its own type's descriptor. */
    template <class M>
    ClassDescriptorBuilder& member (const juce::String& name, M T::*pointer, Flags flags = {})
    {
        m_descriptor->declareMember (name, pointer, getTypeDescriptor<M>(), flags);
        return *this;
    }

    /** A member with an explicitly given descriptor. */
    template <class M>
    ClassDescriptorBuilder& member (const juce::String& name, M T::*pointer, const TypeDescriptor& type,
                                    Flags flags = {})
    {
        m_descriptor->declareMember (name, pointer, type, flags);
        return *this;
    }

    template <class M>
    ClassDescriptorBuilder& accessor (const juce::String& name, std::function<M (const T&)> getter,
                                      std::function<void (T&, M&&)> setter, Flags flags = {})
    {
        m_descriptor->template declareAccessorMember<M> (name, std::move (getter), std::move (setter),
                                                         getTypeDescriptor<M>(), flags);
        return *this;
    }

    D& get() { return *m_descriptor; }

    /** Hands the finished descriptor over (the caller keeps it for the program's lifetime). */
    D* build() { return m_descriptor.release(); }

private:
    std::unique_ptr<D> m_descriptor;
};
} // namespace wr
