#include "state/persist/BinaryTreeReader.h"

#include "runtime/text/CappedList.h"
#include "runtime/text/OutsideText.h"
#include "runtime/text/Utf8.h"
#include "state/persist/StateContainer.h"
#include "state/persist/StoredValueText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

namespace wr
{
namespace
{
    // The variant stream markers of the library's var serialisation.
    enum : uint8_t
    {
        markerInt = 1,
        markerBoolTrue = 2,
        markerBoolFalse = 3,
        markerDouble = 4,
        markerString = 5,
        markerInt64 = 6,
        markerArray = 7,
        markerBinary = 8
    };

    /** Texts up to this many bytes (their zero included) are read once and shared. */
    constexpr size_t sharedTextLength = 32;

    /** The bytes (at most eight) in one word, the first in the lowest byte. */
    uint64_t packed (const uint8_t* bytes, size_t length)
    {
        uint64_t word = 0;
        for (size_t i = 0; i < length; ++i)
            word |= static_cast<uint64_t> (bytes[i]) << (8 * i);
        return word;
    }

    /** Whether the library converts the number to an int and to text as its value says: a finite number
        within the int range. */
    bool isSafeNumber (double number)
    {
        return std::isfinite (number) && std::abs (number) < 2147483648.0;
    }

    /** The shortest text that reads back as the number: "2147483648", "1e+300", "inf", "-inf", "nan". */
    juce::String textOfNumber (double number)
    {
        if (std::isnan (number))
            return "nan";
        char text[32];
        const auto end = std::to_chars (text, text + sizeof (text), number).ptr;
        return juce::String (text, static_cast<size_t> (end - text));
    }

