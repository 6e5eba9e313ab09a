/*
 * Describes the three input-monitoring values by name, in one description that is built on the
 * first call and shared afterwards.
 */
#include "state/document/InputMonitoringStateModel.h"

#include "state/schema/base/SchemaDescriptors.h"

namespace wr
{
InputMonitoringStateModel::InputMonitoringStateModel() = default;

InputMonitoringStateModel::~InputMonitoringStateModel() = default;

const TypeDescriptor& InputMonitoringStateModel::getStaticTypeDescriptor()
{
    using D = ComplexStateModelDescriptor<InputMonitoringStateModel>;
    using S = InputMonitoringStateModel;
    static const auto descriptor = buildDescriptor<S, D> ("InputMonitoring",
                                                          [] (auto& builder) {
                                                              // None of the three carries a transient flag here.
                                                              // PluginState puts that flag on its whole
                                                              // "inputMonitoring" member instead, which keeps the
                                                              // subtree out of stored documents.
                                                              builder.member ("mode", &S::mode)
                                                                  .member ("source", &S::source)
                                                                  .member ("instanceId", &S::instanceId);
                                                          });
    return *descriptor;
}
} // namespace wr
