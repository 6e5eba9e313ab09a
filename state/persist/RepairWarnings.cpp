/*
 * Turns what was repaired while a stored document was read into plain English warning sentences.
 * For a set of repairs, a line is built per kind that occurred: the kept examples become items,
 * the items are joined, and a sentence chosen by kind and by count wraps them. Two further
 * functions word repairs of text itself: texts cut at a zero byte, found by walking the tree, and
 * characters replaced because they were no text. The walk shares a path object that holds the
 * steps of the ancestors, so a node can be named without looking upwards. Names and paths that
 * come from the document pass through the quoting of outside text before they enter a sentence.
 */
#include "state/persist/RepairWarnings.h"

#include "runtime/text/CappedList.h"
#include "runtime/text/OutsideText.h"
#include "runtime/text/Utf8.h"
#include "state/persist/StateContainer.h"
#include "state/persist/StoredValueText.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace wr::RepairWarnings
{
namespace
{
    /** "a, b and c", with ", and 3 more settings" when more were counted than named (`one` and `many` the
        words of what is counted). */
    juce::String listed (const juce::StringArray& items, int count, const char* one, const char* many)
    {
        // The count may exceed the items, since a caller can hold fewer examples than it counted.
        juce::String text;
        for (int i = 0; i < items.size(); ++i)
        {
            // The last joint is "and" only if no tail follows: three items with a count of 3 give
            // "a, b and c", but with a count of 6 they give "a, b, c, and 3 more settings", which
            // needs a comma before c.
            if (i > 0)
                text << (i == items.size() - 1 && count <= items.size() ? " and " : ", ");
            text << items[i];
        }
        if (count > items.size())
            text << ", and " << CappedList::more (count - items.size(), one, many);
        return text;
    }

    /** What a line of a kind counts, for one and for more. */
    std::pair<const char*, const char*> countedOf (DecodeRepairs::Kind kind)
    {
        // These words are read only for the tail of a shortened list, so they must fit the noun
        // that opens the kind's sentence in line(). A kind without a case here is counted as
        // waves.
        switch (kind)
        {
        case DecodeRepairs::Kind::noValue:
            return {"setting", "settings"};
        case DecodeRepairs::Kind::otherType:
            return {"value", "values"};
        case DecodeRepairs::Kind::secondCopy:
            return {"copy", "copies"};
        case DecodeRepairs::Kind::surplusEntries:
            return {"list", "lists"};
        case DecodeRepairs::Kind::unknownMember:
        case DecodeRepairs::Kind::unkeptMember:
        case DecodeRepairs::Kind::unkeptValue:
        case DecodeRepairs::Kind::unkeptForRoom:
        case DecodeRepairs::Kind::unkeptName:
        case DecodeRepairs::Kind::unkeptInEntry:
        case DecodeRepairs::Kind::unkeptText:
        case DecodeRepairs::Kind::unkeptInUpgrade:
            return {"element", "elements"};
        case DecodeRepairs::Kind::unkeptAttribute:
            return {"attribute", "attributes"};
        case DecodeRepairs::Kind::surplusPoints:
        default:
            return {"wave", "waves"};
        }
    }

    /** A value as a warning names it; "nothing" where the document holds none to name. */
    juce::String named (const juce::var& value)
    {
        // The shared description of stored values comes first; the forms below serve the values
        // for which it gives no text.
        const auto text = StoredValueText::describe (value);
        if (text.isNotEmpty())
            return text;
        if (value.isBinaryData())
            if (const auto* block = value.getBinaryData())
                return "binary data of " + juce::String (static_cast<juce::int64> (block->getSize())) +
                       " bytes";
        if (value.isArray())
            return "a list";
        return "nothing";
    }

    /** The line of the elements that were not loaded and are not kept, for why, said of one and of each. */
    juce::String unkept (int count, const juce::String& whyOne, const juce::String& whyEach,
                         const juce::String& all)
    {
        // The reason comes in two wordings because "it" fits one element and "each" fits several.
        // The list of elements follows the reason after a second colon.
        return (count == 1
                    ? "An element that no setting of this version reads was not loaded, and is not kept: " +
                          whyOne
                    : juce::String (count) +
                          " elements that no setting of this version reads were not "
                          "loaded, and are not kept: " +
                          whyEach) +
               ": " + all + ".";
    }

    // Builds the sentence for one kind, or an empty string when none of that kind was counted. It
    // works in two passes over the kind: the first switch words each kept repair as an item, the
    // second puts the joined items into a sentence. What a repair's path, stored, now and other
    // mean depends on the kind, so both switches must agree with whoever records the repairs.
    // Either function may be empty.
    juce::String line (const DecodeRepairs& repairs, DecodeRepairs::Kind kind,
                       const std::function<juce::String (const juce::String&)>& nameOf,
                       const std::function<juce::String (const juce::String&, double)>& readingOf)
    {
        // This is the full number of repairs of the kind, while the loop below sees the kept ones;
        // listed() words the difference as "more".
        const int count = repairs.getCount (kind);
        if (count == 0)
            return {};
        const bool one = count == 1;
        juce::StringArray items;
        for (const auto& repair : repairs.getKept (kind))
        {
            // A second copy's path ends in the name the document gave it, which may be no setting's: every
            // path is quoted by the rule for outside text (a setting's path shows whole, in quote marks).
            auto item = OutsideText::quotePath (repair.path);
            switch (kind)
            {
            case DecodeRepairs::Kind::noValue:
                // Here now is the default the setting keeps, and other, when not empty, tells what
                // the element holds in place of a value.
                item << " (" << named (repair.now)
                     << (repair.other.isNotEmpty() ? "; it holds " + repair.other + " instead"
                                                   : juce::String())
                     << ")";
                break;
            case DecodeRepairs::Kind::otherType:
                // An empty std::function throws when called, so it is tested first. A name that
                // comes back empty leaves the quoted path in place.
                if (const auto name = nameOf ? nameOf (repair.path) : juce::String(); name.isNotEmpty())
                    item = name;
                item << " held " << named (repair.stored) << ", read as " << named (repair.now);
                // A reading is asked for bools and ints alone, passed on as a double, so true
                // arrives as 1.0. It is added only where it differs from the value's own text;
                // otherwise the line would say the same thing twice, as in "read as 2, shown as
                // 2".
                if (const auto shown = readingOf && (repair.now.isBool() || repair.now.isInt())
                                           ? readingOf (repair.path, static_cast<double> (repair.now))
                                           : juce::String();
                    shown.isNotEmpty() && shown != named (repair.now))
                    item << ", shown as " << shown;
                break;
            case DecodeRepairs::Kind::secondCopy:
                // A void stored value means there is nothing to tell about the copy, so the path
                // stands alone.
                if (!repair.stored.isVoid())
                    item << " (the copy held " << named (repair.stored) << ")";
                break;
            case DecodeRepairs::Kind::surplusEntries:
                // For this kind stored and now hold numbers, not values of the setting: with 12
                // stored and 8 read the item ends in "(12 entries, the first 8 read)".
                item << " (" << named (repair.stored) << " entries, the first " << named (repair.now)
                     << " read)";
                break;
            case DecodeRepairs::Kind::surplusPoints:
                // The number of points that were read is left out here, as the sentence below
                // states it once for the whole list.
                item << " (" << named (repair.stored) << " entries)";
                break;
            case DecodeRepairs::Kind::unknownMember:
            case DecodeRepairs::Kind::unkeptMember:
            case DecodeRepairs::Kind::unkeptValue:
            case DecodeRepairs::Kind::unkeptForRoom:
            case DecodeRepairs::Kind::unkeptAttribute:
            case DecodeRepairs::Kind::unkeptInUpgrade:
                // An empty path stands for the root, as in StoredPath::quoted. The path is whole
                // here, so its own length is passed as the full length; StoredPath passes a larger
                // one when it has cut an id.
                item = (repair.path.isEmpty() ? juce::String ("the document's root")
                                              : OutsideText::quotePath (repair.path, repair.path.length())) +
                       " (" + repair.other + ")";
                break;
            case DecodeRepairs::Kind::unkeptName:
            case DecodeRepairs::Kind::unkeptInEntry:
            case DecodeRepairs::Kind::unkeptText:
            {
                // Its name is outside text, of any length: quoted as a path is, and one that names it by no
                // text by where it stands.
                const auto where = repair.path.isEmpty() ? juce::String ("the document's root")
                                                         : OutsideText::quotePath (repair.path);
                // Three shapes. Without a stored name but with a path, the path names the element
                // itself and other follows in brackets. Without either, the element is described
                // as nameless in the root. With a stored name, the path is that of the element
                // around it, and the name is shown by its value.
                item = repair.stored.isVoid() && repair.path.isNotEmpty() ? where + " (" + repair.other + ")"
                       : repair.stored.isVoid() ? "an element " + repair.other + " without a name in " + where
                                                : "an element " + repair.other + " named by " +
                                                      named (repair.stored) + " in " + where;
                break;
            }
            }
            items.add (item);
        }
        const auto [singular, plural] = countedOf (kind);
        const auto all = listed (items, count, singular, plural);
        // A kind with no case of its own falls to the default at the end and is worded as a list
        // with too many entries, so a new kind needs a case in this switch, in the one above and
        // in countedOf().
        switch (kind)
        {
        case DecodeRepairs::Kind::noValue:
            return (one ? juce::String ("A setting had no value and keeps its default: ")
                        : juce::String (count) + " settings had no value and keep their defaults: ") +
                   all + ".";
        case DecodeRepairs::Kind::otherType:
            return (one ? juce::String ("A value stored as another type was read as its setting's: ")
                        : juce::String (count) +
                              " values stored as another type were read as their settings': ") +
                   all + ".";
        case DecodeRepairs::Kind::secondCopy:
            return (one ? juce::String ("A second copy of a setting was ignored (the first was read): ")
                        : juce::String (count) +
                              " second copies of settings were ignored (the first were read): ") +
                   all + ".";
        case DecodeRepairs::Kind::surplusPoints:
        {
            // front() needs at least one kept repair whenever the count is above zero. The first
            // repair's number speaks for the whole line.
            const auto most = named (repairs.getKept (kind).front().now);
            // The entries past the first are not read, so what they are is not known: their count is.
            return (one ? "A wave held more entries than a wave holds points, and only the first " + most +
                              " were read: "
                        : juce::String (count) +
                              " waves held more entries than a wave holds points, and only the first " +
                              most + " of each were read: ") +
                   all + ".";
        }
        case DecodeRepairs::Kind::unknownMember:
            // A later version's settings among them: not read, but kept as stored and written back.
            return (one ? juce::String (
                              "An element that no setting of this version reads was not loaded; it is kept "
                              "as it was stored, and saves of this document hold it: ")
                        : juce::String (count) + " elements that no setting of this version reads were not "
                                                 "loaded; they are kept as they were stored, and saves of "
                                                 "this document hold them: ") +
                   all + ".";
        case DecodeRepairs::Kind::unkeptMember:
            return unkept (count, "the document's XML form cannot hold a name in it",
                           "the document's XML form cannot hold a name in each", all);
        case DecodeRepairs::Kind::unkeptValue:
            return unkept (count, "the document's XML form cannot hold a list value in it",
                           "the document's XML form cannot hold a list value in each", all);
        case DecodeRepairs::Kind::unkeptForRoom:
        {
            // The numbers come from the constants themselves, so the sentence follows a change of
            // the limits. The reason speaks of the save as a whole and so serves for one element
            // and for several.
            const auto why = "with this version's settings, a save would hold more than a load reads (" +
                             juce::String (StateContainer::maxChildrenPerElement) +
                             " elements in one element, " + juce::String (StateContainer::maxTreeItems) +
                             " elements, attributes and items in all)";
            return unkept (count, why, why, all);
        }
        case DecodeRepairs::Kind::unkeptName:
            return unkept (
                count, "the document stored a name in it as no text (empty, or bytes that are no UTF-8)",
                "the document stored a name in each as no text (empty, or bytes that are no UTF-8)", all);
        case DecodeRepairs::Kind::unkeptInEntry:
            return unkept (count, "it stood in an entry of a list of values, which an edit moves",
                           "each stood in an entry of a list of values, which an edit moves", all);
        case DecodeRepairs::Kind::unkeptText:
            return unkept (count, "it held text between its tags, which no form of a document holds",
                           "each held text between its tags, which no form of a document holds", all);
        case DecodeRepairs::Kind::unkeptInUpgrade:
            return unkept (count,
                           "the upgrade of the document from its older version moved or replaced what held "
                           "it, and it is not put elsewhere",
                           "the upgrade of the document from its older version moved or replaced what held "
                           "each, and none is put elsewhere",
                           all);
        case DecodeRepairs::Kind::unkeptAttribute:
            return (one ? juce::String (
                              "An attribute that no setting of this version reads was not loaded, and "
                              "is not kept (a save writes only the attributes this version reads): ")
                        : juce::String (count) +
                              " attributes that no setting of this version reads were not "
                              "loaded, and are not kept (a save writes only the attributes "
                              "this version reads): ") +
                   all + ".";
        case DecodeRepairs::Kind::surplusEntries:
        default:
            return (one ? juce::String (
                              "A list held more entries than its setting has, and only the first were "
                              "read: ")
                        : juce::String (count) + " lists held more entries than their settings have, and "
                                                 "only the first were read: ") +
                   all + ".";
        }
    }
} // namespace

// Kinds are walked as plain integers, so their values must run from 0 to numKinds - 1 without
// gaps. Kinds that did not occur add no line, and a document without repairs gives an empty list.
juce::StringArray describe (const DecodeRepairs& repairs,
                            const std::function<juce::String (const juce::String&)>& nameOf,
                            const std::function<juce::String (const juce::String&, double)>& readingOf)
{
    juce::StringArray lines;
    // One line per kind, in the order of the kinds.
    for (int k = 0; k < DecodeRepairs::numKinds; ++k)
        if (const auto text = line (repairs, static_cast<DecodeRepairs::Kind> (k), nameOf, readingOf);
            text.isNotEmpty())
            lines.add (text);
    // Lines that were recorded ready-made come after the sentences of the kinds.
    lines.addArray (repairs.getLines());
    return lines;
}

// Names the places of the cut texts by a depth-first walk with its own stack, so deep nesting does
// not use up the call stack. The tree must be the one the cut texts index into. As in listed(),
// count is the full number and may exceed the size of cut.
juce::String textsCutAtZero (FlatTree& tree, const std::vector<BinaryTreeReader::CutText>& cut, int count)
{
    static const juce::Identifier listType ("enumeration"), idName ("id"), valueName ("value");
    // Where each named text stands: the value holding it is the only one that refers to the tree's text.
    std::vector<juce::String> where (cut.size());
    // Counts the texts already placed, which lets the walk stop as soon as the last one is found.
    size_t found = 0;
    StoredPath path;
    const auto idOf = [] (const FlatTree::Node& node) -> std::string_view
    {
        // The view points into the string the tree holds, so it is valid only while the tree is
        // unchanged. An id that is missing or is no text gives an empty view.
        const auto* id = PrimitiveForms::textOf (node[idName]);
        return id != nullptr ? std::string_view (id->toRawUTF8()) : std::string_view();
    };
    struct Open
    {
        // A node still to be visited, with its depth below the root and its position in a list, or
        // -1 where its id names it.
        FlatTree::Node node;
        size_t depth;
        int index;
    };
    std::vector<Open> pending{{tree.getRoot(), 0, -1}};
    while (!pending.empty() && found < cut.size())
    {
        // The entry is copied, not referenced: pop_back and the later push_back calls would leave
        // a reference dangling.
        const auto [node, depth, index] = pending.back();
        pending.pop_back();
        // A record of a run holds shared texts only.
        if (!node.isValid() || node.recordShape() != 0)
            continue;
        const auto id = idOf (node);
        for (int p = 0; p < node.getNumProperties(); ++p)
        {
            const auto name = node.getPropertyName (p);
            const auto* value = node.getPropertyPointer (name);
            // The address is compared, not the content, because two texts of a document may read
            // alike. The first place found is kept, so found rises at most once per text.
            for (size_t c = 0; c < cut.size(); ++c)
                if (value == &tree.getText (cut[c].text) && where[c].isEmpty())
                {
                    const auto quotedPath = path.quoted (depth, index, id);
                    // The path covers the ancestors entered so far plus this node, which need not
                    // have been entered itself.
                    const auto at = quotedPath.isEmpty() ? juce::String ("the root") : quotedPath;
                    where[c] = name == valueName ? at
                                                 : "the attribute " +
                                                       OutsideText::quoteName (name.toString()) + " of " + at;
                    ++found;
                }
        }
        if (node.getNumChildren() == 0)
            continue;
        // The step must be set before the children are visited. Depth-first order keeps it right:
        // with a and b under the root, a's whole subtree is done before b overwrites the step at
        // depth 1. A node without children sets no step, as nothing below it would read one.
        path.enter (depth, index, id);
        // Children of a list are named by position, the others by id.
        const bool list = node.getType() == listType;
        // Taken from the back: pushed last to first, the children are walked in the document's order.
        for (int i = node.getNumChildren(); --i >= 0;)
            pending.push_back ({node.getChild (i), depth + 1, list ? i : -1});
    }
    juce::StringArray items;
    // A text whose place was not found is still listed, by its two forms in brackets alone.
    for (size_t c = 0; c < cut.size(); ++c)
        items.add ((where[c].isNotEmpty() ? where[c] + " (" : juce::String ("(")) + cut[c].asStored + " as " +
                   cut[c].asRead + ")");
    return (count == 1 ? juce::String ("A text held a zero byte and was read up to it: ")
                       : juce::String (count) + " texts held a zero byte and were read up to it: ") +
           listed (items, count, "text", "texts") + ".";
}

void StoredPath::Step::set (int listIndex, std::string_view id)
{
    // Steps are reused, so one set by index keeps the start and length of an earlier id; addTo()
    // does not read them while the index is 0 or more.
    index = listIndex;
    if (index >= 0)
        return;
    // The id is well-formed UTF-8 (the reader made it): its characters are its bytes that continue none, and
    // its start is cut before a character.
    length = static_cast<int> (Utf8::characters (id));
    // A UTF-8 character takes at most 4 bytes, so this much holds at least longestPath + 1
    // characters even after the cut moves back by up to 3 bytes. Were longestPath 10, the limit
    // would be 44 bytes, and the 41 left at worst still hold 11 characters. A huge id thus costs a
    // bounded copy.
    start.assign (id.data(), Utf8::cutBefore (id.data(), id.size(),
                                              static_cast<size_t> (4 * (OutsideText::longestPath + 1))));
}

// Appends the step to the path and adds its full length to pathLength, so the two drift apart once
// an id was cut: an id of 5000 characters after a first step adds 5001, slash included, though far
// less text may be appended.
void StoredPath::Step::addTo (juce::String& path, int& pathLength, bool first) const
{
    const auto text =
        index >= 0
            ? juce::String (index)
            : OutsideText::pathStep (juce::String::fromUTF8 (start.data(), static_cast<int> (start.size())));
    path << (first ? "" : "/") << text;
    pathLength += (index >= 0 ? text.length() : length) + (first ? 0 : 1);
}

// Records the node at this depth as the ancestor of what is visited next. The steps only grow in
// number; deeper ones left from an earlier branch stay, and quoted() does not read past the depth
// it is given.
void StoredPath::enter (size_t depth, int index, std::string_view id)
{
    if (m_steps.size() <= depth)
        m_steps.resize (depth + 1);
    m_steps[depth].set (index, id);
}

// The steps from 1 to depth - 1 must have been entered for this node's ancestors. At depth 3 the
// path is step 1, step 2 and the node given here. Step 0, the root, is left out, and the root
// itself gives an empty string.
juce::String StoredPath::quoted (size_t depth, int index, std::string_view id) const
{
    if (depth == 0)
        return {};
    juce::String start;
    int length = 0;
    for (size_t d = 1; d < depth; ++d)
        m_steps[d].addTo (start, length, d == 1);
    // A temporary step words the node itself, so asking for its path leaves the recorded ancestors
    // untouched.
    Step here;
    here.set (index, id);
    here.addTo (start, length, depth == 1);
    // The full length goes along because the string may hold only the start of a long id.
    return OutsideText::quotePath (start, length);
}

// The path must arrive already quoted, as StoredPath::quoted() returns it, and empty for the root;
// the attribute and the text are quoted here.
juce::String charactersReplaced (const juce::String& attribute, const juce::String& quotedPath,
                                 const juce::String& text)
{
    // Every part is the document's: the attribute's name, the ids of the path and the text are quoted.
    const auto of = quotedPath.isEmpty() ? juce::String() : " of " + quotedPath;
    auto what = "the attribute " + OutsideText::quoteName (attribute) + of;
    // The "value" attribute is tested first and reads as "the value" at any depth. The two program
    // attributes get their own words only on the root; elsewhere the same names keep the general
    // wording with their path.
    if (attribute == "value")
        what = "the value" + of;
    else if (quotedPath.isEmpty() && attribute == "ProgramName")
        what = "the program name";
    else if (quotedPath.isEmpty() && attribute == "ProgramTag")
        what = "the program tag";
    // U+FFFD is Unicode's replacement character, shown in quotes so that the reader can recognise
    // it in the text that follows.
    return "Characters that are no text were replaced by " +
           OutsideText::quote (juce::String::charToString (0xfffd)) + " in " + what + ": " +
           OutsideText::quote (text) + ".";
}
} // namespace wr::RepairWarnings
