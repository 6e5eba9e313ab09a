#include "../toolkit/ToolkitTestSupport.h"

#include "dsp/convolution/SegmentedImpulseResponse.h"
#include "dsp/fft/FftFftw.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/visualisers/ImpulseResponseView.h"

namespace wr::test
{
namespace
{
    juce::AudioBuffer<float> ramp (int channels, int length)
    {
        juce::AudioBuffer<float> buffer (channels, length);
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < length; ++i)
                buffer.setSample (
                    c, i, (c == 0 ? 1.0f : -1.0f) * static_cast<float> (i) / static_cast<float> (length));
        return buffer;
    }
} // namespace

TEST (ImpulseResponseEnvelope, EachColumnReadsItsShareOfTheSamplesAndColumnsPastTheEndAreSilent)
{
    const auto stereo = ramp (2, 48000);
    const auto envelope = ImpulseResponseView::computeEnvelope (stereo, 48000, 2.0f, 200);
    ASSERT_EQ (envelope.size(), 200u);
    for (int i : {0, 1, 199})
    {
        // 240 samples per column; the second channel is the negated first.
        const float last = static_cast<float> (240 * i + 239) / 48000.0f;
        EXPECT_NEAR (envelope[static_cast<std::size_t> (i)].maximum, 2.0f * last, 1e-6f) << i;
        EXPECT_NEAR (envelope[static_cast<std::size_t> (i)].minimum, -2.0f * last, 1e-6f) << i;
    }

    auto mono = ramp (1, 100);
    mono.setSample (0, 50, std::numeric_limits<float>::quiet_NaN());
    const auto shortOne = ImpulseResponseView::computeEnvelope (mono, 100, 1.0f, 200);
    EXPECT_FLOAT_EQ (shortOne[10].minimum, 0.1f); // one sample per column, the one channel twice
    EXPECT_FLOAT_EQ (shortOne[10].maximum, 0.1f);
    EXPECT_EQ (shortOne[50].maximum, 0.0f); // not a number: 0
    EXPECT_EQ (shortOne[150].minimum, 0.0f);
    EXPECT_EQ (shortOne[150].maximum, 0.0f);
}

using ImpulseResponseViews = ToolkitFixture;

TEST_F (ImpulseResponseViews, TheEnvelopeLiesAroundTheMiddleAndTheLayerFollowsTheInnerWidth)
{
    TransferState<SegmentedImpulseResponseStereo> impulseResponse;
    impulseResponse.m_value = std::make_shared<SegmentedImpulseResponseStereo> (
        std::make_unique<FftFftw> (256), ramp (2, 4000), 4000, 1.0f);
    OscilloscopeLayerData layer;
    initOscilloscopeTrace (layer);
    AtomicPeakValue peak (0.25f, 1);
    AttributeList list;
    list.set (ImpulseResponseViewKeys::BACKGROUND, juce::Colours::black);
    list.set (ImpulseResponseViewKeys::IR, juce::Colours::grey);
    list.set (ImpulseResponseViewKeys::BORDERS, juce::BorderSize<float> (2.0f, 0.0f, 2.0f, -1.0f));
    ImpulseResponseView view (&carrier, impulseResponse, layer, peak, styles().give (list));
    view.setBounds (0, 0, 200, 56);
    auto image = snapshot (view);
    EXPECT_EQ (view.getInnerBounds(), juce::Rectangle<int> (0, 2, 201, 52));
    EXPECT_EQ (layer.getResolution(), 201);
    EXPECT_EQ (layer.m_resetPending.load(), 1); // the writer refills with the new count
    // The last columns reach 1 and -1: sqrt scale, half the inner height around y = 28.
    EXPECT_EQ (image.getPixelAt (195, 28), juce::Colours::grey);
    EXPECT_EQ (image.getPixelAt (195, 4), juce::Colours::grey);
    EXPECT_EQ (image.getPixelAt (1, 10), juce::Colours::black);

    // The live overlay: a full-scale level, a peak of 0.25 scales it by one half.
    layer.m_first.fill ({-1.0f, 1.0f});
    layer.m_second.fill ({-1.0f, 1.0f});
    layer.m_resetPending.store (0);
    list.set (ImpulseResponseViewKeys::OSCILLOSCOPE, juce::Colours::white);
    view.setStyle (styles().give (list));
    image = snapshot (view);
    EXPECT_EQ (image.getPixelAt (195, 20), juce::Colours::white);
    EXPECT_EQ (image.getPixelAt (195, 5), juce::Colours::grey); // above half the envelope
    EXPECT_EQ (peak.getCount(), 0);                             // the paint took the peak
}
} // namespace wr::test
