/*
 * Decodes a root document by following a chain of upgrade steps until the tree has the form that
 * the wrapped type reads. `decodeRoot` picks the entry version from the tree's stamp; from there
 * each value-tree version rewrites the tree and calls its target, so the chain is a recursion that
 * ends at a version without a target. The builder fills the version list newest first, and that
 * order matters: the last version added is the one assumed for a tree without a stamp.
 */
#include "state/types/VersionedTypeDescriptor.h"

#include "state/codec/DocumentIds.h"
#include "state/codec/ValueTreeAccessor.h"
#include "state/codec/ValueTreeTranscoderSettings.h"
#include "state/types/PrimitiveTypeDescriptor.h"

namespace wr
{
void VersionedTypeDescriptor::ValueTreeVersion::decode (ValueTreeAccessor& document, void* value,
                                                        ServiceProvider* services) const
{
    // End of the chain: the tree already has the current form, so the wrapped type reads it and no
    // stamp is written.
    if (m_target == nullptr)
    {
        document.decode (*m_owner->m_type, value);
        return;
    }

    if (document.m_settings != nullptr)
        document.m_settings->markUpgraded (document.m_tree);
    m_translator (document, services);
    // JUCE's `setProperty` needs a valid tree, hence the check. The stamp follows the step, so it
    // names the form that the step has just produced.
    if (document.m_tree.isValid())
        document.m_tree.setProperty (DocumentIds::version(), m_target->m_versionName, nullptr);
    m_target->decode (document, value, services);
}

VersionedTypeDescriptor::VersionedTypeDescriptor (TypeDescriptor* wrapped)
    : TypeDescriptor ({}), m_type (wrapped)
{
}

VersionedTypeDescriptor::~VersionedTypeDescriptor()
{
    // The map only borrows the pointers that the array owns. Deleting through the array also
    // reaches a version whose duplicate name kept it out of the map.
    m_versionsByName.clear();
    for (int i = m_versions.size(); --i >= 0;)
        delete m_versions.getUnchecked (i);
    m_versions.clear();
    delete m_type;
}

void VersionedTypeDescriptor::addVersion (AbstractTypeVersion* version)
{
    if (version == nullptr)
        return;
    m_versions.add (version);
    // `emplace` leaves an existing entry alone. A second version of the same name is still in the
    // array, so it can be the oldest version although no lookup by name finds it.
    m_versionsByName.emplace (version->m_versionName, version);
}

const VersionedTypeDescriptor::AbstractTypeVersion*
VersionedTypeDescriptor::findVersion (const juce::String& name) const
{
    const auto it = m_versionsByName.find (name);
    return it != m_versionsByName.end() ? it->second : nullptr;
}

void VersionedTypeDescriptor::decodeRoot (ValueTreeAccessor& document, void* value) const
{
    auto* settings = document.m_settings;
    auto fail = [settings] (const juce::String& text)
    {
        if (settings != nullptr)
            settings->addError (text);
    };

    if (!document.m_tree.isValid())
    {
        if (settings != nullptr)
            settings->addError (DecodeMessages::Kind::missingElement,
                                DecodeMessages::missingElement (m_type->m_name, {}));
        return;
    }

    // A tree without "version" belongs to the oldest registered version.
    const bool stamped = document.m_tree.hasProperty (DocumentIds::version());
    const AbstractTypeVersion* oldest = getOldestVersion();
    juce::String name = oldest != nullptr ? oldest->m_versionName : juce::String();
    if (stamped)
    {
        // Drops the oldest version's name, so that it cannot stand in for the stamp in the lookup
        // or in the error text.
        name = {};
        PrimitiveForms::stringFromVar (document.m_tree[DocumentIds::version()], name);
    }
    const AbstractTypeVersion* version = stamped ? findVersion (name) : oldest;
    // Reached by a stamp that no version is registered under, or by an unstamped tree when no
    // version is registered at all.
    if (version == nullptr)
    {
        fail (stamped ? "Unknown version: " + name : "Missing version: " + m_type->m_name);
        return;
    }

    // Such a version reads nothing from a value tree; saying so beats reporting an empty success.
    if (version->getKind() != 0)
    {
        fail (stamped ? "Version " + name + " cannot be read from a value tree"
                      : "Missing version: " + m_type->m_name);
        return;
    }

    version->decode (document, value, settings != nullptr ? settings->getServiceProvider() : nullptr);
}

VersionedTypeDescriptorBuilder::VersionedTypeDescriptorBuilder (TypeDescriptor* classDescriptor,
                                                                const juce::String& newestVersion)
    : m_descriptor (std::make_unique<VersionedTypeDescriptor> (classDescriptor))
{
    m_descriptor->addVersion (
        new VersionedTypeDescriptor::ValueTreeVersion (m_descriptor.get(), newestVersion, nullptr));
}

VersionedTypeDescriptorBuilder&
VersionedTypeDescriptorBuilder::translatorVt (const juce::String& name, void (*step) (ValueTreeAccessor&),
                                              const juce::String& target)
{
    return translator (name, step, target);
}

VersionedTypeDescriptorBuilder& VersionedTypeDescriptorBuilder::translator (
    const juce::String& name, std::function<void (ValueTreeAccessor&)> step, const juce::String& target)
{
    auto* descriptor = m_descriptor.get();
    // The target is looked up now, not when decoding, so it must be registered before the versions
    // that upgrade into it. The cast only removes the const that `findVersion` adds.
    auto* targetVersion =
        const_cast<VersionedTypeDescriptor::AbstractTypeVersion*> (descriptor->findVersion (target));
    VersionedTypeDescriptor::ValueTreeVersion::Translator translatorFunction;
    // An empty step stays an empty translator; wrapped in the lambda it would look callable.
    if (step)
        translatorFunction = [step] (ValueTreeAccessor& document, ServiceProvider*) { step (document); };
    descriptor->addVersion (new VersionedTypeDescriptor::ValueTreeVersion (descriptor, name, targetVersion,
                                                                           std::move (translatorFunction)));
    return *this;
}
} // namespace wr
