/*
 * Walks a value through its type descriptors and turns it into elements and properties handed to a
 * sink; the sink at the end builds a juce::ValueTree from those calls. Each nesting level has its
 * own encoder, made on first need and reused for the siblings that follow. A level notes the name
 * or index of what it visits next, and the element begun for that value takes it up. Records made
 * only of numbers skip the general visit and go to the sink whole. Elements that a load kept are
 * written back at the paths they were found at.
 */
#include "state/codec/ValueTreeEncoder.h"

#include "state/codec/DocumentIds.h"
#include "state/codec/KeptKinds.h"
#include "state/codec/UnreadElements.h"
#include "state/types/EnumerationTypeDescriptor.h"
#include "state/types/DiverseTypeDescriptor.h"
#include "state/types/PrimitiveTypeDescriptor.h"
#include "state/types/VersionedTypeDescriptor.h"

#include <utility>

namespace wr
{
void TreeEncoder::encode (void* value, const TypeDescriptor& type)
{
    // The version stays pending on this root encoder only; encoders of deeper levels have none of
    // their own, so just the root element carries the property.
    if (auto* versioned = dynamic_cast<const VersionedTypeDescriptor*> (&type))
        if (auto* newest = versioned->getNewestVersion())
            m_pendingVersion = newest->m_versionName;
    // An empty store counts as none, so that one null test later skips all work on paths.
    const auto* unread = UnreadElements::of (getServiceProvider());
    m_unread = unread != nullptr && !unread->isEmpty() ? unread : nullptr;
    m_parentPath.clear();
    m_pendingIndex = -1;
    type.visit (*this, value);
    m_pendingVersion.clear();
    m_pendingId = nullptr;
}

ServiceProvider* TreeEncoder::getServiceProvider()
{
    return m_settings != nullptr ? m_settings->getServiceProvider() : nullptr;
}

// The path of the value about to be written: a member's name goes before a list index, so parent
// "a/b" with index 3 gives "a/b/3". At the root neither is set and the path is the parent's, which
// is empty.
juce::String TreeEncoder::pendingPath() const
{
    const auto name = m_pendingId != nullptr ? *m_pendingId
                      : m_pendingIndex >= 0  ? juce::String (m_pendingIndex)
                                             : juce::String();
    if (name.isEmpty())
        return m_parentPath;
    return m_parentPath.isEmpty() ? name : m_parentPath + "/" + name;
}

bool TreeEncoder::keepsWithinPending() const
{
    return m_unread != nullptr && m_unread->holdsWithin (pendingPath());
}

// Relies on beginElement having set m_path for the element still open. Deeper levels set the path
// in their own encoder, so this one still holds after the children are written. The sink may
// refuse a kept element, judged by its path and its position there.
void TreeEncoder::writeUnread()
{
    if (m_unread == nullptr)
        return;
    if (const auto* kept = m_unread->at (m_path))
        for (size_t k = 0; k < kept->size(); ++k)
            if (m_sink->admitsKept (m_path, k, (*kept)[k]))
                writeTree ((*kept)[k]);
}

void TreeEncoder::writeTree (const juce::ValueTree& element)
{
    // As it was read: its type, its properties in their order, its children (no deeper than the reader
    // took them).
    m_sink->beginKeptElement (element.getType().toString());
    for (int i = 0; i < element.getNumProperties(); ++i)
    {
        const auto name = element.getPropertyName (i);
        m_sink->setProperty (name, element[name]);
    }
    for (const auto& child : element)
        writeTree (child);
    m_sink->endElement();
}

void TreeEncoder::beginElement (const juce::String& typeName)
{
    // Fixed here because children() and writeUnread() need the path after the pending name has
    // served its purpose. Without kept elements it is left stale, and nothing reads it then.
    if (m_unread != nullptr)
        m_path = pendingPath();
    m_sink->beginElement (typeName);
    if (m_pendingId != nullptr && m_pendingId->isNotEmpty())
        m_sink->setProperty (m_ids.id, *m_pendingId);
    if (m_pendingVersion.isNotEmpty())
        m_sink->setProperty (m_ids.version, m_pendingVersion);
}

// Gives the encoder of the next level, cleared of what the previous parent left in it. Call it
// after beginElement, as it passes on m_path. The record shapes are shared between the levels, so
// a type met at several depths is examined once.
TreeEncoder* TreeEncoder::children()
{
    if (m_children == nullptr)
    {
        m_children = std::make_unique<TreeEncoder> (m_settings, *m_sink, m_substitutes);
        if (m_shapes == nullptr)
            m_shapes = std::make_shared<RecordShapes>();
        m_children->m_shapes = m_shapes;
    }
    m_children->m_pendingId = nullptr;
    m_children->m_pendingIndex = -1;
    m_children->m_entryPlaces = nullptr;
    m_children->m_entryPlaceCount = 0;
    // Paths are followed only along the branches that hold kept elements: elsewhere the children are
    // written as they are without them.
    m_children->m_unread = m_unread != nullptr && m_unread->holdsWithin (m_path) ? m_unread : nullptr;
    if (m_children->m_unread != nullptr)
        m_children->m_parentPath = m_path;
    return m_children.get();
}

TreeEncoder::Numbers::Numbers()
    : integer (&ConcretePrimitiveTypeDescriptor<int>::getInstance()),
      real (&ConcretePrimitiveTypeDescriptor<float>::getInstance()),
      boolean (&ConcretePrimitiveTypeDescriptor<bool>::getInstance())
{
}

const TreeEncoder::Numbers& TreeEncoder::Numbers::get()
{
    static const Numbers numbers;
    return numbers;
}

// Tells the kind by the descriptor's address, as each of the three is a single instance. Any type
// but int, float and bool gives null, which sends it through its var and keeps its owner from
// being a record.
const TreeSink::Value::Kind* TreeEncoder::Numbers::kindOf (const TypeDescriptor& type) const noexcept
{
    static constexpr TreeSink::Value::Kind kinds[] = {
        TreeSink::Value::Kind::integer, TreeSink::Value::Kind::real, TreeSink::Value::Kind::boolean};
    return &type == integer ? &kinds[0] : &type == real ? &kinds[1] : &type == boolean ? &kinds[2] : nullptr;
}

// The pointer must lead to the very C++ type the kind stands for, as it is cast unchecked; kinds
// come from kindOf, which ties the two together.
TreeSink::Value TreeEncoder::numberOf (TreeSink::Value::Kind kind, const void* value) noexcept
{
    // As the descriptors' vars hold them: a float as a double.
    switch (kind)
    {
    case TreeSink::Value::Kind::integer:
        return TreeSink::Value::of (*static_cast<const int*> (value));
    case TreeSink::Value::Kind::real:
        return TreeSink::Value::of (static_cast<double> (*static_cast<const float*> (value)));
    case TreeSink::Value::Kind::boolean:
    case TreeSink::Value::Kind::var:
    default:
        return TreeSink::Value::of (*static_cast<const bool*> (value));
    }
}

// A var made here is put in the caller's `held`, which visitPrimitive keeps alive until the
// element is written.
TreeSink::Value TreeEncoder::valueOf (const PrimitiveTypeDescriptor& type, const void* value,
                                      juce::var& held) const
{
    // The numbers go as they are held; any other primitive through its var.
    if (const auto* kind = m_numbers.kindOf (type))
        return numberOf (*kind, value);
    held = type.toVar (value);
    return TreeSink::Value::of (held);
}

void TreeEncoder::visitPrimitive (const PrimitiveTypeDescriptor& type, void* value)
{
    juce::var held;
    const auto written =
        m_substitute != nullptr ? TreeSink::Value::of (*m_substitute) : valueOf (type, value, held);
    // Taken up by one value only, so that the next primitive of this level is written as it is.
    m_substitute = nullptr;
    // What a load kept in the value's element (children of a later version) is written after its value.
    const bool keeps = m_unread != nullptr && m_unread->at (pendingPath()) != nullptr;
    // The single call has no place for a version or for children, so either of them needs the
    // element opened and closed step by step.
    if (m_pendingVersion.isEmpty() && !keeps)
    {
        // The names are the descriptors' own, which outlive every sink.
        m_sink->valueElement (type.m_name, m_pendingId, written);
        return;
    }
    beginElement (type.m_name);
    m_sink->setProperty (m_ids.value, written.toVar());
    if (keeps)
        writeUnread();
    m_sink->endElement();
}

/** Reads the numbers of a record's members, in the order the record hands them over. */
class TreeEncoder::RecordReader final : public PrimitiveRecordVisitor<ValueVisitor>
{
public:
    // The values must have room for every member visited, as the position moves on with no check
    // of the end.
    RecordReader (TreeEncoder& encoder, TreeSink::ValueChild* values) : m_encoder (encoder), m_next (values)
    {
    }

