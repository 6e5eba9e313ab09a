#pragma once

#include "state/codec/DecodeRepairs.h"
#include "state/model/StateModel.h"
#include "state/persist/BinaryTreeReader.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wr
{
/** The load's warnings of what decoding changed of what a document stored (see DecodeRepairs): one line per
    kind of repair, naming the first settings of that kind as the document stored them and counting the
    rest. */
namespace RepairWarnings
{
    /** `nameOf` (when given) names a setting by its path as a musician knows it (a host parameter's name),
        its path beside it (as `namedValue` does), or gives an empty text; a value read as its setting's type
        is named so. `readingOf`
        (when given) reads such a value as its control shows it ("On"), or gives an empty text. */
    juce::StringArray
    describe (const DecodeRepairs& repairs,
              const std::function<juce::String (const juce::String& path)>& nameOf = {},
              const std::function<juce::String (const juce::String& path, double value)>& readingOf = {});

    /** The line of the values of a binary document whose texts held a zero byte and were read up to it
        (`count` of them in all), naming the first (`cut`) by their paths in the tree they were read into,
       each quoted as stored (its bytes) and as read. Walks the tree (not the records of a run, which hold no
       such text) until it has found them. */
    juce::String textsCutAtZero (FlatTree& tree, const std::vector<BinaryTreeReader::CutText>& cut,
                                 int count);

    /** The path of the element an XML document's reader is in, as a repair line names it (ids, and indices
        inside lists, below the root, as the document stored them). Each element's step is kept in a bounded
        part, so that naming a path costs the same however long the ids above it are. */
    class StoredPath
    {
    public:
        /** The element at `depth` (the root's children are at 1) holds content: its own elements follow. It
            is the `index`th element of a list, or (`index` -1) named by `id`. */
        void enter (size_t depth, int index, std::string_view id);

        /** The path of an element at `depth` below the elements entered last above it, quoted as
            `OutsideText::quotePath` quotes it; empty for the root. */
        juce::String quoted (size_t depth, int index, std::string_view id) const;

    private:
        struct Step
        {
            int index = -1;
            std::string start; // the id's first characters (as many as a quote can ask for), as stored
            int length = 0;    // the id's characters
            void set (int listIndex, std::string_view id);
            void addTo (juce::String& path, int& pathLength, bool first) const;
        };
        std::vector<Step> m_steps;
    };

    /** The line of a text of a document (XML or binary) in which characters that are no text were replaced by
       U+FFFD: the text of the attribute `attribute` of the element at `quotedPath` (empty for the root), as
       it reads now. A value is named by its setting's path, the root's program name and tag as such. */
    juce::String charactersReplaced (const juce::String& attribute, const juce::String& quotedPath,
                                     const juce::String& text);
} // namespace RepairWarnings
} // namespace wr
