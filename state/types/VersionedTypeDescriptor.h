#pragma once

#include "state/types/TypeDescriptor.h"

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <memory>
#include <unordered_map>

namespace wr
{
class ValueTreeAccessor;

/** Adds named document versions to a class descriptor (which it owns and forwards to).

    The first registered version is the newest: it decodes directly. Every older version owns an upgrade
    step that rewrites the document tree in place into its target version, stamps the tree with the
    target's name and hands it on, so a document of any registered version is upgraded step by step.
    Versions act only at the root of an encode or decode request; nested, the descriptor reads and writes
    exactly as its wrapped type. */
class VersionedTypeDescriptor : public TypeDescriptor
{
public:
    class AbstractTypeVersion
    {
    public:
        AbstractTypeVersion (VersionedTypeDescriptor* owner, const juce::String& name,
                             AbstractTypeVersion* target)
            : m_owner (owner), m_versionName (name), m_target (target)
        {
        }
        virtual ~AbstractTypeVersion() = default;

        /** 0 for a value-tree version, 1 for a version whose documents are not value trees. */
        virtual int getKind() const = 0;
        virtual void decode (ValueTreeAccessor& document, void* value, ServiceProvider* services) const = 0;

        const juce::String& getName() const noexcept { return m_versionName; }
        const AbstractTypeVersion* getTarget() const noexcept { return m_target; }

        VersionedTypeDescriptor* m_owner;
        juce::String m_versionName;
        AbstractTypeVersion* m_target;
    };

    /** A version stored as a value tree; its translator upgrades the tree to the target version. */
    class ValueTreeVersion : public AbstractTypeVersion
    {
    public:
        using Translator = std::function<void (ValueTreeAccessor&, ServiceProvider*)>;

        ValueTreeVersion (VersionedTypeDescriptor* owner, const juce::String& name,
                          AbstractTypeVersion* target, Translator translator = {})
            : AbstractTypeVersion (owner, name, target), m_translator (std::move (translator))
        {
        }

        int getKind() const override { return 0; }

        /** Without a target: decodes with the wrapped type. Otherwise runs the step (an empty translator is a
            programming error), stamps the target's name and lets the target decode. */
        void decode (ValueTreeAccessor& document, void* value, ServiceProvider* services) const override;

        Translator m_translator;
    };

    /** A version whose documents are not value trees (S is the legacy form); it decodes nothing from a tree.
        Its conversion function is what the legacy loader uses. */
    template <class S> class ToValueTreeVersion : public AbstractTypeVersion
    {
    public:
        using Conversion = std::function<juce::ValueTree (const S&, ServiceProvider*)>;

        ToValueTreeVersion (VersionedTypeDescriptor* owner, const juce::String& name,
                            AbstractTypeVersion* target, Conversion conversion)
            : AbstractTypeVersion (owner, name, target), m_conversion (std::move (conversion))
        {
        }

        int getKind() const override { return 1; }
        void decode (ValueTreeAccessor&, void*, ServiceProvider*) const override {}

        const Conversion& getConversion() const noexcept { return m_conversion; }

    private:
        Conversion m_conversion;
    };

    /** Takes ownership of the wrapped class descriptor. */
    explicit VersionedTypeDescriptor (TypeDescriptor* wrapped);
    ~VersionedTypeDescriptor() override;

    void* create() const override { return m_type->create(); }
    void visit (ValueVisitor& visitor, void* value) const override { m_type->visit (visitor, value); }
    void visitType (TypeVisitor& visitor, void* value) const override { m_type->visitType (visitor, value); }

    /** Appends the version (owned from now on); the first registration of a name wins the name map. */
    void addVersion (AbstractTypeVersion* version);

    const AbstractTypeVersion* findVersion (const juce::String& name) const;
    const AbstractTypeVersion* getNewestVersion() const { return m_versions.getFirst(); }
    const AbstractTypeVersion* getOldestVersion() const { return m_versions.getLast(); }
    const juce::Array<AbstractTypeVersion*>& getVersions() const noexcept { return m_versions; }

    const TypeDescriptor* getWrappedType() const noexcept { return m_type; }

    /** Decodes a root document: picks the version named by the tree's "version" (the oldest registered one
        when the tree has none) and runs the chain. A tree that is absent, names an unregistered version, or
        whose version cannot be read from a value tree decodes nothing and appends an error text. */
    void decodeRoot (ValueTreeAccessor& document, void* value) const;

    TypeDescriptor* m_type;

private:
    struct StringHash
    {
        size_t operator() (const juce::String& s) const noexcept
        {
            return static_cast<size_t> (s.hashCode64());
        }
    };

    juce::Array<AbstractTypeVersion*> m_versions;
    std::unordered_map<juce::String, AbstractTypeVersion*, StringHash> m_versionsByName;
};

/** Adds versions to a class descriptor while it is built:
    @code
    VersionedTypeDescriptorBuilder builder (classBuilder.build(), "71");
    builder.translatorVt ("70", &upgrade70, "71");
    const TypeDescriptor* descriptor = builder.build();
    @endcode */
class VersionedTypeDescriptorBuilder
{
public:
    /** Wraps the class descriptor (owned) and registers the newest version. */
    VersionedTypeDescriptorBuilder (TypeDescriptor* classDescriptor, const juce::String& newestVersion);

    /** Registers `name`, upgraded by `step` into the version registered under `target`. */
    VersionedTypeDescriptorBuilder& translatorVt (const juce::String& name, void (*step) (ValueTreeAccessor&),
                                                  const juce::String& target);

    /** The same with any function object. */
    VersionedTypeDescriptorBuilder& translator (const juce::String& name,
                                                std::function<void (ValueTreeAccessor&)> step,
                                                const juce::String& target);

    /** Registers a version whose documents are not value trees. */
    template <class S>
    VersionedTypeDescriptorBuilder&
    legacy (const juce::String& name, const juce::String& target,
            typename VersionedTypeDescriptor::ToValueTreeVersion<S>::Conversion conversion)
    {
        auto* descriptor = m_descriptor.get();
        descriptor->addVersion (new VersionedTypeDescriptor::ToValueTreeVersion<S> (
            descriptor, name,
            const_cast<VersionedTypeDescriptor::AbstractTypeVersion*> (descriptor->findVersion (target)),
            std::move (conversion)));
        return *this;
    }

    VersionedTypeDescriptor& get() { return *m_descriptor; }
    VersionedTypeDescriptor* build() { return m_descriptor.release(); }

private:
    std::unique_ptr<VersionedTypeDescriptor> m_descriptor;
};

/** Appends the version to the descriptor (which owns it from now on). */
inline void addVersion (VersionedTypeDescriptor& descriptor,
                        VersionedTypeDescriptor::AbstractTypeVersion* version)
{
    descriptor.addVersion (version);
}
} // namespace wr
