#pragma once

#include "state/codec/ValueTreeCodecBase.h"
#include "state/codec/ValueTreeTranscoderSettings.h"

#include <juce_data_structures/juce_data_structures.h>

/** Fills a value from a document tree. Never throws: every mismatch appends one text to the settings'
    `m_errors` and decoding goes on; values the document does not reach keep what they held. */
class ValueTreeDecoder : public Decoder<juce::ValueTree>
{
public:
    explicit ValueTreeDecoder (ValueTreeTranscoderSettings* settings) : m_settings (settings) {}

    /** Decodes the value. A versioned type selects its version and runs the upgrade chain first. */
    void decode (const juce::ValueTree& tree, const TypeDescriptor& type, void* value);

    void setTrees (const juce::ValueTree& tree);
    void resetTrees();

    ServiceProvider* getServiceProvider() override;
    bool changesValues() const override { return false; }
    bool readsValues() const override { return false; }
    bool writesValues() const override { return true; }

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
    ValueTreeDecoder (ValueTreeTranscoderSettings* settings, const juce::ValueTree& tree)
        : m_settings (settings)
    {
        setTrees (tree);
    }

    bool check (const TypeDescriptor& type);
    void addError (const juce::String& text);
    void deleteSub (ValueVisitor* sub);

    ValueTreeTranscoderSettings* m_settings;
    juce::ValueTree m_parent;
    juce::ValueTree m_current;
};
