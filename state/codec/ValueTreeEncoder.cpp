#include "state/codec/ValueTreeEncoder.h"

#include "state/codec/DocumentIds.h"
#include "state/types/DiverseTypeDescriptor.h"
#include "state/types/VersionedTypeDescriptor.h"

juce::ValueTree ValueTreeEncoder::encode (void* value, const TypeDescriptor& type)
{
    if (auto* versioned = dynamic_cast<const VersionedTypeDescriptor*> (&type))
        if (auto* newest = versioned->getNewestVersion())
            m_pendingVersion = newest->m_versionName;
    type.visit (*this, value);
    auto result = getResult();
    m_pendingVersion.clear();
    m_pendingId.clear();
    return result;
}

juce::ValueTree ValueTreeEncoder::getResult()
{
    auto result = m_tree;
    m_tree = juce::ValueTree();
    return result;
}

ServiceProvider* ValueTreeEncoder::getServiceProvider()
{
    return m_settings != nullptr ? m_settings->getServiceProvider() : nullptr;
}

juce::ValueTree ValueTreeEncoder::makeElement (const juce::String& typeName)
{
    juce::ValueTree node{juce::Identifier (typeName)};
    if (m_pendingId.isNotEmpty())
        node.setProperty (DocumentIds::id(), m_pendingId, nullptr);
    if (m_pendingVersion.isNotEmpty())
        node.setProperty (DocumentIds::version(), m_pendingVersion, nullptr);
    if (m_tree.isValid())
        m_tree.appendChild (node, nullptr);
    else
        m_tree = node;
    return node;
}

void ValueTreeEncoder::deleteSub (ValueVisitor* sub)
{
    if (sub != this)
        delete sub;
}

void ValueTreeEncoder::visitPrimitive (const PrimitiveTypeDescriptor& type, void* value)
{
    auto element = makeElement (type.m_name);
    element.setProperty (DocumentIds::value(), type.toVar (value), nullptr);
}

ValueVisitor* ValueTreeEncoder::beginComplex (const ComplexTypeDescriptor& type, void* value)
{
    auto element = makeElement (type.m_name);
    if (type.isEmpty (value))
        return nullptr;
    return new ValueTreeEncoder (m_settings, element);
}

void ValueTreeEncoder::endComplex (const ComplexTypeDescriptor&, void*, ValueVisitor* sub)
{
    deleteSub (sub);
}

void ValueTreeEncoder::visitVariableValue (const VariableDescriptor& member, void* memberValue)
{
    m_pendingId = member.m_name;
    member.m_type->visit (*this, memberValue);
}

ValueVisitor* ValueTreeEncoder::beginEnumeration (const EnumerationTypeDescriptor& type, void*, int*)
{
    auto element = makeElement (type.m_name);
    return new ValueTreeEncoder (m_settings, element);
}

void ValueTreeEncoder::visitElement (int, const TypeDescriptor& elementType, void* element)
{
    m_pendingId.clear();
    elementType.visit (*this, element);
}

void ValueTreeEncoder::endEnumeration (const EnumerationTypeDescriptor&, void*, ValueVisitor* sub)
{
    deleteSub (sub);
}

ValueVisitor* ValueTreeEncoder::beginPointer (const PointerTypeDescriptor& type, void* value)
{
    if (type.getPointee (value) != nullptr)
        return this;

    const auto& subtypes = type.getSubtypes();
    subtypes.resolve();
    auto element = makeElement (subtypes.getBase().getType().m_name);
    element.setProperty (DocumentIds::empty(), true, nullptr);
    return nullptr;
}

void ValueTreeEncoder::visitPointee (const TypeDescriptor& actualType, void* object)
{
    actualType.visit (*this, object);
}

void ValueTreeEncoder::endPointer (const PointerTypeDescriptor&, void*, ValueVisitor*) {}

ValueVisitor* ValueTreeEncoder::beginDiverse (const DiverseTypeDescriptor&, void*)
{
    return this;
}

void ValueTreeEncoder::visitDiverse (const TypeDescriptor& type, void* value)
{
    type.visit (*this, value);
}

void ValueTreeEncoder::endDiverse (const DiverseTypeDescriptor&, void*, ValueVisitor*) {}
