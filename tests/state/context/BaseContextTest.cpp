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
    const Case cases[] = {
        {BaseContextData::Host::other, 0, false, true},
        {BaseContextData::Host::flStudio, 1, true, true},
        {BaseContextData::Host::abletonLive, 0, false, false},
        {BaseContextData::Host::studioOne, 0, false, false},
    };
    for (const auto& c : cases)
    {
        auto ownedData = std::make_unique<BaseContextData>();
        auto* data = ownedData.get();
        data->m_host = c.host;
        BaseContext context (std::move (ownedData));
        EXPECT_EQ (context.m_flStudioMode, c.flStudioMode);
        EXPECT_EQ (context.m_isFlStudio, c.isFlStudio);
        EXPECT_EQ (context.m_hostIntEventsEnabled, c.intEvents);
        EXPECT_EQ (context.m_name, "BaseContext");
        EXPECT_TRUE (context.m_dataInitialised);
        EXPECT_NE (context.m_workerHandler, nullptr);
        EXPECT_EQ (data->m_baseContext, &context);
    }
}

TEST (BaseContext, TheTextCatalogueIsLoadedOncePerProcess)
{
    BaseContext::setTextCatalogueInitialiser (&loadCatalogue);
    BaseContext first (std::make_unique<BaseContextData>());
    const int afterFirst = catalogueLoads;
    EXPECT_EQ (afterFirst, 1);
    BaseContext second (std::make_unique<BaseContextData>());
    EXPECT_EQ (catalogueLoads, afterFirst);
    BaseContext::setTextCatalogueInitialiser (nullptr);
}

TEST (BaseContext, AStateEnvironmentNumbersFirstThenResolvesFilePaths)
{
    BaseContext context (std::make_unique<BaseContextData>());
    auto environment = context.createStateEnvironment ("state");
    ASSERT_NE (environment->m_targetProvider, nullptr);
    EXPECT_EQ (environment->m_targetProvider->getName(), "state");
    EXPECT_EQ (environment->getNumEnvironments(), 2);

    SimpleStateModel<int> leaf;
    StateModelEnvironment::applyToTree (*environment, leaf, "state");
    EXPECT_EQ (leaf.m_index, 0);
    EXPECT_EQ (environment->m_targetProvider->getNumNodes(), 1);
    // The file path manager is shared: the environment does not delete it.
    environment.reset();
    EXPECT_NE (context.m_filePathManager, nullptr);
}

TEST (BaseContext, TheDisplayDataStartsZeroedWithFullTraces)
{
    // The clipboard sits in the maker's folder of the user's application data, beside the product folder.
    wr::test::TemporaryFolder home ("display-home");
    wr::test::ScopedEnvironment environment;
    environment.set ("HOME", home.getFolder().getFullPathName());
    environment.set ("XDG_DATA_HOME", home.getChildFile ("data").getFullPathName());

    BaseContext context (std::make_unique<BaseContextData>());
    ASSERT_NE (context.m_displayData, nullptr);
    const DisplayData& display = *context.m_displayData;

    EXPECT_TRUE (display.m_clipboardFile.getFullPathName().endsWith ("Quorvane/WaveClipboard.json"));
    EXPECT_EQ (display.m_clipboardFile, home.getChildFile ("data/Quorvane/WaveClipboard.json"));
    EXPECT_EQ (display.m_clipboardFile.getParentDirectory(), getProductDataFolder().getParentDirectory());
    EXPECT_NE (display.m_clipboardWave, nullptr);
    for (const auto& trace : display.m_traces)
    {
        EXPECT_EQ (trace->m_capacity, 1019);
        EXPECT_EQ (trace->m_writePosition, 0);
        EXPECT_EQ (trace->m_resetPending.load(), 0);
        EXPECT_TRUE (trace->m_hasSecond);
        for (int i = 0; i < OscilloscopeTrace::capacity; ++i)
        {
            ASSERT_EQ (trace->m_first[(size_t)i].m_low, 0.0f);
            ASSERT_EQ (trace->m_first[(size_t)i].m_high, 0.0f);
            ASSERT_EQ (trace->m_second[(size_t)i].m_low, 0.0f);
            ASSERT_EQ (trace->m_second[(size_t)i].m_high, 0.0f);
        }
    }
    for (const auto& pair : display.m_levels)
    {
        EXPECT_EQ (pair.m_level.load(), 0);
        EXPECT_EQ (pair.m_counter, 1);
    }
    EXPECT_EQ (display.m_workingData.size(), DisplayData::workingDataSize);
}
} // namespace wr
