#include "state/persist/StateContainer.h"

#include "runtime/text/OutsideText.h"
#include "runtime/text/Utf8.h"
#include "runtime/text/XmlNames.h"
#include "runtime/text/XmlProlog.h"
#include "state/codec/KeptKinds.h"
#include "state/codec/LargeRoom.h"
#include "state/codec/SpareRoom.h"
#include "state/persist/BinaryTreeReader.h"
#include "runtime/text/CappedList.h"
#include "state/persist/RepairWarnings.h"
#include "state/persist/XmlTextWriter.h"
#include "state/types/PrimitiveTypeDescriptor.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace wr
{
const char* const StateContainer::zipPrefix = "#zip#";
const char* const StateContainer::zipFilePrefix = "#zipFile#";
const char* const StateContainer::zipFileEntryName = "data";

namespace
{
    bool hasPrefix (const void* data, int size, std::string_view prefix)
    {
        // The prefix, then a zero byte.
        if (data == nullptr || size < 0 || static_cast<size_t> (size) < prefix.size() + 1)
            return false;
        const auto* bytes = static_cast<const char*> (data);
        return std::memcmp (bytes, prefix.data(), prefix.size()) == 0 && bytes[prefix.size()] == 0;
    }

    uint16_t readLE16 (const uint8_t* p)
    {
        return static_cast<uint16_t> (p[0] | (p[1] << 8));
    }

    uint32_t readLE32 (const uint8_t* p)
    {
        return static_cast<uint32_t> (p[0]) | (static_cast<uint32_t> (p[1]) << 8) |
               (static_cast<uint32_t> (p[2]) << 16) | (static_cast<uint32_t> (p[3]) << 24);
    }

    /** Inflates into room, never growing it past limit + 1 bytes, and gives the size inflated. windowBits
       selects the stream form (15: zlib, -15: raw deflate). Decoded by libdeflate, which reads any standard
       stream (whoever wrote it) in one pass several times faster than zlib's inflate; it needs the whole
       output in one buffer, so the room starts at a guess (or at its own size, when larger) and doubles, up
       to one byte past the limit, while the stream does not fit (so that a stream that would pass the limit
       is seen to). Input after the stream's end is ignored. The room's content is undefined unless the answer
       is ok. `roomFor (bytes)` gives room for at least that many bytes; the room holds `room` bytes before.
     */
    template <class RoomFor>
    StateContainer::Unpacked inflateBounded (const void* data, size_t size, int windowBits, size_t limit,
                                             size_t room, RoomFor&& roomFor, size_t& produced)
    {
        produced = 0;
        struct Decompressor
        {
            libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
            ~Decompressor() { libdeflate_free_decompressor (decompressor); }
        } unpacker;
        if (unpacker.decompressor == nullptr)
            throw std::bad_alloc();

        // The largest saved documents inflate to about 12 times their packed size: a guess above that
        // inflates a fresh one once, where a guess below inflates it twice. Room set aside but never written
        // costs nothing.
        size_t capacity = std::min (limit + 1, std::max ({16 * size, size_t (65536), room}));
        for (;;)
        {
            void* const bytes = roomFor (capacity);
            size_t consumed = 0;
            const auto result =
                windowBits > 0 ? libdeflate_zlib_decompress_ex (unpacker.decompressor, data, size, bytes,
                                                                capacity, &consumed, &produced)
                               : libdeflate_deflate_decompress_ex (unpacker.decompressor, data, size, bytes,
                                                                   capacity, &consumed, &produced);
            if (result == LIBDEFLATE_SUCCESS)
            {
                if (produced > limit)
                    break;
                return StateContainer::Unpacked::ok;
            }
            produced = 0;
            if (result != LIBDEFLATE_INSUFFICIENT_SPACE)
                return StateContainer::Unpacked::corrupt; // damaged data, or the stream ends before its end
                                                          // marker
            if (capacity > limit)
                break;
            capacity = std::min (limit + 1, 2 * capacity);
        }
        produced = 0;
        return StateContainer::Unpacked::tooLarge;
    }

    /** Room in the block for inflateBounded(): its size. */
    auto roomIn (juce::MemoryBlock& block)
    {
        return [&block] (size_t bytes)
        {
            const bool grows = bytes > block.getSize();
            block.setSize (bytes);
            if (grows)
                adviseLargeRoom (block.getData(), bytes);
            return static_cast<char*> (block.getData());
        };
    }

    /** The same into a block that holds exactly the bytes inflated (nothing when the answer is not ok). */
    StateContainer::Unpacked inflateBounded (const void* data, size_t size, int windowBits, size_t limit,
                                             juce::MemoryBlock& destination)
    {
        destination.reset();
        size_t produced = 0;
        const auto outcome =
            inflateBounded (data, size, windowBits, limit, 0, roomIn (destination), produced);
        destination.setSize (produced);
        return outcome;
    }

    /** U+FFFD, which stands for a character that is no text. */
    constexpr std::string_view replacementCharacter = "\xef\xbf\xbd";

    /** Appends the bytes, each malformed UTF-8 sequence and each character XML does not allow (a zero byte,
        another control character, U+FFFE, U+FFFF) replaced by U+FFFD; true when one was. */
    bool appendRepairedUtf8 (std::string& destination, std::string_view bytes)
    {
        bool repaired = false;
        const auto* s = reinterpret_cast<const uint8_t*> (bytes.data());
        size_t i = 0;
        while (i < bytes.size())
        {
            auto length = s[i] == 0 ? 0 : Utf8::sequenceLength (s + i, bytes.size() - i);
            // A whole character that XML does not allow (a control character, U+FFFE, U+FFFF) is one
            // character replaced; a malformed sequence is replaced byte by byte.
            const bool disallowed =
                (length == 1 && !XmlNames::isXmlCharacter (s[i])) ||
                (length == 3 && s[i] == 0xef && s[i + 1] == 0xbf && (s[i + 2] == 0xbe || s[i + 2] == 0xbf));
            if (length == 0 || disallowed)
            {
                destination += replacementCharacter;
                repaired = true;
                i += disallowed ? length : 1;
                continue;
            }
            destination.append (bytes.data() + i, length);
            i += length;
        }
        return repaired;
    }

    /** The document's bytes (well-formed UTF-8, checked before reading) as text. */
    juce::String textOf (std::string_view bytes)
    {
        return juce::String::fromUTF8 (bytes.data(), static_cast<int> (bytes.size()));
    }

    /** Whether a value in the library's base64 form ("<size>.<characters>", the size in decimal digits)
       declares a size that its characters can hold, at 6 bits each. The library makes a block of the declared
       size before it decodes anything: a size that reads as negative fails that allocation with an exception
       that no load catches, and a large one takes memory that a few characters never fill. The library's
       writer always declares a size its characters hold; a value with no dot is left for the library to
       refuse. */
    bool declaresHoldableSize (std::string_view value)
    {
        const auto dot = value.find ('.');
        if (dot == std::string_view::npos)
            return true;
        constexpr size_t maxDigits = 10; // an int's
        if (dot > maxDigits)
            return false;
        std::uint64_t size = 0;
        for (const char c : value.substr (0, dot))
        {
            if (c < '0' || c > '9')
                return false;
            size = size * 10 + static_cast<std::uint64_t> (c - '0');
        }
        const auto characters = static_cast<std::uint64_t> (value.size() - dot - 1);
        return size <= characters * 6 / 8;
    }

    /** Whether an XML attribute is binary data as the library reads it: a name "base64:x" whose value decodes
       as base64 and declares a size its characters hold (`declaresHoldableSize`). Then `name` becomes "x" and
        `data` holds the decoded bytes. Otherwise the attribute is text under its whole name, as the library
        keeps a value that does not decode. */
    bool readsAsBinary (std::string_view& name, const std::string& value, juce::MemoryBlock& data)
    {
        constexpr std::string_view prefix = "base64:";
        if (name.substr (0, prefix.size()) != prefix || !declaresHoldableSize (value) ||
            !data.fromBase64Encoding (textOf (value)))
            return false;
        name.remove_prefix (prefix.size());
        return true;
    }

    /** Whether an XML attribute is a text the writer wrote escaped (`XmlTextWriter`): a name
        "text64:x" (x not empty) whose value decodes as base64 to well-formed UTF-8 without a zero byte, and
        declares a size its characters hold. Then `name` becomes "x" and `text` holds the text. Otherwise the
        attribute is text under its whole name, as a value that does not decode is kept. */
    bool readsAsEscapedText (std::string_view& name, const std::string& value, juce::String& text)
    {
        constexpr auto prefix = XmlTextWriter::escapedTextPrefix;
        if (name.size() <= prefix.size() || name.substr (0, prefix.size()) != prefix ||
            !declaresHoldableSize (value))
            return false;
        juce::MemoryBlock data;
        if (!data.fromBase64Encoding (textOf (value)) ||
            std::memchr (data.getData(), 0, data.getSize()) != nullptr ||
            !Utf8::isValid (data.getData(), data.getSize()))
            return false;
        text = juce::String::fromUTF8 (static_cast<const char*> (data.getData()),
                                       static_cast<int> (data.getSize()));
        name.remove_prefix (prefix.size());
        return true;
    }

    /** The property an XML attribute gives a tree, as the library reads it: binary data (`readsAsBinary`), a
        text written escaped (`readsAsEscapedText`) or the text. The first of repeated names holds. */
    void setAttribute (juce::ValueTree& node, std::string_view name, const std::string& value)
    {
        juce::MemoryBlock data;
        juce::String escaped;
        juce::var kept;
        const bool binary = readsAsBinary (name, value, data);
        const bool isEscaped = !binary && readsAsEscapedText (name, value, escaped);
        const bool isKept = !binary && !isEscaped && KeptKinds::read (name, value, kept);
        const juce::Identifier id (textOf (name));
        if (!node.hasProperty (id))
            node.setProperty (id,
                              binary      ? juce::var (std::move (data))
                              : isEscaped ? juce::var (escaped)
                              : isKept    ? kept
                                          : juce::var (textOf (value)),
                              nullptr);
    }

    /** What the XML reader builds a juce::ValueTree with. The reader calls `openElement` for every element,
        `attribute` for each of its attributes, `openContent` after the start tag of an element that is not
        empty and `closeElement` at its close tag. An attribute comes with its bytes in the document (`raw`)
       and its value with the references decoded. */
    class ValueTreeBuilder
    {
    public:
        explicit ValueTreeBuilder (juce::ValueTree& root) : m_root (root) {}

        void openElement (std::string_view name)
        {
            m_current = juce::ValueTree (juce::Identifier (textOf (name)));
            if (m_open.empty())
                m_root = m_current;
            else
                m_open.back().appendChild (m_current, nullptr);
        }
        void attribute (std::string_view name, std::string_view, const std::string& value)
        {
            setAttribute (m_current, name, value);
        }
        void openContent() { m_open.push_back (m_current); }
        void closeElement() { m_open.pop_back(); }
        /** The open element held text (a juce::ValueTree has no room to say so). */
        void heldText() {}

    private:
        juce::ValueTree& m_root;
        juce::ValueTree m_current;
        std::vector<juce::ValueTree> m_open;
    };

    /** The same into a flat tree, with the properties the library's reader gives (see `setAttribute`). Each
        distinct name, and each distinct text written without references, is added once: a document repeats a
        few dozen of them thousands of times. */
    class FlatTreeBuilder
    {
    public:
        explicit FlatTreeBuilder (FlatTree& tree) : m_tree (tree) {}

        void openElement (std::string_view name)
        {
            m_current = m_tree.addElement (nameOf (name));
            if (!m_open.empty())
                m_children.push_back (m_current);
        }

        void attribute (std::string_view name, std::string_view raw, const std::string& value)
        {
            juce::MemoryBlock data;
            juce::String escaped;
            if (readsAsBinary (name, value, data))
                m_tree.addProperty (m_current, nameOf (name), juce::var (std::move (data)));
            else if (readsAsEscapedText (name, value, escaped))
                m_tree.addTextProperty (m_current, nameOf (name), m_tree.addText (escaped));
            else if (juce::var kept; KeptKinds::read (name, value, kept))
                m_tree.addProperty (m_current, nameOf (name), std::move (kept));
            else
                m_tree.addTextProperty (m_current, nameOf (name), textIndexOf (raw, value));
        }

        void openContent() { m_open.push_back ({m_current, m_children.size()}); }

        /** The innermost open element held text between its tags, which was read past. */
        void heldText()
        {
            if (!m_open.empty())
                m_tree.noteReadAsOther (m_open.back().element, FlatTree::heldText);
        }

        /** The element's children are the elements opened since its content began, in order. */
        void closeElement()
        {
            const auto [element, first] = m_open.back();
            m_open.pop_back();
            const auto count = m_children.size() - first;
            m_tree.setChildCount (element, static_cast<int> (count));
            for (size_t k = 0; k < count; ++k)
                m_tree.setChild (element, static_cast<int> (k), m_children[first + k]);
            m_children.resize (first);
        }

    private:
        uint32_t nameOf (std::string_view bytes)
        {
            if (const auto* found = m_names.find (bytes))
                return *found;
            const auto name = m_tree.addName (BinaryTreeReader::identifierOf (bytes));
            m_names.add (bytes, name);
            return name;
        }

        uint32_t textIndexOf (std::string_view raw, const std::string& value)
        {
            // A reference always takes more bytes than the character it stands for: a value as long as its
            // bytes in the document is those bytes.
            const bool plain = raw.size() == value.size();
            if (plain)
                if (const auto* found = m_texts.find (raw))
                    return *found;
            const auto text = m_tree.addText (textOf (value));
            if (plain)
                m_texts.add (raw, text);
            return text;
        }

        struct OpenElement
        {
            uint32_t element;
            size_t firstChild;
        };

        FlatTree& m_tree;
        uint32_t m_current = 0;
        std::vector<OpenElement> m_open;
        std::vector<uint32_t> m_children;
        BinaryTreeReader::BytesTable m_names;
        BinaryTreeReader::BytesTable m_texts;
    };

    /** Whether the text ends inside what starts as a reference at the '&' at `ampersand` ("&am", "&#23"): a
        text cut short there, not one that holds something that is no reference. Only a refused text asks, so
        it is kept out of line: written inside the reader's loop over references, it made the reader too large
        for the compiler to build into `readXml`, and a document of many references a fifth slower to read. */
    __attribute__ ((noinline)) bool endsInsideReference (std::string_view text, size_t ampersand) noexcept
    {
        auto j = ampersand + 1;
        if (j < text.size() && text[j] == '#')
            ++j;
        while (j < text.size() && XmlNames::isAsciiNameByte (text[j]))
            ++j;
        return j >= text.size();
    }

    /** Reads XML text that is a well-formed document of the plain form the XML writer produces into the
        builder: an optional declaration, whitespace, one root element with quoted attributes, child elements,
       text and CDATA, with only the predefined and numeric character references. Close tags must match; the
       depth, the number of elements, attributes and references, and the attributes, children and references
       of each element are bounded. Inside the root element, comments, processing instructions and document
       type declarations are refused: the document format never contains them (what people put before the
       root element is skipped before the text is handed here, see `scanXmlProlog`). Elements become tree
       nodes and attributes their properties, as the library's reader makes them; text and CDATA are checked
       and left out (a tree holds none). Every character is looked at a bounded number of times, so a document
       is read in time proportional to its size. Where the text is refused, `stoppedAt` (when given) holds the
       position at which the reading stopped. */
    template <class Builder>
    bool readPlainXmlDocument (std::string_view text, int maxDepth, int maxItems, Builder& builder,
                               juce::StringArray* repairs = nullptr, ReaderLimit* passed = nullptr,
                               size_t* stoppedAt = nullptr)
    {
        // Which limit stopped the reading, when one did: the caller tells it apart from damage.
        const auto pass = [passed] (ReaderLimit limit)
        {
            if (passed != nullptr)
                *passed = limit;
            return false;
        };
        const auto n = text.size();
        size_t position = 0;
        size_t& i = stoppedAt != nullptr ? *stoppedAt : position;
        i = 0;
        auto skipSpace = [&]
        {
            while (i < n && XmlNames::isSpace (text[i]))
                ++i;
        };
        // A name as XML 1.0 has them, beyond ASCII too: what the writer writes of any name it is given. A
        // character a name shows by number (or no UTF-8) ends it where it stands, which the damage then
        // names.
        auto readName = [&]
        {
            const auto start = i;
            while (i < n && XmlNames::isNameByte (text[i]))
            {
                if (static_cast<unsigned char> (text[i]) < 0x80)
                {
                    ++i;
                    continue;
                }
                const auto* s = reinterpret_cast<const uint8_t*> (text.data()) + i;
                const auto length = Utf8::sequenceLength (s, n - i);
                if (length == 0 || OutsideText::isShownByNumberInName (Utf8::decode (s, length)))
                    break;
                i += length;
            }
            const auto name = text.substr (start, i - start);
            return XmlNames::isName (name) ? name : std::string_view();
        };
        int references = 0;
        bool repaired = false;
        // Character data up to `stop` (an attribute's closing quote, or the next tag), decoded into `decoded`
        // when given: every reference must be one the writer produces, and one text and the whole document
        // hold a bounded number of them. An attribute holds no '<'. In a decoded value, a character that is
        // no text (a numeric reference to none, a zero byte, malformed UTF-8) becomes U+FFFD and sets
        // `repaired`: one such character in a name costs the name that character, not the whole document.
        // Text outside attributes is skipped unread.
        auto readText = [&] (char stop, std::string* decoded)
        {
            int inThisText = 0;
            while (i < n && text[i] != stop)
            {
                const auto run = i;
                while (i < n && text[i] != stop && text[i] != '&' && text[i] != '<')
                    ++i;
                // Between two references there is often nothing to copy.
                if (decoded != nullptr && i > run)
                    repaired = appendRepairedUtf8 (*decoded, text.substr (run, i - run)) || repaired;
                if (i >= n || text[i] == stop)
                    break;
                if (text[i] == '<')
                    return false;
                using Kind = XmlNames::Reference::Kind;
                const auto reference = XmlNames::readReference (text, i);
                const bool isCharacter =
                    reference.kind == Kind::entity ||
                    (reference.kind == Kind::number && XmlNames::isXmlCharacter (reference.value));
                const bool noCharacter = !isCharacter && decoded != nullptr && reference.kind == Kind::number;
                if (!isCharacter && !noCharacter)
                {
                    // A reference that the text ends inside is the text cut short, said as a cut anywhere
                    // else is: the reading stops at its end.
                    if (endsInsideReference (text, i))
                        i = n;
                    return false;
                }
                // What a writer writes is read however much of it a text holds. Counted without a branch: a
                // document may hold a reference every few bytes.
                const int counted = XmlTextWriter::isWrittenReference (text, i, reference.value,
                                                                       reference.kind == Kind::entity)
                                        ? 0
                                        : 1;
                inThisText += counted;
                references += counted;
                if (inThisText > StateContainer::maxReferencesPerText)
                    return pass (ReaderLimit::referencesInText);
                if (references > StateContainer::maxReferencesPerDocument)
                    return pass (ReaderLimit::referencesInDocument);
                if (noCharacter)
                {
                    *decoded += replacementCharacter;
                    repaired = true;
                }
                else if (decoded != nullptr)
                    Utf8::append (*decoded, static_cast<uint32_t> (reference.value));
                i += reference.length;
            }
            return true;
        };

        if (text.substr (0, 5) == "<?xml")
        {
            const auto end = text.find ("?>");
            if (end == std::string_view::npos)
                return false;
            i = end + 2;
        }
        skipSpace();

        std::vector<std::string_view> open;
        std::vector<int> childCounts;
        std::string value;
        std::string elementId; // the "id" of the element being read, once read
        // For the lines of repaired texts, which name an element by its path as the warnings name settings:
        // the open elements' steps, and the repaired texts of the element being read, named once its tag
        // ends (an "id" may follow the value).
        RepairWarnings::StoredPath path;
        std::vector<std::pair<std::string_view, std::string>> replaced;
        int items = 0;
        do
        {
            // At a '<' that starts an element.
            if (i >= n || text[i] != '<')
                return false;
            ++i;
            const auto name = readName();
            if (name.empty())
                return false;
            if (++items > maxItems)
                return pass (ReaderLimit::items);
            if (!childCounts.empty() && ++childCounts.back() > StateContainer::maxChildrenPerElement)
                return pass (childCounts.size() == 1 ? ReaderLimit::rootChildren : ReaderLimit::children);

            builder.openElement (name);
            elementId.clear();

            bool selfClosing = false;
            int attributes = 0;
            for (;;)
            {
                const auto before = i;
                skipSpace();
                if (i >= n)
                    return false;
                if (text[i] == '/')
                {
                    if (i + 1 >= n || text[i + 1] != '>')
                    {
                        // Cut right after the '/' of a self-closing tag: cut short, not damaged.
                        if (i + 1 >= n)
                            i = n;
                        return false;
                    }
                    i += 2;
                    selfClosing = true;
                    break;
                }
                if (text[i] == '>')
                {
                    ++i;
                    break;
                }
                if (i == before)
                    return false;
                const auto attribute = readName();
                if (attribute.empty())
                    return false;
                if (++attributes > StateContainer::maxPropertiesPerElement)
                    return pass (ReaderLimit::properties);
                if (++items > maxItems)
                    return pass (ReaderLimit::items);
                skipSpace();
                if (i >= n || text[i] != '=')
                    return false;
                ++i;
                skipSpace();
                if (i >= n || (text[i] != '"' && text[i] != '\''))
                    return false;
                const auto quote = text[i++];
                const auto start = i;
                value.clear();
                repaired = false;
                if (!readText (quote, &value) || i >= n)
                    return false;
                builder.attribute (attribute, text.substr (start, i - start), value);
                if (attribute == "id")
                    elementId = value;
                if (repaired && repairs != nullptr)
                    replaced.emplace_back (attribute, value);
                ++i;
            }

            if (repairs != nullptr)
            {
                const int index = !open.empty() && open.back() == "enumeration" ? childCounts.back() - 1 : -1;
                if (!replaced.empty())
                {
                    const auto quotedPath = path.quoted (open.size(), index, elementId);
                    for (const auto& [attribute, stored] : replaced)
                        repairs->add (RepairWarnings::charactersReplaced (textOf (attribute), quotedPath,
                                                                          textOf (stored)));
                    replaced.clear();
                }
                if (!selfClosing)
                    path.enter (open.size(), index, elementId);
            }

            if (!selfClosing)
            {
                open.push_back (name);
                childCounts.push_back (0);
                builder.openContent();
                if (static_cast<int> (open.size()) > maxDepth)
                    return pass (ReaderLimit::depth);
            }

            // Content up to the next element or close tag(s).
            while (!open.empty())
            {
                const auto content = i;
                if (!readText ('<', nullptr) || i >= n)
                    return false;
                // Text is read past: the element that held it is told (a writer writes only white space).
                for (auto k = content; k < i; ++k)
                    if (!XmlNames::isSpace (text[k]))
                    {
                        builder.heldText();
                        break;
                    }
                const auto rest = text.substr (i);
                if (rest.substr (0, 9) == "<![CDATA[")
                {
                    const auto end = text.find ("]]>", i + 9);
                    if (end == std::string_view::npos)
                        return false;
                    i = end + 3;
                    builder.heldText();
                }
                else if (rest.substr (0, 2) == "</")
                {
                    i += 2;
                    // A close tag of another element is named at its name, where it differs.
                    const auto closed = i;
                    if (readName() != open.back())
                    {
                        // A name that runs to the end of the text is cut short there.
                        if (i < n)
                            i = closed;
                        return false;
                    }
                    skipSpace();
                    if (i >= n || text[i] != '>')
                        return false;
                    ++i;
                    open.pop_back();
                    childCounts.pop_back();
                    builder.closeElement();
                }
                else
                    break; // a child element
            }
        } while (!open.empty());
        return true;
    }
    /** Whether a text overflows the library's number parsers: the exponent of a real number is summed in an
       int without a bound (more than nine significant exponent digits are undefined behaviour), and, when
       `integers` is set, an integer is negated after it wrapped. Any leading run of blanks, signs, digits and
       one point followed by an exponent counts. A flat tree's values are read by this code's own readers
       alone, which take any integer; a juce::ValueTree's may meet the library's integer reader. */
    bool hasOversizedExponent (const juce::String& text, bool integers)
    {
        auto p = text.toRawUTF8();
        while (*p != 0 && (static_cast<unsigned char> (*p) >= 0x80 || *p == ' ' || *p == '\t' || *p == '\r' ||
                           *p == '\n' || *p == '\v' || *p == '\f'))
            ++p;
        // The integer parser negates its wrapped value: "-2147483648" (and whatever wraps to it) overflows.
        if (integers && *p == '-')
        {
            uint32_t value32 = 0;
            uint64_t value64 = 0;
            for (auto q = p + 1; *q >= '0' && *q <= '9'; ++q)
            {
                value32 = value32 * 10u + static_cast<uint32_t> (*q - '0');
                value64 = value64 * 10u + static_cast<uint64_t> (*q - '0');
            }
            if (value32 == 0x80000000u || value64 == 0x8000000000000000u)
                return true;
        }
        return PrimitiveForms::hasOversizedExponent (p);
    }

    bool hasOversizedExponent (const juce::var& value, bool integers)
    {
        if (value.isString())
            return hasOversizedExponent (value.toString(), integers);
        if (const auto* items = value.getArray())
            for (const auto& item : *items)
                if (hasOversizedExponent (item, integers))
                    return true;
        return false;
    }

    /** Whether any value of the tree is a text that the library cannot safely read as a number (the writer
       never produces one). */
    template <class Tree> bool hasUnsafeNumbers (const Tree& tree)
    {
        std::vector<Tree> pending{tree};
        while (!pending.empty())
        {
            const auto node = pending.back();
            pending.pop_back();
            for (int i = 0; i < node.getNumProperties(); ++i)
                if (hasOversizedExponent (node.getProperty (node.getPropertyName (i)), true))
                    return true;
            for (int i = 0; i < node.getNumChildren(); ++i)
                pending.push_back (node.getChild (i));
        }
        return false;
    }

    juce::ValueTree withSafeNumbers (const juce::ValueTree& tree)
    {
        return hasUnsafeNumbers (tree) ? juce::ValueTree() : tree;
    }
} // namespace

namespace
{
    XmlProlog scanXmlProlog (const void* data, size_t size)
    {
        return data != nullptr ? XmlProlog::scan ({static_cast<const char*> (data), size}) : XmlProlog();
    }

    /** The bytes of the element name at the data (after its '<'), as far as they are a name. */
    std::string_view xmlNameAt (const void* data, size_t size, size_t at)
    {
        const std::string_view text (static_cast<const char*> (data), size);
        auto end = at;
        while (end < size && XmlNames::isNameByte (text[end]))
            ++end;
        return text.substr (at, end - at);
    }

    /** The name of a tag starting at `at` as it stands, whatever it holds: up to the white space, "/" or ">"
        that ends a tag's name, or the end of the data. */
    std::string_view xmlTagNameAt (const void* data, size_t size, size_t at)
    {
        const std::string_view text (static_cast<const char*> (data), size);
        auto end = at;
        while (end < size && !XmlNames::isSpace (text[end]) && text[end] != '/' && text[end] != '>')
            ++end;
        return text.substr (at, end - at);
    }

    /** The data as a quote shows its start: its first bytes, whatever they are, cut as every quote is (the
        quote reads the rest only to count it). */
    juce::String quoteOfStart (const void* data, size_t size)
    {
        return OutsideText::describeBytes (static_cast<const char*> (data), size);
    }

    /** The line and column of a position in XML text as an editor shows them ("3, column 14"): a line ends
        at LF, CR or CR LF, a column is a character, and a byte-order mark before `root` (where the prolog
        skips them) takes none. */
    juce::String xmlPosition (std::string_view text, size_t at, size_t root)
    {
        int line = 1, column = 1;
        for (size_t i = 0; i < at && i < text.size(); ++i)
        {
            const auto byte = static_cast<unsigned char> (text[i]);
            if (byte == '\r' || (byte == '\n' && (i == 0 || text[i - 1] != '\r')))
            {
                ++line;
                column = 1;
            }
            else if (byte == '\n')
                continue;
            else if (i < root && XmlProlog::isByteOrderMark (text, i))
                i += 2;
            else if ((byte & 0xc0) != 0x80)
                ++column;
        }
        return juce::String (line) + ", column " + juce::String (column);
    }

    /** What stands at a position of XML text, up to the end of its line, quoted. */
    juce::String xmlHeldAt (std::string_view text, size_t at)
    {
        const auto rest = text.substr (at);
        const auto held = rest.substr (0, rest.find_first_of ("\r\n"));
        return quoteOfStart (held.data(), held.size());
    }
} // namespace

bool StateContainer::isBinary (const void* data, int size, const juce::String& typeName)
{
    const auto name = typeName.toStdString();
    return !name.empty() && static_cast<int64_t> (size) > static_cast<int64_t> (name.size()) &&
           hasPrefix (data, size, name);
}

bool StateContainer::isZip (const void* data, int size)
{
    return hasPrefix (data, size, zipPrefix);
}

bool StateContainer::isZipFile (const void* data, int size)
{
    return hasPrefix (data, size, zipFilePrefix);
}

namespace
{
    bool isGzip (const uint8_t* b)
    {
        return b[0] == 0x1f && b[1] == 0x8b;
    }

    /** The header of a zlib stream: compression method 8, a window of at most 32 KiB and a check that makes
        the two bytes a multiple of 31. */
    bool isZlibHeader (const uint8_t* b)
    {
        return (b[0] & 0x0f) == 8 && (b[0] >> 4) <= 7 && ((b[0] << 8) | b[1]) % 31 == 0;
    }
} // namespace

bool StateContainer::isPackedStream (const void* data, size_t size)
{
    const auto* b = static_cast<const uint8_t*> (data);
    return data != nullptr && size >= 2 && (isGzip (b) || isZlibHeader (b));
}

juce::String StateContainer::describeUnknownData (const void* data, int size, const juce::String& typeName,
                                                  LoadedKind kind, const char* subject)
{
    const juce::String what (subject);
    const juce::String one (LoadReport::nounOf (kind)), many = one + "s";
    if (data == nullptr || size <= 0)
        return what + " is empty.";
    const auto length = static_cast<size_t> (size);
    const auto* b = static_cast<const uint8_t*> (data);
    const bool utf16Mark = size >= 2 && ((b[0] == 0xff && b[1] == 0xfe) || (b[0] == 0xfe && b[1] == 0xff));
    const bool utf16Text = size >= 4 && ((b[0] == '<' && b[1] == 0 && b[2] == '?' && b[3] == 0) ||
                                         (b[0] == 0 && b[1] == '<' && b[2] == 0 && b[3] == '?'));
    if (utf16Mark || utf16Text)
        return what + " is text in UTF-16, and " + many + " are stored as UTF-8 text.";
    if (size >= 2 && isGzip (b))
        return what + " is packed with gzip, and " + many + " are not stored that way.";
    if (size >= 2 && isZlibHeader (b))
        return what + " is packed without the \"#zip#\" mark that packed " + many + " begin with.";

    using Found = XmlProlog::Found;
    const auto prolog = scanXmlProlog (data, length);
    const auto rootName = "\"" + typeName + "\"";
    switch (prolog.found)
    {
    case Found::root:
    {
        // Quoted whole, up to where a tag's name ends: a character no name holds (a control) is shown by
        // its number inside it, not taken for its end.
        const auto name = xmlTagNameAt (data, length, prolog.root + 1);
        return what + " is XML text whose root element is " +
               OutsideText::describeNameBytes (name.data(), name.size()) + ", and a " + one + "'s is " +
               rootName + ".";
    }
    case Found::documentType:
        return what + " is XML text with a document type declaration, which no " + one + " holds.";
    case Found::strayMarkup:
    {
        const std::string_view text (static_cast<const char*> (data), length);
        return what + " is XML text that holds " + xmlHeldAt (text, prolog.root) + " at line " +
               xmlPosition (text, prolog.root, prolog.root) +
               ", before its root element, where XML text holds only comments and processing instructions.";
    }
    case Found::unendedComment:
    case Found::unendedInstruction:
    {
        const std::string_view text (static_cast<const char*> (data), length);
        return what + " is XML text whose " +
               (prolog.found == Found::unendedComment ? "comment" : "processing instruction") + " at line " +
               xmlPosition (text, prolog.root, prolog.root) + ", before its root element, does not end.";
    }
    case Found::noElement:
        return what + " is XML text without a root element.";
    case Found::beyondBound:
        return what + " holds no XML root element within its first " +
               juce::String (static_cast<juce::int64> (XmlProlog::maxBytes)) + " bytes.";
    case Found::notXml:
    default:
        break;
    }
    return what + " (" + juce::String (size) + (size == 1 ? " byte" : " bytes") + ") is of no kind a " + one +
           " is stored in: it begins " + quoteOfStart (data, length) + ".";
}

bool StateContainer::isXml (const void* data, int size, const juce::String& typeName)
{
    if (size <= 0)
        return false;
    const auto length = static_cast<size_t> (size);
    const auto prolog = scanXmlProlog (data, length);
    if (prolog.found != XmlProlog::Found::root)
        return false;
    // The root's name, ending there (the tag itself may end far beyond, after a long program name): whatever
    // follows it that no tag holds there (a '=', a control character) or the end of data cut short is damage
    // of a preset, which the reader names where it stands.
    return xmlNameAt (data, length, prolog.root + 1) == typeName.toStdString();
}

juce::String StateContainer::describeLimit (ReaderLimit limit)
{
    const auto most = [] (const char* what, int count)
    {
        return juce::String ("The document holds ") + what + " than the reader takes (" +
               juce::String (count) + ").";
    };
    switch (limit)
    {
    case ReaderLimit::depth:
        return most ("elements nested deeper", maxTreeDepth);
    case ReaderLimit::items:
        return most ("more elements, attributes and items", maxTreeItems);
    case ReaderLimit::properties:
        return most ("an element with more attributes", maxPropertiesPerElement);
    case ReaderLimit::children:
        return most ("an element with more children", maxChildrenPerElement);
    case ReaderLimit::rootChildren:
        return most ("more elements at its root", maxChildrenPerElement);
    // Only references in forms that no save writes are counted.
    case ReaderLimit::referencesInText:
        return most ("a text with more character references written as no save writes them",
                     maxReferencesPerText);
    case ReaderLimit::referencesInDocument:
        return most ("more character references written as no save writes them", maxReferencesPerDocument);
    case ReaderLimit::none:
    default:
        return {};
    }
}

juce::ValueTree StateContainer::readBinary (const void* data, size_t size)
{
    const auto tree = BinaryTreeReader (data, size, maxTreeDepth, maxTreeItems).read();
    return tree.isValid() ? withSafeNumbers (tree) : tree;
}

namespace
{
    /** The lines of texts in which characters that are no text were replaced, as a document's reader found
        them: the first few, and a count of the rest. */
    void addReplacedTexts (juce::StringArray& repairs, const juce::StringArray& found)
    {
        // A damaged document can hold such a text in every value: the first few are named, the rest counted.
        CappedList replaced ("text held characters that are no text, replaced the same way",
                             "texts held characters that are no text, replaced the same way");
        for (const auto& line : found)
            replaced.add (line);
        replaced.appendTo (repairs);
    }

    bool holdsOneOf (const juce::var& value, const std::unordered_set<const void*>& texts)
    {
        if (value.isString())
            return texts.count (value.toString().getCharPointer().getAddress()) > 0;
        if (const auto* items = value.getArray())
            return std::any_of (items->begin(), items->end(),
                                [&texts] (const juce::var& item) { return holdsOneOf (item, texts); });
        return false;
    }

    /** A line for each value of a binary document's tree that holds one of the texts the reader replaced
        characters in (known by their characters' address, which every value holding one shares), named by
        its path as the XML reader names it: one walk in the document's order, made only when there are any.
     */
    juce::StringArray replacedTextLines (FlatTree& tree, const std::vector<juce::String>& replaced)
    {
        static const juce::Identifier listType ("enumeration"), id ("id");
        std::unordered_set<const void*> texts;
        for (const auto& text : replaced)
            texts.insert (text.getCharPointer().getAddress());
        juce::StringArray lines;
        RepairWarnings::StoredPath path;
        struct Pending
        {
            FlatTree::Node node;
            size_t depth;
            int index;
        };
        std::vector<Pending> pending{{tree.getRoot(), 0, -1}};
        while (!pending.empty())
        {
            const auto [node, depth, index] = pending.back();
            pending.pop_back();
            const auto ownId = node[id].toString();
            const std::string_view idBytes (ownId.toRawUTF8(), ownId.getNumBytesAsUTF8());
            for (int p = 0; p < node.getNumProperties(); ++p)
            {
                const auto name = node.getPropertyName (p);
                const auto& value = node.getProperty (name);
                if (holdsOneOf (value, texts))
                    lines.add (RepairWarnings::charactersReplaced (
                        name.toString(), path.quoted (depth, index, idBytes), value.toString()));
            }
            if (node.getNumChildren() == 0)
                continue;
            path.enter (depth, index, idBytes);
            const bool list = node.getType() == listType;
            for (int c = node.getNumChildren(); --c >= 0;)
                pending.push_back ({node.getChild (c), depth + 1, list ? c : -1});
        }
        return lines;
    }

    juce::String binaryDamage (const BinaryTreeReader& reader)
    {
        const auto& element = reader.getFailedElement();
        const auto where = element.isEmpty() ? juce::String ("before its first element")
                                             : "inside the element " + OutsideText::quoteName (element);
        switch (reader.getFailure())
        {
        case BinaryTreeReader::Failure::cutShort:
            return "The document's data is cut short: it ends " + where + ".";
        case BinaryTreeReader::Failure::countPastData:
            return "The document's data is damaged: a count " + where + " claims " +
                   juce::String (reader.getClaimedCount()) + " entries, more than the " +
                   juce::String (static_cast<juce::int64> (reader.getBytesLeft())) +
                   " bytes after it can hold.";
        case BinaryTreeReader::Failure::malformed:
        case BinaryTreeReader::Failure::limit:
        case BinaryTreeReader::Failure::none:
        default:
            return "The document's data is damaged: it holds bytes no document holds " + where + ".";
        }
    }
} // namespace

bool StateContainer::readBinary (const void* data, size_t size, FlatTree& tree, juce::String* damage,
                                 ReaderLimit* passed, juce::StringArray* repairs)
{
    BinaryTreeReader reader (data, size, maxTreeDepth, maxTreeItems);
    if (!reader.read (tree))
    {
        // A limit the data passes is named as the XML reader names it; anything else says what is damaged.
        if (reader.getFailure() == BinaryTreeReader::Failure::limit)
        {
            if (passed != nullptr)
                *passed = reader.getPassedLimit();
        }
        else if (damage != nullptr)
            *damage = binaryDamage (reader);
        return false;
    }
    // Every property of a tree just read belongs to one of its elements: a walk over the values suffices.
    // Only a text can hold an oversized exponent, itself or as an array's item: without arrays, the texts
    // (each held once) are all there is to look at, not the hundreds of thousands of numbers.
    const auto unsafe = [] (const juce::var& value) { return hasOversizedExponent (value, false); };
    if (reader.hasReadArrays() ? tree.anyValue (unsafe) : tree.anyText (unsafe))
    {
        tree.clear();
        if (damage != nullptr)
            *damage = "The document's data is damaged: it holds a number whose exponent has more digits than "
                      "any number has.";
        return false;
    }
    if (repairs != nullptr && reader.getCutTextCount() > 0)
        repairs->add (RepairWarnings::textsCutAtZero (tree, reader.getCutTexts(), reader.getCutTextCount()));
    if (repairs != nullptr && !reader.getReplacedTexts().empty())
        addReplacedTexts (*repairs, replacedTextLines (tree, reader.getReplacedTexts()));
    return true;
}

namespace
{
    /** The text a document's XML holds: all of its bytes. The reader reads them up to the root's close tag;
        a zero byte or malformed UTF-8 inside an attribute becomes U+FFFD there (see `readPlainXmlDocument`),
        and anywhere else in the markup ends the reading as other malformed markup does. */
    std::optional<std::string_view> xmlText (const void* data, size_t size)
    {
        if (data == nullptr)
            return std::nullopt;
        // What comes before the root element (byte-order marks, the declaration, comments) is no part of the
        // tree; where no root element is found, the reader refuses the text from its start.
        const auto prolog = scanXmlProlog (data, size);
        const auto start = prolog.found == XmlProlog::Found::root ? prolog.root : 0;
        return std::string_view (static_cast<const char*> (data) + start, size - start);
    }
} // namespace

juce::ValueTree StateContainer::readXml (const void* data, size_t size)
{
    const auto bytes = xmlText (data, size);
    if (!bytes.has_value())
        return {};
    juce::ValueTree tree;
    ValueTreeBuilder builder (tree);
    if (!readPlainXmlDocument (*bytes, maxTreeDepth, maxTreeItems, builder))
    {
        dismantle (tree);
        return {};
    }
    return withSafeNumbers (tree);
}

namespace
{
    /** The character at a position of text when it is one a quote of a name shows by its number (one that
        shows nothing, or looks like a space and is none), else 0. */
    uint32_t hiddenCharacterAt (std::string_view text, size_t at)
    {
        const auto* s = reinterpret_cast<const uint8_t*> (text.data()) + at;
        const auto length = Utf8::sequenceLength (s, text.size() - at);
        if (length < 2)
            return 0;
        const auto c = Utf8::decode (s, length);
        return OutsideText::isShownByNumberInName (c) ? c : 0;
    }

    /** An attribute's name at a position of a tag, up to where it ends (a space, "=", "/" or ">"). */
    std::string_view attributeNameAt (std::string_view text, size_t at)
    {
        auto end = at;
        while (end < text.size() && !XmlNames::isSpace (text[end]) && text[end] != '=' && text[end] != '/' &&
               text[end] != '>')
            ++end;
        return text.substr (at, end - at);
    }

    /** Where the XML reader stopped in the text, in the user's words: the line and column (counted in
        characters), and what stands there, up to the end of its line. */
    juce::String xmlDamage (std::string_view text, size_t at, size_t root)
    {
        const auto where = "line " + xmlPosition (text, at, root);
        if (at >= text.size())
            return "The document's XML text is cut short: it ends at " + where +
                   ", before its root element is closed.";
        // A character that shows nothing (or looks like a space) inside an element's or an attribute's name
        // (which ends the name) would make the name look whole in an editor: the name is quoted as it stands,
        // the character by its number.
        if (const auto hidden = hiddenCharacterAt (text, at); hidden != 0)
        {
            auto start = at;
            while (start > 0 && XmlNames::isNameByte (text[start - 1]))
                --start;
            const auto tagStart = start > 0 && text[start - 1] == '/' ? start - 1 : start;
            const auto what =
                (OutsideText::isShownByNumber (hidden)
                     ? juce::String (" holds a character that shows nothing (U+")
                     : juce::String (" holds a character that looks like a space and is none (U+")) +
                juce::String::toHexString (static_cast<int> (hidden)).toUpperCase().paddedLeft ('0', 4) +
                ").";
            if (tagStart > 0 && text[tagStart - 1] == '<')
            {
                const auto name = xmlTagNameAt (text.data(), text.size(), start);
                return "The document's XML text is damaged at " + where + ", where the element name " +
                       OutsideText::describeNameBytes (name.data(), name.size()) + what;
            }
            // After a space inside a tag: an attribute's name, of the element the tag opens.
            if (start > 0 && XmlNames::isSpace (text[start - 1]))
            {
                const auto open = text.rfind ('<', start);
                const auto close = text.rfind ('>', start);
                if (open != std::string_view::npos && (close == std::string_view::npos || close < open))
                {
                    const auto name = attributeNameAt (text, start);
                    const auto element = xmlTagNameAt (text.data(), text.size(), open + 1);
                    return "The document's XML text is damaged at " + where + ", where the attribute name " +
                           OutsideText::describeNameBytes (name.data(), name.size()) + " of the element " +
                           OutsideText::describeNameBytes (element.data(), element.size()) + what;
                }
            }
        }
        return "The document's XML text is damaged at " + where + ", where it holds " + xmlHeldAt (text, at) +
               ".";
    }
} // namespace

bool StateContainer::readXml (const void* data, size_t size, FlatTree& tree, juce::StringArray* repairs,
                              ReaderLimit* passed, juce::String* damage)
{
    tree.clear();
    const auto bytes = xmlText (data, size);
    if (!bytes.has_value())
        return false;
    // A saved document's elements take some 60 bytes of XML each, with one or two attributes.
    tree.reserve (bytes->size() / 60, bytes->size() / 40);
    FlatTreeBuilder builder (tree);
    juce::StringArray found;
    auto limit = ReaderLimit::none;
    size_t stoppedAt = 0;
    if (!readPlainXmlDocument (*bytes, maxTreeDepth, maxTreeItems, builder, &found, &limit, &stoppedAt))
    {
        tree.clear();
        if (passed != nullptr)
            *passed = limit;
        // Counted in the whole text, as an editor shows it: what came before the root element included.
        if (limit == ReaderLimit::none && damage != nullptr)
        {
            const auto root = static_cast<size_t> (bytes->data() - static_cast<const char*> (data));
            *damage = xmlDamage ({static_cast<const char*> (data), size}, stoppedAt + root, root);
        }
        return false;
    }
    if (tree.anyValue ([] (const juce::var& value) { return hasOversizedExponent (value, false); }))
    {
        tree.clear();
        if (damage != nullptr)
            *damage = "The document's XML text is damaged: it holds a number whose exponent has more digits "
                      "than any number has.";
        return false;
    }
    if (repairs != nullptr)
        addReplacedTexts (*repairs, found);
    return true;
}

StateContainer::Unpacked StateContainer::inflateZlib (const void* data, size_t size,
                                                      juce::MemoryBlock& destination)
{
    return inflateBounded (data, size, MAX_WBITS, maxExpandedBytes, destination);
}

SpareRoom<StateContainer::UnpackedBytes::Room>& StateContainer::UnpackedBytes::spareRoom()
{
    static SpareRoom<Room> spare;
    return spare;
}

StateContainer::UnpackedBytes::UnpackedBytes()
{
    spareRoom().exchange (m_room);
}

StateContainer::UnpackedBytes::~UnpackedBytes()
{
    constexpr size_t smallestKept = 256u * 1024u;
    if (m_room.capacity < smallestKept || m_room.capacity > maxKeptUnpackingBytes)
        return;
    spareRoom().exchange (m_room);
}

char* StateContainer::UnpackedBytes::roomFor (size_t bytes)
{
    m_size = 0;
    if (bytes > m_room.capacity)
    {
        // The bytes held go first: room for both at once would be needed for nothing.
        m_room = {};
        m_room.bytes = allocateRoom (bytes);
        m_room.capacity = roomSize (bytes);
    }
    return m_room.bytes.get();
}

StateContainer::Unpacked StateContainer::inflateZlib (const void* data, size_t size,
                                                      UnpackedBytes& destination)
{
    size_t produced = 0;
    const auto outcome = inflateBounded (
        data, size, MAX_WBITS, maxExpandedBytes, destination.m_room.capacity,
        [&destination] (size_t bytes) { return destination.roomFor (bytes); }, produced);
    destination.m_size = produced;
    return outcome;
}

namespace
{
    /** Extracts the archive entry into room as inflateBounded() inflates (the room's content is undefined
        unless the answer is ok, `produced` then the entry's size). */
    template <class RoomFor>
    StateContainer::Unpacked extractEntry (const void* data, size_t size, const juce::String& entryName,
                                           size_t room, RoomFor&& roomFor, size_t& produced)
    {
        produced = 0;
        if (data == nullptr)
            return StateContainer::Unpacked::corrupt;
        const auto* archive = static_cast<const uint8_t*> (data);

        // End of central directory record: 22 bytes plus a comment of up to 65535 bytes, at the very end.
        constexpr size_t endRecordSize = 22;
        if (size < endRecordSize)
            return StateContainer::Unpacked::corrupt;
        size_t endRecord = SIZE_MAX;
        const size_t searchStart = size > endRecordSize + 65535 ? size - endRecordSize - 65535 : 0;
        for (size_t p = size - endRecordSize + 1; p-- > searchStart;)
        {
            if (readLE32 (archive + p) == 0x06054b50)
            {
                endRecord = p;
                break;
            }
        }
        if (endRecord == SIZE_MAX)
            return StateContainer::Unpacked::corrupt;

        const auto entryCount = readLE16 (archive + endRecord + 10);
        const size_t directorySize = readLE32 (archive + endRecord + 12);
        const size_t directoryOffset = readLE32 (archive + endRecord + 16);
        if (directoryOffset > endRecord || directorySize > endRecord - directoryOffset)
            return StateContainer::Unpacked::corrupt;

        const auto wanted = entryName.toStdString();
        size_t position = directoryOffset;
        const size_t directoryEnd = directoryOffset + directorySize;
        for (int i = 0; i < entryCount; ++i)
        {
            constexpr size_t headerSize = 46;
            if (directoryEnd - position < headerSize || readLE32 (archive + position) != 0x02014b50)
                return StateContainer::Unpacked::corrupt;
            const auto* header = archive + position;
            const size_t nameLength = readLE16 (header + 28);
            const size_t extraLength = readLE16 (header + 30);
            const size_t commentLength = readLE16 (header + 32);
            const size_t recordSize = headerSize + nameLength + extraLength + commentLength;
            if (directoryEnd - position < recordSize)
                return StateContainer::Unpacked::corrupt;

            const std::string_view name (reinterpret_cast<const char*> (header + headerSize), nameLength);
            if (name != wanted)
            {
                position += recordSize;
                continue;
            }

            const auto flags = readLE16 (header + 8);
            const auto method = readLE16 (header + 10);
            const auto checksum = readLE32 (header + 16);
            const size_t compressedSize = readLE32 (header + 20);
            const size_t uncompressedSize = readLE32 (header + 24);
            const size_t localOffset = readLE32 (header + 42);

            if ((flags & 1u) != 0 || (method != 0 && method != 8))
                return StateContainer::Unpacked::corrupt; // encrypted, or a method this format never uses
            if (uncompressedSize > StateContainer::maxExpandedBytes)
                return StateContainer::Unpacked::tooLarge;

            // The local header names the same entry; its data must lie inside the archive.
            constexpr size_t localHeaderSize = 30;
            if (localOffset > size || size - localOffset < localHeaderSize ||
                readLE32 (archive + localOffset) != 0x04034b50)
                return StateContainer::Unpacked::corrupt;
            const size_t dataStart = localOffset + localHeaderSize + readLE16 (archive + localOffset + 26) +
                                     readLE16 (archive + localOffset + 28);
            if (dataStart > size || compressedSize > size - dataStart)
                return StateContainer::Unpacked::corrupt;

            const auto* content = archive + dataStart;
            if (method == 0)
            {
                if (compressedSize != uncompressedSize)
                    return StateContainer::Unpacked::corrupt;
                if (compressedSize > 0)
                    std::memcpy (roomFor (compressedSize), content, compressedSize);
                produced = compressedSize;
            }
            else
            {
                const auto outcome = inflateBounded (content, compressedSize, -MAX_WBITS, uncompressedSize,
                                                     room, roomFor, produced);
                if (outcome == StateContainer::Unpacked::tooLarge)
                    return StateContainer::Unpacked::corrupt; // more data than the entry declares
                if (outcome != StateContainer::Unpacked::ok || produced != uncompressedSize)
                    return StateContainer::Unpacked::corrupt;
            }

            // The room holds the bytes already: asking for no more than them keeps them.
            const auto* entry = produced > 0 ? roomFor (produced) : nullptr;
            const auto actual =
                crc32 (0L, reinterpret_cast<const Bytef*> (entry), static_cast<uInt> (produced));
            if (static_cast<uint32_t> (actual) != checksum)
                return StateContainer::Unpacked::corrupt;
            return StateContainer::Unpacked::ok;
        }
        return StateContainer::Unpacked::corrupt;
    }
} // namespace

StateContainer::Unpacked StateContainer::extractZipEntry (const void* data, size_t size,
                                                          const juce::String& entryName,
                                                          juce::MemoryBlock& destination)
{
    destination.reset();
    size_t produced = 0;
    const auto outcome = extractEntry (data, size, entryName, 0, roomIn (destination), produced);
    destination.setSize (outcome == Unpacked::ok ? produced : 0);
    return outcome;
}

StateContainer::Unpacked StateContainer::extractZipEntry (const void* data, size_t size,
                                                          const juce::String& entryName,
                                                          UnpackedBytes& destination)
{
    size_t produced = 0;
    const auto outcome = extractEntry (
        data, size, entryName, destination.m_room.capacity,
        [&destination] (size_t bytes) { return destination.roomFor (bytes); }, produced);
    destination.m_size = outcome == Unpacked::ok ? produced : 0;
    return outcome;
}

namespace
{
    void removeChildrenLeavesFirst (juce::ValueTree& tree)
    {
        for (int i = tree.getNumChildren(); --i >= 0;)
        {
            // A subtree held elsewhere as well (this handle and its parent's make two) is only detached.
            auto child = tree.getChild (i);
            if (child.getNumChildren() > 0 && child.getReferenceCount() == 2)
                removeChildrenLeavesFirst (child);
        }
        tree.removeAllChildren (nullptr);
    }
} // namespace

void StateContainer::dismantle (juce::ValueTree& tree)
{
    // Leaves first: a node that leaves its parent tells its whole subtree, so removing a full subtree costs
    // its size, and taking a tree apart top-down (as its destructor does) its size times its depth.
    if (tree.isValid() && tree.getReferenceCount() == 1)
        removeChildrenLeavesFirst (tree);
    tree = juce::ValueTree();
}

void StateContainer::appendBinary (const juce::ValueTree& tree, juce::MemoryBlock& destination)
{
    juce::MemoryOutputStream output (destination, true);
    tree.writeToStream (output);
}

void StateContainer::appendZip (const juce::ValueTree& tree, juce::MemoryBlock& destination)
{
    // The tree goes to memory first and through the compressor in one piece: the library's tree writer makes
    // a few small writes per value, and the compressor would run once for each of them.
    juce::MemoryOutputStream raw;
    tree.writeToStream (raw);
    appendZip (raw.getData(), raw.getDataSize(), destination);
}

void StateContainer::appendZip (const void* binaryTree, size_t size, juce::MemoryBlock& destination)
{
    // A standard zlib stream (what every earlier build inflates), made in one pass by libdeflate: at its
    // fastest level it packs saved documents about as tightly as zlib's default level, several times faster.
    struct Compressor
    {
        libdeflate_compressor* compressor = libdeflate_alloc_compressor (1);
        ~Compressor() { libdeflate_free_compressor (compressor); }
    } packer;
    if (packer.compressor == nullptr)
        throw std::bad_alloc();
    const auto prefixSize = std::strlen (zipPrefix) + 1;
    const auto start = destination.getSize();
    const auto bound = libdeflate_zlib_compress_bound (packer.compressor, size);
    destination.setSize (start + prefixSize + bound);
    auto* out = static_cast<char*> (destination.getData()) + start;
    std::memcpy (out, zipPrefix, prefixSize);
    const auto packed =
        libdeflate_zlib_compress (packer.compressor, binaryTree, size, out + prefixSize, bound);
    jassert (packed > 0); // the bound always fits
    destination.setSize (start + prefixSize + packed);
}

juce::String StateContainer::toXmlText (const juce::ValueTree& tree)
{
    std::string text;
    if (tree.isValid())
        XmlTextWriter::write (tree, text);
    return juce::String::fromUTF8 (text.data(), static_cast<int> (text.size()));
}

void StateContainer::appendXml (const juce::ValueTree& tree, juce::MemoryBlock& destination)
{
    if (!tree.isValid())
        return;
    std::string text;
    XmlTextWriter::write (tree, text);
    destination.append (text.data(), text.size());
}

void StateContainer::appendZipFile (const juce::ValueTree& tree, juce::MemoryBlock& destination,
                                    juce::Time entryTime)
{
    // The XML text goes to a buffer of its own first; the archive holds it as its one entry "data".
    juce::MemoryBlock xml;
    appendXml (tree, xml);

    juce::MemoryOutputStream output (destination, true);
    output.write (zipFilePrefix, std::strlen (zipFilePrefix) + 1);
    juce::ZipFile::Builder builder;
    builder.addEntry (new juce::MemoryInputStream (xml, true), 9, zipFileEntryName, entryTime);
    builder.writeToStream (output, nullptr);
}
} // namespace wr
