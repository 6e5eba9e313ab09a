#pragma once

#include "state/codec/TreeSink.h"
#include "state/codec/DocumentIds.h"
#include "state/codec/ValueTreeCodecBase.h"
#include "state/codec/ValueTreeTranscoderSettings.h"

#include <juce_data_structures/juce_data_structures.h>

#include <memory>
#include <unordered_map>
#include <vector>

namespace wr
{
class UnreadElements;

/** Writes a value of any described type as a document tree into a sink: one element per value, named after
    the descriptor; "id" on record members, "version" on the root of a versioned type, "value" on primitives,
    "empty" on a null pointer. Every element's properties come before its children. Where the services hold
    `UnreadElements` (what the load of the document could not read), each is written as it was stored after
    the known members of the element at its path. */
class TreeEncoder : public Encoder<juce::ValueTree>
{
public:
    /** A value written in place of the one a member holds: the member's value (as its descriptor takes it)
        and what its element's "value" says instead. A save stamps the document it writes this way without
        changing it. */
    struct Substitute
    {
        const void* member;
        juce::var value;
    };
    using Substitutes = std::vector<Substitute>;

    /** The substitutes, when given, must outlive the encoder. */
    TreeEncoder (ValueTreeTranscoderSettings* settings, TreeSink& sink,
                 const Substitutes* substitutes = nullptr)
        : m_settings (settings), m_sink (&sink), m_substitutes (substitutes)
    {
    }

    /** Writes the value into the sink. */
    void encode (void* value, const TypeDescriptor& type);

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
    void nameStoredEntries (const int* places, size_t count) override;
    bool takesStoredEntries() const override { return m_unread != nullptr; }

private:
    /** The descriptors of the primitives written as numbers without a var. */
    struct Numbers
    {
        Numbers();
        static const Numbers& get();

        /** The kind of number the type's values are written as, or null. */
        const TreeSink::Value::Kind* kindOf (const TypeDescriptor& type) const noexcept;

        const PrimitiveTypeDescriptor* integer;
        const PrimitiveTypeDescriptor* real;
        const PrimitiveTypeDescriptor* boolean;
    };
    /** The number of that kind at the address. */
    static TreeSink::Value numberOf (TreeSink::Value::Kind kind, const void* value) noexcept;

    /** A record type's stored members when each is an int, float or bool: such a record goes to the sink as
        one record element. */
    struct RecordShape
    {
        bool isRecord = false;
        std::vector<const VariableDescriptor*> members;
        /** The record's children with their names and kinds of number (the values are read per record). */
        std::vector<TreeSink::ValueChild> children;
    };
    using RecordShapes = std::unordered_map<const ComplexTypeDescriptor*, RecordShape>;
    class RecordReader;

    /** The shape of the type, worked out on its first use in this encoding. */
    const RecordShape& shapeOf (const ComplexTypeDescriptor& type);
    /** Reads the record's values into its children (which hold the shape's children). */
    void readRecord (const RecordShape& shape, void* value, TreeSink::ValueChild* children);
    /** Hands the record to the sink in one piece, with the "id". */
    void writeRecord (const ComplexTypeDescriptor& type, const RecordShape& shape, void* value,
                      const juce::String* id);
    /** The substitute of the member whose value this is, or null. */
    const juce::var* substituteOf (const void* memberValue) const;
    /** The primitive's value for the sink; `held` keeps its var when it needs one. */
    TreeSink::Value valueOf (const PrimitiveTypeDescriptor& type, const void* value, juce::var& held) const;
    /** Begins an element with the pending "id" and "version". */
    void beginElement (const juce::String& typeName);
    /** The path of the element to begin, as `UnreadElements` names it: the parent's with the pending "id"
        or list index. */
    juce::String pendingPath() const;
    /** Whether unread elements are kept at or below the path of the element to begin: it is then written
        element by element, not as a record. */
    bool keepsWithinPending() const;
    /** Writes the unread elements kept in the element this level has open, and a kept element whole. */
    void writeUnread();
    void writeTree (const juce::ValueTree& element);
    /** The encoder of the children of the element just begun. One element of a level is open at a time, so
        each level keeps one for every element it opens. */
    TreeEncoder* children();

