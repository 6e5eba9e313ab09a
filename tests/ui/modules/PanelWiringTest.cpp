// Every control of every module panel moves exactly the document value it is labelled with: a gesture on the
// control changes that value in the user-side document, and no other value anywhere in the document
// changes with it. One table over the modules and their controls, in each of the three bands.

#include "ui/modules/PanelGestures.h"

#include "plugin/context/ProductBaseContext.h"
#include "state/context/WarpelRackFilePathProvider.h"
#include "state/schema/base/WarpelBandStateBase.h"
#include "state/schema/base/WarpelSectionState.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/controls/RangeSliderControl.h"
#include "ui/toolkit/controls/SelectControl.h"
#include "ui/toolkit/controls/ValueAdapter.h"
#include "ui/panels/wave/WarpelWaveUi.h"

#include <map>
#include <set>

namespace wr::test
{
namespace
{
    /** The node a control is labelled with, found in the document for a band. */
    using NodeOf = std::function<StateModel&(PluginState&, int band)>;

    /** A member of the module's band state. */
    template <class Band, class Node> NodeOf bandValue (WarpelId module, Node Band::*member)
    {
        return [module, member] (PluginState& document, int band) -> StateModel&
        { return dynamic_cast<Band&> (*document.getModuleState (module)->getBand (band)).*member; };
    }

    /** A member of the module's own state (the same for every band). */
    template <class Module, class Node> NodeOf moduleValue (Node Module::*member)
    {
        return [member] (PluginState& document, int) -> StateModel&
        {
            for (int id = 0; id < kNumWarpelIds; ++id)
                if (auto* module =
                        dynamic_cast<Module*> (document.getModuleState (static_cast<WarpelId> (id))))
                    return module->*member;
            throw std::logic_error ("no such module");
        };
    }

    /** The band's mix (or dry/wet). */
    NodeOf mixOf (WarpelId module)
    {
        return [module] (PluginState& document, int band) -> StateModel&
        { return document.getModuleState (module)->getBand (band)->mix; };
    }

    /** The wave of one of the band's sections, which that section's slider shows and shifts. */
    NodeOf sectionWave (WarpelId module, int section)
    {
        return [module, section] (PluginState& document, int band) -> StateModel&
        { return document.getModuleState (module)->getBand (band)->getSection (section)->lfo.wave; };
    }

    /** One control: its caption or label, which handle of a two-handled slider, and what it must move.
        `alsoMoves` are the values that follow the labelled one by design (a file's loaded contents). */
    struct ControlRow
    {
        juce::String caption;
        NodeOf node;
        enum Handle
        {
            whole,
            low,
            high
        } handle = whole;
        std::vector<NodeOf> alsoMoves = {};
    };

    struct ModuleRows
    {
        WarpelId module;
        std::vector<ControlRow> controls;
    };

    /** A slider without a caption or label, by its place among those of its row, left to right. */
    juce::String uncaptionedSlider (int rank)
    {
        return "uncaptioned slider " + juce::String (rank + 1);
    }

    /** The slider of a section, under the section's name (the name met again further right in the strip gets
        " 2"): it moves the section's wave and, as any press on it does, selects the section. */
    ControlRow sectionRow (WarpelId module, int section, const juce::String& suffix = {})
    {
        NodeOf selected = [] (PluginState& document, int) -> StateModel& { return document.selectedSection; };
        const auto& sections = getWarpelConfig (module).sections;
        const auto name = section < static_cast<int> (sections.size())
                              ? sections[static_cast<size_t> (section)].name + suffix
                              : juce::String ("no section ") + juce::String (section);
        return {name, sectionWave (module, section), ControlRow::whole, {selected}};
    }

    /** The band's mix slider, captioned "Dry/Wet" on the modules that mix dry and wet, else "Mix". */
    ControlRow mixRow (WarpelId module)
    {
        return {getWarpelConfig (module).dryWetCaption ? "Dry/Wet" : "Mix", mixOf (module)};
    }

