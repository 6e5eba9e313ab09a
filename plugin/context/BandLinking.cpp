/*
 * Mirrors LFO settings between the three bands of a section through listeners on the state nodes.
 * createListeners() walks the modules and their sections, gathers the matching nodes of the bands
 * into Groups, and attaches a GroupListener to each node and a LinkListener to the section's link
 * flag. An edit reaches its node's GroupListener, which writes it to the sibling nodes with
 * linkedFlag set; the siblings' listeners see that flag and stop, which ends the chain.
 * LinkListener uses the same Groups to level the bands at the moment the link goes on.
 */
#include "plugin/context/BandLinking.h"

#include "plugin/context/HostParameterConnector.h"
#include "plugin/context/ParameterIndexLookup.h"
#include "plugin/registry/WarpelRegistry.h"
#include "state/document/PluginState.h"

#include <algorithm>
#include <array>

namespace wr
{
namespace
{
    constexpr int numBands = 3;
    constexpr int numLinkedSettings = 6;

    /** Sets one node's value to another's through the target's current modifier. A typed `setValue` travels
       as a simple value on either side, so a copy made on the audio thread allocates nothing (a whole-node
       `assign` would record a cloned node). */
    using CopyValue = void (*) (const StateModel& from, StateModel& to, StateUpdateContext context);

    // The casts are unchecked, so both nodes must really be of type Node. Each instantiation has
    // the same signature, which lets enum and float settings share one CopyValue pointer type.
    template <class Node> void copyValue (const StateModel& from, StateModel& to, StateUpdateContext context)
    {
        static_cast<Node&> (to).getSimpleModifier()->setValue (static_cast<const Node&> (from).m_value,
                                                               context);
    }

    /** The three copies of one linked setting, in band order, and how to copy between them. */
    struct Group
    {
        std::array<StateModel*, numBands> nodes{};
        CopyValue copy = nullptr;

        StateModel* operator[] (size_t band) const { return nodes[band]; }
    };

    struct LinkedSetting
    {
        StateModel* node;
        CopyValue copy;
    };

    /** The six settings that stay equal in the bands of a linked section, in their fixed order. */
    std::array<LinkedSetting, numLinkedSettings> linkedSettings (WarpelLfoState& lfo)
    {
        // The template argument must match the node's own type, and the position is the setting
        // number that createListeners() uses to pair the bands. A new entry needs
        // numLinkedSettings raised too; a count above the entries given here would leave null
        // nodes, which createListeners() dereferences.
        return {{{&lfo.timingMode, &copyValue<EnumState<LfoTimingMode>>},
                 {&lfo.triggerMode, &copyValue<EnumState<LfoTriggerMode>>},
                 {&lfo.triggerSource, &copyValue<EnumState<LfoTriggerSource>>},
                 {&lfo.length, &copyValue<EnumState<Defs::LfoLength>>},
                 {&lfo.speed, &copyValue<FloatState>},
                 {&lfo.pitchOffset, &copyValue<FloatState>}}};
    }

    bool isGesture (StateUpdateContext context) noexcept
    {
        const auto detail = context.getDetail();
        // Relies on the gesture details having consecutive values between these two bounds.
        return detail >= StateUpdateContext::gestureBeginDetail &&
               detail <= StateUpdateContext::connectedEditEndDetail;
    }

    /** Copies one band's change of a linked setting to the two other bands, marked so that their own
       listeners do not copy it again. Copies set the values through the nodes' modifiers: nothing is
       allocated. */
    class GroupListener : public StateModel::ListenerBase
    {
    public:
        // `source` is the band this listener is attached to, 0 to 2. In an audio document a change
        // may also arrive as audioUnacknowledged, so that kind is accepted beside the node's own;
        // otherwise both kinds are equal and the second comparison changes nothing.
        GroupListener (Group group, int source, BoolState& link)
            : m_group (group), m_source (source), m_link (link),
              m_ownKind (group[static_cast<size_t> (source)]->m_defaultKind),
              m_hostKind (m_ownKind == StateUpdateContext::Kind::audio
                              ? StateUpdateContext::Kind::audioUnacknowledged
                              : m_ownKind)
        {
        }

        void stateChanged (const StateUpdateContext& context, StateModel& node) override
        {
            const auto kind = context.getKind();
            // Without the linkedFlag test, a copy from band 0 to band 1 would make band 1's
            // listener write back to band 0, and so on round the group.
            if (!m_link.m_value || (kind != m_ownKind && kind != m_hostKind) ||
                context.hasFlag (StateUpdateContext::linkedFlag))
                return;

            const auto linked = context.withFlags (StateUpdateContext::linkedFlag);
            for (int band = 0; band < numBands; ++band)
            {
                if (band == m_source)
                    continue;
                auto* other = m_group[static_cast<size_t> (band)];
                // The begin or end of a gesture is passed on with notify() rather than through the
                // value copy.
                if (isGesture (context))
                    other->getModifier()->notify (linked);
                else
                    m_group.copy (node, *other, linked);
            }
        }

    private:
        Group m_group;
        int m_source;
        BoolState& m_link;
        // Must stay declared before m_hostKind, whose initialiser reads it.
        StateUpdateContext::Kind m_ownKind;
        StateUpdateContext::Kind m_hostKind;
    };

