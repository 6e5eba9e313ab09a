#pragma once

#include "state/codec/FlatTree.h"
#include "state/persist/ReaderLimit.h"

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace wr
{
/** Reads a tree written by juce::ValueTree::writeToStream, checking every count and length against the bytes
    that remain before it allocates or reads, and bounding the nesting depth and the number of items. Unlike
    the stream reader of the library it refuses (answers an invalid tree for) truncated or inconsistent data
    instead of returning what it managed to read, and it never allocates on a size it has not verified. */
class BinaryTreeReader
{
public:
    BinaryTreeReader (const void* data, size_t size, int maxDepth, int maxItems);

    /** The tree at the start of the data (bytes after it are ignored), or an invalid tree. */
    juce::ValueTree read();
    /** The same tree into a flat tree (emptied first); false, leaving it empty, where read() is invalid. */
    bool read (FlatTree& tree);

    /** Whether the last tree read holds an array value anywhere: every other value that is no text is a
        number, a truth value or a block. */
    bool hasReadArrays() const noexcept { return m_readArrays; }

    /** Why the last tree was not read. A count is checked against the bytes that remain before a limit:
        a count the data cannot hold is damage, one it can hold past a limit is a document beyond it. */
    enum class Failure
    {
        none,
        /** The data ends before the tree does. */
        cutShort,
        /** A count of properties, children or items claims more than the bytes after it can hold. */
        countPastData,
        /** Bytes that no writer produces: a malformed text or name, a value of the wrong size, a property
            named twice. (A number no writer stores, beyond the int range or not finite, is read as its
            text.) */
        malformed,
        /** One of the limits the reader was given (see `getPassedLimit`). */
        limit
    };
    Failure getFailure() const noexcept { return m_failure; }
    ReaderLimit getPassedLimit() const noexcept { return m_passedLimit; }
    /** The type of the innermost element that was being read when the reading stopped (empty when none). */
    const juce::String& getFailedElement() const noexcept { return m_failedElement; }
    /** The count that passed the data, and the bytes that were left for it. */
    int getClaimedCount() const noexcept { return m_claimedCount; }
    size_t getBytesLeft() const noexcept { return m_bytesLeft; }

    /** A text of the last tree read that held a zero byte and was read up to it, as the library reads it:
        the tree's text it was read into (held by that one value: such a text is never shared), quoted as
        stored and as read. */
    struct CutText
    {
        uint32_t text = 0;
        juce::String asStored, asRead;
    };
    /** How many values held such a text, each counted, and the first few of them. */
    int getCutTextCount() const noexcept { return m_cutTextCount; }
    const std::vector<CutText>& getCutTexts() const noexcept { return m_cutTexts; }

    /** The texts of the last tree read in which bytes that are no UTF-8 were replaced by U+FFFD, as the tree
        holds them (each distinct text once; a property holding one holds this very text), as the XML reader
        replaces them: one such byte costs its text that character, not the whole document. */
    const std::vector<juce::String>& getReplacedTexts() const noexcept { return m_replacedTexts; }

    /** What juce::Identifier makes of a name's bytes (well-formed UTF-8, not empty, no zero among them). The
        library's pool finds a name by a binary search that compares texts character by character, some ten
        comparisons for every distinct name of every document read; the names of the last documents are
        taken from a small table of this thread's instead, which holds its identifiers (so their texts stay
        in the pool) and replaces an entry when another name falls on its slot. */
    static juce::Identifier identifierOf (std::string_view bytes);

    /** Indices keyed by bytes of the data read (which outlive the reading), in one array probed in turn: a
        map's node per distinct name or text was a good part of the allocations of a whole load. The XML
       reader keeps its names and texts in one as well. */
    class BytesTable
    {
    public:
        /** The index stored for the bytes, or null. */
        const uint32_t* find (std::string_view bytes) const;
        /** Stores the index of bytes that find() did not find. */
        void add (std::string_view bytes, uint32_t index);
        void clear();

    private:
        struct Slot
        {
            const char* bytes = nullptr;
            size_t length = 0;
            uint32_t index = 0;
        };
        size_t slotOf (std::string_view bytes) const;
        void grow();

        std::vector<Slot> m_slots;
        size_t m_used = 0;
    };

private:
    /** Notes the first reason the reading stopped; always false. */
    bool fail (Failure failure, ReaderLimit limit = ReaderLimit::none) noexcept
    {
        if (m_failure == Failure::none)
        {
            m_failure = failure;
            m_passedLimit = limit;
        }
        return false;
    }
    bool readByte (uint8_t& value);
    bool readCompressedInt (int& value);
    bool readCount (int& value, size_t minimumBytesEach, bool isRoot);
    /** Reads a name: a non-empty text, as the index of its name in the tree (each distinct name is checked
        and added once per read). One stored as no text (empty, or bytes that are no UTF-8) is read as
        U+FFFD for each byte that is none, and sets `m_damagedName`. */
    bool readName (FlatTree& tree, uint32_t& name);
    /** The text of the bytes up to a zero among them (`cut` set where there is one), each byte that is no
        UTF-8 replaced by U+FFFD (`repaired` set where one was). */
    static bool textFromBytes (const uint8_t* bytes, size_t length, juce::String& text, bool& cut,
                               bool& repaired);
    /** Reads a name by its bytes (the zero after them at `zero`), through the map of names. */
    bool readLongName (FlatTree& tree, const uint8_t* zero, uint32_t& name);
    /** The name standing for one stored as no text. */
    uint32_t damagedName (FlatTree& tree, const uint8_t* bytes, size_t length);
    /** Set by a name read as another (see readName). */
    bool m_damagedName = false;
    /** The tree's text of the bytes (added once for every text of the same bytes, up to a length, but for a
        text cut at a zero, which each value holding it gets of its own); `shared` says which. */
    bool readText (FlatTree& tree, const uint8_t* bytes, size_t length, uint32_t& text, bool& shared);
    /** Reads a value: a text as the index of the tree's text (value left void), anything else into the value
        (text left noText). */
    bool readVar (FlatTree& tree, juce::var& value, uint32_t& text, int depth);
    /** Reads the items of an array value (its bytes from the current position on) into the value. */
    bool readArray (FlatTree& tree, size_t length, juce::var& value, int depth);
    struct IntoVar;
    struct IntoProperty;
    /** Reads a value into the sink (IntoVar or IntoProperty); false where it is malformed or refused. */
    template <class Sink> bool readValue (FlatTree& tree, Sink&& sink, int depth);
    static constexpr uint32_t noText = UINT32_MAX;
    /** Reads one element and its subtree into the tree; index is the element's. */
    bool readTree (FlatTree& tree, uint32_t& index, int depth);
    /** The rest of the element after its type: its properties and children. */
    bool readElement (FlatTree& tree, uint32_t type, uint32_t& index, int depth);
    bool countItem();

    /** An element whose children are all leaves and whose values (its own and its children's) are numbers,
        truth values or shared texts, as read from its bytes: the points of a wave, thousands in a row, each
        with the bytes of the one before but for its numbers. A sibling with the same bytes outside the
        numbers' places is added to the tree from it, without reading its names and counts again. */
    struct Record
    {
        using Kind = FlatTree::FieldKind;
        struct Property
        {
            uint32_t name = 0;
            Kind kind = Kind::text;
            /** The text's index, or the truth value. */
            uint32_t text = 0;
            /** Where the number's bytes lie among the record's. */
            uint32_t offset = 0;
        };
        struct Element
        {
            uint32_t type = 0;
            uint32_t firstProperty = 0, numProperties = 0;
            int numChildren = 0;
        };
        /** The bytes; those of the numbers are set to zero. */
        std::vector<uint8_t> bytes;
        struct Number
        {
            uint32_t offset = 0, length = 0;
            Kind kind = Kind::integer;
        };
        /** Where each number lies, with its size and kind, in the order of the bytes. */
        std::vector<Number> numbers;
        /** The element, then its children in order. */
        std::vector<Element> elements;
        std::vector<Property> properties;
        /** The tree's shape of the record, once a member has been added; noShape before. */
        uint32_t shape = noShape;
        /** A member's numbers, as the tree takes them. */
        std::vector<uint64_t> memberNumbers;
        int depth = 0;
        int items = 0;
        bool valid = false;
    };
    static constexpr uint32_t noShape = UINT32_MAX;
    /** Learns the record from the bytes [start, m_position) of the element just read, if it is one. */
    void learnRecord (size_t start, int depth);
    /** Adds the next element, the parent's child at the index, as a member of the record when its bytes are
        the record's; false (nothing read or added) otherwise. */
    bool readRecord (FlatTree& tree, uint32_t parent, int index, int depth);
    Record m_record;
    bool m_readArrays = false;
    Failure m_failure = Failure::none;
    ReaderLimit m_passedLimit = ReaderLimit::none;
    juce::String m_failedElement;
    int m_claimedCount = 0;
    size_t m_bytesLeft = 0;
    int m_cutTextCount = 0;
    std::vector<CutText> m_cutTexts;
    std::vector<juce::String> m_replacedTexts;

    const uint8_t* m_data = nullptr;
    size_t m_size = 0;
    size_t m_position = 0;
    int m_maxDepth = 0;
    int m_itemsLeft = 0;

    // Names and text values seen so far: a document repeats a few dozen names and short texts many thousand
    // times.
    BytesTable m_names;
    BytesTable m_texts;
    /** The last short name and short text seen of each slot, keyed by their bytes packed into one word,
        looked at before the maps: almost every name and text of a document is short, and almost every lookup
        ends there, after one load, one multiplication and one comparison. Key 0 is no name or text. */
    template <class Value> struct Recent
    {
        uint64_t key = 0;
        Value value{};
    };
    static constexpr int recentSlotBits = 8;
    std::array<Recent<uint32_t>, size_t{1} << recentSlotBits> m_recentNames;
    std::array<Recent<uint32_t>, size_t{1} << recentSlotBits> m_recentTexts;
};
} // namespace wr
