/*
 * Checks the table of document versions and how saved documents are brought up to the current
 * layout. A small root with one member is encoded and decoded through a descriptor carrying the
 * real version table, so registration, stamping and upgrading are exercised without the full
 * plugin state. Old documents are made by encoding the current layout and then rewriting the
 * version property. The final test holds the name parser against a slow reference search based on
 * string equality.
 */
#include "DocumentTestSupport.h"

#include "state/codec/ValueTreeAccessor.h"
#include "state/document/PluginStateVersions.h"
#include "state/model/ComplexStateModel.h"
#include "state/model/FloatState.h"
#include "state/schema/base/SchemaDescriptors.h"
#include "state/types/VersionedTypeDescriptor.h"

namespace wr
{
using namespace documentTest;

namespace
{
    /** A stand-in root with one member, described with the document's version table. */
    class VersionedDocument : public DescribedComplexStateModel<VersionedDocument>
    {
    public:
        static const TypeDescriptor& getStaticTypeDescriptor()
        {
            // The lambda runs once, on first use, and the static keeps the descriptor alive for
            // every reference handed out later. The class descriptor is released because the
            // builder takes a raw pointer, and the result of build() goes straight into a
            // unique_ptr.
            static const std::unique_ptr<VersionedTypeDescriptor> descriptor = []
            {
                auto classDescriptor =
                    buildDescriptor<VersionedDocument, ComplexStateModelDescriptor<VersionedDocument>> (
                        "PluginState",
                        [] (auto& builder) { builder.member ("masterMix", &VersionedDocument::masterMix); });
                VersionedTypeDescriptorBuilder builder (classDescriptor.release(),
                                                        PluginStateVersions::getCurrentVersionName());
                PluginStateVersions::registerVersions (builder);
                return std::unique_ptr<VersionedTypeDescriptor> (builder.build());
            }();
            return *descriptor;
        }

        FloatState masterMix{1.0f};
    };

    const VersionedTypeDescriptor& versioned()
    {
        // The downcast is valid only while getStaticTypeDescriptor builds a
        // VersionedTypeDescriptor; with a plain descriptor it would be undefined behaviour.
        return static_cast<const VersionedTypeDescriptor&> (getTypeDescriptor<VersionedDocument>());
    }

    juce::ValueTree documentOfVersion (const juce::String& version, float mix)
    {
        VersionedDocument document;
        document.masterMix.m_value = mix;
        auto tree = encode (document);
        // This must follow encode, which stamps the current version itself. Only the label becomes
        // old: the children keep the current layout.
        tree.setProperty ("version", version, nullptr);
        return tree;
    }
} // namespace

TEST (PluginStateVersions, TheTableHoldsSeventyOneDownToFourteenThenLegacy)
{
    const auto& versions = versioned().getVersions();
    // The 59 entries are "71", the 57 names from "70" down to "14", and "Legacy".
    ASSERT_EQ (versions.size(), 59);
    EXPECT_EQ (versions.getFirst()->getName(), "71");
    EXPECT_EQ (versions.getFirst()->getTarget(), nullptr);
    // Each entry targets the next newer one: i = 1 is "70" leading to "71", and i = 57 is "14"
    // leading to "15".
    for (int i = 1; i <= 57; ++i)
    {
        const juce::String name (71 - i);
        EXPECT_EQ (versions[i]->getName(), name);
        ASSERT_NE (versions[i]->getTarget(), nullptr);
        EXPECT_EQ (versions[i]->getTarget()->getName(), juce::String (72 - i));
        EXPECT_EQ (versioned().findVersion (name), versions[i]);
        EXPECT_EQ (versions[i]->getKind(), 0);
    }
    EXPECT_EQ (versions.getLast()->getName(), "Legacy");
    EXPECT_EQ (versions.getLast()->getKind(), 1);
    EXPECT_EQ (versions.getLast()->getTarget()->getName(), "14");
    EXPECT_EQ (versioned().findVersion ("071"), nullptr);
    EXPECT_EQ (versioned().findVersion (" 71"), nullptr);
    // 71 - 14 + 1 = 58, so "Legacy" is a table entry but not one of the version names.
    EXPECT_EQ (PluginStateVersions::getVersionNames().size(), 58);
}

TEST (PluginStateVersions, SavingStampsTheCurrentVersionAndItDecodesWithoutAStep)
{
    VersionedDocument document;
    document.masterMix.m_value = 0.25f;
    const auto tree = encode (document);
    EXPECT_EQ (tree.getProperty ("version").toString(), "71");

    VersionedDocument read;
    EXPECT_TRUE (decode (tree, read).isEmpty());
    EXPECT_EQ (read.masterMix.m_value, 0.25f);
}

TEST (PluginStateVersions, EveryOldVersionHasItsStepsAndIsUpgradedBeforeItIsRead)
{
    for (const juce::String version : {"14", "20", "23", "24"})
    {
        SCOPED_TRACE (version);
        EXPECT_TRUE (PluginStateVersions::checkUpgradable (version).isEmpty());

        VersionedDocument read;
        // 0.5 is expected by neither branch below, so a decode that left the member untouched
        // would fail the test.
        read.masterMix.m_value = 0.5f;
        // Before "24" the mix was entry 14 of the flat parameter list: an empty old root upgrades to 0.0.
        auto tree = documentOfVersion (version, 0.125f);
        // This drops child trees only. The version property stays on the root, so decoding still
        // starts from the intended version.
        if (version != "24")
            tree.removeAllChildren (nullptr);
        EXPECT_NO_THROW (decode (tree, read));
        EXPECT_EQ (read.masterMix.m_value, version == "24" ? 0.125f : 0.0f);
    }
}

TEST (PluginStateVersions, CurrentAndUnknownNames)
{
    EXPECT_TRUE (PluginStateVersions::checkUpgradable ("71").isEmpty());
    // "Legacy" is refused here although the table holds it, just like the numbers on either side
    // of the range 14 to 71.
    for (const juce::String name : {"071", " 71", "72", "13", "Legacy", ""})
        EXPECT_TRUE (PluginStateVersions::checkUpgradable (name).contains ("not a known version")) << name;
    EXPECT_EQ (PluginStateVersions::parseVersion ("37"), 37);
    EXPECT_EQ (PluginStateVersions::parseVersion ("Legacy"), -1);

    // A name is the version whose number's text the library finds equal to it; names are raw UTF-8 bytes,
    // malformed ones among them (the library decodes an overlong "7" as "7", and stops at an overlong zero).
    const auto byTheLibrary = [] (const juce::String& name)
    {
        for (int version = PluginStateVersions::kOldestVersion;
             version <= PluginStateVersions::kCurrentVersion; ++version)
            if (name == juce::String (version))
                return version;
        return -1;
    };
    // Some literals are split after a hex escape because a digit directly behind it would be read
    // as part of the escape.
    for (const char* utf8 :
         {"14", "71", "13", "72", "0", "00", "071", "+71", "-71", "71 ", "7l", "", "100", "1000000000071",
          "\xC0\xB7"
          "1",
          "7\xC0\xB1",
          "71\xC0\x80"
          "9",
          "\xC0\x80", "\xE2\x82\x81"})
    {
        const auto name = juce::String (juce::CharPointer_UTF8 (utf8));
        EXPECT_EQ (PluginStateVersions::parseVersion (name), byTheLibrary (name)) << name;
    }
}
} // namespace wr
