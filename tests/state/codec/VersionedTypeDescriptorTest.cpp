/*
 * Exercises a versioned type descriptor that upgrades old value trees one step at a time before
 * decoding them. Small state classes register version chains whose steps write to a shared log, so
 * a test can decode a tree and then compare the steps that ran, the version left on the tree, the
 * reported errors and the decoded members. The log outlives a single test, so each test that reads
 * it clears it before decoding. The remaining checks cover encoding, nesting inside another record
 * and the order in which versions are registered.
 */
#include "CodecTestTypes.h"

#include "state/codec/ValueTreeAccessor.h"
#include "state/codec/ValueTreeDecoder.h"
#include "state/codec/ValueTreeEncoder.h"

#include <gtest/gtest.h>

#include <vector>

namespace wr
{
namespace
{
    // The steps are registered as plain functions and cannot carry a log of their own, so they
    // share this one. It is returned by reference because callers both append to it and clear it.
    std::vector<juce::String>& stepLog()
    {
        static std::vector<juce::String> log;
        return log;
    }

    /** Each step records the version it upgrades from (the tree's "version" at that moment). */
    void recordStep (ValueTreeAccessor& document)
    {
        // Reading the version from the tree, not from a constant per step, also proves that the
        // tree is restamped between steps: a "68" document logs "68", "69", "70" only if each
        // finished step has moved the version on.
        stepLog().push_back (document.m_tree["version"].toString());
    }

    /** Version "68" stored the gain as "level"; "69" renamed it. */
    void renameLevel (ValueTreeAccessor& document)
    {
        recordStep (document);
        // Runs after the recording and changes the key under which the value is found: the class
        // registers its member as "gain", so a child still called "level" would not match it.
        document.renameMember ("level", "gain");
    }

    /** A document type whose versions run "66" to "71", plus a version not stored as a value tree. */
    class UpgradedState : public DescribedComplexStateModel<UpgradedState>
    {
    public:
        FloatState gain{0.5f};
        BoolState on;

        static const TypeDescriptor& getStaticTypeDescriptor()
        {
            // The descriptor is built on the first call and never deleted, so references and
            // version pointers taken from it stay valid for the whole run.
            static const TypeDescriptor* d = []
            {
                auto* classDescriptor =
                    ClassDescriptorBuilder<UpgradedState, ComplexStateModelDescriptor<UpgradedState>> (
                        "UpgradedState")
                        .member ("gain", &UpgradedState::gain)
                        .member ("on", &UpgradedState::on)
                        .build();
                VersionedTypeDescriptorBuilder builder (classDescriptor, "71");
                // Registration goes from newest to oldest, and the position in the list matters.
                // "70" is registered twice on purpose: lookup by name must find the first entry,
                // while the second still takes a place in the list. "Legacy" comes last, which
                // makes it the oldest version, and it leads to "66" from an int instead of a tree.
                builder.translatorVt ("70", &recordStep, "71")
                    .translatorVt ("69", &recordStep, "70")
                    .translatorVt ("68", &renameLevel, "69")
                    .translatorVt ("67", &recordStep, "68")
                    .translatorVt ("66", &recordStep, "67")
                    .translatorVt ("70", &renameLevel, "71")
                    .legacy<int> ("Legacy", "66",
                                  [] (const int&, ServiceProvider*) { return juce::ValueTree(); });
                return builder.build();
            }();
            return *d;
        }
    };

    /** Versions "1" and "2" only: its oldest version is stored as a value tree. */
    class TwoVersionState : public DescribedComplexStateModel<TwoVersionState>
    {
    public:
        FloatState gain{0.5f};

        static const TypeDescriptor& getStaticTypeDescriptor()
        {
            static const TypeDescriptor* d = []
            {
                // Uses the same type name as the other class so that trees from makeDocument fit
                // both.
                auto* classDescriptor =
                    ClassDescriptorBuilder<TwoVersionState, ComplexStateModelDescriptor<TwoVersionState>> (
                        "UpgradedState")
                        .member ("gain", &TwoVersionState::gain)
                        .build();
                return VersionedTypeDescriptorBuilder (classDescriptor, "2")
                    .translatorVt ("1", &recordStep, "2")
                    .build();
            }();
            return *d;
        }
    };

