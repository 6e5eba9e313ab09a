/*
 * Describes the document's metadata: what identifies the stored document, and session values that
 * exist only while the program runs. The description is built on the first call and shared by all
 * instances.
 */
#include "state/document/PluginStateMetaData.h"

#include "state/schema/base/SchemaDescriptors.h"

namespace wr
{
PluginStateMetaData::PluginStateMetaData() = default;

PluginStateMetaData::~PluginStateMetaData() = default;

const TypeDescriptor& PluginStateMetaData::getStaticTypeDescriptor()
{
    using D = ComplexStateModelDescriptor<PluginStateMetaData>;
    using S = PluginStateMetaData;
    static const auto descriptor =
        buildDescriptor<S, D> ("PluginStateMetaData",
                               [] (auto& builder)
                               {
                                   const auto* transient = &TransientFlag::instance();
                                   // The first three members have no flag and are therefore
                                   // stored; the other six are transient. A member added without
                                   // the flag becomes part of the saved document.
                                   builder.member ("version", &S::version)
                                       .member ("productName", &S::productName)
                                       .member ("productVersion", &S::productVersion)
                                       .member ("requester", &S::requester, {transient})
                                       .member ("pluginStateDirty", &S::pluginStateDirty, {transient})
                                       .member ("disposer", &S::disposer, {transient})
                                       .member ("programName", &S::programName, {transient})
                                       .member ("programTag", &S::programTag, {transient})
                                       .member ("editorOpen", &S::editorOpen, {transient});
                               });
    // The static holds a pointer-like handle, so callers get a reference that stays valid for as
    // long as the static exists.
    return *descriptor;
}
} // namespace wr
