/*
 * Checks what a BaseContext offers straight after construction: host switches, the text catalogue,
 * state environments and display data. Each test hands a BaseContextData over to the context, so
 * whatever a case depends on, such as the host, the catalogue initialiser or the home folders, is
 * set before the context is built.
 */
#include "state/context/BaseContext.h"

#include "state/context/DisplayData.h"
#include "state/context/FilePathManager.h"
#include "runtime/events/CollectingEventFactory.h"
#include "runtime/files/ProductFolders.h"
#include "runtime/threads/Worker.h"
#include "state/model/SimpleStateModel.h"
#include "state/sync/MultiStateModelEnvironment.h"
#include "state/sync/StateModelTreeTargetProvider.h"

#include "support/TemporaryEnvironment.h"

#include <gtest/gtest.h>

namespace wr
{
namespace
{
    int catalogueLoads = 0;
    void loadCatalogue()
    {
        ++catalogueLoads;
    }
} // namespace

TEST (BaseContext, HostSwitchesFollowTheHost)
{
    struct Case
    {
        BaseContextData::Host host;
        int flStudioMode;
        bool isFlStudio, intEvents;
    };
    // Int events are expected to be off for abletonLive and studioOne only, and flStudio is the
    // one host with a non-zero mode. A new host with special handling needs its own row.
    const Case cases[] = {
        {BaseContextData::Host::other, 0, false, true},
        {BaseContextData::Host::flStudio, 1, true, true},
        {BaseContextData::Host::abletonLive, 0, false, false},
        {BaseContextData::Host::studioOne, 0, false, false},
    };
    for (const auto& c : cases)
    {
        auto ownedData = std::make_unique<BaseContextData>();
        // Keeps a plain pointer because ownership moves into the context below. It stays usable
        // while the context lives, which lets the last check see that the data points back to its
        // owner.
        auto* data = ownedData.get();
        data->m_host = c.host;
        BaseContext context (std::move (ownedData));
        EXPECT_EQ (context.getFlStudioMode(), c.flStudioMode);
        EXPECT_EQ (context.isFlStudio(), c.isFlStudio);
        EXPECT_EQ (context.areHostIntEventsEnabled(), c.intEvents);
        EXPECT_EQ (context.getName(), "BaseContext");
        EXPECT_TRUE (context.isDataInitialised());
        EXPECT_NE (context.getWorkerHandler(), nullptr);
        EXPECT_EQ (data->m_baseContext, &context);
    }
}

TEST (BaseContext, TheTextCatalogueIsLoadedOncePerProcess)
{
    // Set before the first context is built, as construction is what triggers the load. The first
    // context raises the counter to 1 and the second must leave it there.
    BaseContext::setTextCatalogueInitialiser (&loadCatalogue);
    BaseContext first (std::make_unique<BaseContextData>());
    const int afterFirst = catalogueLoads;
    EXPECT_EQ (afterFirst, 1);
    BaseContext second (std::make_unique<BaseContextData>());
    EXPECT_EQ (catalogueLoads, afterFirst);
    // The setting is static and outlasts this test, so it is cleared to keep later contexts from
    // calling loadCatalogue.
    BaseContext::setTextCatalogueInitialiser (nullptr);
}

TEST (BaseContext, AStateEnvironmentNumbersFirstThenResolvesFilePaths)
{
    BaseContext context (std::make_unique<BaseContextData>());
    auto environment = context.createStateEnvironment ("state");
    ASSERT_NE (environment->m_targetProvider, nullptr);
    EXPECT_EQ (environment->m_targetProvider->getName(), "state");
    EXPECT_EQ (environment->getNumEnvironments(), 2);

    // A lone node is a whole tree here, so it takes index 0 and the provider's count becomes 1.
    SimpleStateModel<int> leaf;
    StateModelEnvironment::applyToTree (*environment, leaf, "state");
    EXPECT_EQ (leaf.m_index, 0);
    EXPECT_EQ (environment->m_targetProvider->getNumNodes(), 1);
    // The file path manager is shared: the environment does not delete it.
    environment.reset();
    EXPECT_NE (context.getFilePathManager(), nullptr);
}

TEST (BaseContext, TheDisplayDataStartsZeroedWithFullTraces)
{
    // The clipboard sits in the maker's folder of the user's application data, beside the product folder.
    wr::test::TemporaryFolder home ("display-home");
    // Both variables are set before the context exists, so its paths resolve inside the temporary
    // folder and not the real home. XDG_DATA_HOME points at the "data" subfolder, hence the
    // "data/" in the clipboard path expected below.
    wr::test::ScopedEnvironment environment;
    environment.set ("HOME", home.getFolder().getFullPathName());
    environment.set ("XDG_DATA_HOME", home.getChildFile ("data").getFullPathName());

    BaseContext context (std::make_unique<BaseContextData>());
    ASSERT_NE (context.getDisplayData(), nullptr);
    const DisplayData& display = *context.getDisplayData();

    EXPECT_TRUE (display.getClipboardFile().getFullPathName().endsWith ("Quorvane/WaveClipboard.json"));
    EXPECT_EQ (display.getClipboardFile(), home.getChildFile ("data/Quorvane/WaveClipboard.json"));
    EXPECT_EQ (display.getClipboardFile().getParentDirectory(), getProductDataFolder().getParentDirectory());
    EXPECT_NE (display.getClipboardWave(), nullptr);
    for (int k = 0; k < DisplayData::numTraces; ++k)
    {
        const auto* trace = &display.getTrace (k);
        EXPECT_EQ (trace->m_capacity, 1019);
        EXPECT_EQ (trace->m_writePosition, 0);
        EXPECT_EQ (trace->m_resetPending.load(), 0);
        EXPECT_TRUE (trace->m_hasSecond);
        // The sample checks use ASSERT, so the first non-zero value ends the test instead of
        // reporting a failure for every sample.
        for (int i = 0; i < OscilloscopeTrace::capacity; ++i)
        {
            ASSERT_EQ (trace->m_first[(size_t)i].m_low, 0.0f);
            ASSERT_EQ (trace->m_first[(size_t)i].m_high, 0.0f);
            ASSERT_EQ (trace->m_second[(size_t)i].m_low, 0.0f);
            ASSERT_EQ (trace->m_second[(size_t)i].m_high, 0.0f);
        }
    }
    for (int k = 0; k < DisplayData::numLevelPairs; ++k)
    {
        const auto& pair = display.getLevelPair (k);
        EXPECT_EQ (pair.m_level.load(), 0);
        // Unlike the level, the counter starts at 1.
        EXPECT_EQ (pair.m_counter, 1);
    }
    EXPECT_EQ (display.getWorkingData().size(), DisplayData::workingDataSize);
}
} // namespace wr
