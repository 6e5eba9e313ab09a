/*
 * Composes the XML texts of the default states from literals. Each make function drives its own
 * `TemplateWriter`, which appends to one string and tracks the nesting depth; helper functions add
 * the parts that recur, an LFO and an envelope follower, from small tables of constant variants.
 * The order of the calls is the order of the elements, so moving a call changes the text. Numbers
 * are passed as strings and reach the output digit for digit, with no formatting in between.
 */
#include "resources/constants/BandStateTemplates.h"

namespace wr
{
namespace BandStateTemplates
{
    namespace
    {
        /** Writes elements in the templates' text form: single-quoted attributes, "id" before
            "value", empty elements self-closed, and elements separated only by two spaces per
            nesting level. */
        class TemplateWriter
        {
        public:
            // The tag takes the spacing of its parent's level, and only what follows is one level
            // deeper: `<LiquidBandState>` at depth 0 is followed by two spaces and then the `mix`
            // element. A null `id` leaves the attribute out, as the root elements of the bands do.
            TemplateWriter& open (const char* type, const char* id = nullptr)
            {
                separate();
                m_text << "<" << type;

                if (id != nullptr)
                    m_text << " id='" << id << "'";

                m_text << ">";
                ++m_depth;
                return *this;
            }

            // The depth drops before the spacing is written, so the closing tag is spaced like its
            // opening tag. The caller repeats the name given to `open`, since only the depth is
            // remembered.
            TemplateWriter& close (const char* type)
            {
                --m_depth;
                separate();
                m_text << "</" << type << ">";
                return *this;
            }

            TemplateWriter& empty (const char* type, const char* id)
            {
                separate();
                m_text << "<" << type << " id='" << id << "'/>";
                return *this;
            }

            // Texts are inserted without escaping, so `id` and `value` must not contain a single
            // quote, `<` or `&`.
            TemplateWriter& simple (const char* type, const char* id, const char* value)
            {
                separate();
                m_text << "<" << type << " id='" << id << "' value='" << value << "'/>";
                return *this;
            }

            TemplateWriter& floatValue (const char* id, const char* value)
            {
                return simple ("float", id, value);
            }
            TemplateWriter& intValue (const char* id, const char* value) { return simple ("int", id, value); }
            // Takes no value, because every flag in the templates starts as 0.
            TemplateWriter& boolValue (const char* id) { return simple ("bool", id, "0"); }

            juce::String getText() const { return m_text; }

        private:
            void separate()
            {
                // The first element gets no spaces, so the text starts with `<` whichever writer
                // comes first. At depth 3 an element is preceded by six spaces; the root's closing
                // tag, at depth 0, follows the last element directly.
                if (m_text.isNotEmpty())
                    m_text << juce::String::repeatedString (" ", 2 * m_depth);
            }

            juce::String m_text;
            int m_depth = 0;
        };

        //==========================================================================================
        // The LFO variants.

        struct Lfo
        {
            const char* pointY; // the wave's one point, or none
            const char* group;
            const char* localIndex;
            // When false, the `pitchOffset` element is left out altogether, not written as zero.
            bool hasPitchOffset;
            const char* smoothing;
        };

        // The value 0.4 as a 32-bit float, spelled out with double digits; a plain "0.4" would
        // parse to a slightly different double.
        constexpr const char* smoothing04 = "0.4000000059604645";

        // These tables are `constexpr` because the header's inline strings call the make functions
        // while statics are still being built, possibly from a unit initialised before this one. A
        // table that needed construction at run time could then be read too early.
        constexpr Lfo l0{nullptr, "-1", "0", false, smoothing04};
        constexpr Lfo l1{"1.0", "-1", "0", false, "0.0"};
        constexpr Lfo l2{"-1.0", "-1", "0", false, "0.0"};
        constexpr Lfo l3{nullptr, "-1", "0", true, smoothing04};
        constexpr Lfo l4{nullptr, "-1", "0", true, "0.0"};
        constexpr Lfo l5{nullptr, "1", "1", true, smoothing04};
        constexpr Lfo l6{nullptr, "0", "0", true, smoothing04};

