#include "state/persist/BinaryTreeWriter.h"

#include "state/codec/DocumentIds.h"
#include "state/codec/LargeRoom.h"
#include "state/codec/SpareRoom.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace wr
{
namespace
{
    constexpr size_t noCount = static_cast<size_t> (-1);
    /** The room kept for a child count: the most bytes a compressed int takes. */
    constexpr size_t countRoom = 5;

    using Bytes = BinaryTreeWriter::Bytes;

    void appendBytes (Bytes& out, const void* data, size_t size)
    {
        out.append (data, size);
    }

    /** A length byte (its top bit the sign) and the magnitude's significant bytes, low first: the bytes of
        juce's writeCompressedInt. Writes at most countRoom bytes and answers how many. */
    size_t writeCompressedInt (char* data, int value)
    {
        auto magnitude = value < 0 ? static_cast<unsigned int> (-static_cast<int64_t> (value))
                                   : static_cast<unsigned int> (value);
        uint8_t count = 0;
        while (magnitude > 0)
        {
            data[++count] = static_cast<char> (magnitude);
            magnitude >>= 8;
        }
        data[0] = static_cast<char> (count | (value < 0 ? 0x80 : 0));
        return static_cast<size_t> (count) + 1;
    }

    void appendCompressedInt (Bytes& out, int value)
    {
        char data[countRoom];
        appendBytes (out, data, writeCompressedInt (data, value));
    }

    /** The type markers of the stream form of a var. */
    struct marker
    {
        static constexpr char integer = 1, boolTrue = 2, boolFalse = 3, floating = 4, string = 5,
                              integer64 = 6;
    };

    using Value = TreeSink::Value;

    /** The most bytes a number's or truth value's stream form takes (a double's). */
    constexpr size_t numberRoom = 11;

    /** A fixed-size value in little-endian order after its size and marker; answers the bytes written. */
    template <typename T> size_t writeNumber (char* data, char type, T value)
    {
        static_assert (sizeof (T) == 4 || sizeof (T) == 8);
        data[0] = 1;
        data[1] = static_cast<char> (sizeof (T) + 1);
        data[2] = type;
        std::memcpy (data + 3, &value, sizeof (T));
        if constexpr (juce::ByteOrder::isBigEndian())
            std::reverse (data + 3, data + 3 + sizeof (T));
        return 3 + sizeof (T);
    }

    /** The stream form of a value that is not a var (at most numberRoom bytes); answers the bytes written. */
    size_t writeNumber (char* data, const Value& value)
    {
        switch (value.kind)
        {
        case Value::Kind::integer:
            return writeNumber (data, marker::integer, static_cast<int32_t> (value.content.integer));
        case Value::Kind::real:
            return writeNumber (data, marker::floating, value.content.real);
        case Value::Kind::boolean:
        case Value::Kind::var:
        default:
            data[0] = 1;
            data[1] = 1;
            data[2] = value.content.boolean ? marker::boolTrue : marker::boolFalse;
            return 3;
        }
    }

    void appendNumber (Bytes& out, const Value& value)
    {
        char data[numberRoom];
        appendBytes (out, data, writeNumber (data, value));
    }

    /** The bytes of var::writeToStream. */
    void appendValue (Bytes& out, const juce::var& value)
    {
        if (value.isInt())
            appendNumber (out, Value::of (static_cast<int> (value)));
        else if (value.isInt64())
        {
            char data[numberRoom];
            appendBytes (out, data, writeNumber (data, marker::integer64, static_cast<juce::int64> (value)));
        }
        else if (value.isDouble())
            appendNumber (out, Value::of (static_cast<double> (value)));
        else if (value.isBool())
            appendNumber (out, Value::of (static_cast<bool> (value)));
        else if (value.isString())
        {
            const auto string = value.toString();
            const auto characters = string.toUTF8();
            const auto size = characters.sizeInBytes();
            appendCompressedInt (out, static_cast<int> (size) + 1);
            out.push (marker::string);
            appendBytes (out, characters.getAddress(), size);
        }
        else
        {
            // The rarer kinds (nothing, arrays, blocks, objects) keep the library's own writer.
            juce::MemoryOutputStream stream;
            value.writeToStream (stream);
            appendBytes (out, stream.getData(), stream.getDataSize());
        }
    }

    /** The same for a value as the encoder holds it. */
    void appendValue (Bytes& out, const Value& value)
    {
        if (value.kind == Value::Kind::var)
            appendValue (out, *value.content.var);
        else
            appendNumber (out, value);
    }

    /** A property's stream form: its name with its zero, then its value. */
    void appendProperty (Bytes& out, const char* name, const juce::var& value)
    {
        appendBytes (out, name, std::strlen (name) + 1);
        appendValue (out, value);
    }

    const char* textOf (const juce::Identifier& name)
    {
        return name.getCharPointer().getAddress();
    }
} // namespace

namespace
{
    /** The largest body kept between writes. */
    constexpr size_t largestKeptBody = 16 * 1024 * 1024;
    constexpr size_t largeBytes = 1024 * 1024;
} // namespace

void BinaryTreeWriter::Bytes::grow (size_t more)
{
    m_capacity = std::max ({m_size + more, 2 * m_capacity, static_cast<size_t> (256)});
    // Bytes past 1 MiB are a large document's: they go straight to the largest room a writer keeps, in huge
    // pages, so that they are neither copied again nor faulted in 4 KiB at a time. Only what is written is
    // ever touched.
    if (m_capacity > largeBytes)
        m_capacity = std::max (m_capacity, largestKeptBody);
    auto grown = allocateRoom (m_capacity);
    if (m_size > 0)
        std::memcpy (grown.get(), m_data.get(), m_size);
    m_data = std::move (grown);
}

void BinaryTreeWriter::Bytes::replace (size_t from, size_t to, const Bytes& bytes)
{
    jassert (from <= to && to <= m_size);
    const auto tail = m_size - to;
    if (bytes.size() > to - from)
        grow (bytes.size() - (to - from));
    std::memmove (m_data.get() + from + bytes.size(), m_data.get() + to, tail);
    if (bytes.size() > 0)
        std::memcpy (m_data.get() + from, bytes.data(), bytes.size());
    m_size = from + bytes.size() + tail;
}

namespace
{
    constexpr size_t initialBody = 64 * 1024;

    /** A large document is written again into memory already touched: growing into fresh pages cost the first
        saves of a document far more than the writing (every page faulted in, each growth copying the whole
        body). */
    SpareRoom<BinaryTreeWriter::Bytes>& spareBody()
    {
        static SpareRoom<BinaryTreeWriter::Bytes> spare;
        return spare;
    }
} // namespace

BinaryTreeWriter::BinaryTreeWriter()
{
    spareBody().exchange (m_body);
    m_body.clear();
    m_body.reserve (initialBody);
    // A shape found stays where it is while others are added.
    m_recordShapes.reserve (maxRecordShapes);
}

BinaryTreeWriter::~BinaryTreeWriter()
{
    if (m_body.capacity() > initialBody && m_body.capacity() <= largestKeptBody)
    {
        m_body.clear();
        spareBody().exchange (m_body);
    }
}

void BinaryTreeWriter::setPendingProperty (const juce::Identifier& name, const juce::var& value)
{
    const auto* key = textOf (name);
    for (size_t i = 0; i < m_pendingProperties.size(); ++i)
    {
        auto& property = m_pendingProperties[i];
        if (property.name != key)
            continue;
        // A property set again keeps its place with the new value (rare: the encoder sets each once).
        Bytes bytes;
        appendValue (bytes, value);
        const auto valueStart = property.start + std::strlen (key) + 1;
        const auto oldSize = property.end - valueStart;
        m_pending.replace (valueStart, property.end, bytes);
        const auto shift = static_cast<std::ptrdiff_t> (bytes.size()) - static_cast<std::ptrdiff_t> (oldSize);
        property.end += static_cast<size_t> (shift);
        for (size_t k = i + 1; k < m_pendingProperties.size(); ++k)
        {
            m_pendingProperties[k].start += static_cast<size_t> (shift);
            m_pendingProperties[k].end += static_cast<size_t> (shift);
        }
        return;
    }
    const auto start = m_pending.size();
    appendProperty (m_pending, key, value);
    m_pendingProperties.push_back ({key, start, m_pending.size()});
}

void BinaryTreeWriter::setRootProperty (const juce::Identifier& name, const juce::var& value)
{
    jassert (m_open.empty() && !m_finished);
    for (auto& property : m_rootProperties)
        if (property.first == name)
        {
            property.second = value;
            return;
        }
    m_rootProperties.emplace_back (name, value);
}

void BinaryTreeWriter::writeHeader (bool leaf)
{
    if (m_open.size() == 1)
        for (const auto& [name, value] : m_rootProperties)
            setPendingProperty (name, value);

    appendBytes (m_body, m_pending.data(), m_pendingTypeBytes);
    appendCompressedInt (m_body, static_cast<int> (m_pendingProperties.size()));
    appendBytes (m_body, m_pending.data() + m_pendingTypeBytes, m_pending.size() - m_pendingTypeBytes);
    if (leaf)
        m_body.push (0);
    else
    {
        m_open.back() = m_counts.size();
        m_counts.push_back ({m_body.size(), 0});
        static constexpr char room[countRoom] = {};
        appendBytes (m_body, room, countRoom);
    }
    m_headerPending = false;
}

bool BinaryTreeWriter::openChild()
{
    if (m_failed)
        return false;
    if (m_open.empty())
    {
        // A second top-level element would join the finished root.
        m_failed = m_finished;
        return !m_failed;
    }
    if (m_headerPending)
        writeHeader (false);
    ++m_counts[m_open.back()].children;
    return true;
}

void BinaryTreeWriter::beginElement (const juce::String& type)
{
    if (!openChild())
        return;

    const auto characters = type.toUTF8();
    m_pending.clear();
    appendBytes (m_pending, characters.getAddress(), characters.sizeInBytes());
    m_pendingTypeBytes = m_pending.size();
    m_pendingProperties.clear();
    m_headerPending = true;
    m_open.push_back (noCount);
}

void BinaryTreeWriter::setProperty (const juce::Identifier& name, const juce::var& value)
{
    if (!m_headerPending)
    {
        // After the element's first child (or outside any element) its properties are already written.
        m_failed = true;
        return;
    }
    setPendingProperty (name, value);
}

void BinaryTreeWriter::endElement()
{
    if (m_failed)
        return;
    if (m_open.empty())
    {
        m_failed = true;
        return;
    }
    if (m_headerPending)
        writeHeader (true);
    m_open.pop_back();
    if (m_open.empty())
        m_finished = true;
}

void BinaryTreeWriter::valueElement (const juce::String& type, const juce::String* id, const juce::var& value)
{
    valueElement (type, id, Value::of (value));
}

void BinaryTreeWriter::valueElement (const juce::String& type, const juce::String* id, const Value& value)
{
    // The root takes the root properties after its own: only the general path merges them.
    if (m_open.empty())
    {
        TreeSink::valueElement (type, id, value.toVar());
        return;
    }
    if (!openChild())
        return;
    const auto [start, end] = headOf (type, id);
    appendBytes (m_body, m_heads.data() + start, end - start);
    appendValue (m_body, value);
    m_body.push (0);
}

void BinaryTreeWriter::recordElement (const juce::String& type, const juce::String* id,
                                      const ValueChild* children, size_t count)
{
    // The root takes the root properties after its own; a text value has no fixed size.
    const auto* shape = m_open.empty() ? nullptr : shapeOf (type, id, children, count);
    if (shape == nullptr)
    {
        TreeSink::recordElement (type, id, children, count);
        return;
    }
    writeRecord (*shape, children);
}

void BinaryTreeWriter::recordElements (const juce::String& type, const ValueChild* children, size_t count,
                                       size_t records)
{
    const auto* shape = records == 0 || m_open.empty() ? nullptr : shapeOf (type, nullptr, children, count);
    for (size_t r = 0; r < records; ++r)
    {
        const auto* record = children + r * count;
        // The names are the first record's; a value of another kind (a substitute's var) changes the shape.
        bool same = shape != nullptr;
        for (size_t i = 0; same && i < count; ++i)
            same = record[i].value.kind == shape->kinds[i];
        if (same)
            writeRecord (*shape, record);
        else
            recordElement (type, nullptr, record, count);
    }
}

void BinaryTreeWriter::writeRecord (const RecordShape& shape, const ValueChild* children)
{
    if (!openChild())
        return;
    const auto start = m_body.size();
    appendBytes (m_body, m_records.data() + shape.start, shape.end - shape.start);
    auto* record = m_body.data() + start;
    for (size_t i = 0; i < shape.places.size(); ++i)
        writeNumber (record + shape.places[i], children[i].value);
}

const BinaryTreeWriter::RecordShape* BinaryTreeWriter::shapeOf (const juce::String& type,
                                                                const juce::String* id,
                                                                const ValueChild* children, size_t count)
{
    auto idOf = [] (const juce::String* id)
    { return id != nullptr && id->isNotEmpty() ? id->getCharPointer().getAddress() : nullptr; };
    const auto* typeText = type.getCharPointer().getAddress();
    auto matches = [&] (const RecordShape& shape)
    {
        if (shape.kinds.size() != count || shape.texts[0] != typeText || shape.texts[1] != idOf (id))
            return false;
        for (size_t i = 0; i < count; ++i)
            if (shape.kinds[i] != children[i].value.kind ||
                shape.texts[2 + 2 * i] != children[i].type->getCharPointer().getAddress() ||
                shape.texts[3 + 2 * i] != idOf (children[i].id))
                return false;
        return true;
    };

    // Records of one shape mostly come in runs (the points of a wave).
    if (m_lastRecordShape < m_recordShapes.size() && matches (m_recordShapes[m_lastRecordShape]))
        return &m_recordShapes[m_lastRecordShape];
    for (size_t i = 0; i < m_recordShapes.size(); ++i)
        if (matches (m_recordShapes[i]))
        {
            m_lastRecordShape = i;
            return &m_recordShapes[i];
        }
    for (size_t i = 0; i < count; ++i)
        if (children[i].value.kind == Value::Kind::var)
            return nullptr;
    if (m_recordShapes.size() >= maxRecordShapes)
        return nullptr;

    // The first record of its shape: what beginElement, setProperty, valueElement and endElement write for
    // it.
    RecordShape shape;
    shape.texts = {typeText, idOf (id)};
    shape.start = m_records.size();
    appendBytes (m_records, typeText, std::strlen (typeText) + 1);
    appendCompressedInt (m_records, shape.texts[1] != nullptr ? 1 : 0);
    if (shape.texts[1] != nullptr)
        appendProperty (m_records, textOf (DocumentIds::id()), *id);
    appendCompressedInt (m_records, static_cast<int> (count));
    for (size_t i = 0; i < count; ++i)
    {
        const auto& child = children[i];
        shape.texts.push_back (child.type->getCharPointer().getAddress());
        shape.texts.push_back (idOf (child.id));
        shape.kinds.push_back (child.value.kind);
        const auto [headStart, headEnd] = headOf (*child.type, child.id);
        appendBytes (m_records, m_heads.data() + headStart, headEnd - headStart);
        shape.places.push_back (m_records.size() - shape.start);
        appendNumber (m_records, child.value);
        m_records.push (0);
    }
    shape.end = m_records.size();
    m_lastRecordShape = m_recordShapes.size();
    m_recordShapes.push_back (std::move (shape));
    return &m_recordShapes.back();
}

std::pair<size_t, size_t> BinaryTreeWriter::headOf (const juce::String& type, const juce::String* id)
{
    const auto* typeKey = type.getCharPointer().getAddress();
    const auto* idKey = id != nullptr && id->isNotEmpty() ? id->getCharPointer().getAddress() : nullptr;
    if (2 * (m_headCount + 1) > m_headSlots.size())
    {
        std::vector<Head> slots (std::max<size_t> (64, 2 * m_headSlots.size()));
        for (const auto& head : m_headSlots)
            if (head.type != nullptr)
                for (auto slot = slotOf (head.type, head.id, slots.size());;
                     slot = (slot + 1) & (slots.size() - 1))
                    if (slots[slot].type == nullptr)
                    {
                        slots[slot] = head;
                        break;
                    }
        m_headSlots = std::move (slots);
    }

    const auto mask = m_headSlots.size() - 1;
    auto slot = slotOf (typeKey, idKey, m_headSlots.size());
    for (; m_headSlots[slot].type != nullptr; slot = (slot + 1) & mask)
        if (m_headSlots[slot].type == typeKey && m_headSlots[slot].id == idKey)
            return {m_headSlots[slot].start, m_headSlots[slot].end};

    // The first element of its type and name: what beginElement, setProperty and writeHeader write for it.
    auto& head = m_headSlots[slot];
    head.type = typeKey;
    head.id = idKey;
    head.start = m_heads.size();
    appendBytes (m_heads, typeKey, std::strlen (typeKey) + 1);
    appendCompressedInt (m_heads, idKey != nullptr ? 2 : 1);
    if (idKey != nullptr)
        appendProperty (m_heads, textOf (DocumentIds::id()), *id);
    const auto* valueName = textOf (DocumentIds::value());
    appendBytes (m_heads, valueName, std::strlen (valueName) + 1);
    head.end = m_heads.size();
    ++m_headCount;
    return {head.start, head.end};
}

size_t BinaryTreeWriter::slotOf (const char* type, const char* id, size_t slots) noexcept
{
    auto hash = static_cast<uint64_t> (reinterpret_cast<uintptr_t> (type)) * 0x9e3779b97f4a7c15u ^
                static_cast<uint64_t> (reinterpret_cast<uintptr_t> (id)) * 0xc2b2ae3d27d4eb4fu;
    hash ^= hash >> 29;
    return static_cast<size_t> (hash) & (slots - 1);
}

void BinaryTreeWriter::fillCounts()
{
    if (m_countsFilled)
        return;
    m_countsFilled = true;
    // One pass from the front: each count goes where the bytes before it now end, the bytes up to the next
    // room follow it.
    auto* body = m_body.data();
    size_t read = 0, write = 0;
    for (const auto& count : m_counts)
    {
        if (write != read)
            std::memmove (body + write, body + read, count.position - read);
        write += count.position - read;
        write += writeCompressedInt (body + write, count.children);
        read = count.position + countRoom;
    }
    if (write != read)
        std::memmove (body + write, body + read, m_body.size() - read);
    m_body.truncate (write + (m_body.size() - read));
}

BinaryTreeWriter::View BinaryTreeWriter::getBytes()
{
    if (!isComplete())
        return {nullptr, 0};
    fillCounts();
    return {m_body.data(), m_body.size()};
}

void BinaryTreeWriter::writeTo (juce::OutputStream& output)
{
    const auto bytes = getBytes();
    if (bytes.size > 0)
        output.write (bytes.data, bytes.size);
}
} // namespace wr
