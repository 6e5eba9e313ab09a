// What a host hands the processor is outside input: a program name of any length saves in every container and
// reads back, and no sample that is no finite number reaches the host's buffer.

#include "plugin/ProcessorFixture.h"

#include "plugin/context/WarpelRackStateTransmitter.h"

#include <cmath>
#include <limits>

namespace wr
{
class HostInput : public test::ProcessorTest
{
};

TEST_F (HostInput, AProgramNameOfAnyLengthIsHeldToTheEditorsLengthAndReadsBackFromEveryContainer)
{
    processor().changeProgramName (0, juce::String::repeatedString ("&", 20001));
    const auto name = processor().getProgramName (0);
    EXPECT_EQ (name, juce::String::repeatedString ("&", 24));
    for (auto format : {PluginStateTransmitter::Format::Binary, PluginStateTransmitter::Format::Zip,
                        PluginStateTransmitter::Format::Xml, PluginStateTransmitter::Format::ZipFile})
    {
        SCOPED_TRACE (static_cast<int> (format));
        juce::MemoryBlock bytes;
        PluginStateTransmitter::SaveRequest save (bytes);
        save.m_format = format;
        processor().getTransmitter().saveState (save);
        PluginStateTransmitter::Request request;
        request.m_data = bytes.getData();
        request.m_size = static_cast<int32_t> (bytes.getSize());
        request.m_requester = LoadingRequester::Daw;
        const auto result = processor().getTransmitter().runLoaders (request);
        ASSERT_TRUE (result.m_success) << result.m_errors.joinIntoString ("|");
        EXPECT_EQ (result.m_state->metaData.programName.m_value, name);
    }
}

TEST_F (HostInput, SamplesThatAreNoFiniteNumberLeaveTheBlockAsSilence)
{
    processor().prepareToPlay (48000.0, 512);
    // Bypassed, the rack hands its input on as it is: what the guard passes is what the host gets.
    audio().bypassed.setValue (1, StateUpdateContext (0));
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (int round = 0; round < 4; ++round)
    {
        auto buffer = block (512, 0.25f);
        buffer.setSample (0, 10, nan);
        buffer.setSample (1, 20, inf);
        buffer.setSample (0, 30, -inf);
        run (buffer);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 512; ++i)
                ASSERT_TRUE (std::isfinite (buffer.getSample (c, i))) << c << " " << i;
    }
}
} // namespace wr
