#pragma once

#include "state/persist/LoadReport.h"
#include "state/persist/ReaderLimit.h"
#include "state/codec/FlatTree.h"
#include "state/codec/LargeRoom.h"

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <cstddef>

namespace wr
{
template <class Room> class SpareRoom;

/** The four containers a stored document comes in, and the limits under which they are opened.

    Binary:  the tree in JUCE's binary value-tree stream form ("<type>\0" ...).
    Zip:     "#zip#", a zero byte, then a zlib stream (RFC 1950) of a complete inner container.
    Xml:     XML text whose first tag after the declaration is the root element.
    ZipFile: "#zipFile#", a zero byte, then a ZIP archive whose entry "data" holds the XML text.

    Every byte handed to the readers comes from outside (host chunks, preset and program files): they never
    read outside the data they are given, never allocate more than the limits below, and answer an invalid
    tree or false instead of a partial result. */
class StateContainer
{
public:
    /** Largest unpacked container (inflated "#zip#" data, a ZIP entry's content). */
    static constexpr size_t maxExpandedBytes = 32u * 1024u * 1024u;
    /** How many compressed containers may be wrapped around each other. */
    static constexpr int maxNestedContainers = 3;
    /** Deepest element nesting of a document tree (binary or XML). */
    static constexpr int maxTreeDepth = 128;
    /** Most elements, properties and array items one document tree may hold. */
    static constexpr int maxTreeItems = 1000000;
    /** Most properties of one element (a document element has a handful) and most children of one element
        (the longest lists are a wave's 500 points). Lists longer than a document can hold would otherwise
        make the decoder build every extra element before it trims the list, and many properties on one
        element cost quadratic time to set. */
    static constexpr int maxPropertiesPerElement = 64;
    static constexpr int maxChildrenPerElement = 4096;
    /** Most character references in one attribute or text of an XML document, and in the whole document, of
        the forms no XML writer of the document writes ("&#65;", "&#x41;", "&apos;", "&#0233;"): what a writer
        writes ("&amp;", "&#233;" from earlier builds, as many as the text holds characters) is not counted,
        so that every document saved is read back. They were set for the library's parser, whose time grew
        faster than linearly with the references of one text; the reader's time grows only with the
        document's size, whatever it holds. */
    static constexpr int maxReferencesPerText = 20000;
    static constexpr int maxReferencesPerDocument = 100000;

    static const char* const zipPrefix;        // "#zip#"
    static const char* const zipFilePrefix;    // "#zipFile#"
    static const char* const zipFileEntryName; // "data"

    /** True when the data begins with the type name followed by a zero byte (and holds more than the name).
     */
    static bool isBinary (const void* data, int size, const juce::String& typeName);
    /** True when the data begins with "#zip#" and a zero byte. */
    static bool isZip (const void* data, int size);
    /** True when the data begins with "#zipFile#" and a zero byte. */
    static bool isZipFile (const void* data, int size);
    /** True when the data is XML text whose root element is "typeName": after what may come before it
        (`XmlProlog`: UTF-8 byte-order marks, white space, the declaration, processing instructions and
        comments, within its first bytes), the opening "<typeName" followed by white space, "/", ">" or the
        end of the data (the tag may end far beyond). */
    static bool isXml (const void* data, int size, const juce::String& typeName);
    /** Why data that no loader recognises is no preset (or what else `kind` names) of the document type
        "typeName", in the user's words: what its first bytes tell (no bytes, UTF-16 text, a gzip file, a zlib
        stream without the "#zip#" mark, XML text of another root element or of none), else how long it is
        and how it begins, quoted. `subject` is what the line calls the data (the content of a packed
        container is named as the data itself is). */
    static juce::String describeUnknownData (const void* data, int size, const juce::String& typeName,
                                             LoadedKind kind = LoadedKind::preset,
                                             const char* subject = "The data");
    /** Whether the data begins as a gzip file or a zlib stream does. */
    static bool isPackedStream (const void* data, size_t size);

    /** Reads one tree in the binary stream form; bytes after it are ignored. Invalid when the data is
        truncated, corrupt, or beyond the limits above. */
    static juce::ValueTree readBinary (const void* data, size_t size);
    /** The same tree into a flat tree; false (leaving it empty) where the other answers an invalid tree. A
        count is first checked against the bytes after it: one they cannot hold is damage, named in `damage`
        (when given) with what was cut or damaged; one they hold that passes a limit above sets `passed` (when
        given) to it, as the XML reader does. Texts that held a zero byte are read up to it, as the library
        reads them, and named in one line added to `repairs` (when given). */
    static bool readBinary (const void* data, size_t size, FlatTree& tree, juce::String* damage = nullptr,
                            ReaderLimit* passed = nullptr, juce::StringArray* repairs = nullptr);

