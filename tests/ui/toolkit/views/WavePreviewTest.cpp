#include "../ToolkitTestSupport.h"

#include "ui/toolkit/views/WavePreview.h"

namespace wr::test
{
using WavePreviews = ToolkitFixture;

TEST_F (WavePreviews, APeriodOfTheWaveFillsTheElementAndNoPointsDrawTheCentreLine)
{
    WaveElement element (&carrier, {});
    element.setBounds (0, 0, 104, 54); // base border 2: 100 x 50 inside, centre at 27

    const WavePointList none;
    setWavePreview (element, &none);
    auto bounds = element.getOutline().getBounds();
    EXPECT_FLOAT_EQ (bounds.getY(), 27.0f);
    EXPECT_FLOAT_EQ (bounds.getHeight(), 0.0f);
    EXPECT_FLOAT_EQ (bounds.getX(), 2.0f);
    EXPECT_NEAR (bounds.getRight(), 102.0f, 0.05f);

    // A square-ish wave of hard corners at +-1 reaches both edges of the inner area.
    WavePointList square;
    for (auto [x, y] : {std::pair{0, 1.0f}, {4095, 1.0f}, {4096, -1.0f}, {8191, -1.0f}})
        square.push_back (std::make_shared<const WavePoint> (WavePoint{x, y, 3}));
    setWavePreview (element, &square);
    bounds = element.getOutline().getBounds();
    EXPECT_NEAR (bounds.getY(), 2.0f, 0.5f);
    EXPECT_NEAR (bounds.getBottom(), 52.0f, 0.5f);

    setWavePreview (element, nullptr);
    EXPECT_TRUE (element.getOutline().isEmpty());
}
} // namespace wr::test
