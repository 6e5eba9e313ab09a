// Whatever loads comes back from every save form as it was loaded: a document saved as binary, "#zip#", XML
// and "#zipFile#" loads again, reads the same settings and kept elements, and saves the same bytes, for
// documents at the edges of what a form holds (long texts of characters written by reference, characters
// XML cannot hold, kept elements of every kind) and for the fuzzers' seeds.

#include "fuzz/DocumentSeedTrees.h"
#include "fuzz/SeedCorpus.h"
#include "state/persist/StateContainer.h"
#include "support/DrawnDocument.h"
#include "support/QuietBoundTransmitter.h"
#include "support/SaveRoundTrip.h"
#include "tests/state/persist/StoredTrees.h"
#include "tests/state/persist/TreeBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace wr
{
namespace saveroundtrip
{
    juce::String repeated (const char* utf8, int count)
    {
        return juce::String::repeatedString (juce::String (juce::CharPointer_UTF8 (utf8)), count);
    }

    /** The default document's stored tree, changed by `change`. */
    juce::ValueTree storedTree (const std::function<void (juce::ValueTree&)>& change, int drawnPoints = 0)
    {
        test::QuietBoundTransmitter owner;
        if (drawnPoints > 0)
            test::drawEveryWave (owner.bound, drawnPoints);
        auto tree = owner.savedTree();
        change (tree);
        return tree;
    }

    juce::ValueTree named (const juce::String& programName)
    {
        return storedTree ([&] (juce::ValueTree& tree)
                           { tree.setProperty ("ProgramName", programName, nullptr); });
    }

    /** The stored tree with elements no setting reads at its root, one for each of the texts. */
    juce::ValueTree keeping (const std::vector<juce::String>& texts)
    {
        return storedTree (
            [&] (juce::ValueTree& tree)
            {
                for (size_t i = 0; i < texts.size(); ++i)
                    tree.appendChild (juce::ValueTree ("FutureText", {{"id", "later" + juce::String (i)},
                                                                      {"text", texts[i]}}),
                                      nullptr);
            });
    }

    /** An element no setting reads, nested 40 deep, with texts under names that the XML form's own prefixes
        begin, and binary data. */
    juce::ValueTree keepingNestedTexts()
    {
        return storedTree (
            [] (juce::ValueTree& tree)
            {
                juce::ValueTree later ("FutureState",
                                       {{"id", "later"},
                                        {"text64:name", "plain"},
                                        {"base64:data", "4.AQIDBA"},
                                        {"data", juce::var (juce::MemoryBlock ("\x01\x02", 2))}});
                auto parent = later;
                for (int depth = 0; depth < 40; ++depth)
                {
                    juce::ValueTree child ("Nested", {{"depth", juce::String (depth)}});
                    parent.appendChild (child, nullptr);
                    parent = child;
                }
                tree.appendChild (later, nullptr);
            });
    }

    /** The first element of the type, depth first; invalid where there is none. */
    juce::ValueTree firstOfType (const juce::ValueTree& tree, const juce::Identifier& type)
    {
        if (tree.hasType (type))
            return tree;
        for (const auto& child : tree)
            if (const auto found = firstOfType (child, type); found.isValid())
                return found;
        return {};
    }

    /** What a load keeps or drops beside the settings, in the places the stored document has. */
    juce::ValueTree withUnknownsBesideSettings()
    {
        return storedTree (
            [] (juce::ValueTree& tree)
            {
                tree.setProperty ("futureSetting", "x", nullptr);
                auto mix = tree.getChildWithProperty ("id", "masterMix");
                mix.setProperty ("future", "1", nullptr);
                mix.appendChild (juce::ValueTree ("Future", {{"x", "1"}}), nullptr);
                for (int copy = 0; copy < 2; ++copy)
                    tree.appendChild (
                        juce::ValueTree ("FutureText", {{"id", "same"}, {"n", juce::String (copy)}}),
                        nullptr);
                tree.appendChild (
                    juce::ValueTree (
                        juce::Identifier (juce::String (juce::CharPointer_UTF8 ("Z\xc3\xa4hler"))),
                        {{juce::Identifier (juce::String (juce::CharPointer_UTF8 ("\xe5\x90\x8d"))), "1"}}),
                    nullptr);
            });
    }

    /** A wave's points stored in reverse order, the first with an element no setting reads. */
    juce::ValueTree withUnsortedPoints()
    {
        return storedTree (
            [] (juce::ValueTree& tree)
            {
                auto point = firstOfType (tree, "Point");
                ASSERT_TRUE (point.isValid());
                point.appendChild (juce::ValueTree ("FutureMark", {{"id", "mark"}}), nullptr);
                auto points = point.getParent();
                for (int i = 0; i < points.getNumChildren(); ++i)
                    points.moveChild (points.getNumChildren() - 1, i, nullptr);
            },
            6);
    }

    struct Probe
    {
        const char* what;
        juce::ValueTree tree;
        /** The container the probe is stored in before its first load. */
        bool asXml = false;
    };

    /** The library's own XML text of a tree, as earlier builds saved it: every character beyond ASCII a
        reference. */
    juce::MemoryBlock libraryXml (const juce::ValueTree& tree)
    {
        return test::storedBytesOf (tree, true);
    }
} // namespace saveroundtrip

using namespace saveroundtrip;

TEST (SaveRoundTrip, EveryFormLoadsBackWhatItSaved)
{
    const auto accented = repeated ("\xc3\xa9", 20001);
    const std::vector<juce::String> sixLongTexts (6, repeated ("\xc3\xa9", 17000));
    const Probe probes[] = {
        {"the default document", storedTree ([] (juce::ValueTree&) {})},
        {"a program name of 20,001 accented letters", named (accented)},
        {"a program name of 20,001 ampersands", named (repeated ("&", 20001))},
        {"a program name of characters XML cannot hold",
         named (juce::String (juce::CharPointer_UTF8 ("a\x01 b\xef\xbf\xbe c\xef\xbf\xbf d\x1f")))},
        {"a program name of markup, line ends, tabs and control characters XML holds",
         named (juce::String (juce::CharPointer_UTF8 ("<a href=\"x\">&amp;</a> 'q' ^` \t\r\n\r \x7f \xc2\x85 "
                                                      "\xc2\xa0 \xf0\x9f\x98\x80")))},
        {"six kept texts of 17,000 accented letters", keeping (sixLongTexts)},
        {"a kept text of characters XML cannot hold",
         keeping ({juce::String (juce::CharPointer_UTF8 ("\x01\x02\x03\xef\xbf\xbe"))})},
        {"a kept element of texts and binary data, nested 40 deep", keepingNestedTexts()},
        {"unknown attributes and elements beside settings, of one id twice, of names beyond ASCII",
         withUnknownsBesideSettings()},
        {"a wave's points out of order, one holding an unknown element", withUnsortedPoints()},
        {"a document of version 70",
         storedTree ([] (juce::ValueTree& tree) { tree.setProperty ("version", "70", nullptr); })},
        {"a program name of 20,001 accented letters, in the XML of earlier builds", named (accented), true},
    };
    for (const auto& probe : probes)
    {
        SCOPED_TRACE (probe.what);
        const auto bytes = probe.asXml ? libraryXml (probe.tree) : test::bytesOf (probe.tree);
        test::QuietBoundTransmitter first;
        ASSERT_TRUE (first.transmitter.loadState (
            test::QuietBoundTransmitter::request (bytes.getData(), bytes.getSize())));
        test::SaveRoundTrip<> roundTrip;
        EXPECT_EQ (roundTrip.faultOf (bytes.getData(), bytes.getSize()), juce::String());
    }
}

TEST (SaveRoundTrip, KeptValuesOfEveryKindComeBackFromTheXmlForms)
{
    const auto tree = storedTree (
        [] (juce::ValueTree& stored)
        {
            juce::Array<juce::var> items{1, 2.5, "three"};
            stored.appendChild (juce::ValueTree ("FutureState", {{"id", "later"},
                                                                 {"count", 7},
                                                                 {"level", 0.1},
                                                                 {"on", true},
                                                                 {"nothing", juce::var()},
                                                                 {"items", juce::var (items)}}),
                                nullptr);
        });
    const auto bytes = test::bytesOf (tree);
    test::SaveRoundTrip<> roundTrip;
    EXPECT_EQ (roundTrip.faultOf (bytes.getData(), bytes.getSize()), juce::String());
}

// Each kind alone in a kept element, at the root and in a module: an element that also holds a list is not
// kept at all (above), so it shows nothing of the others. A text whose name begins as a kind's stays a text.
TEST (SaveRoundTrip, EachKindOfAKeptValueComesBackFromTheXmlFormsAsItWas)
{
    const std::pair<const char*, juce::var> kinds[] = {{"level", 0.5},
                                                       {"level", 0.1},
                                                       {"level", -1.0e300},
                                                       {"count", 7},
                                                       {"count", -2147483647 - 1},
                                                       {"large", juce::int64 (1) << 40},
                                                       {"on", true},
                                                       {"off", false},
                                                       {"nothing", juce::var()},
                                                       {"double:level", "0.5"},
                                                       {"int:", "7"},
                                                       {"text", "0.5"}};
    for (const bool inModule : {false, true})
        for (const auto& [name, value] : kinds)
        {
            SCOPED_TRACE (juce::String (name) + " = " + value.toString() + (inModule ? " in a module" : ""));
            const auto tree = storedTree (
                [&, name = name, value = value] (juce::ValueTree& stored)
                {
                    juce::ValueTree later ("FutureState", {{"id", "later"}, {name, value}});
                    if (!inModule)
                        stored.appendChild (later, nullptr);
                    else
                        for (auto module : stored)
                            if (module["id"] == "volume")
                                module.appendChild (later, nullptr);
                });
            const auto bytes = test::bytesOf (tree);
            test::SaveRoundTrip<> roundTrip;
            EXPECT_EQ (roundTrip.faultOf (bytes.getData(), bytes.getSize()), juce::String());
        }
}

// Documents of older versions, upgraded as they load, with elements that no version has (at the root, in a
// module, in the delay's band that the upgrade from "70" replaces), as the fuzzers' seeds hold them.
TEST (SaveRoundTrip, UpgradedDocumentsWithElementsNoVersionHasLoadBackFromEveryForm)
{
    test::QuietBoundTransmitter owner;
    test::SaveRoundTrip<> roundTrip;
    for (const char* version : {"70", "38"})
    {
        auto tree = fuzz::olderDocumentWithElementsNoVersionHas (owner.transmitter, version);
        for (const auto& [format, formName] : SeedCorpus<PluginStateTransmitter>::formats)
        {
            SCOPED_TRACE (juce::String (version) + " in " + formName);
            const auto bytes = SeedCorpus<PluginStateTransmitter>::container (format, tree);
            EXPECT_EQ (roundTrip.faultOf (bytes.getData(), bytes.getSize()), juce::String());
        }
    }
}

TEST (SaveRoundTrip, ADocumentAtTheReadersLimitsKeepsWithinThem)
{
    // As many elements at the root as the reader takes, most of them unknown, and some members left out.
    const auto tree = storedTree (
        [] (juce::ValueTree& stored)
        {
            for (int i = stored.getNumChildren(); --i >= 0 && stored.getNumChildren() > 8;)
                if (stored.getChild (i)["id"].toString() != PluginState::kMetaDataKey)
                    stored.removeChild (i, nullptr);
            for (int i = stored.getNumChildren(); i < StateContainer::maxChildrenPerElement; ++i)
                stored.appendChild (juce::ValueTree ("FutureText", {{"id", "later" + juce::String (i)}}),
                                    nullptr);
        });
    const auto bytes = test::bytesOf (tree);
    test::SaveRoundTrip<> roundTrip;
    EXPECT_EQ (roundTrip.faultOf (bytes.getData(), bytes.getSize()), juce::String());
}

TEST (SaveRoundTrip, TheFuzzersSeedsLoadBackFromEveryForm)
{
    // The plug-in document's seeds: the whole document reduced to one element of each list, and each member
    // alone, in every container.
    test::QuietBoundTransmitter owner;
    owner.bound.masterMix.setValue (0.25f, StateUpdateContext (0));
    auto tree = fuzz::reducedDocument (owner.transmitter, "Program", 1700000000000);
    std::vector<std::pair<juce::String, juce::ValueTree>> seeds{{"reduced", tree}};
    for (auto& part : fuzz::documentParts (tree))
        seeds.push_back (std::move (part));
    test::SaveRoundTrip<> roundTrip;
    for (const auto& [name, seed] : seeds)
        for (const auto& [format, formName] : SeedCorpus<PluginStateTransmitter>::formats)
        {
            SCOPED_TRACE (name + " in " + formName);
            const auto bytes = SeedCorpus<PluginStateTransmitter>::container (format, seed);
            EXPECT_EQ (roundTrip.faultOf (bytes.getData(), bytes.getSize()), juce::String());
        }
}

TEST (SaveRoundTrip, ACharacterXmlCannotHoldComesBackFromTheXmlForms)
{
    // What the XML forms wrote as a reference to no character ("&#1;") was read back as U+FFFD: the text
    // is kept as it was, and an earlier build's "&#1;" still reads as U+FFFD, said.
    const juce::String name (juce::CharPointer_UTF8 ("x\x01y\xef\xbf\xbe"));
    test::QuietBoundTransmitter source;
    juce::MemoryBlock saved;
    PluginStateTransmitter::SaveRequest save (saved);
    save.m_format = PluginStateTransmitter::Format::Xml;
    save.m_programName = name;
    source.transmitter.saveState (save);
    const std::string text (static_cast<const char*> (saved.getData()), saved.getSize());
    EXPECT_EQ (text.find ("&#1;"), std::string::npos);

    test::QuietBoundTransmitter loaded;
    const auto result = loaded.transmitter.runLoaders (
        test::QuietBoundTransmitter::request (saved.getData(), saved.getSize()));
    ASSERT_TRUE (result.m_success) << result.m_errors.joinIntoString ("|");
    EXPECT_EQ (PluginStateTraits::getProgramName (*result.m_state), name);
    EXPECT_TRUE (result.m_warnings.isEmpty()) << result.m_warnings.joinIntoString ("\n");

    const auto earlier = libraryXml (named (name));
    const auto earlierResult = loaded.transmitter.runLoaders (
        test::QuietBoundTransmitter::request (earlier.getData(), earlier.getSize()));
    ASSERT_TRUE (earlierResult.m_success) << earlierResult.m_errors.joinIntoString ("|");
    EXPECT_EQ (PluginStateTraits::getProgramName (*earlierResult.m_state),
               juce::String (juce::CharPointer_UTF8 ("x\xef\xbf\xbdy\xef\xbf\xbd")));
    EXPECT_FALSE (earlierResult.m_warnings.isEmpty());
}
} // namespace wr
