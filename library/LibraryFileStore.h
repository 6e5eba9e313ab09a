#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <optional>

namespace wr
{
/** Library files (preset files and pack pictures) are named by the lowercase hexadecimal MD5 digest of
    their base64url text, the form in which the library service hands them over, one per line. */
namespace LibraryFileStore
{
    /** RFC 1321. */
    std::array<std::uint8_t, 16> md5 (const void* data, size_t size);

    /** The 32 lowercase hexadecimal digits of the MD5 digest of the bytes. */
    juce::String md5Hex (const void* data, size_t size);
    /** The 32 lowercase hexadecimal digits of the MD5 digest of the text's UTF-8 bytes. */
    juce::String md5Hex (const juce::String& text);

    /** Unpadded base64url (RFC 4648, section 5). */
    juce::String encodeBase64Url (const void* data, size_t size);
    /** The bytes of an unpadded (or padded) base64url text; none for any other character or a
        length that no encoding has. */
    std::optional<juce::MemoryBlock> decodeBase64Url (const juce::String& text);

    /** The name of a file's content: `md5Hex` of its base64url text. */
    juce::String nameOf (const juce::MemoryBlock& content);

    /** True for exactly 32 lowercase hexadecimal digits: the only names that become paths. */
    bool isValidName (const juce::String& name);

    /** folder / first character / second character / name + ".dat"; the empty file for any name that
        is not a valid library file name, so that no name from a database row or the service (a "../"
        or an absolute path among them) reaches outside the folder. */
    juce::File getHashedFilePath (const juce::File& folder, const juce::String& name);

    /** Stores the bytes once under their name in the folder and returns the name; empty when they could not
        be stored. A file already there is kept only when it holds exactly these bytes (one left by a failed
        write, or damaged since, is replaced). */
    juce::String storeContent (const juce::File& folder, const juce::MemoryBlock& bytes);

    /** The file at a relative path below the folder: none for an empty or absolute path, a path with
        an empty, "." or ".." segment, a backslash, or one that would not stay below the folder. */
    juce::File getConfinedChild (const juce::File& folder, const juce::String& relativePath);
} // namespace LibraryFileStore

/** The storage path of a library file named by its hash (see `LibraryFileStore::getHashedFilePath`). */
inline juce::File getHashedFilePath (const juce::File& folder, const juce::String& name)
{
    return LibraryFileStore::getHashedFilePath (folder, name);
}
} // namespace wr