        void writeLfo (TemplateWriter& w, const Lfo& lfo)
        {
            w.open ("LfoState", "lfo");
            w.open ("WaveStateModel", "wave");

            // The `points` list is present in both cases. Without a point it is one self-closed
            // element; with `l1` it holds a single point at x 0 and y 1.0, with `l2` the same
            // point at y -1.0.
            if (lfo.pointY == nullptr)
            {
                w.empty ("enumeration", "points");
            }
            else
            {
                w.open ("enumeration", "points").open ("Point");
                w.intValue ("x", "0").floatValue ("y", lfo.pointY).intValue ("factor", "3");
                w.close ("Point").close ("enumeration");
            }

            w.close ("WaveStateModel");
            w.open ("SelectedWaveId", "selectedWaveButton");
            w.intValue ("group", lfo.group).intValue ("localIndex", lfo.localIndex);
            w.close ("SelectedWaveId");
            w.intValue ("timingMode", "0").intValue ("triggerMode", "0").intValue ("triggerSource", "0");
            w.intValue ("length", "15").floatValue ("speed", "0.5");

            if (lfo.hasPitchOffset)
                w.floatValue ("pitchOffset", "0.0");

            w.floatValue ("smoothing", lfo.smoothing).floatValue ("oneShotEndPhase", "0.984375");
            w.close ("LfoState");
        }

        //==========================================================================================
        // The envelope-follower variants.

        struct Envelope
        {
            // Only these four settings differ between variants. The others are literals in
            // `writeEnvelope`, so a change there reaches each template that contains an envelope.
            const char* amount;
            const char* attack;
            const char* release;
            const char* knee;
        };

        // Shared by the liquid, shift, reverb and delay bands and by the standalone envelope
        // follower, so an edit here alters all five texts.
        constexpr Envelope e0{"0.5", "0.1000000014901161", "0.2000000029802322", "0.5"};
        constexpr Envelope e1{"0.25", "0.1000000014901161", "0.2000000029802322", "0.0"};
        constexpr Envelope e2{"0.75", "0.1000000014901161", "0.2000000029802322", "0.0"};
        constexpr Envelope e3{"0.55", "0.0", "0.22", "0.5"};

        // Works nested in a section and as a whole template, since the spacing comes from the
        // writer's current depth.
        void writeEnvelope (TemplateWriter& w, const Envelope& e)
        {
            w.open ("WarpelRackEnvelopeFollowerState", "envelopeFollower");
            w.boolValue ("active")
                .intValue ("mode", "0")
                .boolValue ("useSidechain")
                .boolValue ("filterSetupIsFree");
            w.floatValue ("hpCutoff", "0.0").floatValue ("lpCutoff", "1.0").floatValue ("threshold", "0.0");
            w.floatValue ("amount", e.amount).intValue ("depth", "0").floatValue ("attack", e.attack);
            w.floatValue ("hold", "0.0").floatValue ("release", e.release).boolValue ("autoRelease");
            w.floatValue ("knee", e.knee).floatValue ("offset", "0.5").floatValue ("makeup", "0.0");
            w.boolValue ("autoMakeup");
            w.close ("WarpelRackEnvelopeFollowerState");
        }

        void writeSectionEnv (TemplateWriter& w, const char* id, const Lfo& lfo, const Envelope& e)
        {
            w.open ("SectionEnvState", id);
            writeLfo (w, lfo);
            writeEnvelope (w, e);
            w.close ("SectionEnvState");
        }

        // The counterpart of `writeSectionEnv` for sections without an envelope; the element type
        // differs too, `SectionState` instead of `SectionEnvState`.
        void writeSection (TemplateWriter& w, const char* id, const Lfo& lfo)
        {
            w.open ("SectionState", id);
            writeLfo (w, lfo);
            w.close ("SectionState");
        }
    } // namespace