    std::vector<ModuleRows> panelTable()
    {
        using W = WarpelId;
        using C = ControlRow;
        return {
            {W::Volume,
             {sectionRow (W::Volume, 0),
              {"Trim", bandValue (W::Volume, &VolumeWarpelBandState::gain)},
              {"Show Ext.\nSidechain", moduleValue (&VolumeWarpelState::showSidechain)},
              mixRow (W::Volume)}},
            {W::Width,
             {sectionRow (W::Width, 0),
              {"Gain", bandValue (W::Width, &WidthWarpelBandState::gain)},
              mixRow (W::Width)}},
            {W::Pan,
             {sectionRow (W::Pan, 0),
              {"Law", bandValue (W::Pan, &PanWarpelBandState::panMode)},
              {"Haas Range", bandValue (W::Pan, &PanWarpelBandState::haasTime)},
              // Right of the section slider "Pan": the Haas effect's amount.
              {"Pan 2", bandValue (W::Pan, &PanWarpelBandState::haasMix)},
              mixRow (W::Pan)}},
            {W::Time,
             {{"Time Range", bandValue (W::Time, &TimeWarpelBandState::delayTimeMax)},
              {"Step Mode", bandValue (W::Time, &TimeWarpelBandState::stepMode)},
              mixRow (W::Time)}},
            {W::Reverb,
             {sectionRow (W::Reverb, 0),
              {"Reverb",
               bandValue (W::Reverb, &ReverbWarpelBandState::impulseResponseFile),
               C::whole,
               {bandValue (W::Reverb, &ReverbWarpelBandState::impulseResponse)}},
              sectionRow (W::Reverb, 1),
              {"Decay", bandValue (W::Reverb, &ReverbWarpelBandState::decayTime)},
              {"Gated", bandValue (W::Reverb, &ReverbWarpelBandState::gatedMode)},
              {"Size", bandValue (W::Reverb, &ReverbWarpelBandState::stretchFactor)},
              {"Width", bandValue (W::Reverb, &ReverbWarpelBandState::width)},
              {"Clear Tails", bandValue (W::Reverb, &ReverbWarpelBandState::clearTailAtZeroOutput)},
              {"Pre-Delay", bandValue (W::Reverb, &ReverbWarpelBandState::delayTime)},
              mixRow (W::Reverb)}},
            {W::Crush,
             {sectionRow (W::Crush, 0),
              {"Push", bandValue (W::Crush, &CrushWarpelBandState::bitsDcOffset)},
              {"Dither", bandValue (W::Crush, &CrushWarpelBandState::dither)},
              sectionRow (W::Crush, 1),
              {"Jitter", bandValue (W::Crush, &CrushWarpelBandState::jitter)},
              {"Pre\nFilter", bandValue (W::Crush, &CrushWarpelBandState::damp)},
              {"Treble", bandValue (W::Crush, &CrushWarpelBandState::treble)},
              mixRow (W::Crush)}},
            {W::Filter,
             {{"Filter Type", bandValue (W::Filter, &FilterWarpelBandState::typeWithoutBypass)},
              sectionRow (W::Filter, 0),
              {"Stereo", bandValue (W::Filter, &FilterWarpelBandState::stereoOffset)},
              sectionRow (W::Filter, 1),
              {"Dist", bandValue (W::Filter, &FilterWarpelBandState::drive)},
              {"Safe\nRes", bandValue (W::Filter, &FilterWarpelBandState::safeResonance)},
              {"Hard\nDist", bandValue (W::Filter, &FilterWarpelBandState::clippingCurve)},
              mixRow (W::Filter)}},
            {W::Delay,
             {{"Time Center", bandValue (W::Delay, &DelayWarpelBandState::delayTimeCenter)},
              {"HP", bandValue (W::Delay, &DelayWarpelBandState::feedbackHp), C::low},
              {"LP", bandValue (W::Delay, &DelayWarpelBandState::feedbackLp), C::high},
              {"Stereo Offset", bandValue (W::Delay, &DelayWarpelBandState::stereoOffset)},
              {"Ping-Pong", bandValue (W::Delay, &DelayWarpelBandState::pingPong)},
              // Time first, then send and volume.
              sectionRow (W::Delay, 2),
              sectionRow (W::Delay, 0),
              sectionRow (W::Delay, 1),
              {"Mod. Depth", bandValue (W::Delay, &DelayWarpelBandState::modulationIntensity)},
              {"Feedback", bandValue (W::Delay, &DelayWarpelBandState::feedback)},
              mixRow (W::Delay)}},
            {W::Noise,
             {{"Type",
               bandValue (W::Noise, &NoiseWarpelBandState::file),
               C::whole,
               {bandValue (W::Noise, &NoiseWarpelBandState::noiseDefinition)}},
              {"HP", bandValue (W::Noise, &NoiseWarpelBandState::hpCutoff), C::low},
              {"LP", bandValue (W::Noise, &NoiseWarpelBandState::lpCutoff), C::high},
              sectionRow (W::Noise, 0),
              {"Trim", bandValue (W::Noise, &NoiseWarpelBandState::gain)},
              sectionRow (W::Noise, 1),
              {"Mono\nNoise", bandValue (W::Noise, &NoiseWarpelBandState::isMono)},
              {"Noise\nOnly", bandValue (W::Noise, &NoiseWarpelBandState::solo)},
              mixRow (W::Noise)}},
            {W::Drive,
             {sectionRow (W::Drive, 0),
              {"Grip", bandValue (W::Drive, &DriveWarpelBandState::grip)},
              {"Push", bandValue (W::Drive, &DriveWarpelBandState::push)},
              {"Style", bandValue (W::Drive, &DriveWarpelBandState::style)},
              {"Accent", bandValue (W::Drive, &DriveWarpelBandState::accent)},
              {"Tone", bandValue (W::Drive, &DriveWarpelBandState::tone)},
              {"Input", bandValue (W::Drive, &DriveWarpelBandState::inputGain)},
              {"Output", bandValue (W::Drive, &DriveWarpelBandState::outputGain)},
              mixRow (W::Drive)}},
            {W::Dynamics, {mixRow (W::Dynamics)}},
            {W::Liquid,
             {{"Type", bandValue (W::Liquid, &LiquidWarpelBandState::typeWithBypass)},
              {"Mode", bandValue (W::Liquid, &LiquidWarpelBandState::mode)},
              {"Stages", bandValue (W::Liquid, &LiquidWarpelBandState::phaserStages)},
              sectionRow (W::Liquid, 0),
              {"Stereo", bandValue (W::Liquid, &LiquidWarpelBandState::stereoOffset)},
              sectionRow (W::Liquid, 1),
              mixRow (W::Liquid)}},
            {W::Shift,
             {{"Stages", bandValue (W::Shift, &ShiftWarpelBandState::numStages)},
              {"Range", bandValue (W::Shift, &ShiftWarpelBandState::shiftRange)},
              sectionRow (W::Shift, 0),
              {"Spread", bandValue (W::Shift, &ShiftWarpelBandState::spread)},
              {"Anti-alias", bandValue (W::Shift, &ShiftWarpelBandState::antiAlias)},
              sectionRow (W::Shift, 1),
              {"Delay", bandValue (W::Shift, &ShiftWarpelBandState::delayTime)},
              // The second "Spread", below Delay: the delay's stereo spread.
              {"Spread 2", bandValue (W::Shift, &ShiftWarpelBandState::delaySpread)},
              {"Sync on trigger", bandValue (W::Shift, &ShiftWarpelBandState::syncOnTrigger)},
              mixRow (W::Shift)}},
            // The scope's controls lie in its row below the scope, not in a strip.
            {W::Oscilloscope,
             {{uncaptionedSlider (0), moduleValue (&OscilloscopeWarpelState::gain)}, // the magnifier
              {"Left", moduleValue (&OscilloscopeWarpelState::viewMode)},
              {"Both", moduleValue (&OscilloscopeWarpelState::viewMode)},
              {"Split", moduleValue (&OscilloscopeWarpelState::viewMode)},
              {"Right", moduleValue (&OscilloscopeWarpelState::viewMode)},
              {"Show SC", moduleValue (&OscilloscopeWarpelState::showSidechain)},
              {"Freeze", moduleValue (&OscilloscopeWarpelState::frozen)}}},
        };
    }

