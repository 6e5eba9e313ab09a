/*
 * Checks how a file state turns its stored text into a position and back, with the provider's
 * entries deciding the numbers. The fixture fills a provider in memory and hands its address to
 * the model; the tests write the text through the simple modifier, or the position through
 * setValue, and read back the other form. The text is what is kept: positions follow the
 * provider's present entries, so refilling it can change the number but not the text.
 */
#include <gtest/gtest.h>

#include "state/model/BoolState.h"
#include "state/model/FileStateModel.h"

#include <memory>
#include <vector>

namespace wr
{
namespace
{
    class ListProvider : public FilePathProvider
    {
    public:
        ListProvider() : FilePathProvider ("ListProvider") {}
        juce::File resolve (const juce::String&) const override { return {}; }
    };

    /** A provider listing a folder (unnumbered), five numbered files and one unnumbered file. */
    class FileStateFixture : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            auto* folder = m_provider.addEntry (m_provider.getRoot(), true, false, "HALL", "01 HALL");

            // The third argument gives an entry its number. Numbering starts at 1, so the file
            // with key "01 HALL/0" is position 1 and "01 HALL/4" is position 5; the folder takes
            // none.
            for (int i = 0; i < 5; ++i)
                m_provider.addEntry (*folder, false, true, "File " + juce::String (i),
                                     "01 HALL/" + juce::String (i));

            m_provider.addEntry (*folder, false, false, "Not downloaded", "01 HALL/missing");
            m_state.setProvider (&m_provider);
        }

        // Declared before m_state, which is given its address: members are destroyed in reverse
        // order, so the provider outlives the model.
        ListProvider m_provider;
        FileStateModel m_state{"ListProvider"};
    };
} // namespace

TEST_F (FileStateFixture, PositionsFollowTheProvidersNumbers)
{
    struct Case
    {
        const char* text;
        int position;
    };

    const Case cases[] = {
        {"01 HALL/0", 1}, {"01 HALL/4", 5}, {"01 HALL", 0}, {"01 HALL/missing", 0},
        {"unknown", 0},   {"01 hall/0", 0}, // exact, case-sensitive
        {"", 0},
    };

    for (const auto& c : cases)
    {
        m_state.getSimpleModifier()->setValue (c.text, StateUpdateContext (0));
        EXPECT_EQ (m_state.getValue(), c.position) << c.text;
        EXPECT_EQ (m_state.getPathText(), juce::String (c.text)); // reading never changes the text
    }

    // Five numbered files plus position 0 for no match: valid positions run from 0 to 5.
    EXPECT_EQ (m_state.getLimit(), 6);
    EXPECT_EQ (m_state.getDefault(), 1);
}

TEST_F (FileStateFixture, SettingAPositionStoresTheEntrysKeyOrNothing)
{
    struct Case
    {
        int position;
        const char* expected;
    };

    // The limit is exclusive: 6 clears the text just as 0 does. It follows position 1, so the
    // empty result shows that "01 HALL/0" was removed and not left standing.
    const Case cases[] = {{3, "01 HALL/2"}, {0, ""}, {1, "01 HALL/0"}, {6, ""}, {-4, ""}, {5, "01 HALL/4"}};

    for (const auto& c : cases)
    {
        m_state.setValue (c.position);
        EXPECT_EQ (m_state.getPathText(), juce::String (c.expected)) << c.position;
    }
}

TEST_F (FileStateFixture, LimitedIntListenerReportsPositionsThroughTheModifier)
{
    std::vector<std::pair<std::uint32_t, int>> calls;
    std::unique_ptr<StateValueListener> listener (
        m_state.createLimitedIntListener (false, [&] (StateUpdateContext context, int position)
                                          { calls.emplace_back (context.getValue(), position); }));

    EXPECT_TRUE (calls.empty());

    m_state.setValue (2);
    m_state.setValue (2); // unchanged: nobody is told
    m_state.setValue (4, StateUpdateContext (0x0300));

    ASSERT_EQ (calls.size(), 2u);
    // The default context, kind 0, arrives as 1, and 0x0300 as 0x0301: only the low byte is filled
    // in.
    EXPECT_EQ (calls[0], std::make_pair (std::uint32_t (1), 2));
    EXPECT_EQ (calls[1], std::make_pair (std::uint32_t (0x0301), 4));

    listener.reset();
    // This changes 4 to 1, so the count staying at 2 comes from the deleted listener and not from
    // an equal value.
    m_state.setValue (1);
    EXPECT_EQ (calls.size(), 2u);

    std::unique_ptr<StateValueListener> immediate (
        m_state.createLimitedIntListener (true, [&] (StateUpdateContext context, int position)
                                          { calls.emplace_back (context.getValue(), position); }));
    ASSERT_EQ (calls.size(), 3u);
    EXPECT_EQ (calls[2], std::make_pair (std::uint32_t (1), 1));
}

TEST_F (FileStateFixture, ARescanRenumbersWhileTheTextStays)
{
    m_state.setValue (3);
    ASSERT_EQ (m_state.getPathText(), juce::String ("01 HALL/2"));

    m_provider.reset();
    auto* folder = m_provider.addEntry (m_provider.getRoot(), true, false, "HALL", "01 HALL");
    m_provider.addEntry (*folder, false, true, "New", "01 HALL/new");
    m_provider.addEntry (*folder, false, true, "File 2", "01 HALL/2");

    // The kept text now matches the second numbered entry, so position 3 becomes 2, and two files
    // plus position 0 give a limit of 3.
    EXPECT_EQ (m_state.getPathText(), juce::String ("01 HALL/2"));
    EXPECT_EQ (m_state.getValue(), 2);
    EXPECT_EQ (m_state.getLimit(), 3);
}

TEST_F (FileStateFixture, TypeFlagsCloneAndStoredForm)
{
    BoolState other;
    EXPECT_EQ (m_state.getTypeFlags(), 0x800000u);
    EXPECT_EQ (other.getTypeFlags(), 0u);

    m_state.setValue (1);
    std::unique_ptr<StateModel> copy (m_state.clone());
    auto* text = dynamic_cast<SimpleStateModel<juce::String>*> (copy.get());
    ASSERT_NE (text, nullptr);
    EXPECT_EQ (text->m_value, juce::String ("01 HALL/0"));
    EXPECT_EQ (copy->getTypeFlags(), 0u); // a snapshot holds only the text
    EXPECT_EQ (&m_state.getTypeDescriptor(), &SimpleStateModel<juce::String>::getStaticTypeDescriptor());
}
} // namespace wr
