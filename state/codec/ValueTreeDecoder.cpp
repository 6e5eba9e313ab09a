#include "state/codec/ValueTreeDecoder.h"

#include "state/codec/DocumentIds.h"
#include "state/codec/ValueTreeAccessor.h"
#include "state/types/DiverseTypeDescriptor.h"
#include "state/types/PrimitiveTypeDescriptor.h"
#include "state/types/VersionedTypeDescriptor.h"

void ValueTreeDecoder::decode (const juce::ValueTree& tree, const TypeDescriptor& type, void* value)
{
    if (auto* versioned = dynamic_cast<const VersionedTypeDescriptor*> (&type))
    {
        ValueTreeAccessor document (tree, m_settings);
        versioned->decodeRoot (document, value);
        return;
    }
    setTrees (tree);
    type.visit (*this, value);
    resetTrees();
}

void ValueTreeDecoder::setTrees (const juce::ValueTree& tree)
{
    m_parent = tree;
    m_current = tree;
}

void ValueTreeDecoder::resetTrees()
{
    m_parent = juce::ValueTree();
    m_current = juce::ValueTree();
}

ServiceProvider* ValueTreeDecoder::getServiceProvider()
{
    return m_settings != nullptr ? m_settings->getServiceProvider() : nullptr;
}

void ValueTreeDecoder::addError (const juce::String& text)
{
    if (m_settings != nullptr)
        m_settings->addError (text);
}

void ValueTreeDecoder::deleteSub (ValueVisitor* sub)
{
    if (sub != this)
        delete sub;
}

bool ValueTreeDecoder::check (const TypeDescriptor& type)
{
    if (!m_current.isValid())
    {
        addError ("Missing element: " + type.m_name);
        return false;
    }
    const juce::String found = m_current.getType().toString();
    if (found != type.m_name)
    {
        addError ("Element " + type.m_name + " expected, but found " + found);
        return false;
    }
    return true;
}

void ValueTreeDecoder::visitPrimitive (const PrimitiveTypeDescriptor& type, void* value)
{
    if (!check (type))
        return;
    if (m_current.hasProperty (DocumentIds::value()))
        type.fromVar (m_current[DocumentIds::value()], value);
}

ValueVisitor* ValueTreeDecoder::beginComplex (const ComplexTypeDescriptor& type, void*)
{
    if (!check (type))
        return nullptr;
    if (m_current.getNumChildren() == 0 && m_current.getNumProperties() == 0)
        return nullptr;
    return new ValueTreeDecoder (m_settings, m_current);
}

void ValueTreeDecoder::endComplex (const ComplexTypeDescriptor& type, void* value, ValueVisitor* sub)
{
    type.finishDecoding (value);
    deleteSub (sub);
}

void ValueTreeDecoder::visitVariableValue (const VariableDescriptor& member, void* memberValue)
{
    m_current = juce::ValueTree();
    for (int i = 0; i < m_parent.getNumChildren(); ++i)
    {
        auto child = m_parent.getChild (i);
        // Only a text names a member: the library turns some numbers into text with undefined results.
        if (PrimitiveForms::isText (child[DocumentIds::id()], member.m_name))
        {
            m_current = child;
            break;
        }
    }

    if (m_current.isValid())
        member.m_type->visit (*this, memberValue);
    else
        addError ((member.m_owner != nullptr ? member.m_owner->m_name : juce::String()) + " expects field " +
                  member.m_name);
}

ValueVisitor* ValueTreeDecoder::beginEnumeration (const EnumerationTypeDescriptor& type, void* value, int*)
{
    if (!check (type))
    {
        type.setSize (value, 0);
        return nullptr;
    }
    type.setSize (value, m_current.getNumChildren());
    return new ValueTreeDecoder (m_settings, m_current);
}

void ValueTreeDecoder::visitElement (int index, const TypeDescriptor& elementType, void* element)
{
    m_current = m_parent.getChild (index);
    elementType.visit (*this, element);
}

void ValueTreeDecoder::endEnumeration (const EnumerationTypeDescriptor& type, void* value, ValueVisitor* sub)
{
    type.finishDecoding (value);
    deleteSub (sub);
}

ValueVisitor* ValueTreeDecoder::beginPointer (const PointerTypeDescriptor& type, void* value)
{
    const auto& subtypes = type.getSubtypes();
    subtypes.resolve();

    if (!m_current.isValid())
    {
        addError ("Missing element: " + subtypes.getBase().getType().m_name);
        type.deletePointee (value);
        return nullptr;
    }

    const juce::String found = m_current.getType().toString();
    const SubtypeDescriptor* entry = subtypes.findByName (found);
    if (entry == nullptr)
    {
        addError ("Found unexpected element: " + found);
        type.deletePointee (value);
        return nullptr;
    }

    bool empty = false;
    if (m_current.hasProperty (DocumentIds::empty()) &&
        PrimitiveForms::boolFromVar (m_current[DocumentIds::empty()], empty) && empty)
    {
        type.deletePointee (value);
        return nullptr;
    }

    if (type.getPointee (value) == nullptr)
        type.setPointee (value, entry->createObject());
    return this;
}

void ValueTreeDecoder::visitPointee (const TypeDescriptor& actualType, void* object)
{
    actualType.visit (*this, object);
}

void ValueTreeDecoder::endPointer (const PointerTypeDescriptor&, void*, ValueVisitor*) {}

ValueVisitor* ValueTreeDecoder::beginDiverse (const DiverseTypeDescriptor&, void*)
{
    return this;
}

void ValueTreeDecoder::visitDiverse (const TypeDescriptor& type, void* value)
{
    type.visit (*this, value);
}

void ValueTreeDecoder::endDiverse (const DiverseTypeDescriptor&, void*, ValueVisitor*) {}
