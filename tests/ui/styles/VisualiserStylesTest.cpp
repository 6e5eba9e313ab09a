/*
 * Checks the colours of the analysis displays in both palettes. Some follow the scheme, some
 * follow the module and band passed in, and some are the same everywhere, so values that vary with
 * the scheme sit in a small table and the others are literals in the loop.
 */
#include "ui/styles/ProductStyles.h"
#include "ui/styles/keys/ViewStyleKeys.h"

#include <gtest/gtest.h>

namespace wr::test
{
TEST (VisualiserStyles, DisplaysFollowTheBandColourAndThePalette)
{
    struct Scheme
    {
        const char* mode;
        juce::uint32 ir, text;
    };
    for (auto scheme :
         {Scheme{"default", 0xff343437u, 0xffafafb2u}, Scheme{"highContrast", 0xff36363bu, 0xfff3f3f7u}})
    {
        SCOPED_TRACE (scheme.mode);
        const ProductStyles styles (makePalette (scheme.mode));
        EXPECT_EQ (styles.impulseResponseViewStyle().get (ImpulseResponseViewKeys::IR, {}).getARGB(),
                   scheme.ir);
        // The order is top, left, bottom, right. The negative right border makes the area reach
        // one unit past its right edge when the border is subtracted.
        EXPECT_EQ (styles.impulseResponseViewStyle().get (ImpulseResponseViewKeys::BORDERS, {}),
                   juce::BorderSize<float> (2.0f, 0.0f, 2.0f, -1.0f));
        EXPECT_EQ (styles.waveTimeOffsetStyle().get (WaveTimeOffsetKeys::CURRENT_POSITION, {}).getARGB(),
                   0xffccccccu);

        // Without a module the Low band takes the scheme's text colour for the faded trace, while
        // the High band takes the accent in both schemes. The initial trace stays white.
        const auto none0 = styles.vectorScopeStyle (WarpelId::None, Defs::Band::Low);
        EXPECT_EQ (none0.get (VectorScopeViewKeys::TRACE_FADED, {}).getARGB(), scheme.text);
        EXPECT_EQ (none0.get (VectorScopeViewKeys::TRACE_INITIAL, {}).getARGB(), 0xffffffffu);
        EXPECT_EQ (styles.vectorScopeStyle (WarpelId::None, Defs::Band::High)
                       .get (VectorScopeViewKeys::TRACE_FADED, {})
                       .getARGB(),
                   0xffec7811u);

        const auto transfer = styles.filterTransferFunctionStyle (WarpelId::Time, Defs::Band::Low);
        // The fill under the curve is the colour of Time in the Low band, 4ea322, at alpha 0x33,
        // which is 51 of 255 or 20 %.
        EXPECT_EQ (transfer.get (FilterTransferFunctionDisplayKeys::AREA, {}).getARGB(), 0x334ea322u);

        const auto floating = styles.triggerFloatingGraphStyle();
        const auto snapshot = styles.triggerSnapshotGraphStyle();
        // The snapshot graph holds one entry more than the floating one. They use separate key
        // sets, so the pulse colour is read through two different keys and must agree.
        EXPECT_EQ (floating.size(), 5u);
        EXPECT_EQ (snapshot.size(), 6u);
        EXPECT_EQ (snapshot.get (AudioTriggerSnapshotGraphKeys::PULSE, {}),
                   floating.get (AudioTriggerFloatingGraphKeys::PULSE, {}));
        EXPECT_EQ (snapshot.get (AudioTriggerSnapshotGraphKeys::FLASH_FRAME, {}).getARGB(), 0xffec7811u);
    }
}
} // namespace wr::test
