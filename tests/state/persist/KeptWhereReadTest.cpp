// What a load keeps of what it cannot read comes back, in every save form, in the entry it was read in: two
// elements of one name both; the elements of a wave's points with their points, through the load's own
// sorting and repairs and through later edits, never in another point; and a save never holds more than a
// load reads, the elements that would take it past a limit not kept, and said.

#include "state/persist/KeptRoom.h"
#include "support/QuietBoundTransmitter.h"
#include "tests/state/persist/SavedForms.h"
#include "tests/state/persist/StoredTrees.h"
#include "tests/state/persist/TreeBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace wr
{
namespace keptwhere
{
    using test::SaveFormat;

    juce::ValueTree later (const juce::String& id, int mark)
    {
        juce::ValueTree element ("FutureState", {{"id", id}, {"mark", mark}});
        element.appendChild (juce::ValueTree ("float", {{"id", "depth"}, {"value", 0.5 + mark}}), nullptr);
        return element;
    }

    /** The children of the element that are no element of this version's. */
    std::vector<juce::ValueTree> laterIn (const juce::ValueTree& parent)
    {
        std::vector<juce::ValueTree> found;
        for (const auto& child : parent)
            if (child.hasType ("FutureState"))
                found.push_back (child);
        return found;
    }

    /** Where elements are kept, found in a stored or saved document. */
    struct Place
    {
        const char* what;
        std::function<juce::ValueTree (const juce::ValueTree& root)> in;
    };

    juce::ValueTree volumeBand (const juce::ValueTree& root)
    {
        return test::findMember (root, "VolumeState", "volume")
            .getChildWithProperty ("id", "bands")
            .getChild (0);
    }

    juce::ValueTree userWave (const juce::ValueTree& root)
    {
        return root.getChildWithProperty ("id", "userWaves")
            .getChild (0)
            .getChildWithProperty ("id", "waveStateModel");
    }

    juce::ValueTree pointsOf (const juce::ValueTree& wave)
    {
        return wave.getChildWithProperty ("id", "points");
    }

    const Place places[] = {
        {"root", [] (const juce::ValueTree& root) { return root; }},
        {"module",
         [] (const juce::ValueTree& root) { return test::findMember (root, "VolumeState", "volume"); }},
        {"nested", [] (const juce::ValueTree& root)
         { return test::findMember (volumeBand (root), "LfoState", "lfo"); }},
        {"user wave", userWave},
    };

    /** The warnings of a load of the bytes into the owner's bound document. */
    juce::StringArray loadWarnings (test::QuietBoundTransmitter& owner, const juce::MemoryBlock& bytes)
    {
        juce::StringArray warnings;
        owner.side.posted.clear();
        EXPECT_TRUE (owner.transmitter.loadState (
            test::QuietBoundTransmitter::request (bytes.getData(), bytes.getSize()),
            [&warnings] (auto& result) { warnings = result.m_warnings; }));
        if (!owner.side.posted.empty())
            PluginStateTraits::assign (owner.bound, *owner.side.posted.back());
        return warnings;
    }

    /** A wave's point as a stored document holds it, with an element of a later version in it that names
        its y (the y of every point here is its own). */
    juce::ValueTree pointWithMark (int x, float y)
    {
        juce::ValueTree point ("Point");
        point.appendChild (juce::ValueTree ("int", {{"id", "x"}, {"value", x}}), nullptr);
        point.appendChild (juce::ValueTree ("float", {{"id", "y"}, {"value", y}}), nullptr);
        point.appendChild (juce::ValueTree ("int", {{"id", "factor"}, {"value", 1}}), nullptr);
        point.appendChild (juce::ValueTree ("FutureState", {{"id", "mark"}, {"y", y}}), nullptr);
        return point;
    }

    /** The y named by the mark of each point of the wave that holds one, and whether it is the point's own.
     */
    struct Marks
    {
        int count = 0;
        juce::StringArray misplaced;
        juce::Array<double> found;
    };

    Marks marksOf (const juce::ValueTree& points)
    {
        Marks marks;
        for (const auto& point : points)
            for (const auto& child : point)
                if (child.hasType ("FutureState"))
                {
                    ++marks.count;
                    const double named = child["y"];
                    const double y = point.getChildWithProperty ("id", "y")["value"];
                    marks.found.add (named);
                    if (std::abs (named - y) > 1.0e-6)
                        marks.misplaced.add (juce::String (named) + " in the point of y " + juce::String (y));
                }
        return marks;
    }
} // namespace keptwhere

using namespace keptwhere;

TEST (KeptWhereRead, TwoElementsOfOneNameAreBothKeptInEveryForm)
{
    for (const auto& place : places)
        for (const auto format : test::saveFormats)
        {
            SCOPED_TRACE (juce::String (place.what) + ", saved as " + test::nameOf (format));
            test::QuietBoundTransmitter owner;
            auto stored = owner.savedTree();
            auto parent = place.in (stored);
            ASSERT_TRUE (parent.isValid());
            parent.appendChild (later ("twin", 1), nullptr);
            parent.appendChild (later ("twin", 2), nullptr);
            const auto warnings = loadWarnings (owner, test::storedBytesOf (stored, false));
            ASSERT_EQ (warnings.size(), 1) << warnings.joinIntoString ("\n");
            EXPECT_TRUE (warnings[0].startsWith ("2 elements that no setting of this version reads were not "
                                                 "loaded; they are kept"))
                << warnings[0];
            EXPECT_FALSE (warnings[0].contains ("copy")) << warnings[0];

            const auto saved = test::saveBytes (owner, format);
            const auto found = laterIn (place.in (test::treeOf (saved, format)));
            ASSERT_EQ (found.size(), 2u);
            EXPECT_EQ (static_cast<int> (found[0]["mark"]), 1);
            EXPECT_EQ (static_cast<int> (found[1]["mark"]), 2);
            // And again from the saved bytes.
            test::QuietBoundTransmitter again;
            test::load (again, saved);
            EXPECT_EQ (laterIn (place.in (test::save (again, format))).size(), 2u);
        }
}

// The load puts a wave's points in order of x and holds an x beyond the period to its end, which moves that
// point; an element kept in a point stays in that point in every save form, and after edits: a point added
// before it, another removed, the point itself moved. A point removed takes what it kept with it.
TEST (KeptWhereRead, ThoseOfAWavePointFollowThePointThroughSortingRepairsAndEdits)
{
    const struct
    {
        const char* what;
        std::function<juce::ValueTree (const juce::ValueTree&)> wave;
        std::function<WaveStateModel&(PluginState&)> model;
    } waves[] = {
        {"a user wave", userWave,
         [] (PluginState& document) -> WaveStateModel& { return document.getUserWave (0)->waveStateModel; }},
        {"a section's wave",
         [] (const juce::ValueTree& root)
         { return test::findMember (volumeBand (root), "WaveStateModel", "wave"); },
         [] (PluginState& document) -> WaveStateModel&
         { return document.getModuleState (WarpelId::Volume)->getBand (0)->m_sections[0]->lfo.wave; }},
    };
    for (const auto& wave : waves)
        for (const auto format : test::saveFormats)
        {
            SCOPED_TRACE (juce::String (wave.what) + ", saved as " + test::nameOf (format));
            test::QuietBoundTransmitter owner;
            auto stored = owner.savedTree();
            auto points = pointsOf (wave.wave (stored));
            ASSERT_TRUE (points.isValid());
            // Out of order, and one x beyond the period: read as 0.1, 0.2, 0.3, 0.4 (held to 8192).
            points.appendChild (pointWithMark (9000, 0.4f), nullptr);
            points.appendChild (pointWithMark (4000, 0.3f), nullptr);
            points.appendChild (pointWithMark (0, 0.1f), nullptr);
            points.appendChild (pointWithMark (2000, 0.2f), nullptr);
            loadWarnings (owner, test::storedBytesOf (stored, false));

            auto marks = marksOf (pointsOf (wave.wave (test::save (owner, format))));
            EXPECT_EQ (marks.count, 4);
            EXPECT_TRUE (marks.misplaced.isEmpty()) << marks.misplaced.joinIntoString ("; ");

            // Edited: a point before all, the one of y 0.2 removed, the one of y 0.3 moved to the front.
            auto& model = wave.model (owner.bound);
            auto& modifier = model.getWaveModifier();
            const auto pointOfY = [&model] (float y) -> WavePointRef
            {
                for (const auto& point : model.getPoints())
                    if (point->y == y)
                        return point.get();
                return nullptr;
            };
            modifier.addPoint (0, -0.5f, 1, 0);
            modifier.removePoint (pointOfY (0.2f), 0);
            const auto moved = pointOfY (0.3f);
            ASSERT_NE (moved, nullptr);
            modifier.changePoint (moved, WavePoint{1, 0.3f, 2}, 0);
            marks = marksOf (pointsOf (wave.wave (test::save (owner, format))));
            EXPECT_EQ (marks.count, 3);
            EXPECT_TRUE (marks.misplaced.isEmpty()) << marks.misplaced.joinIntoString ("; ");
            EXPECT_FALSE (marks.found.contains (0.2f));
        }
}

// A save adds this version's settings to what a load kept: a document at a reader's limit that loaded without
// some of its settings would be saved past it, and refused by every form's next load. What would pass the
// limit is not kept, and that is said; every save reads again, with what is kept.
TEST (KeptWhereRead, ASaveNeverHoldsMoreThanALoadReads)
{
    const struct
    {
        const char* what;
        std::function<void (juce::ValueTree&)> fill;
    } cases[] = {
        {"the root at its limit of children",
         [] (juce::ValueTree& root)
         {
             // Without the module order and the rest after it, which the save writes again.
             while (root.getNumChildren() > 16)
                 root.removeChild (root.getNumChildren() - 1, nullptr);
             for (int i = root.getNumChildren(); i < StateContainer::maxChildrenPerElement; ++i)
                 root.appendChild (later ("r" + juce::String (i), i), nullptr);
         }},
        {"a module at its limit of children",
         [] (juce::ValueTree& root)
         {
             auto module = test::findMember (root, "VolumeState", "volume");
             module.removeChild (module.getChildWithProperty ("id", "bands"), nullptr);
             for (int i = module.getNumChildren(); i < StateContainer::maxChildrenPerElement; ++i)
                 module.appendChild (later ("m" + juce::String (i), i), nullptr);
         }},
        {"a document at its limit of items",
         [] (juce::ValueTree& root)
         {
             // Without most modules: the save writes them again.
             for (const char* id : {"time", "crush", "filter", "pan", "reverb", "delay", "width", "noise"})
                 root.removeChild (root.getChildWithProperty ("id", id), nullptr);
             // Elements of 60 properties in groups of 60, up to the last few items the reader takes.
             auto room = StateContainer::maxTreeItems - KeptRoomSink::itemsOf (root);
             juce::ValueTree element ("FutureState");
             for (int p = 0; p < 60; ++p)
                 element.setProperty ("p" + juce::String (p), p, nullptr);
             const auto each = KeptRoomSink::itemsOf (element);
             for (int g = 0; room > 2; ++g)
             {
                 juce::ValueTree group ("FutureState", {{"id", "g" + juce::String (g)}});
                 room -= KeptRoomSink::itemsOf (group);
                 for (int e = 0; e < 60 && room >= each; ++e, room -= each)
                     group.appendChild (element.createCopy(), nullptr);
                 root.appendChild (group, nullptr);
             }
         }},
    };
    for (const auto& c : cases)
    {
        test::QuietBoundTransmitter owner;
        auto stored = owner.savedTree();
        c.fill (stored);
        const auto bytes = test::storedBytesOf (stored, false);
        for (const auto format : test::saveFormats)
        {
            SCOPED_TRACE (juce::String (c.what) + ", saved as " + test::nameOf (format));
            const auto warnings = loadWarnings (owner, bytes);
            EXPECT_TRUE (warnings.joinIntoString ("\n").contains (
                "not kept: with this version's settings, a save would hold more than a load reads"))
                << warnings.joinIntoString ("\n");
            const auto saved = test::saveBytes (owner, format);
            test::QuietBoundTransmitter again;
            const auto result = again.transmitter.runLoaders (
                test::QuietBoundTransmitter::request (saved.getData(), saved.getSize()));
            EXPECT_TRUE (result.m_success) << result.m_errors.joinIntoString ("\n");
            // What the first load kept, the second keeps: nothing more is left out.
            EXPECT_FALSE (result.m_warnings.joinIntoString ("\n").contains ("not kept"))
                << result.m_warnings.joinIntoString ("\n");
        }
    }
}

// The XML forms write a list value as "[Array]": an element that holds one is not called kept (nor written
// back by any form), and that is said; the rest are kept.
TEST (KeptWhereRead, OneHoldingAListValueIsNotKeptAndSaid)
{
    for (const auto format : test::saveFormats)
    {
        SCOPED_TRACE (test::nameOf (format));
        test::QuietBoundTransmitter owner;
        auto stored = owner.savedTree();
        auto listed = later ("listed", 1);
        listed.getChild (0).setProperty ("items", juce::Array<juce::var>{1, "two"}, nullptr);
        stored.appendChild (listed, nullptr);
        stored.appendChild (later ("plain", 2), nullptr);
        const auto warnings = loadWarnings (owner, test::storedBytesOf (stored, false));
        EXPECT_EQ (warnings.joinIntoString ("\n"),
                   "An element that no setting of this version reads was not loaded; it is kept as it was "
                   "stored, and saves of this document hold it: \"plain\" (\"FutureState\").\n"
                   "An element that no setting of this version reads was not loaded, and is not kept: the "
                   "document's XML form cannot hold a list value in it: \"listed\" (\"FutureState\").");
        const auto found = laterIn (test::save (owner, format));
        ASSERT_EQ (found.size(), 1u);
        EXPECT_EQ (found[0]["id"].toString(), "plain");
    }
}

namespace keptwhere
{
    /** The stored bytes with every "QQQQ" and "RRRR" name (and its zero) replaced by `name` (with its zero).
     */
    juce::MemoryBlock withNamesAs (const juce::ValueTree& stored, const std::string& name)
    {
        const auto bytes = test::bytesOf (stored);
        const auto to = name + std::string (1, '\0');
        std::string text (static_cast<const char*> (bytes.getData()), bytes.getSize());
        for (const auto* from : {"QQQQ", "RRRR"})
            for (auto at = text.find (std::string (from, 5)); at != std::string::npos;
                 at = text.find (std::string (from, 5), at + to.size()))
                text.replace (at, 5, to);
        return {text.data(), text.size()};
    }
} // namespace keptwhere

// A name the document stored as no text (empty, or bytes that are no UTF-8) in an element no setting reads
// costs that element, not the document: it is not kept, and said; the rest loads and is kept, and every save
// reads again. On a setting's element, such an attribute is read past.
TEST (KeptWhereRead, AnElementOfANameStoredAsNoTextIsDroppedAndSaidAndTheRestLoads)
{
    const struct
    {
        const char* what;
        std::function<void (juce::ValueTree&)> plant;
    } cases[] = {
        {"its type",
         [] (juce::ValueTree& root) {
             root.appendChild (juce::ValueTree ("QQQQ", {{"id", "odd"}}), nullptr);
         }},
        {"a property's",
         [] (juce::ValueTree& root) {
             root.appendChild (juce::ValueTree ("FutureState", {{"id", "odd"}, {"QQQQ", 1}}), nullptr);
         }},
        {"two properties'",
         [] (juce::ValueTree& root)
         {
             // Two names, stored as the same bytes.
             juce::ValueTree element ("FutureState", {{"id", "odd"}, {"QQQQ", 1}, {"RRRR", 2}});
             auto inner = juce::ValueTree ("FutureState", {{"QQQQ", 1}});
             element.appendChild (inner, nullptr);
             root.appendChild (element, nullptr);
         }},
        {"a child's",
         [] (juce::ValueTree& root)
         {
             auto element = later ("odd", 3);
             element.appendChild (juce::ValueTree ("QQQQ"), nullptr);
             root.appendChild (element, nullptr);
         }},
        {"in a module",
         [] (juce::ValueTree& root)
         {
             test::findMember (root, "VolumeState", "volume")
                 .appendChild (juce::ValueTree ("QQQQ", {{"id", "odd"}}), nullptr);
         }},
    };
    const std::string names[] = {"", "\xff\xfe", "ok\xc3"};
    for (const auto& c : cases)
        for (const auto& name : names)
        {
            SCOPED_TRACE (juce::String (c.what) + ", " + juce::String (static_cast<int> (name.size())) +
                          " bytes");
            test::QuietBoundTransmitter owner;
            auto stored = owner.savedTree();
            stored.appendChild (later ("plain", 2), nullptr);
            c.plant (stored);
            // And an attribute of the name on a setting's element, which is read.
            stored.getChildWithProperty ("id", "masterMix").setProperty ("value", 0.25, nullptr);
            stored.getChildWithProperty ("id", "masterMix").setProperty ("QQQQ", 7, nullptr);
            const auto bytes = withNamesAs (stored, name);
            const auto warnings = loadWarnings (owner, bytes);
            EXPECT_TRUE (warnings.joinIntoString ("\n").contains (
                "is not kept: the document stored a name in it as no text (empty, or bytes that are no "
                "UTF-8): "
                "\"" +
                juce::String (std::string_view (c.what) == "in a module" ? "volume/" : "") + "odd\""))
                << warnings.joinIntoString ("\n");
            EXPECT_FLOAT_EQ (owner.bound.masterMix.m_value, 0.25f);
            for (const auto format : test::saveFormats)
            {
                SCOPED_TRACE (test::nameOf (format));
                const auto saved = test::saveBytes (owner, format);
                const auto later = laterIn (test::treeOf (saved, format));
                ASSERT_EQ (later.size(), 1u);
                EXPECT_EQ (later[0]["id"].toString(), "plain");
                test::QuietBoundTransmitter again;
                test::load (again, saved);
            }
        }
}

// What a setting's element holds beside its own: a child of a value's element is kept as the others are, and
// comes back in it in every form; one in an entry of the module order (which an edit moves) is not kept; an
// attribute no setting reads is not kept. Each is said.
TEST (KeptWhereRead, WhatASettingsElementHoldsBesideItsOwnIsKeptOrSaid)
{
    const struct
    {
        const char* what;
        std::function<void (juce::ValueTree&)> plant;
        const char* line;
        /** Where a save holds what is kept, or null where nothing is. */
        std::function<juce::ValueTree (const juce::ValueTree&)> keptIn;
    } cases[] = {
        {"a child of a value",
         [] (juce::ValueTree& root)
         { root.getChildWithProperty ("id", "masterMix").appendChild (later ("inner", 1), nullptr); },
         "An element that no setting of this version reads was not loaded; it is kept as it was stored, and "
         "saves of this document hold it: \"masterMix/inner\" (\"FutureState\").",
         [] (const juce::ValueTree& root) { return root.getChildWithProperty ("id", "masterMix"); }},
        {"a child of a value in a record",
         [] (juce::ValueTree& root)
         {
             test::findMember (volumeBand (root), "SelectedWaveId", "selectedWaveButton")
                 .getChildWithProperty ("id", "group")
                 .appendChild (later ("inner", 1), nullptr);
         },
         "An element that no setting of this version reads was not loaded; it is kept as it was stored, and "
         "saves of this document hold it: \"volume/bands/0/volume/lfo/selectedWaveButton/group/inner\" "
         "(\"FutureState\").",
         [] (const juce::ValueTree& root)
         {
             return test::findMember (volumeBand (root), "SelectedWaveId", "selectedWaveButton")
                 .getChildWithProperty ("id", "group");
         }},
        {"a child of the module order's entry",
         [] (juce::ValueTree& root) {
             root.getChildWithProperty ("id", "moduleSlots")
                 .getChild (3)
                 .appendChild (later ("inner", 1), nullptr);
         },
         "An element that no setting of this version reads was not loaded, and is not kept: it stood in an "
         "entry of a list of values, which an edit moves: \"moduleSlots/3/inner\" (\"FutureState\").",
         nullptr},
        {"an attribute of a value",
         [] (juce::ValueTree& root)
         { root.getChildWithProperty ("id", "masterMix").setProperty ("later", 1, nullptr); },
         "An attribute that no setting of this version reads was not loaded, and is not kept (a save writes "
         "only the attributes this version reads): \"masterMix\" (\"later\").",
         nullptr},
        {"an attribute of a module",
         [] (juce::ValueTree& root)
         { test::findMember (root, "VolumeState", "volume").setProperty ("later", 1, nullptr); },
         "An attribute that no setting of this version reads was not loaded, and is not kept (a save writes "
         "only the attributes this version reads): \"volume\" (\"later\").",
         nullptr},
        {"an attribute of the root", [] (juce::ValueTree& root) { root.setProperty ("later", 1, nullptr); },
         "An attribute that no setting of this version reads was not loaded, and is not kept (a save writes "
         "only the attributes this version reads): the document's root (\"later\").",
         nullptr},
    };
    for (const auto& c : cases)
        for (const bool asXml : {false, true})
        {
            SCOPED_TRACE (juce::String (c.what) + (asXml ? ", stored as XML" : ", stored as binary"));
            test::QuietBoundTransmitter owner;
            auto stored = owner.savedTree();
            c.plant (stored);
            EXPECT_EQ (loadWarnings (owner, test::storedBytesOf (stored, asXml)).joinIntoString ("\n"),
                       c.line);
            for (const auto format : test::saveFormats)
            {
                SCOPED_TRACE (test::nameOf (format));
                const auto saved = test::save (owner, format);
                if (c.keptIn)
                {
                    const auto found = laterIn (c.keptIn (saved));
                    ASSERT_EQ (found.size(), 1u);
                    EXPECT_EQ (found[0]["id"].toString(), "inner");
                }
            }
        }
}

// XML 1.0 names go beyond ASCII: an element of such names (its type, a property's, a child's) is kept in
// every form, read from either stored form.
TEST (KeptWhereRead, NamesBeyondAsciiAreKeptInEveryForm)
{
    const juce::String names[] = {juce::String (juce::CharPointer_UTF8 ("Z\xc3\xa4hler")),
                                  juce::String (juce::CharPointer_UTF8 ("\xe5\x90\x8d\xe5\x89\x8d")),
                                  juce::String (juce::CharPointer_UTF8 ("F\xf0\x9f\x98\x80"))};
    for (const auto& name : names)
        for (const bool asXml : {false, true})
            for (const auto format : test::saveFormats)
            {
                SCOPED_TRACE (name + (asXml ? ", stored as XML" : ", stored as binary") + ", saved as " +
                              test::nameOf (format));
                test::QuietBoundTransmitter owner;
                auto stored = owner.savedTree();
                juce::ValueTree element (name, {{"id", "named"}, {juce::Identifier (name), 3}});
                element.appendChild (juce::ValueTree (name, {{"x", name}}), nullptr);
                stored.appendChild (element, nullptr);
                const auto warnings = loadWarnings (owner, test::storedBytesOf (stored, asXml));
                ASSERT_EQ (warnings.size(), 1) << warnings.joinIntoString ("\n");
                EXPECT_TRUE (warnings[0].contains ("it is kept as it was stored")) << warnings[0];
                const auto saved = test::saveBytes (owner, format);
                const auto found = test::treeOf (saved, format).getChildWithProperty ("id", "named");
                ASSERT_TRUE (found.hasType (juce::Identifier (name)));
                EXPECT_EQ (found[juce::Identifier (name)].toString(), "3");
                ASSERT_EQ (found.getNumChildren(), 1);
                EXPECT_TRUE (found.getChild (0).hasType (juce::Identifier (name)));
                EXPECT_EQ (found.getChild (0)["x"].toString(), name);
                test::QuietBoundTransmitter again;
                test::load (again, saved);
            }
}

// No form of a document holds text between an element's tags: an element no setting reads that held some (as
// text, mixed with elements, a CDATA section, or in an element inside it) is not called kept, and that is
// said; the rest is kept.
TEST (KeptWhereRead, OneHoldingTextBetweenItsTagsIsNotKeptAndSaid)
{
    const char* const contents[] = {
        "some text",
        "a<float id=\"x\" value=\"1\"/>b",
        "<![CDATA[x < y]]>",
        "<FutureState id=\"inner\">deep</FutureState>",
    };
    for (const auto* content : contents)
    {
        SCOPED_TRACE (content);
        test::QuietBoundTransmitter owner;
        auto stored = owner.savedTree();
        stored.appendChild (juce::ValueTree ("FutureState", {{"id", "texted"}}), nullptr);
        stored.appendChild (later ("plain", 2), nullptr);
        auto xml = test::storedBytesOf (stored, true).toString();
        ASSERT_TRUE (xml.contains ("<FutureState id=\"texted\"/>"));
        xml = xml.replace ("<FutureState id=\"texted\"/>",
                           "<FutureState id=\"texted\">" + juce::String (content) + "</FutureState>");
        const auto warnings =
            loadWarnings (owner, juce::MemoryBlock (xml.toRawUTF8(), xml.getNumBytesAsUTF8()));
        EXPECT_EQ (
            warnings.joinIntoString ("\n"),
            "An element that no setting of this version reads was not loaded; it is kept as it was "
            "stored, and saves of this document hold it: \"plain\" (\"FutureState\").\n"
            "An element that no setting of this version reads was not loaded, and is not kept: it held "
            "text between its tags, which no form of a document holds: \"texted\" (\"FutureState\").");
        for (const auto format : test::saveFormats)
        {
            const auto found = laterIn (test::save (owner, format));
            ASSERT_EQ (found.size(), 1u) << test::nameOf (format);
            EXPECT_EQ (found[0]["id"].toString(), "plain");
        }
    }
}
} // namespace wr
