#pragma once

#include "state/model/BoolState.h"
#include "state/model/ComplexStateModel.h"
#include "state/model/SimpleStateModel.h"
#include "state/persist/LoadingRequester.h"
#include "state/sync/ActiveZoneDisposer.h"
#include "state/sync/BlockLoadStateModel.h"
#include "state/sync/StateModelTreeLoggingRoot.h"

namespace wr
{
/** The facts about a document that travel with it (the root's first member, "metaData").

    Stored: the document version it was written in and the name and version of the product that wrote it.
    Never stored (each starts at its default in a freshly built document): who asked for the load that made
    the document, whether it changed since it was last loaded or saved, the disposer of its side, the
    program name the host sees ("Init" until set), the program tag, and whether the editor window is open.

    The dirty flag and the editor flag keep their values when a whole document is copied in by a load
    (a forced assignment): only explicit writes change them. */
class PluginStateMetaData
    : public DescribedComplexStateModel<PluginStateMetaData, StateModelTreeLoggingRoot<ComplexStateModel, 0>>
{
public:
    static constexpr const char* kDefaultProgramName = "Init";

    PluginStateMetaData();
    ~PluginStateMetaData() override;

    /** The "PluginStateMetaData" description: "version", "productName", "productVersion", then the six
        transient members "requester", "pluginStateDirty", "disposer", "programName", "programTag",
        "editorOpen". */
    static const TypeDescriptor& getStaticTypeDescriptor();

    SimpleStateModel<juce::String> version;
    SimpleStateModel<juce::String> productName;
    SimpleStateModel<juce::String> productVersion;
    SimpleStateModel<LoadingRequester> requester{LoadingRequester::Default};
    BlockLoadStateModel<BoolState> pluginStateDirty{false};
    ActiveZoneDisposer disposer;
    SimpleStateModel<juce::String> programName{juce::String (kDefaultProgramName)};
    SimpleStateModel<juce::String> programTag;
    BlockLoadStateModel<BoolState> editorOpen{false};
};
} // namespace wr
