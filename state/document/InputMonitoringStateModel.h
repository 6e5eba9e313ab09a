#pragma once

#include "state/model/ComplexStateModel.h"
#include "state/model/SimpleStateModel.h"
#include "state/sync/StateModelTreeLoggingRoot.h"

#include <cstdint>

namespace wr
{
// What the user hears in place of the processed output.
enum class InputMonitoringMode : int32_t
{
    Off = 0,          // the output is untouched
    InputBus = 1,     // host input bus number "source", without delay
    DetectorInput = 2 // the signal the selected detector works on
};

namespace Defs
{
    // Which signal is monitored: in detector mode the audio trigger or one envelope follower, in input-bus
    // mode the bus of that number.
    enum class InputMonitoringSource : int32_t
    {
        AudioTrigger = 0,
        EnvelopeFollower = 1
    };
} // namespace Defs

/** The input-monitoring choice (the document member "inputMonitoring", never stored): the mode, the source
    and the identifier of the monitored envelope follower. Its subtree starts its own modification root
    without an undo log. */
class InputMonitoringStateModel
    : public DescribedComplexStateModel<InputMonitoringStateModel,
                                        StateModelTreeLoggingRoot<ComplexStateModel, 0>>
{
public:
    InputMonitoringStateModel();
    ~InputMonitoringStateModel() override;

    /** The "InputMonitoring" description: "mode", "source", "instanceId". */
    static const TypeDescriptor& getStaticTypeDescriptor();

    SimpleStateModel<InputMonitoringMode> mode{InputMonitoringMode::Off};
    SimpleStateModel<Defs::InputMonitoringSource> source{Defs::InputMonitoringSource::AudioTrigger};
    SimpleStateModel<int> instanceId{0};
};
} // namespace wr