    /** Parses XML text (up to the root's close tag within size bytes) into a tree. Invalid when the text
        does not parse or is beyond the limits above. */
    static juce::ValueTree readXml (const void* data, size_t size);
    /** The same tree into a flat tree; false (leaving it empty) where the other answers an invalid tree. A
        character in an attribute that is no text (a numeric reference to none, a zero byte, malformed UTF-8)
        is read as U+FFFD; each value that held one adds a sentence naming it to `repairs`, when given. When a
        limit above was why the text was not read, `passed` (when given) is set to it; else `damage` (when
        given) says where the text is cut short or damaged and what stands there. */
    static bool readXml (const void* data, size_t size, FlatTree& tree, juce::StringArray* repairs = nullptr,
                         ReaderLimit* passed = nullptr, juce::String* damage = nullptr);
    /** Why a document that passed a limit was refused, naming the limit. */
    static juce::String describeLimit (ReaderLimit limit);

    enum class Unpacked
    {
        ok,
        corrupt,
        tooLarge
    };

    /** Unpacked bytes in room that outlives them. Inflating writes into memory the process has not touched
        yet unless room is kept: a large document's room (up to maxKeptUnpackingBytes, one room for the
        whole process) goes back when these bytes are released and is taken by the next unpacking, so
        reading a large document again neither faults in fresh pages nor inflates twice to find the size. */
    class UnpackedBytes
    {
    public:
        UnpackedBytes();
        ~UnpackedBytes();
        UnpackedBytes (const UnpackedBytes&) = delete;
        UnpackedBytes& operator= (const UnpackedBytes&) = delete;

        const void* getData() const noexcept { return m_room.bytes.get(); }
        size_t getSize() const noexcept { return m_size; }
        bool isEmpty() const noexcept { return m_size == 0; }

    private:
        friend class StateContainer;
        /** Room for at least that many bytes, which hold nothing once it had to grow. Taken in whole huge
            pages where large (allocateRoom), so that the first unpacking in a process is faulted in a few
            times rather than once per 4 KiB. */
        char* roomFor (size_t bytes);

        struct Room
        {
            RoomBytes bytes;
            size_t capacity = 0;
        };
        /** The room kept between unpackings. */
        static SpareRoom<Room>& spareRoom();

        Room m_room;
        size_t m_size = 0;
    };
    /** The most room kept between unpackings (smaller room than 256 KiB is not kept: it fills quickly). */
    static constexpr size_t maxKeptUnpackingBytes = 16u * 1024u * 1024u;

    /** Inflates a complete zlib stream into destination (replacing its content). corrupt when the stream is
        damaged or ends early, tooLarge when it would inflate past maxExpandedBytes. */
    static Unpacked inflateZlib (const void* data, size_t size, juce::MemoryBlock& destination);
    static Unpacked inflateZlib (const void* data, size_t size, UnpackedBytes& destination);

    /** Extracts the content of the archive entry named exactly entryName. corrupt when the archive has no
       such entry or the entry cannot be read (sizes or offsets outside the archive, unknown method,
       encryption, damaged data, wrong checksum); tooLarge when its declared or actual size passes
       maxExpandedBytes. */
    static Unpacked extractZipEntry (const void* data, size_t size, const juce::String& entryName,
                                     juce::MemoryBlock& destination);
    static Unpacked extractZipEntry (const void* data, size_t size, const juce::String& entryName,
                                     UnpackedBytes& destination);

    /** Writers: each appends its container behind what the destination already holds. */
    /** Releases a tree that nothing else refers to, leaves first, in time proportional to its size (the
        library's own release takes its size times its depth); a tree still shared is only let go of. */
    static void dismantle (juce::ValueTree& tree);

    static void appendBinary (const juce::ValueTree& tree, juce::MemoryBlock& destination);
    static void appendZip (const juce::ValueTree& tree, juce::MemoryBlock& destination);
    /** The zip container of a tree already in its binary form. */
    static void appendZip (const void* binaryTree, size_t size, juce::MemoryBlock& destination);
    static void appendXml (const juce::ValueTree& tree, juce::MemoryBlock& destination);
    static void appendZipFile (const juce::ValueTree& tree, juce::MemoryBlock& destination,
                               juce::Time entryTime);

    /** The XML text of a tree, laid out as the XML library's default text format lays it out, its characters
        as `XmlTextWriter` writes them (what the XML reader reads back as they were). */
    static juce::String toXmlText (const juce::ValueTree& tree);
};
} // namespace wr