    /** The slot of a packed key among 2^bits (Fibonacci hashing: the top bits of the product). */
    template <int bits> size_t slotOf (uint64_t key)
    {
        return static_cast<size_t> ((key * 0x9e3779b97f4a7c15ull) >> (64 - bits));
    }
} // namespace

bool BinaryTreeReader::textFromBytes (const uint8_t* bytes, size_t length, juce::String& text, bool& cut,
                                      bool& repaired)
{
    // Stop at an embedded zero as the library does.
    const auto* zero = static_cast<const uint8_t*> (std::memchr (bytes, 0, length));
    // The writer ends every text with its zero: only bytes after it are cut off.
    cut = zero != nullptr && zero + 1 < bytes + length;
    if (zero != nullptr)
        length = static_cast<size_t> (zero - bytes);
    repaired = !Utf8::isValid (bytes, length);
    if (repaired)
    {
        // The library's text handling never sees the malformed bytes: each becomes U+FFFD.
        std::string wellFormed;
        wellFormed.reserve (3 * length);
        for (size_t i = 0; i < length;)
        {
            const auto character = Utf8::sequenceLength (bytes + i, length - i);
            if (character == 0)
                wellFormed += "\xef\xbf\xbd";
            else
                wellFormed.append (reinterpret_cast<const char*> (bytes + i), character);
            i += std::max (character, size_t{1});
        }
        text = juce::String::fromUTF8 (wellFormed.data(), static_cast<int> (wellFormed.size()));
        return true;
    }
    text = length == 0
               ? juce::String()
               : juce::String::fromUTF8 (reinterpret_cast<const char*> (bytes), static_cast<int> (length));
    return true;
}

BinaryTreeReader::BinaryTreeReader (const void* data, size_t size, int maxDepth, int maxItems)
    : m_data (static_cast<const uint8_t*> (data)), m_size (data != nullptr ? size : 0), m_maxDepth (maxDepth),
      m_itemsLeft (maxItems)
{
}

juce::ValueTree BinaryTreeReader::read()
{
    FlatTree tree;
    return read (tree) ? tree.getRoot().toValueTree() : juce::ValueTree();
}

bool BinaryTreeReader::read (FlatTree& tree)
{
    m_position = 0;
    m_record.valid = false;
    m_readArrays = false;
    m_failure = Failure::none;
    m_passedLimit = ReaderLimit::none;
    m_failedElement = {};
    m_claimedCount = 0;
    m_bytesLeft = 0;
    m_cutTextCount = 0;
    m_cutTexts.clear();
    m_replacedTexts.clear();
    tree.clear();
    // A stored document's elements take some 25 bytes each, with one or two properties.
    tree.reserve (m_size / 20, m_size / 12);
    uint32_t root = 0;
    const bool ok = readTree (tree, root, 1);
    m_names.clear();
    m_texts.clear();
    m_recentNames.fill ({});
    m_recentTexts.fill ({});
    if (!ok)
    {
        if (m_failure == Failure::none)
            m_failure = Failure::malformed;
        tree.clear();
    }
    return ok;
}

inline bool BinaryTreeReader::readCount (int& value, size_t minimumBytesEach, bool isRoot)
{
    // A root that ends right after its type name (no counts at all) reads as an empty tree, as the library's
    // reader has it; anywhere else a missing count means the data was cut short.
    if (isRoot && m_position == m_size)
    {
        value = 0;
        return true;
    }
    if (!readCompressedInt (value))
        return fail (m_position >= m_size ? Failure::cutShort : Failure::malformed);
    if (value < 0)
        return fail (Failure::malformed);
    if (static_cast<size_t> (value) > (m_size - m_position) / minimumBytesEach)
    {
        m_claimedCount = value;
        m_bytesLeft = m_size - m_position;
        return fail (Failure::countPastData);
    }
    return true;
}

inline bool BinaryTreeReader::readByte (uint8_t& value)
{
    if (m_position >= m_size)
        return false;
    value = m_data[m_position++];
    return true;
}

inline bool BinaryTreeReader::readCompressedInt (int& value)
{
    // Most counts and sizes are 0 or fit the one byte after the size byte.
    if (m_size - m_position >= 2 && m_data[m_position] <= 1)
    {
        const bool oneByte = m_data[m_position] == 1;
        value = oneByte ? m_data[m_position + 1] : 0;
        m_position += oneByte ? 2 : 1;
        return true;
    }
    uint8_t sizeByte = 0;
    if (!readByte (sizeByte))
        return false;
    if (sizeByte == 0)
    {
        value = 0;
        return true;
    }
    const auto numBytes = static_cast<size_t> (sizeByte & 0x7f);
    if (numBytes > 4 || m_size - m_position < numBytes)
        return false;
    uint32_t magnitude = 0;
    for (size_t i = 0; i < numBytes; ++i)
        magnitude |= static_cast<uint32_t> (m_data[m_position + i]) << (8 * i);
    m_position += numBytes;
    // Same arithmetic as the writer's counterpart: the magnitude is a 32-bit two's-complement value.
    const auto number = static_cast<int32_t> (magnitude);
    if ((sizeByte & 0x80) != 0)
        value = number == INT32_MIN ? INT32_MIN : -number;
    else
        value = number;
    return true;
}

inline bool BinaryTreeReader::readName (FlatTree& tree, uint32_t& name)
{
    const auto* start = m_data + m_position;
    if (m_size - m_position >= 8)
    {
        // A name of up to seven bytes ends within the next eight: they are its key (zeros beyond its end).
        const auto word = static_cast<uint64_t> (juce::ByteOrder::littleEndianInt64 (start));
        const auto zeros = (word - 0x0101010101010101ull) & ~word & 0x8080808080808080ull;
        if (zeros != 0)
        {
            // The lowest flagged byte is the first zero (a flag above a zero can be false, none below it).
            const auto length = static_cast<size_t> (__builtin_ctzll (zeros) / 8);
            if (length == 0)
            {
                name = damagedName (tree, start, 0);
                m_position += 1;
                return true;
            }
            const auto key = word & ((uint64_t{1} << (8 * length)) - 1);
            auto& recent = m_recentNames[slotOf<recentSlotBits> (key)];
            if (recent.key != key)
            {
                uint32_t found = 0;
                if (!readLongName (tree, start + length, found))
                    return false;
                // One read as another is told each time it is read.
                if (!m_damagedName)
                    recent = {key, found};
                name = found;
                return true;
            }
            name = recent.value;
            m_position += length + 1;
            return true;
        }
    }
    if (m_position >= m_size)
        return false;
    const auto* zero = static_cast<const uint8_t*> (std::memchr (start, 0, m_size - m_position));
    return zero != nullptr && readLongName (tree, zero, name);
}

juce::Identifier BinaryTreeReader::identifierOf (std::string_view bytes)
{
    struct Entry
    {
        juce::Identifier identifier;
        size_t length = 0; // of the identifier's text in bytes; 0 for a free entry
    };
    constexpr size_t slotBits = 9;
    // Per thread: documents are read on several threads, and a shared table would need a lock.
    static thread_local std::array<Entry, size_t{1} << slotBits> recent;

    auto& entry = recent[std::hash<std::string_view>{}(bytes) & ((size_t{1} << slotBits) - 1)];
    // Texts of equal bytes are one text of the pool, which the entry keeps there.
    if (entry.length == bytes.size() &&
        std::memcmp (entry.identifier.getCharPointer().getAddress(), bytes.data(), bytes.size()) == 0)
        return entry.identifier;
    // The pool compares the bytes where they are and makes a text of them only when it holds none yet.
    const juce::Identifier identifier (juce::CharPointer_UTF8 (bytes.data()),
                                       juce::CharPointer_UTF8 (bytes.data() + bytes.size()));
    entry = {identifier, identifier.getCharPointer().sizeInBytes() - 1};
    return identifier;
}

bool BinaryTreeReader::readLongName (FlatTree& tree, const uint8_t* zero, uint32_t& name)
{
    const auto* start = m_data + m_position;
    const std::string_view bytes (reinterpret_cast<const char*> (start), static_cast<size_t> (zero - start));
    if (const auto* found = m_names.find (bytes))
        name = *found;
    else if (bytes.empty() || !Utf8::isValid (start, bytes.size()))
        name = damagedName (tree, start, bytes.size());
    else
    {
        name = tree.addName (identifierOf (bytes));
        m_names.add (bytes, name);
    }
    m_position += bytes.size() + 1;
    return true;
}

uint32_t BinaryTreeReader::damagedName (FlatTree& tree, const uint8_t* bytes, size_t length)
{
    // Never in the map of names: each element that holds it is marked.
    m_damagedName = true;
    juce::String text;
    bool cut = false, repaired = false;
    textFromBytes (bytes, length, text, cut, repaired);
    if (text.isEmpty())
        text = juce::String::charToString (0xfffd);
    return tree.addName (juce::Identifier (text));
}

bool BinaryTreeReader::readText (FlatTree& tree, const uint8_t* bytes, size_t length, uint32_t& text,
                                 bool& shared)
{
    // Short texts (member names, enumerator names) repeat throughout a document: share one copy. One that
    // was cut at a zero is never found here: each value that holds it is read, counted and named.
    shared = length <= sharedTextLength;
    const std::string_view key (reinterpret_cast<const char*> (bytes), length);
    if (shared)
        if (const auto* found = m_texts.find (key))
        {
            text = *found;
            return true;
        }
    juce::String string;
    bool cut = false, repaired = false;
    if (!textFromBytes (bytes, length, string, cut, repaired))
        return false;
    text = tree.addText (string);
    if (repaired)
        m_replacedTexts.push_back (string);
    if (cut)
    {
        // Said in the load's warnings: text written as UTF-16 reads as its first character.
        if (m_cutTexts.size() < static_cast<size_t> (CappedList::named))
        {
            // Without the zero that ends every stored text.
            const auto stored = length > 0 && bytes[length - 1] == 0 ? length - 1 : length;
            m_cutTexts.push_back ({text,
                                   OutsideText::describeBytes (reinterpret_cast<const char*> (bytes), stored),
                                   StoredValueText::describe (string)});
        }
        ++m_cutTextCount;
        shared = false;
    }
    if (shared)
        m_texts.add (key, text);
    return true;
}

size_t BinaryTreeReader::BytesTable::slotOf (std::string_view bytes) const
{
    return std::hash<std::string_view>{}(bytes) & (m_slots.size() - 1);
}

const uint32_t* BinaryTreeReader::BytesTable::find (std::string_view bytes) const
{
    if (m_slots.empty())
        return nullptr;
    for (auto slot = slotOf (bytes);; slot = (slot + 1) & (m_slots.size() - 1))
    {
        const auto& s = m_slots[slot];
        if (s.bytes == nullptr)
            return nullptr;
        if (s.length == bytes.size() && std::memcmp (s.bytes, bytes.data(), bytes.size()) == 0)
            return &s.index;
    }
}

void BinaryTreeReader::BytesTable::add (std::string_view bytes, uint32_t index)
{
    // At most half full, so that a probe ends soon at an empty slot.
    if (2 * (m_used + 1) > m_slots.size())
        grow();
    auto slot = slotOf (bytes);
    while (m_slots[slot].bytes != nullptr)
        slot = (slot + 1) & (m_slots.size() - 1);
    // A slot without an address is empty; an empty text keeps the (never null) address of its place.
    m_slots[slot] = {bytes.data() != nullptr ? bytes.data() : "", bytes.size(), index};
    ++m_used;
}

void BinaryTreeReader::BytesTable::grow()
{
    auto old = std::move (m_slots);
    m_slots.assign (old.empty() ? 64 : 2 * old.size(), Slot{});
    m_used = 0;
    for (const auto& s : old)
        if (s.bytes != nullptr)
            add ({s.bytes, s.length}, s.index);
}

void BinaryTreeReader::BytesTable::clear()
{
    m_slots.clear();
    m_used = 0;
}

inline bool BinaryTreeReader::countItem()
{
    if (m_itemsLeft <= 0)
        return fail (Failure::limit, ReaderLimit::items);
    --m_itemsLeft;
    return true;
}

/** Where readValue() puts what it read: a var, or an element's property built in place. Either takes a text
    (the tree's index of it) or what makes a var (a number, a flag or a var that is not a text). */
struct BinaryTreeReader::IntoVar
{
    juce::var& value;
    uint32_t& text;