    ServiceProvider* getServiceProvider() override { return m_encoder.getServiceProvider(); }
    bool changesValues() const override { return false; }
    bool readsValues() const override { return true; }
    bool writesValues() const override { return false; }

    void visitVariable (const VariableDescriptor& member, void* memberValue) override
    {
        visitVariableValue (member, memberValue);
    }
    void visitVariableValue (const VariableDescriptor&, void* memberValue) override
    {
        // The child already holds the member's names and the kind of its number.
        auto& child = *m_next++;
        const auto* substitute = m_encoder.substituteOf (memberValue);
        // The kind is read from the child before the value replaces it. A substitute can leave
        // another kind behind, so each record needs children freshly copied from its shape.
        child.value = substitute != nullptr ? TreeSink::Value::of (*substitute)
                                            : numberOf (child.value.kind, memberValue);
    }

private:
    TreeEncoder& m_encoder;
    TreeSink::ValueChild* m_next;
};

// Works out once per type whether it is a record, with the last type remembered ahead of the map
// lookup. Callers and m_lastShape hold on to the entry while deeper levels may add others, so the
// map must not move its entries.
const TreeEncoder::RecordShape& TreeEncoder::shapeOf (const ComplexTypeDescriptor& type)
{
    if (&type == m_lastType)
        return *m_lastShape;
    if (m_shapes == nullptr)
        m_shapes = std::make_shared<RecordShapes>();
    auto [entry, isNew] = m_shapes->try_emplace (&type);
    auto& shape = entry->second;
    if (isNew)
    {
        // Transient flags are fixed when the descriptors are built.
        shape.isRecord = true;
        for (const auto* member : type.getMembers())
        {
            if (member->isTransient())
                continue;
            const auto* kind = m_numbers.kindOf (*member->m_type);
            // One member that is no number settles it for the whole type. With an int, a float and
            // a string, `members` gets three entries and `children` two; they match place by place
            // only where isRecord is true.
            shape.isRecord = shape.isRecord && kind != nullptr;
            if (kind != nullptr)
                shape.children.push_back ({&member->m_type->m_name, &member->m_name, {*kind, {}}});
            shape.members.push_back (member);
        }
        // A type with nothing to store is no record, which also keeps the count of children per
        // record above zero where beginEnumeration divides by it.
        shape.isRecord = shape.isRecord && !shape.members.empty();
    }
    m_lastType = &type;
    m_lastShape = &shape;
    return shape;
}

void TreeEncoder::readRecord (const RecordShape& shape, void* value, TreeSink::ValueChild* children)
{
    RecordReader reader (*this, children);
    for (const auto* member : shape.members)
        member->accept (reader, value);
}

void TreeEncoder::writeRecord (const ComplexTypeDescriptor& type, const RecordShape& shape, void* value,
                               const juce::String* id)
{
    // Copies the names and kinds anew for each record, since reading overwrites the values; the
    // vector's room is reused.
    m_record = shape.children;
    readRecord (shape, value, m_record.data());
    m_sink->recordElement (type.m_name, id, m_record.data(), m_record.size());
}

// Null is returned both for a record already written and for an empty value. Only the latter has
// an open element, and m_recordWritten tells endComplex which it was.
ValueVisitor* TreeEncoder::beginComplex (const ComplexTypeDescriptor& type, void* value)
{
    const bool empty = type.isEmpty (value);
    if (!empty && m_pendingVersion.isEmpty())
    {
        const auto& shape = shapeOf (type);
        // A record with kept elements at or below its path is written member by member, so that
        // they can be put back where they were.
        if (shape.isRecord && !keepsWithinPending())
        {
            writeRecord (type, shape, value, m_pendingId);
            m_recordWritten = true;
            return nullptr;
        }
    }
    beginElement (type.m_name);
    if (empty)
        return nullptr;
    return children();
}

void TreeEncoder::endComplex (const ComplexTypeDescriptor&, void*, ValueVisitor*)
{
    if (std::exchange (m_recordWritten, false))
        return;
    writeUnread();
    m_sink->endElement();
}

// Matches by address, so a substitute must point into the very object being written. Where two
// name the same member, the last one wins.
const juce::var* TreeEncoder::substituteOf (const void* memberValue) const
{
    const juce::var* found = nullptr;
    if (m_substitutes != nullptr)
        for (const auto& substitute : *m_substitutes)
            if (substitute.member == memberValue)
                found = &substitute.value;
    return found;
}

void TreeEncoder::visitVariableValue (const VariableDescriptor& member, void* memberValue)
{
    m_pendingId = &member.m_name;
    m_pendingIndex = -1;
    m_substitute = substituteOf (memberValue);
    member.m_type->visit (*this, memberValue);
    // Drops a substitute that no primitive of this level took up, as when the member is a complex
    // value written by the next level.
    m_substitute = nullptr;
}

ValueVisitor* TreeEncoder::beginEnumeration (const EnumerationTypeDescriptor& type, void* value, int*)
{
    beginElement (type.m_name);
    if (&type != m_lastEnumeration)
    {
        m_lastEnumeration = &type;
        m_lastEnumerationRecord = dynamic_cast<const ComplexTypeDescriptor*> (&type.getElementType());
    }
    const auto* recordType = m_lastEnumerationRecord;
    // Taken even where nothing is kept below, so that the places given for this list never reach a
    // later one.
    const auto* places = std::exchange (m_pendingPlaces, nullptr);
    // Elements kept in a list's entries are written in them: entry by entry, each found by its place.
    if (m_unread != nullptr && m_unread->holdsWithin (m_path))
    {
        auto* entries = children();
        entries->m_entryPlaces = places;
        entries->m_entryPlaceCount = m_pendingPlaceCount;
        return entries;
    }
    if (recordType == nullptr || !shapeOf (*recordType).isRecord)
        return children();

    // A list of records (a wave's points) is written here, each record read straight from its element and
    // handed over with the ones next to it; an element of another type, or an empty one, is visited as ever.
    const auto& shape = shapeOf (*recordType);
    const auto count = shape.children.size();
    // Hands over the records gathered so far: 12 children at 3 per record make 4 records. With
    // nothing gathered it does nothing.
    auto handOver = [this, recordType, count]
    {
        if (!m_recordRun.empty())
            m_sink->recordElements (recordType->m_name, m_recordRun.data(), count,
                                    m_recordRun.size() / count);
        m_recordRun.clear();
    };
    type.forEachElement (
        [&] (int index, const TypeDescriptor& elementType, void* element)
        {
            if (&elementType != recordType || recordType->isEmpty (element))
            {
                // The records before this element have to reach the sink first, or the list would
                // change its order.
                handOver();
                children()->visitElement (index, elementType, element);
                return;
            }
            m_recordRun.insert (m_recordRun.end(), shape.children.begin(), shape.children.end());
            // The address is taken after the insert, which may move the storage. With 6 children
            // gathered and 3 per record, the size is now 9 and the new record starts at 6.
            readRecord (shape, element, m_recordRun.data() + m_recordRun.size() - count);
            // Limits how much a long list gathers before it is passed on.
            if (m_recordRun.size() >= maxRecordRun * count)
                handOver();
        },
        value);
    handOver();
    // The elements are already written, so no visitor is given for them; endEnumeration still
    // closes the list's element.
    return nullptr;
}

// Finds an entry's kept elements by the place it was stored at, not by where it is now. With
// places {0, 2, -1}, the entry at index 1 looks under "2", and the one at index 2 was never
// stored. Without places the index itself serves.
void TreeEncoder::visitElement (int index, const TypeDescriptor& elementType, void* element)
{
    m_pendingId = nullptr;
    m_pendingIndex = index;
    if (m_entryPlaces == nullptr)
    {
        elementType.visit (*this, element);
        return;
    }
    const auto at = static_cast<size_t> (index);
    const int place = index >= 0 && at < m_entryPlaceCount ? m_entryPlaces[at] : -1;
    if (place >= 0)
    {
        m_pendingIndex = place;
        elementType.visit (*this, element);
        return;
    }
    // An entry no document stored holds nothing that a load kept, whatever its index.
    const auto* unread = std::exchange (m_unread, nullptr);
    elementType.visit (*this, element);
    m_unread = unread;
}

// Must come before the visit of the list it is meant for, the next one this level begins. Only the
// pointer is held, so the array has to last until that list is written.
void TreeEncoder::nameStoredEntries (const int* places, size_t count)
{
    m_pendingPlaces = places;
    m_pendingPlaceCount = count;
}

void TreeEncoder::endEnumeration (const EnumerationTypeDescriptor&, void*, ValueVisitor*)
{
    m_sink->endElement();
}

ValueVisitor* TreeEncoder::beginPointer (const PointerTypeDescriptor& type, void* value)
{
    // The same encoder goes on with the pointee, whose element thereby takes the pending name,
    // index and version.
    if (type.getPointee (value) != nullptr)
        return this;

    const auto& subtypes = type.getSubtypes();
    // Resolved before the base is asked for, as a null pointer has no actual type and its element
    // is named by the base.
    subtypes.resolve();
    beginElement (subtypes.getBase().getType().m_name);
    m_sink->setProperty (m_ids.empty, true);
    return nullptr;
}

void TreeEncoder::visitPointee (const TypeDescriptor& actualType, void* object)
{
    actualType.visit (*this, object);
}

void TreeEncoder::endPointer (const PointerTypeDescriptor&, void*, ValueVisitor* sub)
{
    // Only a null pointer has an element of its own (the pointee's element is the pointee's).
    if (sub == nullptr)
        m_sink->endElement();
}

ValueVisitor* TreeEncoder::beginDiverse (const DiverseTypeDescriptor&, void*)
{
    return this;
}

void TreeEncoder::visitDiverse (const TypeDescriptor& type, void* value)
{
    type.visit (*this, value);
}

// Nothing to close: the value inside wrote its own element at this level.
void TreeEncoder::endDiverse (const DiverseTypeDescriptor&, void*, ValueVisitor*) {}

//==============================================================================
void ValueTreeSink::attachInnermost()
{
    // An element joins its parent once its properties are set and before its first child: setting a property
    // of an attached element tells every ancestor, and attaching an element tells its whole subtree.
    auto& innermost = m_open.back();
    if (innermost.attached)
        return;
    innermost.attached = true;
    // The ancestors are attached by now, as beginElement attaches each before opening a child in
    // it. The outermost element becomes the root if there is none yet, and is otherwise added to
    // the one there.
    auto& parent = m_open.size() > 1 ? m_open[m_open.size() - 2].node : m_root;
    if (parent.isValid())
        parent.appendChild (innermost.node, nullptr);
    else
        m_root = innermost.node;
}

void ValueTreeSink::beginElement (const juce::String& type)
{
    // From here on the parent counts as complete in its properties, so they should be set before
    // its first child begins.
    if (!m_open.empty())
        attachInnermost();
    m_open.push_back ({juce::ValueTree{juce::Identifier (type)}, false});
}

void ValueTreeSink::beginKeptElement (const juce::String& type)
{
    beginElement (type);
    if (m_marksKept)
        m_open.back().node.setProperty (KeptKinds::markName(), KeptKinds::mark(), nullptr);
}

void ValueTreeSink::setProperty (const juce::Identifier& name, const juce::var& value)
{
    jassert (!m_open.empty());
    if (!m_open.empty())
        m_open.back().node.setProperty (name, value, nullptr);
}

void ValueTreeSink::endElement()
{
    jassert (!m_open.empty());
    if (m_open.empty())
        return;
    // Attaches an element that had no children; one that had is attached already and is left
    // alone.
    attachInnermost();
    m_open.pop_back();
}

// Leaves the sink empty for another tree. If no element was written or attached, the result is an
// invalid tree.
juce::ValueTree ValueTreeSink::takeResult()
{
    m_open.clear();
    auto result = m_root;
    m_root = juce::ValueTree();
    return result;
}

//==============================================================================
juce::ValueTree ValueTreeEncoder::encode (void* value, const TypeDescriptor& type)
{
    ValueTreeSink sink;
    TreeEncoder encoder (m_settings, sink);
    encoder.encode (value, type);
    return sink.takeResult();
}
} // namespace wr