    /** Records every node of the document that tells its listeners of a change. */
    class ChangeRecorder : public AbstractBroadcaster<StateModelListener>::Listener
    {
    public:
        explicit ChangeRecorder (PluginState& document)
        {
            struct Collector : StateModelVisitor
            {
                std::map<StateModel*, juce::String> paths;
                juce::StringArray open;
                bool enter (StateModel& node, const juce::String& name, const VariableDescriptor*) override
                {
                    open.add (name);
                    paths[&node] = open.joinIntoString ("/");
                    return true;
                }
                void leave (StateModel&, const juce::String&, const VariableDescriptor*) override
                {
                    open.remove (open.size() - 1);
                }
            } collector;
            document.accept (collector);
            m_paths = std::move (collector.paths);
            for (auto& [node, path] : m_paths)
                node->addListener (this);
        }

        void stateChanged (const StateUpdateContext&, StateModel& node) override { changed.insert (&node); }

        juce::String pathOf (StateModel* node) const
        {
            const auto found = m_paths.find (node);
            return found != m_paths.end() ? found->second : juce::String ("?");
        }

        std::set<StateModel*> changed;

    private:
        std::map<StateModel*, juce::String> m_paths;
    };

    /** A node's value as one number: a setting's normalised value or index; a wave's mean height. */
    float valueOfNode (StateModel& node)
    {
        if (auto* number = dynamic_cast<GestureFloatState*> (&node))
            return number->getValue();
        if (auto* choice = dynamic_cast<LimitedIntState*> (&node))
            return static_cast<float> (choice->getValue());
        if (auto* wave = dynamic_cast<WaveStateModel*> (&node))
        {
            float sum = 0.0f;
            for (const auto& point : wave->getPoints())
                sum += point->y;
            return wave->getNumPoints() > 0 ? sum / static_cast<float> (wave->getNumPoints()) : -2.0f;
        }
        ADD_FAILURE() << "no value to read in " << node.m_name;
        return 0.0f;
    }

