#include "plugin/services/FactoryBankDocuments.h"
#include "state/schema/split/BandSplitEnums.h"

namespace wr
{
namespace
{
    const StateUpdateContext direct (0);

    template <class T> void set (SimpleStateModel<T>& node, T value)
    {
        node.getSimpleModifier()->setValue (value, direct);
    }

    /** A wave through the points (x from 0 to 8192, y from -1 to 1), each a corner. */
    void setWave (WaveStateModel& wave, std::initializer_list<std::pair<int, float>> points)
    {
        WavePointList list;
        for (const auto& [x, y] : points)
            list.push_back (std::make_shared<const WavePoint> (WavePoint{x, y, 3}));
        wave.setPoints (std::move (list));
    }

    /** Shows and switches on a module and hands each band's section to `setUp`. */
    template <class Module, class F> void setUpModule (Module& module, int section, F setUp)
    {
        set<bool> (module.VISIBLE, true);
        set<bool> (module.on, true);
        for (int band = 0; band < Defs::kNumBands; ++band)
            setUp (*module.getTypedBand (band), module.getTypedBand (band)->getSection (section)->lfo);
    }

    std::unique_ptr<PluginState> named (std::unique_ptr<PluginState> document, const juce::String& name)
    {
        set<juce::String> (document->metaData.programName, name);
        return document;
    }

    /** "Init", the first quick preset of every module: every module of the rack shown and switched on, and
        those whose defaults leave the sound as it is set up to be heard at once: Pan sweeps from the right,
        Width from narrow, Time starts delayed, the Reverb sends to the standard hall and Noise plays white
        noise. */
    std::unique_ptr<PluginState> init()
    {
        auto document = std::make_unique<PluginState>();
        for (const auto id : WarpelSlotOrder::getDefaultModuleOrder())
        {
            auto& module = *document->getModuleState (id);
            set<bool> (module.VISIBLE, true);
            set<bool> (module.on, true);
        }
        setUpModule (document->pan, 0,
                     [] (auto&, WarpelLfoState& lfo) {
                         setWave (lfo.wave, {{0, 1.0f}, {4096, -1.0f}, {8192, 1.0f}});
                     });
        setUpModule (document->width, 0,
                     [] (auto&, WarpelLfoState& lfo) {
                         setWave (lfo.wave, {{0, -1.0f}, {4096, 1.0f}, {8192, -1.0f}});
                     });
        setUpModule (document->time, 0,
                     [] (auto&, WarpelLfoState& lfo) {
                         setWave (lfo.wave, {{0, 1.0f}, {8192, -1.0f}});
                     });
        setUpModule (document->reverb, static_cast<int> (ReverbWarpelSectionIndex::Send),
                     [] (auto& band, WarpelLfoState& lfo)
                     {
                         set<juce::String> (band.impulseResponseFile,
                                            "01 HALL/00 Standard/00 Standard Hall 1 0.generated");
                         setWave (lfo.wave, {{0, 1.0f}, {8192, 1.0f}});
                     });
        setUpModule (document->noise, static_cast<int> (NoiseWarpelSectionIndex::Volume),
                     [] (auto& band, WarpelLfoState& lfo)
                     {
                         set<juce::String> (band.file, "1 NOISE/1 Basic/1 White Noise 110.generated");
                         setWave (lfo.wave, {{0, 1.0f}, {8192, 1.0f}});
                     });
        return named (std::move (document), "Init");
    }

    /** Time "Half-time": the delay grows steadily over each bar, so the audio plays at half speed and jumps
       back at the start of the next bar. */
    std::unique_ptr<PluginState> timeHalftime()
    {
        auto document = std::make_unique<PluginState>();
        setUpModule (document->time, 0,
                     [] (auto&, WarpelLfoState& lfo)
                     {
                         set (lfo.timingMode, LfoTimingMode::Beat);
                         set (lfo.length, Defs::LfoLength::Bar1);
                         set (lfo.triggerMode, LfoTriggerMode::Sync);
                         setWave (lfo.wave, {{0, -1.0f}, {8192, 1.0f}});
                     });
        return named (std::move (document), "Half-time");
    }

    /** Reverb "Send": fully wet with a constant send, for a reverb on a send channel. */
    std::unique_ptr<PluginState> reverbSend()
    {
        auto document = std::make_unique<PluginState>();
        setUpModule (document->reverb, 0,
                     [] (auto& band, WarpelLfoState& lfo)
                     {
                         set<float> (band.mix, 1.0f);
                         setWave (lfo.wave, {{0, 1.0f}, {8192, 1.0f}});
                     });
        return named (std::move (document), "Send");
    }

    /** Volume "Sidechain": every hit of the side-chain ducks the volume, which then recovers within a quarter
        of its length. */
    std::unique_ptr<PluginState> volumeSidechain()
    {
        auto document = std::make_unique<PluginState>();
        set<bool> (document->audioTriggering.active, true);
        set<bool> (document->audioTriggering.useSidechain, true);
        set<bool> (document->volume.showSidechain, true);
        setUpModule (document->volume, 0,
                     [] (auto&, WarpelLfoState& lfo)
                     {
                         set (lfo.triggerMode, LfoTriggerMode::OneShot);
                         set (lfo.triggerSource, LfoTriggerSource::Audio);
                         set (lfo.length, Defs::LfoLength::Bar1);
                         setWave (lfo.wave, {{0, -1.0f}, {2048, 1.0f}, {8192, 1.0f}});
                     });
        return named (std::move (document), "Sidechain");
    }

    /** Volume "Trim": a constant level, so the module is a plain gain that the band gains set. */
    std::unique_ptr<PluginState> volumeTrim()
    {
        auto document = std::make_unique<PluginState>();
        setUpModule (document->volume, 0,
                     [] (auto&, WarpelLfoState& lfo) {
                         setWave (lfo.wave, {{0, 1.0f}, {8192, 1.0f}});
                     });
        return named (std::move (document), "Trim");
    }
} // namespace

const std::vector<FactoryBankDocuments::Bank>& FactoryBankDocuments::getBanks()
{
    static const std::vector<Bank> banks{
        {"DefaultWarpels.fxb", "Init", init},
        {"quick_preset_time_halftime.fxb", "Half-time", timeHalftime},
        {"quick_preset_reverb_send.fxb", "Send", reverbSend},
        {"quick_preset_volume_sidechain.fxb", "Sidechain", volumeSidechain},
        {"quick_preset_volume_trim.fxb", "Trim", volumeTrim},
    };
    return banks;
}
} // namespace wr
