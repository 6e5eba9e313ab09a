// Every value the document stores as an int (an int setting's, and an enumeration's such as a module's id or
// a band, which are stored alike) read from a number beyond the int range is named in the load's warnings,
// once, in the binary and the XML form alike, and never as no number: the fields are every "int" element of
// a saved document, whatever the schema holds.

#include "support/QuietBoundTransmitter.h"
#include "tests/state/persist/TreeBytes.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace wr
{
namespace intfields
{
    /** An element of a stored tree whose value is an int: its place, by child indices from the root, and its
        path as the warnings name it. */
    struct IntField
    {
        std::vector<int> place;
        juce::String path;
    };

    void collectInts (const juce::ValueTree& node, std::vector<int>& place, const juce::String& path,
                      std::vector<IntField>& fields)
    {
        for (int i = 0; i < node.getNumChildren(); ++i)
        {
            const auto child = node.getChild (i);
            const auto step = node.hasType ("enumeration") ? juce::String (i) : child["id"].toString();
            const auto childPath = path.isEmpty() ? step : path + "/" + step;
            place.push_back (i);
            if (child.hasType ("int") && child.hasProperty ("value"))
                fields.push_back ({place, childPath});
            collectInts (child, place, childPath, fields);
            place.pop_back();
        }
    }

    std::vector<IntField> intFieldsOf (const juce::ValueTree& root)
    {
        std::vector<IntField> fields;
        std::vector<int> place;
        collectInts (root, place, {}, fields);
        return fields;
    }

    juce::ValueTree elementAt (juce::ValueTree root, const std::vector<int>& place)
    {
        for (const int i : place)
            root = root.getChild (i);
        return root;
    }

    int occurrences (const juce::String& text, const juce::String& part)
    {
        int count = 0;
        for (int at = text.indexOf (part); at >= 0; at = text.indexOf (at + part.length(), part))
            ++count;
        return count;
    }

    const double infinity = std::numeric_limits<double>::infinity();
    /** Each kind of stored value beyond the int range, as a number and as its text; the lowest int, which
        the reader saturates one above, too. */
    const juce::var beyond[] = {2147483648.0,
                                -2147483649.0,
                                infinity,
                                -infinity,
                                1.0e300,
                                juce::int64 (9999999999),
                                juce::var (std::numeric_limits<int>::min()),
                                "2147483648",
                                "-2147483649",
                                "inf",
                                "-inf",
                                "1e300",
                                "9999999999",
                                "-2147483648"};
} // namespace intfields

using namespace intfields;

class IntFieldsBeyondRange : public ::testing::TestWithParam<size_t>
{
};

TEST_P (IntFieldsBeyondRange, EachFieldIsNamedOnceInBothForms)
{
    const auto& stored = beyond[GetParam()];
    test::QuietBoundTransmitter owner;
    const auto saved = owner.savedTree();
    const auto fields = intFieldsOf (saved);
    // The document's ints, as the schema writes them: far more than any hand list would hold.
    ASSERT_GT (fields.size(), 500u);
    for (const bool asXml : {false, true})
        for (const auto& field : fields)
        {
            SCOPED_TRACE (field.path + (asXml ? " as XML" : " as binary"));
            auto tree = saved.createCopy();
            elementAt (tree, field.place).setProperty ("value", stored, nullptr);
            const auto bytes = test::storedBytesOf (tree, asXml);
            const auto result = owner.transmitter.runLoaders (
                test::QuietBoundTransmitter::request (bytes.getData(), bytes.getSize()));
            ASSERT_TRUE (result.m_success) << result.m_errors.joinIntoString ("|");
            const auto warnings = result.m_warnings.joinIntoString ("\n");
            // A module order's entry is named in the line of the order, by what it stored.
            const bool slot = field.path.startsWith ("moduleSlots/");
            EXPECT_EQ (occurrences (warnings, "\"" + field.path + "\""), slot ? 0 : 1) << warnings;
            if (slot)
            {
                EXPECT_TRUE (warnings.contains ("The module order (\"moduleSlots\") was rebuilt") &&
                             !warnings.contains ("2147483647"))
                    << warnings;
            }
            EXPECT_FALSE (warnings.contains ("no number")) << warnings;
        }
}

INSTANTIATE_TEST_SUITE_P (EveryKind, IntFieldsBeyondRange, ::testing::Range (size_t{0}, std::size (beyond)));
} // namespace wr