    const DocumentIds::Names m_ids;
    const Numbers& m_numbers = Numbers::get();
    ValueTreeTranscoderSettings* m_settings;
    TreeSink* m_sink;
    const Substitutes* m_substitutes;
    /** The substitute of the member being written, for its primitive. */
    const juce::var* m_substitute = nullptr;
    /** The "id" of the element to begin: the name of the member being written (descriptors live as long as
        the program), or none. */
    const juce::String* m_pendingId = nullptr;
    juce::String m_pendingVersion;
    std::unique_ptr<TreeEncoder> m_children;
    /** What the load of the document could not read (null without any), shared by every level, and the
        paths that finding them takes (made only while there are some): of the element that this level's
        elements are children of, and of the element this level has open. */
    const UnreadElements* m_unread = nullptr;
    juce::String m_parentPath, m_path;
    /** The list index of the element to begin, or -1 for a member's. */
    int m_pendingIndex = -1;
    /** The places the entries of the next list this level begins were stored at (`nameStoredEntries`), and
        those of the list whose entries this level writes: an entry is named by its place, and one of no
        place holds nothing kept. Null where entries stand where they were stored. */
    const int* m_pendingPlaces = nullptr;
    size_t m_pendingPlaceCount = 0;
    const int* m_entryPlaces = nullptr;
    size_t m_entryPlaceCount = 0;
    /** The shapes of the record types met so far, shared by every level of one encoder. */
    std::shared_ptr<RecordShapes> m_shapes;
    /** The last type this level asked about, and its shape. */
    const ComplexTypeDescriptor* m_lastType = nullptr;
    const RecordShape* m_lastShape = nullptr;
    /** The last list type this level wrote, and its element type when that is a record type. */
    const EnumerationTypeDescriptor* m_lastEnumeration = nullptr;
    const ComplexTypeDescriptor* m_lastEnumerationRecord = nullptr;
    /** The values of the record being written. */
    std::vector<TreeSink::ValueChild> m_record;
    /** The records of a list read but not yet handed over: at most maxRecordRun of them (a few tens of KiB,
        held while the list is written). */
    static constexpr size_t maxRecordRun = 256;
    std::vector<TreeSink::ValueChild> m_recordRun;
    /** Whether the element begun last was written whole as a record (its end then writes nothing). */
    bool m_recordWritten = false;
};

/** Builds a `juce::ValueTree` from the elements it receives. */
class ValueTreeSink final : public TreeSink
{
public:
    /** `marksKept`: the tree is for an XML form, whose writer keeps the kinds of a kept element's values
        (`KeptKinds`): each element of a kept one holds the mark. */
    explicit ValueTreeSink (bool marksKept = false) : m_marksKept (marksKept) {}

    void beginElement (const juce::String& type) override;
    void beginKeptElement (const juce::String& type) override;
    void setProperty (const juce::Identifier& name, const juce::var& value) override;
    void endElement() override;

    /** Hands the tree over and leaves the sink empty. */
    juce::ValueTree takeResult();

private:
    struct Open
    {
        juce::ValueTree node;
        bool attached;
    };

    void attachInnermost();

    juce::ValueTree m_root;
    std::vector<Open> m_open;
    bool m_marksKept;
};

/** Turns a value of any described type into a document tree (see `TreeEncoder` for its layout). */
class ValueTreeEncoder
{
public:
    explicit ValueTreeEncoder (ValueTreeTranscoderSettings* settings) : m_settings (settings) {}

    /** Writes the value; the encoder is empty again afterwards. */
    juce::ValueTree encode (void* value, const TypeDescriptor& type);

private:
    ValueTreeTranscoderSettings* m_settings;
};
} // namespace wr