    juce::String makeLiquidBand()
    {
        TemplateWriter w;
        w.open ("LiquidBandState").floatValue ("mix", "1.0");
        writeSectionEnv (w, "centre", l0, e0);
        w.floatValue ("stereoOffset", "0.5");
        writeSectionEnv (w, "feedback", l0, e0);
        w.intValue ("typeWithBypass", "0").close ("LiquidBandState");
        return w.getText();
    }

    // The two sections are set up as opposites: the cutoff wave has its point at 1.0 and an
    // envelope amount of 0.25, the resonance wave -1.0 and 0.75.
    juce::String makeFilterBand()
    {
        TemplateWriter w;
        w.open ("FilterBandState").floatValue ("mix", "1.0");
        writeSectionEnv (w, "cutoff", l1, e1);
        w.floatValue ("stereoOffset", "0.5");
        writeSectionEnv (w, "resonance", l2, e2);
        w.intValue ("typeWithoutBypass", "2").close ("FilterBandState");
        return w.getText();
    }

    juce::String makeOscilloscopeBand()
    {
        TemplateWriter w;
        w.open ("OscilloscopeBandState").floatValue ("mix", "1.0");
        writeSection (w, "oscilloscope", l0);
        w.close ("OscilloscopeBandState");
        return w.getText();
    }

    // The section itself is the root here, with no band element around it, so it is written at
    // depth 0.
    juce::String makePitchSection()
    {
        TemplateWriter w;
        writeSectionEnv (w, "pitch", l3, e3);
        return w.getText();
    }

    // The two LFOs differ only in smoothing: 0.0 for `shift`, 0.4 for `feedback`, which also has
    // no envelope.
    juce::String makeShiftBand()
    {
        TemplateWriter w;
        w.open ("ShiftWarpelBandState").floatValue ("mix", "1.0").intValue ("numStages", "0");
        w.boolValue ("filterNegative").intValue ("shiftRange", "2");
        writeSectionEnv (w, "shift", l4, e0);
        w.floatValue ("spread", "0.0");
        writeSection (w, "feedback", l3);
        w.intValue ("delayTime", "0").floatValue ("delaySpread", "0.5").close ("ShiftWarpelBandState");
        return w.getText();
    }

    juce::String makeReverbBand()
    {
        TemplateWriter w;
        w.open ("ReverbBandState").floatValue ("mix", "0.25");
        writeSectionEnv (w, "send", l5, e0);
        writeSectionEnv (w, "volume", l5, e0);
        // The only string element in the templates, hence the direct call of `simple`.
        w.simple ("string", "impulseResponseFile", "").floatValue ("stretchFactor", "0.5");
        w.floatValue ("decayTime", "1.0").boolValue ("gatedMode").intValue ("delaySync", "0");
        w.floatValue ("delayTime", "0.0").floatValue ("width", "0.5").boolValue ("clearTailAtZeroOutput");
        w.close ("ReverbBandState");
        return w.getText();
    }

    // `send` and `volume` select the wave with group 1 and local index 1, while `time` uses 0 for
    // both; their LFOs are otherwise equal.
    juce::String makeDelayBand()
    {
        TemplateWriter w;
        w.open ("DelayBandState").floatValue ("mix", "0.25");
        writeSectionEnv (w, "send", l5, e0);
        writeSectionEnv (w, "volume", l5, e0);
        writeSection (w, "time", l6);
        w.intValue ("delayTimeCenter", "7")
            .floatValue ("modulationIntensity", "0.5")
            .floatValue ("feedback", "0.5");
        w.floatValue ("feedbackLp", "1.0").floatValue ("feedbackHp", "0.0").boolValue ("pingPong");
        w.floatValue ("stereoOffset", "0.5").close ("DelayBandState");
        return w.getText();
    }

    juce::String makeEnvelopeFollower()
    {
        TemplateWriter w;
        writeEnvelope (w, e0);
        return w.getText();
    }
} // namespace BandStateTemplates
} // namespace wr