    bool setText (uint32_t index)
    {
        text = index;
        return true;
    }
    template <class Value> bool set (Value&& v)
    {
        value = std::forward<Value> (v);
        return true;
    }
};

struct BinaryTreeReader::IntoProperty
{
    FlatTree& tree;
    uint32_t element;
    uint32_t name;

    // The writer never repeats a name; a repeated one would also make the library compare the two values,
    // which for empty binary values is undefined behaviour inside it.
    bool setText (uint32_t index) { return tree.addTextProperty (element, name, index); }
    template <class Value> bool set (Value&& v)
    {
        return tree.addProperty (element, name, std::forward<Value> (v));
    }
};

bool BinaryTreeReader::readArray (FlatTree& tree, size_t length, juce::var& value, int depth)
{
    // The array's items follow the marker; its byte count covers them, so read them from a window of exactly
    // that length and insist that they fill it.
    const auto end = m_position + length;
    const auto savedSize = m_size;
    m_size = end;
    int count = 0;
    bool ok = readCompressedInt (count) && count >= 0 && static_cast<size_t> (count) <= end - m_position;
    juce::Array<juce::var> items;
    for (int i = 0; ok && i < count; ++i)
    {
        juce::var item;
        uint32_t itemText = noText;
        ok = readVar (tree, item, itemText, depth + 1);
        if (ok)
            items.add (itemText != noText ? tree.getText (itemText) : item);
    }
    ok = ok && m_position == end;
    m_size = savedSize;
    m_position = end;
    if (ok)
        value = items;
    return ok;
}

bool BinaryTreeReader::readVar (FlatTree& tree, juce::var& value, uint32_t& text, int depth)
{
    return readValue (tree, IntoVar{value, text}, depth);
}

template <class Sink> forcedinline bool BinaryTreeReader::readValue (FlatTree& tree, Sink&& sink, int depth)
{
    if (depth > m_maxDepth)
        return fail (Failure::limit, ReaderLimit::depth);
    if (!countItem())
        return false;

    size_t payload = 0;
    uint8_t marker = 0;
    if (m_size - m_position >= 3 && m_data[m_position] == 1 && m_data[m_position + 1] != 0)
    {
        // Almost every value's byte count fits the one byte after the size byte, and its marker follows.
        payload = m_data[m_position + 1] - 1u;
        marker = m_data[m_position + 2];
        m_position += 3;
    }
    else
    {
        int numBytes = 0;
        if (!readCompressedInt (numBytes))
            return fail (m_position >= m_size ? Failure::cutShort : Failure::malformed);
        if (numBytes < 0)
            return fail (Failure::malformed);
        if (numBytes == 0)
            return sink.set (juce::var()) || fail (Failure::malformed);
        payload = static_cast<size_t> (numBytes - 1);
        if (!readByte (marker))
            return fail (Failure::cutShort);
    }
    if (m_size - m_position < payload)
        return fail (Failure::cutShort);
    const auto* bytes = m_data + m_position;
    m_position += payload;

    switch (marker)
    {
    case markerInt:
        return payload == 4 && sink.set (static_cast<int> (juce::ByteOrder::littleEndianInt (bytes)));
    case markerInt64:
        return payload == 8 &&
               sink.set (static_cast<juce::int64> (juce::ByteOrder::littleEndianInt64 (bytes)));
    case markerDouble:
    {
        if (payload != 8)
            return false;
        const auto bits = juce::ByteOrder::littleEndianInt64 (bytes);
        double number = 0.0;
        std::memcpy (&number, &bits, sizeof (number));
        if (isSafeNumber (number))
            return sink.set (number);
        // The writer never stores a number beyond the int range or one that is not finite, and the
        // library converts such a number to an int (or a NaN to text) undefinedly: it is kept as its text,
        // as the XML form holds it, which the readers of stored values hold to its setting's range alike.
        return sink.setText (tree.addNumberText (textOfNumber (number), number));
    }
    case markerBoolTrue:
    case markerBoolFalse:
        return payload == 0 && sink.set (marker == markerBoolTrue);
    case markerString:
    {
        uint32_t text = 0;
        if (payload > 0 && payload < 8)
        {
            // A short text is keyed by its bytes and their count, packed into one word.
            const auto key = packed (bytes, payload) | (static_cast<uint64_t> (payload) << 56);
            auto& recent = m_recentTexts[slotOf<recentSlotBits> (key)];
            bool shared = true;
            if (recent.key != key)
            {
                if (!readText (tree, bytes, payload, text, shared))
                    return false;
                if (shared)
                    recent = {key, text};
            }
            else
                text = recent.value;
        }
        else if (bool shared = true; !readText (tree, bytes, payload, text, shared))
            return false;
        return sink.setText (text);
    }
    case markerBinary:
        return sink.set (juce::var (juce::MemoryBlock (bytes, payload)));
    case markerArray:
    {
        juce::var items;
        m_position -= payload;
        m_readArrays = true;
        return readArray (tree, payload, items, depth) && sink.set (std::move (items));
    }
    default:
        // Unknown kinds are skipped by their byte count and read as void, as the library does.
        return sink.set (juce::var());
    }
}

bool BinaryTreeReader::readTree (FlatTree& tree, uint32_t& index, int depth)
{
    if (depth > m_maxDepth)
        return fail (Failure::limit, ReaderLimit::depth);
    if (!countItem())
        return false;

    uint32_t type = 0;
    if (!readName (tree, type))
        return fail (m_position >= m_size ||
                             std::memchr (m_data + m_position, 0, m_size - m_position) == nullptr
                         ? Failure::cutShort
                         : Failure::malformed);
    if (!readElement (tree, type, index, depth))
    {
        // The innermost element names where the reading stopped.
        if (m_failedElement.isEmpty())
            m_failedElement = tree.getName (type).toString();
        return false;
    }
    return true;
}

bool BinaryTreeReader::readElement (FlatTree& tree, uint32_t type, uint32_t& index, int depth)
{
    // Every property takes at least three bytes (a one-character name, its zero, an empty var).
    int numProperties = 0;
    if (!readCount (numProperties, 3, depth == 1))
        return false;
    if (numProperties > StateContainer::maxPropertiesPerElement)
        return fail (Failure::limit, ReaderLimit::properties);

    index = tree.addElement (type);
    // The type's name, read before: whether it was read as another.
    bool damaged = std::exchange (m_damagedName, false);
    for (int i = 0; i < numProperties; ++i)
    {
        uint32_t id = 0;
        if (!readName (tree, id))
            return fail (m_position >= m_size ||
                                 std::memchr (m_data + m_position, 0, m_size - m_position) == nullptr
                             ? Failure::cutShort
                             : Failure::malformed);
        if (std::exchange (m_damagedName, false))
        {
            // Read past, not kept: two such names on one element would be one name twice.
            damaged = true;
            juce::var unread;
            uint32_t unreadText = noText;
            if (!readVar (tree, unread, unreadText, depth + 1))
                return fail (Failure::malformed);
            continue;
        }
        if (!readValue (tree, IntoProperty{tree, index, id}, depth + 1))
            return fail (Failure::malformed);
    }
    // The root's own name is the document's type: a root of a damaged name is no document.
    if (damaged && depth == 1)
        return fail (Failure::malformed);
    if (damaged)
        tree.noteReadAsOther (index, FlatTree::damagedName);

    // Every child takes at least four bytes (a one-character type, its zero and two empty counts).
    int numChildren = 0;
    if (!readCount (numChildren, 4, depth == 1 && numProperties == 0))
        return false;
    if (numChildren > StateContainer::maxChildrenPerElement)
        return fail (Failure::limit, depth == 1 ? ReaderLimit::rootChildren : ReaderLimit::children);

    tree.setChildCount (index, numChildren);
    // Records come in long lists of children of one length (the points of a wave): a child as long as the
    // one before it is learned as a record for the rest.
    constexpr int fewChildren = 8;
    size_t lastLength = 0;
    for (int i = 0; i < numChildren; ++i)
    {
        if (readRecord (tree, index, i, depth + 1))
            continue;
        const auto start = m_position;
        uint32_t child = 0;
        if (!readTree (tree, child, depth + 1))
            return false;
        if (numChildren >= fewChildren &&
            m_position - start == std::exchange (lastLength, m_position - start))
            learnRecord (start, depth + 1);
        tree.setChild (index, i, child);
    }
    return true;
}

namespace
{
    /** Reads what the reader has read already (so well-formed, and within the bytes). */
    struct Cursor
    {
        const uint8_t* data;
        size_t position;

