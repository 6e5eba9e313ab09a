#include "state/persist/StateDocumentCodec.h"

#include "state/codec/ValueTreeDecoder.h"
#include "state/codec/ValueTreeEncoder.h"
#include "state/codec/ValueTreeTranscoderSettings.h"

juce::ValueTree StateDocumentCodec::encode (void* document, const TypeDescriptor& type,
                                            const std::shared_ptr<ServiceProvider>& services)
{
    ValueTreeTranscoderSettings settings (services);
    ValueTreeEncoder encoder (&settings);
    return encoder.encode (document, type);
}

void StateDocumentCodec::encode (void* document, const TypeDescriptor& type,
                                 const std::shared_ptr<ServiceProvider>& services, TreeSink& sink)
{
    ValueTreeTranscoderSettings settings (services);
    TreeEncoder encoder (&settings, sink);
    encoder.encode (document, type);
}

juce::StringArray StateDocumentCodec::decode (const juce::ValueTree& tree, const TypeDescriptor& type,
                                              void* document,
                                              const std::shared_ptr<ServiceProvider>& services)
{
    ValueTreeTranscoderSettings settings (services);
    ValueTreeDecoder decoder (&settings);
    decoder.decode (tree, type, document);
    return settings.m_errors;
}
