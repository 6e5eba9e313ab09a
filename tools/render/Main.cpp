// Plays a WAV file through a built plug-in bundle (VST3 or LV2) and writes the output WAV:
//   wr-render --plugin <bundle> [--format vst3|lv2] [--uri <lv2 uri>] --in <in.wav> --out <out.wav>
//             [--tempo 120] [--stopped] [--block 512]

#include "HostKit.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_events/juce_events.h>

#include <iostream>

namespace wr
{
namespace
{
    int fail (const juce::String& message)
    {
        std::cerr << "wr-render: " << message << std::endl;
        return 1;
    }
} // namespace
} // namespace wr

using namespace wr;

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));
    auto option = [&args] (const char* name, const juce::String& fallback = {})
    {
        const int i = args.indexOf (name);
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : fallback;
    };

    const juce::File bundle (juce::File::getCurrentWorkingDirectory().getChildFile (option ("--plugin")));
    const juce::File in (juce::File::getCurrentWorkingDirectory().getChildFile (option ("--in")));
    const juce::File out (juce::File::getCurrentWorkingDirectory().getChildFile (option ("--out")));
    if (option ("--plugin").isEmpty() || option ("--in").isEmpty() || option ("--out").isEmpty())
        return fail (
            "usage: wr-render --plugin <bundle> [--format vst3|lv2] [--uri <uri>] --in <wav> --out <wav> "
            "[--tempo bpm] [--stopped] [--block n]");
    const double tempo = option ("--tempo", "120").getDoubleValue();
    const int blockSize = option ("--block", "512").getIntValue();
    if (!(tempo > 0.0) || blockSize < 1 || blockSize > 65536)
        return fail ("the tempo must be positive and the block size from 1 to 65536");

    wr::host::Format format;
    if (!wr::host::PluginLoader::parseFormat (option ("--format"), bundle, format))
        return fail ("unknown format; give --format vst3 or lv2");

    juce::AudioFormatManager audioFormats;
    audioFormats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (audioFormats.createReaderFor (in));
    if (reader == nullptr)
        return fail ("cannot read " + in.getFullPathName());
    if (reader->lengthInSamples > std::numeric_limits<int>::max())
        return fail ("the input is too long");
    juce::AudioBuffer<float> input (static_cast<int> (reader->numChannels),
                                    static_cast<int> (reader->lengthInSamples));
    reader->read (&input, 0, input.getNumSamples(), 0, true, true);
    const double rate = reader->sampleRate;

    wr::host::PluginLoader loader;
    juce::String error;
    auto instance = loader.load (format, bundle, option ("--uri"), rate, blockSize, error);
    if (instance == nullptr)
        return fail (error);
    instance->prepareToPlay (rate, blockSize);
    wr::host::SteadyPlayHead head (rate, tempo, !args.contains ("--stopped"));
    const auto output = wr::host::render (*instance, input, blockSize, &head);
    instance->releaseResources();
    instance.reset();

    out.deleteFile();
    juce::WavAudioFormat wav;
    auto stream = std::make_unique<juce::FileOutputStream> (out);
    if (stream->failedToOpen())
        return fail ("cannot write " + out.getFullPathName());
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (stream.get(), rate, static_cast<unsigned> (output.getNumChannels()), 24, {}, 0));
    if (writer != nullptr)
        stream.release(); // the writer owns it now
    if (writer == nullptr || !writer->writeFromAudioSampleBuffer (output, 0, output.getNumSamples()))
        return fail ("cannot write " + out.getFullPathName());
    std::cout << "rendered " << output.getNumSamples() << " samples through " << bundle.getFileName()
              << " into " << out.getFullPathName() << std::endl;
    return 0;
}
