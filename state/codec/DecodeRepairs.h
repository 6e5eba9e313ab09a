#pragma once

#include "runtime/service/ServiceProvider.h"
#include "runtime/text/CappedList.h"

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace wr
{
/** What decoding changed of what a document stored, where the codec's messages say nothing: a setting whose
    element holds no value (it keeps what it held), a value stored as another type and read as the setting's
    own, a second copy of an element (the first is read), a list of more entries than its setting holds, a
    wave of more points than a wave holds (the first are read) and an element no member reads. The loader
   registers one in the services of the decoding under `getServiceName()` and names each kind in one line of
   its warnings. A damaged document can hold thousands of each: a kind keeps its first `CappedList::named` and
   counts the rest. */
class DecodeRepairs : public Service
{
public:
    enum class Kind
    {
        noValue,
        otherType,
        secondCopy,
        surplusEntries,
        surplusPoints,
        /** An element that no member of the type reads (one a later version wrote, or a damaged name): in a
            document of an older version, one that no upgrade step reached either (they leave their older
            version's members beside the newest's), and that still stands where it was stored. */
        unknownMember,
        /** An element no member reads, not kept: the document's XML form cannot hold a name of it (its type,
            or a property's or a child's name), and kept it would make every XML save unreadable. */
        unkeptMember,
        /** The same where the XML form cannot hold a value in it: a list (it writes "[Array]"). */
        unkeptValue,
        /** An element no member reads that was kept as the others are, but that a save could not write with
            the document's own members within what a load reads (the children of one element, the items of
            a document): kept it would make every save of the document one that no load reads. */
        unkeptForRoom,
        /** The same where the document stored a name in it as no text (empty, or bytes that are no UTF-8),
            which the reader read as another. */
        unkeptName,
        /** The same in the element of a list's value (the module order's entry), whose values an edit
            moves: what it held would not follow its value. */
        unkeptInEntry,
        /** An attribute that no member of the type reads, of a document of the newest version: not kept
            (`path` is its element's, `other` its name, quoted). */
        unkeptAttribute,
        /** An element no member reads that held text between its tags (or a CDATA section), which the XML
            reader reads past: no form of a document holds it. */
        unkeptText,
        /** An element no member reads and no version knows, in a document of an older version, not kept:
            the upgrade moved the element that held it, or dropped it with what held it, so it cannot be
            put back where it was stored (`path` is where it was). */
        unkeptInUpgrade
    };
    static constexpr int numKinds = 14;

    struct Repair
    {
        /** Member ids and list indices below the root, joined by "/", as the warnings name settings. */
        juce::String path;
        /** What the document stored (void where there is nothing to name); for a list, its number of
            entries. */
        juce::var stored;
        /** What the setting holds now; for a list, the entries read. */
        juce::var now;
        /** For a setting without a value: the names of what its element holds instead, quoted. For an
            element no member reads: its type, quoted, and `path` ends in its "id" (`stored` holds an "id"
            that is no text, void where it has none). */
        juce::String other;
        /** For an element no member reads that was kept: the copy kept (see `UnreadElements`). */
        juce::ValueTree kept;
    };

    static const juce::String& getServiceName()
    {
        static const juce::String name ("DecodeRepairs");
        return name;
    }

    /** The repairs registered in the services, or null. */
    static DecodeRepairs* of (ServiceProvider* services)
    {
        return services != nullptr ? services->find<DecodeRepairs> (getServiceName()) : nullptr;
    }

    void add (Kind kind, Repair repair)
    {
        const auto k = static_cast<size_t> (kind);
        if (m_kept[k].size() < static_cast<size_t> (CappedList::named))
            m_kept[k].push_back (std::move (repair));
        ++m_counts[k];
    }

    /** Names the value a document stored at a path (member ids and list indices, as `Repair::path`), given
        the number the reader made of it: where that is not what the document holds (an int stored beyond
        the int range reads as the range's end), what it holds, as a warning quotes it; else that number.
        The loader that reads the stored tree sets it. */
    using StoredNamer = std::function<juce::String (const juce::String& path, const juce::String& found)>;
    void setStoredNamer (StoredNamer namer) { m_storedNamer = std::move (namer); }
    juce::String nameStored (const juce::String& path, const juce::String& found) const
    {
        return m_storedNamer ? m_storedNamer (path, found) : found;
    }

    /** A repair that a type's own reading rule makes (a list rebuilt from what it held), in a line of its
        own. */
    void addLine (const juce::String& line) { m_lines.add (line); }
    const juce::StringArray& getLines() const { return m_lines; }

    /** Calls the element kept (the copy noted in a repair of kind `from`) one of kind `to`, named by
        `repair` where it was named by none. */
    void moveKept (Kind from, Kind to, const juce::ValueTree& element, Repair repair)
    {
        auto& noted = m_kept[static_cast<size_t> (from)];
        for (auto it = noted.begin(); it != noted.end(); ++it)
            if (it->kept == element)
            {
                repair = std::move (*it);
                noted.erase (it);
                break;
            }
        --m_counts[static_cast<size_t> (from)];
        add (to, std::move (repair));
    }

    const std::vector<Repair>& getKept (Kind kind) const { return m_kept[static_cast<size_t> (kind)]; }

    int getCount (Kind kind) const { return m_counts[static_cast<size_t> (kind)]; }

private:
    std::array<std::vector<Repair>, numKinds> m_kept;
    std::array<int, numKinds> m_counts{};
    juce::StringArray m_lines;
    StoredNamer m_storedNamer;
};
} // namespace wr