        void skipName()
        {
            while (data[position] != 0)
                ++position;
            ++position;
        }
        int compressedInt()
        {
            const auto sizeByte = data[position++];
            const auto numBytes = static_cast<size_t> (sizeByte & 0x7f);
            uint32_t magnitude = 0;
            for (size_t i = 0; i < numBytes; ++i)
                magnitude |= static_cast<uint32_t> (data[position + i]) << (8 * i);
            position += numBytes;
            const auto number = static_cast<int32_t> (magnitude);
            return (sizeByte & 0x80) != 0 ? -number : number;
        }
    };

    /** The most bytes a record may take: a wave's point takes about a hundred. */
    constexpr size_t largestRecord = 512;
} // namespace

void BinaryTreeReader::learnRecord (size_t start, int depth)
{
    auto& record = m_record;
    record.valid = false;
    const auto size = m_position - start;
    if (size > largestRecord)
        return;
    record.bytes.assign (m_data + start, m_data + m_position);
    record.numbers.clear();
    record.elements.clear();
    record.properties.clear();
    record.shape = noShape;
    record.depth = depth;
    record.items = 0;

    Cursor cursor{m_data, start};
    // Reads an element's name and properties; false where one is of another kind than a record holds.
    auto readElement = [&]() -> bool
    {
        const auto* name = m_data + cursor.position;
        cursor.skipName();
        const auto* type =
            m_names.find ({reinterpret_cast<const char*> (name), cursor.position - 1 - (name - m_data)});
        if (type == nullptr)
            return false;
        Record::Element element;
        element.type = *type;
        element.firstProperty = static_cast<uint32_t> (record.properties.size());
        element.numProperties = static_cast<uint32_t> (cursor.compressedInt());
        ++record.items;
        for (uint32_t p = 0; p < element.numProperties; ++p)
        {
            const auto* propertyName = m_data + cursor.position;
            cursor.skipName();
            const auto* id = m_names.find ({reinterpret_cast<const char*> (propertyName),
                                            cursor.position - 1 - (propertyName - m_data)});
            const auto numBytes = cursor.compressedInt();
            if (id == nullptr || numBytes <= 0)
                return false;
            const auto payload = static_cast<size_t> (numBytes - 1);
            const auto marker = m_data[cursor.position++];
            Record::Property property;
            property.name = *id;
            property.offset = static_cast<uint32_t> (cursor.position - start);
            switch (marker)
            {
            case markerInt:
                property.kind = Record::Kind::integer;
                break;
            case markerInt64:
                property.kind = Record::Kind::integer64;
                break;
            case markerDouble:
                property.kind = Record::Kind::real;
                break;
            case markerBoolTrue:
            case markerBoolFalse:
                property.kind = Record::Kind::truth;
                property.text = marker == markerBoolTrue ? 1u : 0u;
                break;
            case markerString:
            {
                if (payload > sharedTextLength)
                    return false;
                const auto* text =
                    m_texts.find ({reinterpret_cast<const char*> (m_data + cursor.position), payload});
                if (text == nullptr)
                    return false;
                property.kind = Record::Kind::text;
                property.text = *text;
                break;
            }
            default:
                return false;
            }
            if (property.kind != Record::Kind::text && property.kind != Record::Kind::truth)
                record.numbers.push_back ({property.offset, static_cast<uint32_t> (payload), property.kind});
            cursor.position += payload;
            record.properties.push_back (property);
            ++record.items;
        }
        element.numChildren = cursor.compressedInt();
        record.elements.push_back (element);
        return true;
    };

    if (!readElement())
        return;
    const auto numChildren = record.elements.front().numChildren;
    for (int c = 0; c < numChildren; ++c)
        if (!readElement() || record.elements.back().numChildren != 0)
            return;
    if (cursor.position != m_position)
        return;
    for (const auto& number : record.numbers)
        std::memset (record.bytes.data() + number.offset, 0, number.length);
    record.memberNumbers.resize (record.numbers.size());
    record.valid = true;
}

bool BinaryTreeReader::readRecord (FlatTree& tree, uint32_t parent, int index, int depth)
{
    const auto& record = m_record;
    const auto size = record.bytes.size();
    if (!record.valid || record.depth != depth || m_size - m_position < size || m_itemsLeft < record.items)
        return false;

    // The bytes between the numbers are the record's; each number is taken as the tree holds it.
    const auto* bytes = m_data + m_position;
    auto* numbers = m_record.memberNumbers.data();
    size_t from = 0;
    for (const auto& number : record.numbers)
    {
        if (std::memcmp (bytes + from, record.bytes.data() + from, number.offset - from) != 0)
            return false;
        from = number.offset + number.length;
        const auto* value = bytes + number.offset;
        if (number.kind == Record::Kind::integer)
        {
            *numbers++ = static_cast<uint64_t> (
                static_cast<int64_t> (static_cast<int32_t> (juce::ByteOrder::littleEndianInt (value))));
            continue;
        }
        // An int64, or a double's bits as they are.
        const auto bits = juce::ByteOrder::littleEndianInt64 (value);
        *numbers++ = static_cast<uint64_t> (bits);
        if (number.kind == Record::Kind::real)
        {
            // A number the reader keeps as its text is read by the general reading, which makes the text.
            double real = 0.0;
            std::memcpy (&real, &bits, sizeof (real));
            if (!isSafeNumber (real))
                return false;
        }
    }
    if (std::memcmp (bytes + from, record.bytes.data() + from, size - from) != 0)
        return false;

    m_itemsLeft -= record.items;
    m_position += size;
    if (record.shape == noShape)
    {
        std::vector<FlatTree::RecordPart> parts;
        for (const auto& element : record.elements)
            parts.push_back (
                {element.type, element.numProperties, static_cast<uint32_t> (element.numChildren)});
        std::vector<FlatTree::RecordField> fields;
        for (const auto& property : record.properties)
            fields.push_back ({property.name, property.kind, property.text});
        m_record.shape = tree.addShape (parts, fields);
    }

    tree.addMember (record.shape, parent, index, m_record.memberNumbers.data());
    return true;
}
} // namespace wr
