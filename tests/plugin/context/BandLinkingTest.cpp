/*
 * Checks that linked LFO settings are copied between the three bands of a section. With the link
 * on, a change in one band reaches the other two through listeners, carrying a flag and causing no
 * echo; switching the link on first brings the bands into line with the selected one. The link
 * also decides whether host parameters bound to the outer bands stay connected. LinkedInstance
 * sets up linking on the user side and on the audio side separately.
 */
#include "plugin/context/ProductInstance.h"

#include "plugin/context/BandLinking.h"

#include <gtest/gtest.h>

namespace wr
{
using wr::test::ProductInstance;

namespace
{
    /** The Filter module's "Cutoff" section LFO of a band. */
    WarpelLfoState& cutoff (PluginState& document, int band)
    {
        return document.filter.getTypedBand (band)->getSection (0)->lfo;
    }

    BoolState& link (PluginState& document)
    {
        return *document.filter.getLinkLfosInSection (SectionId{WarpelId::Filter, 0});
    }

    template <class T> void set (SimpleStateModel<T>& node, T value, StateUpdateContext context = 0)
    {
        node.getSimpleModifier()->setValue (value, context);
    }

    /** Records the contexts a node notifies. */
    struct Recorder : StateModel::ListenerBase
    {
        explicit Recorder (StateModel& node) : m_node (node) { node.addListener (this); }
        void stateChanged (const StateUpdateContext& context, StateModel&) override
        {
            contexts.push_back (context);
        }
        StateModel& m_node;
        std::vector<StateUpdateContext> contexts;
    };

    // Links both sides: the audio document through listeners this struct owns, the user document
    // through the context. Bands 0 and 2 get the parameter indices 500 and 502, which the
    // connector's recorded calls name later.
    struct LinkedInstance : ProductInstance
    {
        LinkedInstance()
        {
            // Host parameters bound to band 0's and band 2's speed of the section.
            context->registerParameterIndex (cutoff (audio(), 0).speed.getNodeIndex(), 500);
            context->registerParameterIndex (cutoff (audio(), 2).speed.getNodeIndex(), 502);
            context->getLinkingListenerFactory().createListeners (audio(), audioListeners);
            context->attachBandLinking (*plugin->getUserSide());
        }
        // Drops the listeners while the audio document they listen to still exists; the base part
        // of the instance is destroyed after this body.
        ~LinkedInstance() { audioListeners.clear(); }

