#pragma once

#include <juce_core/juce_core.h>

namespace wr
{
/** The lines of one kind as a report shows them: a damaged document can give tens of thousands of one kind,
   and a report of a line each would be more than any dialog shows. The first `named` are kept as they come,
   each naming where it stands; the rest are only counted, in one more line (`restLine`). A line is asked for
   only while it would be kept (`names`), so that what is past the first few costs a count. */
class CappedList
{
public:
    /** How many lines of a kind a report names. */
    static constexpr int named = 8;

    /** `one` and `many` are the words that follow the count of the rest ("text held a zero byte", "texts held
        a zero byte"). */
    CappedList (juce::String one, juce::String many);

    /** Whether the next line added is kept. */
    bool names() const noexcept { return m_count < named; }
    /** Counts a line, keeping it while `names`. */
    void add (const juce::String& line);
    /** Counts `more` lines that are not kept (any past the first few). */
    void count (int more = 1) noexcept { m_count += more; }
    int size() const noexcept { return m_count; }

    /** The kept lines, then the line that counts the rest when there is a rest. */
    void appendTo (juce::StringArray& lines) const;
    /** The line that counts what is past the first `named`; empty when nothing is. */
    juce::String restLine() const;

    /** "1 more text held a zero byte", "3 more texts held a zero byte": the count with its words. */
    static juce::String more (int count, const juce::String& one, const juce::String& many);
    /** The line that counts the rest: "And " + `more` + ".". */
    static juce::String restLine (int count, const juce::String& one, const juce::String& many);

private:
    juce::String m_one, m_many;
    juce::StringArray m_kept;
    int m_count = 0;
};
} // namespace wr