    // Holds the versioned type as a member, to show how it behaves when it is not the root.
    struct Outer
    {
        UpgradedState inner;

        static const TypeDescriptor& getStaticTypeDescriptor()
        {
            static const auto* d =
                ClassDescriptorBuilder<Outer> ("Outer").member ("inner", &Outer::inner).build();
            return *d;
        }
    };

    // Builds a tree by hand, so old layouts can be made without an encoder. A null version leaves
    // the property out altogether, and gainKey selects the old or new member name. The gain of
    // 0.25 differs from the default 0.5 and is exact in a float, so plain equality shows whether
    // it was decoded.
    juce::ValueTree makeDocument (const char* version, const char* gainKey)
    {
        juce::ValueTree tree ("UpgradedState");
        if (version != nullptr)
            tree.setProperty ("version", version, nullptr);
        juce::ValueTree gain ("float");
        gain.setProperty ("id", gainKey, nullptr);
        gain.setProperty ("value", 0.25, nullptr);
        tree.appendChild (gain, nullptr);
        juce::ValueTree on ("bool");
        on.setProperty ("id", "on", nullptr);
        on.setProperty ("value", true, nullptr);
        tree.appendChild (on, nullptr);
        return tree;
    }

    // The cast is unchecked and holds only because UpgradedState gets its descriptor from
    // VersionedTypeDescriptorBuilder.
    const VersionedTypeDescriptor& versioned()
    {
        return static_cast<const VersionedTypeDescriptor&> (UpgradedState::getStaticTypeDescriptor());
    }
} // namespace

TEST (VersionedTypeDescriptor, OldDocumentRunsEveryStepInOrder)
{
    struct Case
    {
        const char* version;
        const char* gainKey;
        std::vector<juce::String> expectedSteps;
    };
    // Documents up to "68" use the key "level" and later ones "gain". "71" is already the newest,
    // so it expects no steps, while "66" passes through all five.
    const Case cases[]{
        {"71", "gain", {}},
        {"70", "gain", {"70"}},
        {"68", "level", {"68", "69", "70"}},
        {"66", "level", {"66", "67", "68", "69", "70"}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.version);
        stepLog().clear();
        auto tree = makeDocument (c.version, c.gainKey);
        UpgradedState state;
        ValueTreeTranscoderSettings settings;
        ValueTreeDecoder decoder (&settings);
        decoder.decode (tree, UpgradedState::getStaticTypeDescriptor(), &state);

        EXPECT_EQ (stepLog(), c.expectedSteps);
        EXPECT_TRUE (settings.getErrors().isEmpty()) << settings.getErrors().joinIntoString ("; ");
        // The upgrade works on the caller's tree, since a juce::ValueTree is a handle to shared
        // data; the new version is therefore visible here.
        EXPECT_EQ (tree["version"].toString(), "71");
        EXPECT_EQ (state.gain.m_value, 0.25f);
        EXPECT_TRUE (state.on.m_value);
    }
}

TEST (VersionedTypeDescriptor, UndecodableDocumentsFailWithATextInsteadOfDecodingNothing)
{
    struct Case
    {
        const char* name;
        juce::ValueTree tree;
        juce::String expectedError;
    };
    // A missing version is an error for this type because its oldest version, "Legacy", is not
    // stored as a value tree and so cannot be assumed.
    const Case cases[]{
        {"no version", makeDocument (nullptr, "gain"), "Missing version: UpgradedState"},
        {"unknown version", makeDocument ("99", "gain"), "Unknown version: 99"},
        {"version not stored as a value tree", makeDocument ("Legacy", "gain"),
         "Version Legacy cannot be read from a value tree"},
        {"absent tree", juce::ValueTree(), "Missing element: UpgradedState"},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        stepLog().clear();
        UpgradedState state;
        ValueTreeTranscoderSettings settings;
        ValueTreeAccessor (c.tree, &settings).decode (UpgradedState::getStaticTypeDescriptor(), &state);
        // Compares the whole list, so a second error following from the first would fail too.
        EXPECT_EQ (settings.getErrors(), juce::StringArray{c.expectedError});
        EXPECT_TRUE (stepLog().empty());
        // The trees hold 0.25, so the default 0.5 shows that nothing was decoded into the state.
        EXPECT_EQ (state.gain.m_value, 0.5f);
    }
}

TEST (VersionedTypeDescriptor, TreeWithoutVersionBelongsToTheOldestVersion)
{
    stepLog().clear();
    auto tree = makeDocument (nullptr, "gain");
    TwoVersionState state;
    ValueTreeTranscoderSettings settings;
    // Here the oldest version, "1", is stored as a tree, so a tree without a version is taken as
    // "1" and runs the single step to "2". The tree's "on" child has no member in this class and
    // must not cause an error.
    ValueTreeAccessor (tree, &settings).decode (TwoVersionState::getStaticTypeDescriptor(), &state);
    EXPECT_TRUE (settings.getErrors().isEmpty()) << settings.getErrors().joinIntoString ("; ");
    EXPECT_EQ (stepLog(), (std::vector<juce::String>{""}));
    EXPECT_EQ (tree["version"].toString(), "2");
    EXPECT_EQ (state.gain.m_value, 0.25f);
}

TEST (VersionedTypeDescriptor, WritingStampsTheNewestVersionOnlyAtTheRoot)
{
    UpgradedState state;
    ValueTreeTranscoderSettings settings;
    ValueTreeEncoder encoder (&settings);
    const auto tree = encoder.encode (&state, UpgradedState::getStaticTypeDescriptor());
    EXPECT_EQ (tree.getType().toString(), "UpgradedState");
    EXPECT_EQ (tree["version"].toString(), "71");

    // Nested inside another record the versioned type reads and writes as its wrapped type.
    Outer outer;
    outer.inner.gain.setValue (0.75f);
    const auto outerTree = encoder.encode (&outer, Outer::getStaticTypeDescriptor());
    // A member's tree carries the member name in "id", while its type stays that of the wrapped
    // class.
    const auto inner = outerTree.getChildWithProperty ("id", "inner");
    EXPECT_EQ (inner.getType().toString(), "UpgradedState");
    EXPECT_FALSE (inner.hasProperty ("version"));
    EXPECT_FALSE (outerTree.hasProperty ("version"));

    stepLog().clear();
    Outer decoded;
    ValueTreeDecoder decoder (&settings);
    // With no version on the inner tree, a root decode of this type would report an error; nested,
    // it must decode with no step and no error.
    decoder.decode (outerTree, Outer::getStaticTypeDescriptor(), &decoded);
    EXPECT_TRUE (settings.getErrors().isEmpty());
    EXPECT_TRUE (stepLog().empty());
    EXPECT_EQ (decoded.inner.gain.m_value, 0.75f);
}

TEST (VersionedTypeDescriptor, RegistrationKeepsEveryVersionAndTheFirstOfEachName)
{
    const auto& d = versioned();
    // Eight entries: "71" at index 0, the six translators at 1 to 6 in registration order, and
    // "Legacy" at 7. The repeated "70" therefore sits at index 6 and the one found by name at
    // index 1.
    ASSERT_EQ (d.getVersions().size(), 8);
    EXPECT_EQ (d.getNewestVersion()->m_versionName, "71");
    EXPECT_EQ (d.getOldestVersion()->m_versionName, "Legacy");
    EXPECT_EQ (d.getOldestVersion()->getKind(), 1);
    EXPECT_EQ (d.findVersion ("70"), d.getVersions()[1]);
    EXPECT_EQ (d.getVersions()[6]->m_versionName, "70");
    EXPECT_NE (d.findVersion ("70"), d.getVersions()[6]);
    // Targets link each version to the next newer one, and the newest ends the chain with null.
    EXPECT_EQ (d.findVersion ("Legacy")->getTarget(), d.findVersion ("66"));
    EXPECT_EQ (d.findVersion ("71")->getTarget(), nullptr);
    EXPECT_FALSE (d.hasFlag (TransientFlag::instance()));

    // The composite node builds its children from the wrapped class descriptor.
    UpgradedState state;
    ASSERT_EQ (state.getChildren().size(), 2u);
    // Compares addresses: the child is the member itself, not a copy.
    EXPECT_EQ (state.getChildren()[0], &state.gain);
}
} // namespace wr