        BandLinking::ListenerList audioListeners;
    };
} // namespace

TEST (BandLinking, ChangesOfALinkedSectionReachEveryBandOnce)
{
    LinkedInstance instance;
    auto& user = instance.user();
    set<bool> (link (user), true);

    // Both recorders sit on bands that are not edited directly, so a notification they get comes
    // from the link.
    Recorder band0 (cutoff (user, 0).speed), band2 (cutoff (user, 2).speed);
    set<float> (cutoff (user, 1).speed, 0.7f);
    EXPECT_EQ (cutoff (user, 0).speed.m_value, 0.7f);
    EXPECT_EQ (cutoff (user, 2).speed.m_value, 0.7f);
    for (auto* recorder : {&band0, &band2})
    {
        ASSERT_EQ (recorder->contexts.size(), 1u); // no echo
        EXPECT_TRUE (recorder->contexts[0].hasFlag (StateUpdateContext::linkedFlag));
    }

    // A gesture phase is passed on without touching the values.
    Recorder length0 (cutoff (user, 0).length), length1 (cutoff (user, 1).length);
    const auto before = cutoff (user, 0).length.m_value;
    cutoff (user, 2).length.getModifier()->notify (StateUpdateContext::make (
        StateUpdateContext::Kind::useDefault, StateUpdateContext::gestureBeginDetail));
    ASSERT_EQ (length0.contexts.size(), 1u);
    EXPECT_EQ (length0.contexts[0].getDetail(), StateUpdateContext::gestureBeginDetail);
    EXPECT_EQ (length1.contexts.size(), 1u);
    EXPECT_EQ (cutoff (user, 0).length.m_value, before);

    // Unlinked: nothing is copied.
    set<bool> (link (user), false);
    set<float> (cutoff (user, 1).speed, 0.2f);
    EXPECT_EQ (cutoff (user, 0).speed.m_value, 0.7f);
}

TEST (BandLinking, AHostChangeOnTheAudioSideIsCopiedThere)
{
    LinkedInstance instance;
    auto& audio = instance.audio();
    set<bool> (link (audio), true, StateUpdateContext::make (StateUpdateContext::Kind::audio));
    // The edit is made on the audio document itself, and the copies are there as soon as the
    // setter returns, with no queue run in between.
    set<float> (cutoff (audio, 1).speed, 0.9f,
                StateUpdateContext::make (StateUpdateContext::Kind::audioUnacknowledged));
    EXPECT_EQ (cutoff (audio, 0).speed.m_value, 0.9f);
    EXPECT_EQ (cutoff (audio, 2).speed.m_value, 0.9f);
}

TEST (BandLinking, SwitchingTheLinkOnCopiesTheSelectedBandAndDisconnectsTheOuterParameters)
{
    LinkedInstance instance;
    auto& user = instance.user();
    set<bool> (link (user), false); // linked in a new document
    set (cutoff (user, 2).timingMode, LfoTimingMode::Hz);
    set (cutoff (user, 2).triggerMode, LfoTriggerMode::OneShot);
    set (cutoff (user, 2).triggerSource, LfoTriggerSource::Audio);
    set (cutoff (user, 2).length, Defs::LfoLength::Bars4);
    set<float> (cutoff (user, 2).speed, 0.125f);
    set<float> (cutoff (user, 2).pitchOffset, 7.0f);
    set<float> (cutoff (user, 2).smoothing, 0.9f); // not linked
    // High is band 2, which holds the values set above, so it is the source of the copy into bands
    // 0 and 1.
    set (user.filter.split.selectedBand, Defs::Band::High);
    // Forgets the calls made while preparing, as the comparison below is exact.
    instance.connector.calls.clear();

    set<bool> (link (user), true);
    for (int band : {0, 1})
    {
        const auto& lfo = cutoff (user, band);
        EXPECT_EQ (lfo.timingMode.m_value, LfoTimingMode::Hz);
        EXPECT_EQ (lfo.triggerMode.m_value, LfoTriggerMode::OneShot);
        EXPECT_EQ (lfo.triggerSource.m_value, LfoTriggerSource::Audio);
        EXPECT_EQ (lfo.length.m_value, Defs::LfoLength::Bars4);
        EXPECT_EQ (lfo.speed.m_value, 0.125f);
        EXPECT_EQ (lfo.pitchOffset.m_value, 7.0f);
        EXPECT_NE (lfo.smoothing.m_value, 0.9f);
    }
    // Switching the link on disconnects 500 and 502, in that order; band 1 has no parameter
    // registered here, so no call names it. Switching it off later connects the same two again.
    EXPECT_EQ (instance.connector.calls, (std::vector<std::pair<int, bool>>{{500, false}, {502, false}}));

    instance.connector.calls.clear();
    // Still linked here, so 0.5 goes to band 2 and remains there after the link is off.
    set<float> (cutoff (user, 0).speed, 0.5f);
    set<bool> (link (user), false);
    EXPECT_EQ (cutoff (user, 2).speed.m_value, 0.5f);
    EXPECT_EQ (instance.connector.calls, (std::vector<std::pair<int, bool>>{{500, true}, {502, true}}));
}

TEST (BandLinking, ADocumentLinkedAtCreationTakesBandZeroAtOnce)
{
    ProductInstance instance;
    auto& user = instance.user();
    // Link and speed are set before the linking is attached. Attaching finds the link already on
    // and takes band 0's 0.3 for bands 1 and 2, without a change of the link to set it off.
    set<bool> (link (user), true, StateUpdateContext::make (StateUpdateContext::Kind::plain));
    set<float> (cutoff (user, 0).speed, 0.3f, StateUpdateContext::make (StateUpdateContext::Kind::plain));
    instance.context->attachBandLinking (*instance.plugin->getUserSide());
    EXPECT_EQ (cutoff (user, 1).speed.m_value, 0.3f);
    EXPECT_EQ (cutoff (user, 2).speed.m_value, 0.3f);
}
} // namespace wr
