#pragma once

#include "state/codec/ValueTreeCodecBase.h"
#include "state/codec/ValueTreeTranscoderSettings.h"

#include <juce_data_structures/juce_data_structures.h>

/** Turns a value of any described type into a document tree: one element per value, named after the
    descriptor; "id" on record members, "version" on the root of a versioned type, "value" on primitives,
    "empty" on a null pointer. */
class ValueTreeEncoder : public Encoder<juce::ValueTree>
{
public:
    explicit ValueTreeEncoder (ValueTreeTranscoderSettings* settings) : m_settings (settings) {}

    /** Writes the value; the encoder is empty again afterwards. */
    juce::ValueTree encode (void* value, const TypeDescriptor& type);

    /** Hands the tree over and leaves the encoder without one. */
    juce::ValueTree getResult();

    ServiceProvider* getServiceProvider() override;
    bool changesValues() const override { return false; }
    bool readsValues() const override { return true; }
    bool writesValues() const override { return false; }

    void visitPrimitive (const PrimitiveTypeDescriptor& type, void* value) override;
    ValueVisitor* beginComplex (const ComplexTypeDescriptor& type, void* value) override;
    void endComplex (const ComplexTypeDescriptor& type, void* value, ValueVisitor* sub) override;
    ValueVisitor* beginEnumeration (const EnumerationTypeDescriptor& type, void* value, int* size) override;
    void visitElement (int index, const TypeDescriptor& elementType, void* element) override;
    void endEnumeration (const EnumerationTypeDescriptor& type, void* value, ValueVisitor* sub) override;
    ValueVisitor* beginPointer (const PointerTypeDescriptor& type, void* value) override;
    void visitPointee (const TypeDescriptor& actualType, void* object) override;
    void endPointer (const PointerTypeDescriptor& type, void* value, ValueVisitor* sub) override;
    ValueVisitor* beginDiverse (const DiverseTypeDescriptor& type, void* value) override;
    void visitDiverse (const TypeDescriptor& type, void* value) override;
    void endDiverse (const DiverseTypeDescriptor& type, void* value, ValueVisitor* sub) override;
    void visitVariableValue (const VariableDescriptor& member, void* memberValue) override;

private:
    ValueTreeEncoder (ValueTreeTranscoderSettings* settings, const juce::ValueTree& tree)
        : m_settings (settings), m_tree (tree)
    {
    }

    juce::ValueTree makeElement (const juce::String& typeName);
    void deleteSub (ValueVisitor* sub);

    ValueTreeTranscoderSettings* m_settings;
    juce::ValueTree m_tree;
    juce::String m_pendingId;
    juce::String m_pendingVersion;
};
