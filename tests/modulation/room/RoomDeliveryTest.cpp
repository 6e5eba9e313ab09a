#include "modulation/room/RoomDelivery.h"
#include "modulation/wave/WaveProcessor.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

namespace wr
{
// Tables handed over instead of made: a wave that needs them waits, dirty and without allocating, renders at
// the walk after they arrive exactly what a renderer with its own tables renders, and tables that arrive for
// data that has some already go back to be freed by the sender.
TEST (RoomDelivery, AWaveWaitsForItsTablesAndRendersWhenTheyArrive)
{
    auto shaped = [] (WaveStateModel& wave)
    {
        WaveStateModel scratch;
        for (const auto& p : {WavePoint{0, -0.5f, 1}, WavePoint{3000, 0.7f, 2}, WavePoint{6000, 0.1f, 3}})
            scratch.getDirectWaveModifier().addPoint (p, 0);
        wave.getWaveModifier().assign (scratch, 0);
    };

    WaveStateModel wave, flatWave, referenceWave;
    wave.m_index = 3;
    flatWave.m_index = 4;
    referenceWave.m_index = 3;
    WaveData data, flat, reference;
    WaveProcessor processor;
    auto& renderer = processor.addWave (wave, data);
    auto& flatRenderer = processor.addWave (flatWave, flat);
    processor.waitForTables();
    RoomDelivery delivery (2);
    shaped (wave);

    WaveProcessor plain;
    plain.addWave (referenceWave, reference);
    plain.allocateTables();
    shaped (referenceWave);
    plain.updateWaves();
    ASSERT_TRUE (reference.rendered);

    {
        test::AllocationCounter counter;
        processor.updateWaves();
        processor.updateWaves();
        EXPECT_EQ (counter.count(), 0);
        EXPECT_EQ (counter.releases(), 0);
    }
    EXPECT_TRUE (renderer.isDirty());
    EXPECT_FALSE (data.rendered);
    EXPECT_EQ (data.floatTable, nullptr);
    // A flat wave needs no tables and is worked out at once.
    EXPECT_EQ (flat.floatTable, nullptr);
    EXPECT_FALSE (flatRenderer.isDirty());

    ASSERT_TRUE (delivery.send (data));
    {
        test::AllocationCounter counter;
        EXPECT_TRUE (delivery.receive());
        processor.getStore().raiseChange();
        processor.updateWaves();
        EXPECT_EQ (counter.count(), 0);
        EXPECT_EQ (counter.releases(), 0);
    }
    ASSERT_TRUE (data.rendered);
    EXPECT_FALSE (renderer.isDirty());
    for (int k = 0; k < 8192; ++k)
    {
        ASSERT_EQ (data.floatTable->data[k], reference.floatTable->data[k]) << k;
        const auto& got = data.cubicTable->data[k];
        const auto& want = reference.cubicTable->data[k];
        ASSERT_TRUE (got.c3 == want.c3 && got.c2 == want.c2 && got.c1 == want.c1 && got.c0 == want.c0) << k;
    }
    EXPECT_EQ (data.endValue, reference.endValue);

    // Data that has tables keeps them; the spare ones come back.
    const auto held = data.floatTable;
    delivery.collect();
    EXPECT_EQ (delivery.getUnderWay(), 0);
    ASSERT_TRUE (delivery.send (data));
    EXPECT_EQ (delivery.getUnderWay(), 1);
    {
        test::AllocationCounter counter;
        EXPECT_FALSE (delivery.receive());
        EXPECT_EQ (counter.count(), 0);
        EXPECT_EQ (counter.releases(), 0);
    }
    EXPECT_EQ (data.floatTable, held);
    delivery.collect();
    EXPECT_EQ (delivery.getUnderWay(), 0);
}

// No more deliveries under way than there is room for on the way back.
TEST (RoomDelivery, RefusesToSendPastItsRoom)
{
    RoomDelivery delivery (2);
    WaveData a, b, c;
    EXPECT_TRUE (delivery.send (a));
    EXPECT_TRUE (delivery.send (b));
    EXPECT_FALSE (delivery.send (c));
    EXPECT_TRUE (delivery.receive());
    EXPECT_NE (a.floatTable, nullptr);
    EXPECT_NE (b.cubicTable, nullptr);
    EXPECT_TRUE (delivery.send (c));
    EXPECT_TRUE (delivery.receive());
    EXPECT_NE (c.floatTable, nullptr);
}

// A hold window's room: taken where the window has none and it is large enough; a room made for a lower rate
// than the one planned since is made again at the size planned now; a window with room keeps its own.
TEST (RoomDelivery, AWindowTakesRoomOfItsPlannedSize)
{
    SlidingMaximum window;
    window.plan (22491); // 0.51 s at 44.1 kHz
    EXPECT_FALSE (window.hasRoom());
    EXPECT_EQ (window.getMax (1), -3.4028235e38f);

    RoomDelivery delivery (1);
    ASSERT_TRUE (delivery.send (window));
    window.plan (48960); // 0.51 s at 96 kHz, planned before the room arrived
    EXPECT_FALSE (delivery.receive());
    EXPECT_FALSE (window.hasRoom());
    delivery.collect(); // made again for the window planned now
    EXPECT_EQ (delivery.getUnderWay(), 1);
    {
        test::AllocationCounter counter;
        EXPECT_TRUE (delivery.receive());
        EXPECT_EQ (counter.count(), 0);
        EXPECT_EQ (counter.releases(), 0);
    }
    ASSERT_TRUE (window.hasRoom());
    EXPECT_EQ (window.getLength(), 65536);

    // The same as a window that made its own room.
    SlidingMaximum own;
    own.init (48960);
    for (int i = 0; i < 70000; ++i)
    {
        const float v = static_cast<float> ((i * 7919) % 1000) * 0.001f;
        window.push (v);
        own.push (v);
        ASSERT_EQ (window.getMax (1 + i % 48960), own.getMax (1 + i % 48960)) << i;
    }

    delivery.collect();
    ASSERT_TRUE (delivery.send (window));
    EXPECT_FALSE (delivery.receive());
    delivery.collect();
    EXPECT_EQ (delivery.getUnderWay(), 0);
}
} // namespace wr
