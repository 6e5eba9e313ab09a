/*
 * Turns changes of settings into numbered requests, reads the chosen file and publishes the
 * prepared response in the band's transfer state. A request is a snapshot of the settings, so the
 * computing side works from copied values and does not read the state nodes. The loaded and
 * resampled samples persist between requests, which lets a change that keeps the file text skip
 * reading. The request counter ties both sides together: it rises when the band is loaded, and
 * both preparation and delivery compare their number with it to drop stale work.
 */
#include "dsp/ir/ThreadedImpulseResponseLoader.h"

#include <cmath>

namespace wr
{
bool ThreadedImpulseResponseLoaderInput::operator== (const ThreadedImpulseResponseLoaderInput& o) const
{
    // The request number takes part, so a reload of the band with identical settings still makes a
    // different input.
    return requestNumber == o.requestNumber && context.getValue() == o.context.getValue() && file == o.file &&
           sampleRateFloat == o.sampleRateFloat && sampleRate == o.sampleRate &&
           stretchFactor == o.stretchFactor && startCut == o.startCut && fadeIn == o.fadeIn &&
           decayTime == o.decayTime && gatedMode == o.gatedMode && normalizeUserFiles == o.normalizeUserFiles;
}

ThreadedImpulseResponseLoader::ThreadedImpulseResponseLoader (BaseContext* baseContext, Host& host,
                                                              Settings settings)
    : BaseContextCarrier (baseContext), m_host (&host), m_settings (std::move (settings))
{
    m_formats.registerBasicFormats();
}

ThreadedImpulseResponseLoader::~ThreadedImpulseResponseLoader()
{
    m_listeners.clear(); // each detaches itself from the nodes it watches

    if (m_registeredForSampleRate)
        m_host->removeSampleRateListener (*this);

    // The listener base detaches from the band node; the context base marks posted deliveries stale.
}

void ThreadedImpulseResponseLoader::init()
{
    using Function = std::function<void (StateUpdateContext)>;
    auto listener = std::make_unique<StateModel::FunctionListener<Function>> (
        [this] (StateUpdateContext context)
        {
            // Forced changes are left to the band's own listener below, which handles them with a
            // single request after it has emptied the response; reacting here as well would add a
            // request for each watched node.
            if (context.getKind() != StateUpdateContext::Kind::forced)
                request (context);
        });

    StateModel* watched[] = {m_settings.impulseResponseFile,
                             m_settings.stretchFactor,
                             m_settings.fadeIn,
                             m_settings.decayTime,
                             m_settings.gatedMode,
                             m_settings.startCut,
                             m_settings.normalizeUserImpulseResponses};

    for (auto* node : watched)
        if (node != nullptr)
            node->addListener (listener.get());

    m_listeners.push_back (std::move (listener));

    if (m_settings.band != nullptr)
        m_settings.band->addListener (this);

    // Registration comes last because it calls back at once and so makes the first request, with
    // the setting listeners already in place. The flag tells the destructor that there is
    // something to undo.
    m_registeredForSampleRate = true;
    m_host->addSampleRateListener (*this);
}

void ThreadedImpulseResponseLoader::stateChanged (const StateUpdateContext& context, StateModel&)
{
    if (context.getKind() != StateUpdateContext::Kind::forced)
        return;

    // The old response is removed first, so the band does not go on playing it while the new one
    // is being prepared.
    if (m_settings.impulseResponse != nullptr)
        m_settings.impulseResponse->getTransferModifier().setValue ({}, context);

    // The counter must rise before the request reads it. The new request then carries the current
    // number, while work and results from before the load no longer match.
    ++m_requestCounter;
    request (context);
}

void ThreadedImpulseResponseLoader::sampleRateChanged()
{
    // The counter stays as it is, so a new sample rate does not cancel work in progress through
    // the request number.
    request (StateUpdateContext::make (StateUpdateContext::Kind::user));
}

void ThreadedImpulseResponseLoader::request (StateUpdateContext context)
{
    // An absent setting reads as zero or false, so a loader can be set up without some of the
    // nodes.
    auto floatValue = [] (const FloatState* node) { return node != nullptr ? node->m_value : 0.0f; };
    auto boolValue = [] (const BoolState* node) { return node != nullptr && node->m_value; };

    Input input;
    input.requestNumber = m_requestCounter.load();
    input.context = context;
    input.file = m_settings.impulseResponseFile != nullptr ? m_settings.impulseResponseFile->getPathText()
                                                           : juce::String();
    input.sampleRateFloat = m_host->getSampleRateFloat();
    input.sampleRate = m_host->getSampleRate();
    input.stretchFactor = floatValue (m_settings.stretchFactor);
    input.startCut = floatValue (m_settings.startCut);
    input.fadeIn = floatValue (m_settings.fadeIn);
    input.decayTime = floatValue (m_settings.decayTime);
    input.gatedMode = boolValue (m_settings.gatedMode);
    input.normalizeUserFiles = boolValue (m_settings.normalizeUserImpulseResponses);

    setPendingInput (input);
}

bool ThreadedImpulseResponseLoader::readSamples (juce::AudioFormatReader* reader,
                                                 juce::AudioBuffer<float>& buffer, bool trimTail,
                                                 double* sampleRate)
{
    if (reader == nullptr)
        return false;

    // The header comes from a file on disk: check it before it decides how much memory to take. The
    // length is a 64-bit count and is only narrowed once it is known to fit.
    const auto length64 = reader->lengthInSamples;
    const auto channels64 = static_cast<std::int64_t> (reader->numChannels);

    if (length64 < 0 || length64 > maxLengthInSamples || channels64 < 1 || channels64 > maxChannels ||
        !isSampleRateAccepted (reader->sampleRate))
        return false;

    const int length = static_cast<int> (length64);
    const int channels = static_cast<int> (channels64);

    // The new storage is not cleared here, since the read below fills it or a failure clears it.
    buffer.setSize (channels, length, false, false, false);

    if (length > 0 && !reader->read (&buffer, 0, length, 0, true, channels > 1))
        buffer.clear(); // a failing read leaves silence, never stale memory

    if (trimTail)
    {
        // The new length keeps the last sample louder than the threshold in any channel; a file with
        // no such sample becomes empty.
        int newLength = 0;

        for (int channel = 0; channel < channels; ++channel)
        {
            const float* samples = buffer.getReadPointer (channel);

            // Later channels are searched only down to the length found so far, so the result can
            // only grow. If the first channel ends at sample 999, the length is 1,000, and the
            // second is checked from the end down to index 1,000.
            for (int i = length; --i >= newLength;)
            {
                if (std::abs (samples[i]) > silenceThreshold)
                {
                    newLength = i + 1;
                    break;
                }
            }
        }

        buffer.setSize (channels, newLength, true, false, true);
    }

    if (sampleRate != nullptr)
        *sampleRate = reader->sampleRate;

    return true;
}

bool ThreadedImpulseResponseLoader::isCancelled (const Input& input) const
{
    // Changing a setting does not raise the counter, so a preparation already running for older
    // settings is not cancelled by it; a load of the band or a stopping provider does cancel.
    return (m_provider != nullptr && m_provider->isStopping()) ||
           input.requestNumber != m_requestCounter.load();
}

ThreadedImpulseResponseLoader::Output ThreadedImpulseResponseLoader::prepare (const Input& input,
                                                                              bool forceResampling)
{
    // The output starts without a response but with the request's number and context, so an early
    // return still yields a result that can be delivered and will empty the band's response.
    Output output{input.requestNumber, input.context, {}};
    m_length = m_loadedSamples.getNumSamples();

    if (m_length == 0 || isCancelled (input))
        return output;

    // The work holds references to the loader's buffers, rate and length, so what the host writes
    // there stays for the next request. The cancel callback captures the input by reference and is
    // valid only during this call.
    Preparation work{input,
                     forceResampling,
                     m_userFile,
                     m_loadedSamples,
                     m_fileSampleRate,
                     m_resampledSamples,
                     m_resampledRate,
                     m_preparedSamples,
                     m_length,
                     [this, &input] { return isCancelled (input); }};

    auto response = m_host->prepare (work);

    // The band may have been loaded while the host was finishing, so its response is checked once
    // more before it is handed on.
    if (!isCancelled (input))
        output.response = std::move (response);

    return output;
}

ThreadedImpulseResponseLoader::Output
ThreadedImpulseResponseLoader::readFile (const Input& input, const juce::String& path, bool trimTail)
{
    std::unique_ptr<juce::AudioFormatReader> reader;

    // An empty or relative path leaves the reader null, which is treated below like an unreadable
    // file. juce::File expects an absolute path, hence the test before it is built.
    if (path.isNotEmpty() && juce::File::isAbsolutePath (path))
        reader.reset (m_formats.createReaderFor (juce::File (path)));

    return readFrom (input, reader.get(), trimTail);
}

ThreadedImpulseResponseLoader::Output
ThreadedImpulseResponseLoader::readFrom (const Input& input, juce::AudioFormatReader* reader, bool userFile)
{
    // A file that cannot be read (missing, refused by its header, failing, or holding no sound) gives no
    // response: the band plays what its setting names, and a response made from another file would outlive
    // the choice it came from (a later decay or stretch change would rebuild it). The setting itself stays
    // as it is, and the panel's missing-file hint says why the band is silent.
    juce::AudioBuffer<float> samples;
    double rate = 0.0;
    if (!readSamples (reader, samples, userFile, &rate) || samples.getNumSamples() == 0)
    {
        m_loadedSamples.setSize (0, 0);
        m_userFile = false;
        Output silent = prepare (input, true);
        // The refused rate is reported only when a reader exists and its rate is a finite number
        // outside the accepted range: 4,000 Hz is reported, while a missing file or a NaN rate is
        // not.
        if (reader != nullptr && std::isfinite (reader->sampleRate) &&
            !isSampleRateAccepted (reader->sampleRate))
            silent.refusedSampleRate = reader->sampleRate;
        return silent;
    }

    m_loadedSamples = std::move (samples);
    m_fileSampleRate = rate;
    m_userFile = userFile;
    // Resampling is forced because the target rate may be unchanged, and the host would then reuse
    // samples resampled from the previous file.
    return prepare (input, true);
}

ThreadedImpulseResponseLoader::Output
ThreadedImpulseResponseLoader::compute (const Input& current, const std::optional<Input>& previous)
{
    if (previous.has_value() && previous->file == current.file)
    {
        // Normalising is applied to the resampled samples themselves, so switching it either way
        // means making them again from the loaded ones. A new sample rate needs no mention here:
        // the host notices that the target rate differs.
        const bool resample = previous->stretchFactor != current.stretchFactor ||
                              previous->normalizeUserFiles != current.normalizeUserFiles;
        return prepare (current, resample);
    }

    auto source = m_settings.source (current.file); // an empty function throws, which the worker reports

    switch (source.kind)
    {
    case Source::noResponse:
        // Dropping the samples keeps a later decay or stretch change, which takes the branch
        // above, from rebuilding the response of an earlier file.
        m_loadedSamples.setSize (0, 0);
        m_userFile = false;
        return prepare (current, true);

    case Source::responseFile:
    case Source::userFile:
        return readFile (current, source.path.value_or (juce::String()), source.kind == Source::userFile);

    case Source::openedReader:
    {
        // Passing false for the user flag means the opened reader's samples are neither trimmed
        // nor normalised.
        auto output = readFrom (current, source.reader.get(), false);
        source.reader.reset();
        return output;
    }

    default:
        return {current.requestNumber, current.context, {}};
    }
}

void ThreadedImpulseResponseLoader::applyOutput (const Output& output)
{
    // A result from before the latest load is dropped whole, including its report of a refused
    // sample rate.
    if (output.requestNumber != m_requestCounter.load() || m_settings.impulseResponse == nullptr)
        return;
    if (output.refusedSampleRate != 0.0 && m_settings.sampleRateRefused)
        m_settings.sampleRateRefused (output.refusedSampleRate);

    // An empty response is stored as well, which is how a missing or unreadable file silences the
    // band.
    m_settings.impulseResponse->getTransferModifier().setValue (output.response, output.context);
}
} // namespace wr
