#include "texts/StandardTextManager.h"

#include "runtime/text/Utf8.h"
#include "state/format/Format.h"
#include "texts/TextEntry.h"

#include <string>
#include <string_view>
#include <unordered_set>

namespace wr
{
namespace
{
    const char* const fileNotReadableMessage = "TextsFilePath preferences key exists, but the file is not "
                                               "readable. Using internal texts as fallback.";

    // The scanners below implement the catalogue's three patterns by hand (an identifier in braces,
    // optionally after "@", not preceded by a backslash; "\x" and two letters or digits). A backtracking
    // regular-expression engine recurses per character, which a long line of a texts file could turn into a
    // stack overflow.

    bool isIdentifierStart (juce::juce_wchar c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    }

    bool isIdentifierChar (juce::juce_wchar c)
    {
        return isIdentifierStart (c) || (c >= '0' && c <= '9');
    }

    bool isAlphanumeric (juce::juce_wchar c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    }

    bool isIdentifier (const juce::String& text)
    {
        auto p = text.getCharPointer();
        if (!isIdentifierStart (*p))
            return false;
        for (++p; !p.isEmpty(); ++p)
            if (!isIdentifierChar (*p))
                return false;
        return true;
    }

    /** A match of "(^|[^\\])\{@?identifier\}": where it starts (the character before the brace included),
        how long the prefix character is (0 or 1), where the identifier stands, and where the match ends. */
    struct BraceMatch
    {
        size_t start = 0;
        size_t prefixLength = 0;
        size_t nameStart = 0;
        size_t nameLength = 0;
        size_t end = 0;
    };

    /** Matches "{" ["@"] identifier "}" at `at`; returns the end of the match, or 0 when there is none. */
    template <class Text>
    size_t matchBraced (const Text& text, size_t at, bool withAt, size_t& nameStart, size_t& nameLength)
    {
        const size_t n = text.size();
        if (at >= n || text[at] != '{')
            return 0;
        size_t p = at + 1;
        if (withAt)
        {
            if (p >= n || text[p] != '@')
                return 0;
            ++p;
        }
        if (p >= n || !isIdentifierStart (static_cast<juce::juce_wchar> (text[p])))
            return 0;
        nameStart = p;
        while (p < n && isIdentifierChar (static_cast<juce::juce_wchar> (text[p])))
            ++p;
        if (p >= n || text[p] != '}')
            return 0;
        nameLength = p - nameStart;
        return p + 1;
    }

    /** The leftmost match at or after `from`, where "^" stands for `from` itself (each search starts a new
        range, so a reference directly after a replaced one still matches). */
    template <class Text> bool findBraced (const Text& text, size_t from, bool withAt, BraceMatch& match)
    {
        for (size_t p = from; p <= text.size(); ++p)
        {
            size_t nameStart = 0, nameLength = 0;
            if (p == from)
            {
                if (const size_t end = matchBraced (text, p, withAt, nameStart, nameLength))
                {
                    match = {p, 0, nameStart, nameLength, end};
                    return true;
                }
            }
            if (p < text.size() && text[p] != '\\')
            {
                if (const size_t end = matchBraced (text, p + 1, withAt, nameStart, nameLength))
                {
                    match = {p, 1, nameStart, nameLength, end};
                    return true;
                }
            }
        }
        return false;
    }

    int hexDigitValue (char c, bool& counts)
    {
        counts = true;
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        counts = false;
        return 0;
    }

    /** Decodes "\x" escapes in the bytes: each becomes the one byte its two characters give (letters beyond
        "f" are skipped, not counted). */
    std::string decodeHexEscapes (std::string bytes)
    {
        size_t p = 0;
        while (p + 4 <= bytes.size())
        {
            if (bytes[p] == '\\' && bytes[p + 1] == 'x' &&
                isAlphanumeric (static_cast<unsigned char> (bytes[p + 2])) &&
                isAlphanumeric (static_cast<unsigned char> (bytes[p + 3])))
            {
                int value = 0;
                for (int i = 2; i < 4; ++i)
                {
                    bool counts = false;
                    const int digit = hexDigitValue (bytes[p + static_cast<size_t> (i)], counts);
                    if (counts)
                        value = (value * 16 + digit) % 256;
                }
                bytes.replace (p, 4, 1, static_cast<char> (value));
                ++p;
            }
            else
            {
                ++p;
            }
        }
        return bytes;
    }