    bool within (const StateModel& node, const StateModel& subtree)
    {
        const auto range = subtree.getIndexRange();
        return node.getNodeIndex() >= range.first && node.getNodeIndex() < range.end;
    }
} // namespace

class PanelWiring : public PanelGestureFixture
{
protected:
    /** A short mono sound file of noise, where the user keeps noises. */
    static void writeNoise (const juce::File& file)
    {
        file.getParentDirectory().createDirectory();
        juce::AudioBuffer<float> noise (1, 4800);
        juce::Random random (file.getFileName().hashCode());
        for (int i = 0; i < noise.getNumSamples(); ++i)
            noise.setSample (0, i, random.nextFloat() - 0.5f);
        juce::WavAudioFormat wav;
        auto stream = std::make_unique<juce::FileOutputStream> (file);
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (stream.get(), 48000.0, 1, 16, {}, 0));
        ASSERT_NE (writer, nullptr);
        stream.release(); // the writer's now
        writer->writeFromAudioSampleBuffer (noise, 0, noise.getNumSamples());
    }

    /** The text a control shows as its name: its caption, else its label. */
    static juce::String nameOf (const CompositeControl& control)
    {
        for (const auto* part : {"CAPTION", "LABEL", "FRONT"})
            if (const auto text = partText (control, part); text.isNotEmpty())
                return text;
        return {};
    }

    /** The module's controls by the names the table uses: the strip's controls by caption or label (a name
        met again further right gets " 2"), its uncaptioned sliders by their order from the left, a
        two-handled slider under each handle's caption. The scope's controls lie in its row below the scope.
     */
    std::map<juce::String, CompositeControl*> namedControls (WarpelId module) const
    {
        std::vector<CompositeControl*> found;
        auto take = [&found] (juce::Component& parent)
        {
            for (auto* child : parent.getChildren())
                if (auto* control = dynamic_cast<CompositeControl*> (child))
                    found.push_back (control);
        };
        if (module == WarpelId::Oscilloscope)
        {
            auto* wave = findWaveUi (*panel);
            EXPECT_NE (wave, nullptr);
            if (wave == nullptr)
                return {};
            for (auto* child : wave->getChildren())
                if (auto* control = dynamic_cast<CompositeControl*> (child))
                {
                    // The view modes are one row of set options.
                    if (control->getNumChildComponents() > 0 &&
                        dynamic_cast<SetControl*> (control->getChildComponent (0)) != nullptr)
                        take (*control);
                    else if (control->getValueAdapter() != nullptr)
                        found.push_back (control);
                }
        }
        else
        {
            take (container());
        }
        std::stable_sort (found.begin(), found.end(),
                          [] (auto* a, auto* b) { return a->getScreenX() < b->getScreenX(); });

        std::map<juce::String, CompositeControl*> named;
        int uncaptioned = 0;
        for (auto* control : found)
        {
            if (dynamic_cast<RangeSliderControl*> (control) != nullptr)
            {
                for (auto* part : control->getChildren())
                    if (auto* handle = dynamic_cast<CompositeControl*> (part))
                        if (const auto name = nameOf (*handle); name.isNotEmpty())
                            named[name] = control;
                continue;
            }
            auto name = nameOf (*control);
            if (name.isEmpty() && dynamic_cast<MoveControl*> (control) != nullptr)
                name = uncaptionedSlider (uncaptioned++);
            if (name.isEmpty())
                name = "a control without a name at " + control->getBounds().toString();
            if (named.count (name) > 0)
                name << " 2";
            named[name] = control;
        }
        return named;
    }