    /** Follows a section's link flag: disconnects the outer bands' host parameters while linked (user side),
       and copies the selected band's settings to the others when the link is switched on. */
    class LinkListener : public StateModel::ListenerBase
    {
    public:
        // m_lastValue starts at the flag's present value, so a link that is already on when the
        // listener is made does not count as being switched on.
        LinkListener (HostParameterConnector& processor, EnumState<Defs::Band>& selectedBand, BoolState& link,
                      std::vector<int> outerParameters, std::vector<Group> groups)
            : m_processor (processor), m_selectedBand (selectedBand), m_link (link),
              m_lastValue (link.m_value), m_outerParameters (std::move (outerParameters)),
              m_groups (std::move (groups))
        {
        }

        void stateChanged (const StateUpdateContext& context, StateModel&) override
        {
            const bool linked = m_link.m_value;
            if (m_link.m_defaultKind == StateUpdateContext::Kind::user)
                for (int index : m_outerParameters)
                    m_processor.setParameterConnected (index, !linked);

            // Copies on the change from off to on, and only for the document's own kind of change.
            // m_lastValue is updated below whatever the kind, so a switch-on of another kind is
            // used up without a copy.
            if (!m_lastValue && linked && context.getKind() == m_link.m_defaultKind)
            {
                // The value serves as an array index, so it is forced into range: 3 would become
                // 2.
                const int selected = std::clamp (static_cast<int> (m_selectedBand.m_value), 0, numBands - 1);
                // The link is already on here, so unflagged copies would set off the group
                // listeners. With band 2 selected, the copy to band 0 would be sent on to bands 1
                // and 2.
                const auto copied = context.withFlags (StateUpdateContext::linkedFlag);
                for (const auto& group : m_groups)
                    for (int band = 0; band < numBands; ++band)
                        if (band != selected)
                            group.copy (*group[static_cast<size_t> (selected)],
                                        *group[static_cast<size_t> (band)], copied);
            }
            m_lastValue = linked;
        }

    private:
        HostParameterConnector& m_processor;
        EnumState<Defs::Band>& m_selectedBand;
        BoolState& m_link;
        bool m_lastValue;
        std::vector<int> m_outerParameters;
        std::vector<Group> m_groups;
    };
} // namespace

BandLinking::BandLinking (BaseContext& context, const ParameterIndexLookup& parameters,
                          HostParameterConnector& processor)
    : BaseContextCarrier (&context), m_parameters (parameters), m_processor (processor)
{
}

BandLinking::~BandLinking() = default;

// The nodes receive raw pointers to listeners that `listeners` owns, and the listeners keep
// pointers and references into `document`, so neither may be used after the other is gone. A
// second call for the same document would attach a second set.
void BandLinking::createListeners (PluginState& document, ListenerList& listeners)
{
    for (const auto id : getDefaultWarpelOrder())
    {
        auto* module = document.getModuleState (id);
        if (module == nullptr)
            continue;

        for (const auto& section : getWarpelConfig (id).sections)
        {
            if (section.hasMakeup)
                continue;

            auto* link = module->getLinkLfosInSection (SectionId{id, section.sectionIndex});
            std::array<WarpelSectionState*, numBands> sections{};
            bool complete = link != nullptr;
            for (int band = 0; band < numBands && complete; ++band)
            {
                auto* bandState = module->getBand (band);
                sections[static_cast<size_t> (band)] =
                    bandState != nullptr ? bandState->getSection (section.sectionIndex) : nullptr;
                // The first missing piece ends the loop and the section is skipped whole, so the
                // Groups built below hold no null node.
                complete = sections[static_cast<size_t> (band)] != nullptr;
            }
            if (!complete)
                continue;

            std::vector<Group> groups;
            std::vector<int> outerParameters;
            for (int setting = 0; setting < numLinkedSettings; ++setting)
            {
                Group group{};
                for (int band = 0; band < numBands; ++band)
                {
                    const auto linked = linkedSettings (
                        sections[static_cast<size_t> (band)]->lfo)[static_cast<size_t> (setting)];
                    group.nodes[static_cast<size_t> (band)] = linked.node;
                    group.copy = linked.copy;
                }
                // Band 1 keeps its host parameters connected. A section collects at most 12
                // indices here, two for each of the six settings; a negative index means no
                // parameter was found and is left out.
                for (int band : {0, 2})
                {
                    const int index =
                        m_parameters.findParameterIndex (group[static_cast<size_t> (band)]->getNodeIndex());
                    if (index >= 0)
                        outerParameters.push_back (index);
                }
                groups.push_back (group);
            }

            // Has to run before `groups` is moved into the LinkListener below. It makes 18
            // listeners for a section: six settings times three bands.
            for (const auto& group : groups)
                for (int band = 0; band < numBands; ++band)
                {
                    auto* node = group[static_cast<size_t> (band)];
                    auto listener = std::make_unique<GroupListener> (group, band, *link);
                    node->addListener (listener.get());
                    // Called by hand to level the bands at the start if the link is on and the
                    // default context passes the listener's filter. Band 0 comes first, so its
                    // value is the one that spreads.
                    listener->stateChanged (node->getDefaultContext(), *node);
                    listeners.push_back (std::move (listener));
                }

            auto listener = std::make_unique<LinkListener> (m_processor, module->split.selectedBand, *link,
                                                            std::move (outerParameters), std::move (groups));
            link->addListener (listener.get());
            // Applies the flag's present state to the host connections; it copies no settings,
            // since m_lastValue already equals the flag.
            listener->stateChanged (link->getDefaultContext(), *link);
            listeners.push_back (std::move (listener));
        }
    }
}
} // namespace wr