    /** Reads bytes as UTF-8 up to the first zero byte; a byte that does not start a valid sequence becomes
        U+FFFD rather than making the whole text unreadable. */
    juce::String fromUtf8Leniently (const std::string& bytes)
    {
        const size_t end = std::min (bytes.size(), bytes.find ('\0'));
        if (Utf8::isValid (bytes.data(), end))
            return juce::String::fromUTF8 (bytes.data(), static_cast<int> (end));

        std::string valid;
        valid.reserve (end);
        size_t p = 0;
        while (p < end)
        {
            if (const auto length = Utf8::sequenceLength (bytes.data() + p, end - p); length > 0)
            {
                valid.append (bytes, p, length);
                p += length;
            }
            else
            {
                valid.append ("\xef\xbf\xbd");
                ++p;
            }
        }
        return juce::String::fromUTF8 (valid.data(), static_cast<int> (valid.size()));
    }

    /** Decodes "\{", "\}", "\n", "\t" and "\"" in one pass over the bytes (up to the first zero byte). No
        decoded character is a backslash, so this equals replacing each escape in turn, without the quadratic
        cost of rebuilding the text once per occurrence. */
    std::string decodeSimpleEscapes (const std::string& bytes)
    {
        std::string decoded;
        decoded.reserve (bytes.size());
        for (size_t p = 0; p < bytes.size() && bytes[p] != '\0'; ++p)
        {
            const char next = p + 1 < bytes.size() ? bytes[p + 1] : '\0';
            if (bytes[p] == '\\' && (next == '{' || next == '}' || next == 'n' || next == 't' || next == '"'))
            {
                decoded += next == 'n' ? '\n' : next == 't' ? '\t' : next;
                ++p;
            }
            else
            {
                decoded += bytes[p];
            }
        }
        return decoded;
    }

    bool isIgnoredLine (const juce::String& line)
    {
        const auto trimmed = line.trimStart();
        return trimmed.isEmpty() || trimmed.startsWithChar ('#');
    }