    static juce::Component* findWaveUi (juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
        {
            if (dynamic_cast<WarpelWaveUi*> (child) != nullptr && child->isVisible())
                return child;
            if (auto* deeper = findWaveUi (*child))
                return deeper;
        }
        return nullptr;
    }

    /** Makes one gesture on the control that changes its value: a drag on a slider (towards the far end),
        a click on an option, another item of a menu, a handle of a two-handled slider set through its
        attachment. */
    static void move (CompositeControl& control, ControlRow::Handle handle)
    {
        if (auto* range = dynamic_cast<RangeSliderControl*> (&control))
        {
            auto& adapter = handle == ControlRow::low ? range->getLowAdapter() : range->getHighAdapter();
            adapter.setNormalisedValue (adapter.getNormalisedValue() > 0.5f ? 0.25f : 0.75f);
            return;
        }
        if (auto* menu = dynamic_cast<SelectControl*> (&control))
        {
            const int current = menu->getValueAdapter()->getIndex();
            for (juce::PopupMenu::MenuItemIterator it (menu->getMenu(), true); it.next();)
            {
                const auto& item = it.getItem();
                if (item.itemID > 0 && item.isEnabled && item.itemID - 1 != current)
                {
                    choose (*menu, item.itemID - 1);
                    return;
                }
            }
            ADD_FAILURE() << "a menu with no other item";
            return;
        }
        if (auto* option = dynamic_cast<ClickControl*> (&control))
        {
            click (*option);
            return;
        }
        if (auto* slider = dynamic_cast<MoveControl*> (&control))
        {
            const auto* adapter = slider->getValueAdapter();
            const bool high = adapter != nullptr && adapter->getNormalisedValue() > 0.5f;
            drag (*slider, high ? -40 : 40);
            return;
        }
        ADD_FAILURE() << "no gesture for this control";
    }
};

TEST_F (PanelWiring, EveryControlMovesTheValueItIsLabelledWithAndNoOther)
{
    // Sounds of the user's own, so that the noise menu offers a file to choose (the test's library has none).
    auto& noises = processor->getBaseContext().getWarpelRackContext().getNoiseFilePathProvider();
    const auto noiseFolder = noises.getSettings().userFolder;
    for (const char* name : {"Rain.wav", "Wind.wav"})
        writeNoise (noiseFolder.getChildFile (name));
    noises.rescanFiles();

    ChangeRecorder recorder (document());
    for (const auto& rows : panelTable())
    {
        const auto moduleName = getWarpelConfig (rows.module).name;
        // The scope's settings are the module's own: one band shows them all.
        const int bands = rows.module == WarpelId::Oscilloscope ? 1 : 3;
        for (int band = 0; band < bands; ++band)
        {
            SCOPED_TRACE (moduleName + ", band " + juce::String (band));
            openPanel (rows.module, band);

            auto controls = namedControls (rows.module);
            if (rows.module != WarpelId::Oscilloscope)
            {
                // Every control of the strip is in the table, every row names a control.
                std::set<juce::String> listed;
                for (const auto& row : rows.controls)
                    listed.insert (row.caption);
                for (const auto& [name, control] : controls)
                    EXPECT_EQ (listed.count (name), 1u) << "a control the table does not name: " << name;
            }

            for (const auto& row : rows.controls)
            {
                SCOPED_TRACE (row.caption);
                const auto found = controls.find (row.caption);
                ASSERT_NE (found, controls.end()) << "no control";
                auto& node = row.node (document(), band);
                const float before = valueOfNode (node);
                {
                    recorder.changed.clear();
                    move (*found->second, row.handle);
                    EXPECT_NE (valueOfNode (node), before) << "the labelled value did not move";
                    for (auto* changed : recorder.changed)
                    {
                        bool expected = within (*changed, node);
                        for (const auto& also : row.alsoMoves)
                            expected = expected || within (*changed, also (document(), band));
                        EXPECT_TRUE (expected) << "moved as well: " << recorder.pathOf (changed);
                    }
                }
                tick();
                controls = namedControls (rows.module); // a change may rebuild the strip
            }
        }
    }
}
} // namespace wr::test