    bool isTextLine (const juce::String& line)
    {
        return line.startsWithChar ('\t') || line.startsWith ("    ");
    }
} // namespace

void StandardTextManager::initialise (const TextSource& source, bool developerMode)
{
    const std::lock_guard<std::mutex> lock (m_initialiseLock);
    if (isLoaded())
        return;

    m_developerMode = developerMode;
    m_source = source;
    load();
    m_loaded.store (true, std::memory_order_release);
}

void StandardTextManager::registerText (TextEntry& entry)
{
    m_entries.push_back (&entry);
    applyText (entry);
}

juce::StringArray StandardTextManager::readSource()
{
    juce::MemoryBlock bytes;
    bool fromFile = false;

    if (m_source.kind == TextSourceKind::file && m_source.path.isNotEmpty())
    {
        // A developer's file comes from outside: refuse what is too large or not UTF-8 rather than
        // parsing garbage, and fall back to the built-in texts.
        const juce::File file (juce::File::isAbsolutePath (m_source.path) ? juce::File (m_source.path)
                                                                          : juce::File());
        const auto size = file.getSize();
        if (file.existsAsFile() && size <= maxFileBytes && file.loadFileAsData (bytes) &&
            Utf8::isValid (bytes.getData(), bytes.getSize()))
            fromFile = true;
        else
            m_messages.add (fileNotReadableMessage);
    }

    if (!fromFile)
        bytes = getBuiltInTexts();

    juce::StringArray lines;
    juce::MemoryInputStream stream (bytes, false);
    while (!stream.isExhausted())
        lines.add (stream.readNextLine());
    return lines;
}

void StandardTextManager::load()
{
    if (isLoaded())
        return;

    m_loadedTexts.clear();
    m_loadedOrder.clear();
    m_messages.clear();

    parse (readSource());

    for (auto* entry : m_entries)
        applyText (*entry);
}

void StandardTextManager::parse (const juce::StringArray& lines)
{
    const int count = lines.size();
    int i = 0;
    auto skipIgnoredLines = [&]
    {
        while (i < count && isIgnoredLine (lines[i]))
            ++i;
    };

    for (;;)
    {
        skipIgnoredLines();
        if (i >= count)
            return;

        const auto id = lines[i].trimEnd();
        if (!isIdentifier (id))
        {
            m_messages.add (formatString ("[line:{0}] PARSE ERROR: Expecting text ID", i + 1));
            ++i;
            continue;
        }

        ++i;
        const bool repeated = m_loadedTexts.count (id) != 0;
        if (repeated)
            m_messages.add (formatString ("[line:{0}] PARSE ERROR: ID defined twice: {1}", i + 1, id));

        // Joined in one buffer: a text may go on for as many lines as the file holds.
        std::string joined;
        const auto endsWith = [&joined] (std::string_view end) {
            return joined.size() >= end.size() &&
                   joined.compare (joined.size() - end.size(), end.size(), end) == 0;
        };
        for (;;)
        {
            skipIgnoredLines();
            if (i >= count || !isTextLine (lines[i]))
                break;
            if (!joined.empty() && !endsWith ("\\n") && !endsWith ("\\t"))
                joined += ' ';
            joined += lines[i].trim().toRawUTF8();
            ++i;
        }
        const auto text = juce::String::fromUTF8 (joined.data(), static_cast<int> (joined.size()));

        if (!repeated)
        {
            m_loadedTexts[id] = LoadedText{text, false, false};
            m_loadedOrder.add (id);
        }
    }
}

const juce::String& StandardTextManager::resolveText (const juce::String& key)
{
    auto& loaded = m_loadedTexts[key];
    if (loaded.resolved || loaded.resolving)
        return loaded.text;

    loaded.resolving = true;

    std::string bytes = loaded.text.toStdString();
    size_t from = 0;
    BraceMatch match;
    while (findBraced (bytes, from, true, match))
    {
        const juce::String target =
            juce::String::fromUTF8 (bytes.data() + match.nameStart, static_cast<int> (match.nameLength));
        const auto found = m_loadedTexts.find (target);

        // A reference to an undefined key, to the key itself, or one that closes a ring of references
        // (a key still being resolved) stays in the text as written.
        std::string replacement;
        if (target != key && found != m_loadedTexts.end() && !found->second.resolving)
        {
            replacement = bytes.substr (match.start, match.prefixLength) + resolveText (target).toStdString();
        }
        else
        {
            m_messages.add (formatString ("Unresolved text reference: {0}.", target));
            replacement = bytes.substr (match.start, match.end - match.start);
        }
        bytes.replace (match.start, match.end - match.start, replacement);
        from = match.start + replacement.size();
    }

    // `resolveText` may have grown the table: look the entry up again.
    auto& stored = m_loadedTexts[key];
    stored.text = fromUtf8Leniently (decodeSimpleEscapes (decodeHexEscapes (std::move (bytes))));
    stored.resolved = true;
    stored.resolving = false;
    return stored.text;
}

void StandardTextManager::applyText (TextEntry& entry)
{
    const bool defined = m_loadedTexts.count (entry.id) != 0;
    juce::String text = defined ? resolveText (entry.id) : juce::String();
    if (m_developerMode && text.isEmpty())
        text = "#" + entry.id;

    entry.text = text;
    entry.defined = defined;
    entry.occurrences.clear();

    std::vector<juce::juce_wchar> characters;
    for (auto p = text.getCharPointer(); !p.isEmpty(); ++p)
        characters.push_back (*p);

    size_t from = 0;
    BraceMatch match;
    while (findBraced (characters, from, false, match))
    {
        const juce::String name (juce::CharPointer_UTF32 (characters.data() + match.nameStart),
                                 match.nameLength);
        entry.occurrences.push_back ({name, static_cast<int> (match.start + match.prefixLength),
                                      static_cast<int> (match.end - match.start - match.prefixLength)});
        from = match.end;
    }
}

bool StandardTextManager::checkConsistency()
{
    if (!isLoaded())
        return false;

    bool consistent = true;
    std::unordered_set<juce::String> declaredKeys;
    for (auto* entry : m_entries)
        declaredKeys.insert (entry->id);

    juce::String unused;
    for (const auto& key : m_loadedOrder)
        if (declaredKeys.count (key) == 0)
            unused << "\n    " << key;
    if (unused.isNotEmpty())
    {
        m_messages.add (("Unused Texts:" + unused).trim());
        consistent = false;
    }

    juce::String missing;
    for (auto* entry : m_entries)
    {
        if (m_loadedTexts.count (entry->id) != 0)
            continue;
        missing << "\n    " << entry->id;
        if (!entry->declaredNames.isEmpty())
            missing << "(" << entry->declaredNames.joinIntoString (", ") << ")";
    }
    if (missing.isNotEmpty())
    {
        m_messages.add (("Missing Texts:" + missing).trim());
        consistent = false;
    }

    for (auto* entry : m_entries)
    {
        if (m_loadedTexts.count (entry->id) == 0)
            continue;

        juce::StringArray found;
        for (const auto& occurrence : entry->occurrences)
            found.addIfNotAlreadyThere (occurrence.name);

        juce::String lines;
        for (const auto& name : entry->declaredNames)
            if (!found.contains (name))
                lines << "\n    - missing: " << name;
        for (const auto& name : found)
            if (!entry->declaredNames.contains (name))
                lines << "\n    - undeclared: " << name;

        if (lines.isNotEmpty())
        {
            m_messages.add (("Replacement mismatch: " + entry->id + lines).trim());
            consistent = false;
        }
    }
    return consistent;
}
} // namespace wr
