# JUCE 7.0.5's LV2 wrapper copies every audio input port before processing without looking at whether the host
# connected it. LV2 hosts may leave ports marked optional unconnected (the side-chain bus is disabled by
# default, so its ports are optional), and then the first block reads from a null pointer. The plug-in's LV2
# target is therefore built from a corrected copy of Debian's wrapper: an unconnected input reads as silence,
# an unconnected output is skipped, a block of any size up to the prepared one is played without allocating,
# parameters known by their index get valid, distinct IRIs, instances are built and destroyed, and states
# restored, on the plug-in's message thread, a restore succeeds only when the plug-in loaded the state, and the
# host's transport position is kept and moved on between the blocks that carry one, read from the control port
# and from a port that takes positions only (added after every other port).
# The VST3 and Standalone targets and the bus layout are untouched.
#
# The copy is made at configure time from the installed wrapper, with each correction checked to apply
# (cmake/JuceCopies.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/JuceCopies.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Lv2PatchGet.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/SharedHold.cmake)

function(wr_use_corrected_lv2_client)
    wr_read_juce_file(juce_audio_plugin_client/LV2/juce_LV2_Client.cpp)

    # A host's request for the parameters' values (cmake/Lv2PatchGet.cmake).
    wr_correct_lv2_patch_get()

    # The host's transport: the wrapper forgot the host's position at the start of every block and had one only
    # in a block that carried a time:Position. LV2 hosts send one only when the transport changes (it starts,
    # stops, moves or changes tempo), so from the second block on the plug-in had no position: its tempo fell
    # to the lowest it takes and a tempo-synced LFO crawled, or stood still while the host played. The last
    # position is kept and moved on by each block's frames at its speed and tempo, as the LV2 time extension
    # has a plug-in do.
    wr_correct([=[//==============================================================================
class PlayHead : public AudioPlayHead
{
public:
    PlayHead (LV2_URID_Map mapFeatureIn, double sampleRateIn)
        : parser (mapFeatureIn), sampleRate (sampleRateIn)
    {
    }

    void invalidate() { info = nullopt; }

    void readNewInfo (const LV2_Atom_Event* event)
    {
        if (event->body.type != mLV2_ATOM__Object && event->body.type != mLV2_ATOM__Blank)
            return;

        const auto* object = reinterpret_cast<const LV2_Atom_Object*> (&event->body);

        if (object->body.otype != mLV2_TIME__Position)
            return;

        const LV2_Atom* atomFrame          = nullptr;
        const LV2_Atom* atomSpeed          = nullptr;
        const LV2_Atom* atomBar            = nullptr;
        const LV2_Atom* atomBeat           = nullptr;
        const LV2_Atom* atomBeatUnit       = nullptr;
        const LV2_Atom* atomBeatsPerBar    = nullptr;
        const LV2_Atom* atomBeatsPerMinute = nullptr;

        LV2_Atom_Object_Query query[] { { mLV2_TIME__frame,             &atomFrame },
                                        { mLV2_TIME__speed,             &atomSpeed },
                                        { mLV2_TIME__bar,               &atomBar },
                                        { mLV2_TIME__beat,              &atomBeat },
                                        { mLV2_TIME__beatUnit,          &atomBeatUnit },
                                        { mLV2_TIME__beatsPerBar,       &atomBeatsPerBar },
                                        { mLV2_TIME__beatsPerMinute,    &atomBeatsPerMinute },
                                        LV2_ATOM_OBJECT_QUERY_END };

        lv2_atom_object_query (object, query);

        info.emplace();

        // Carla always seems to give us an integral 'beat' even though I'd expect
        // it to be a floating-point value

        const auto numerator   = parser.parseNumericAtom<float>   (atomBeatsPerBar);
        const auto denominator = parser.parseNumericAtom<int32_t> (atomBeatUnit);

        if (numerator.hasValue() && denominator.hasValue())
            info->setTimeSignature (TimeSignature { (int) *numerator, (int) *denominator });

        info->setBpm (parser.parseNumericAtom<float> (atomBeatsPerMinute));
        info->setPpqPosition (parser.parseNumericAtom<double> (atomBeat));
        info->setIsPlaying (parser.parseNumericAtom<float> (atomSpeed).orFallback (0.0f) != 0.0f);
        info->setBarCount (parser.parseNumericAtom<int64_t> (atomBar));

        if (const auto parsed = parser.parseNumericAtom<int64_t> (atomFrame))
        {
            info->setTimeInSamples (*parsed);
            info->setTimeInSeconds ((double) *parsed / sampleRate);
        }
    }

    Optional<PositionInfo> getPosition() const override
    {
        return info;
    }

private:
    lv2_shared::NumericAtomParser parser;
    Optional<PositionInfo> info;
    double sampleRate;

   #define X(str) const LV2_URID m##str = parser.map (str);
    X (LV2_ATOM__Blank)
    X (LV2_ATOM__Object)
    X (LV2_TIME__Position)
    X (LV2_TIME__beat)
    X (LV2_TIME__beatUnit)
    X (LV2_TIME__beatsPerBar)
    X (LV2_TIME__beatsPerMinute)
    X (LV2_TIME__frame)
    X (LV2_TIME__speed)
    X (LV2_TIME__bar)
   #undef X

    JUCE_LEAK_DETECTOR (PlayHead)
};
]=]
               [=[//==============================================================================
/*  The host's transport. LV2 hosts send a time:Position only when the transport changes (it starts or stops,
    moves, or changes tempo), and some in every block, so the last one is kept between blocks and moved on by
    each block's frames at its speed and tempo. A position tells what it holds ("a point in time and/or the
    speed"): the fields it leaves out go on as the kept transport had them, moved on to its frame. A position
    that arrives inside a block takes over from its frame: the block plays on the transport it began with, and
    the next one begins where the new position has got to by then.
    Beats and the tempo are counted in the meter's beat unit (time:beatUnit: an eighth in 6/8), as a JACK
    timebase master counts them through jalv, and handed on in quarter notes.
    Ardour (known by the features only it offers) counts otherwise: the whole beats in the bar in the beat
    unit but their fraction in quarter notes, and the tempo in the note value its tempo is given in, which a
    position does not tell (a quarter in a new session, an eighth, a half). That note value is learnt from
    how Ardour's beats move against its frames between two positions of one roll (it sends one in every
    block while it plays), and kept; until then the tempo is taken in quarter notes, and where it was not,
    the beats are taken from the host again once it is learnt.
    A position whose frame is where the kept transport has got to tells no new place, only what else it
    holds: the kept beats go on (Ardour sends such a position in every block, its beats rounded to its
    ticks, so that taking them would make the beats jitter). A position that moves the frame
    and tells no beats counts them from its frame at its tempo; so does a host that has told nothing yet,
    from the frames played (with no tempo, at 120 BPM, the tempo the plug-in takes then). Audio thread only;
    nothing here allocates. */
class PlayHead : public AudioPlayHead
{
public:
    PlayHead (LV2_URID_Map mapFeatureIn, double sampleRateIn, bool countsLikeArdourIn)
        : parser (mapFeatureIn), sampleRate (sampleRateIn), countsLikeArdour (countsLikeArdourIn)
    {
        publish();
    }

    /*  Called before the block's events are read: the transport moves on by the block before. */
    void beginBlock (uint32_t numFrames) noexcept
    {
        if (hasNext)
        {
            current = next;
            hasNext = false;
        }

        current.elapsed += blockLength;
        blockLength = (int64_t) numFrames;
        publish();
    }

    void readNewInfo (const LV2_Atom_Event* event)
    {
        if (event->body.type != mLV2_ATOM__Object && event->body.type != mLV2_ATOM__Blank)
            return;

        const auto* object = reinterpret_cast<const LV2_Atom_Object*> (&event->body);

        if (object->body.otype != mLV2_TIME__Position)
            return;

        const LV2_Atom* atomFrame          = nullptr;
        const LV2_Atom* atomSpeed          = nullptr;
        const LV2_Atom* atomBar            = nullptr;
        const LV2_Atom* atomBarBeat        = nullptr;
        const LV2_Atom* atomBeat           = nullptr;
        const LV2_Atom* atomBeatUnit       = nullptr;
        const LV2_Atom* atomBeatsPerBar    = nullptr;
        const LV2_Atom* atomBeatsPerMinute = nullptr;

        LV2_Atom_Object_Query query[] { { mLV2_TIME__frame,             &atomFrame },
                                        { mLV2_TIME__speed,             &atomSpeed },
                                        { mLV2_TIME__bar,               &atomBar },
                                        { mLV2_TIME__barBeat,           &atomBarBeat },
                                        { mLV2_TIME__beat,              &atomBeat },
                                        { mLV2_TIME__beatUnit,          &atomBeatUnit },
                                        { mLV2_TIME__beatsPerBar,       &atomBeatsPerBar },
                                        { mLV2_TIME__beatsPerMinute,    &atomBeatsPerMinute },
                                        LV2_ATOM_OBJECT_QUERY_END };

        lv2_atom_object_query (object, query);

        // The frames of this block before the position's own count from it backwards.
        const auto offset = jlimit ((int64_t) 0, blockLength, (int64_t) event->time.frames);

        // What the host leaves out goes on from the transport it had told, where that has got to.
        const auto& kept = hasNext ? next : current;
        auto position = moved (kept, kept.elapsed + offset);
        position.told = true;

        // Carla always seems to give us an integral 'beat' even though I'd expect
        // it to be a floating-point value

        // Every field is read as the host's number (a double holds each atom's exactly enough) and taken only
        // where it is a number its field holds: converted as it stands, a float or double beyond an int's
        // range (or no number) would be undefined. A field that holds no such number is not taken.
        const auto beatsPerBar = numberIn (atomBeatsPerBar, 2.0e9);
        auto beatUnit = numberIn (atomBeatUnit, 2.0e9);

        if (beatUnit.hasValue() && ! (*beatUnit >= 1.0))
            beatUnit = {};

        const auto meterChanged = (beatsPerBar.hasValue() && beatsPerBar != kept.beatsPerBar)
                                  || (beatUnit.hasValue() && beatUnit != kept.beatUnit);

        if (beatsPerBar.hasValue())
            position.beatsPerBar = beatsPerBar;

        if (beatUnit.hasValue())
            position.beatUnit = beatUnit;

        if (const auto bpm = numberIn (atomBeatsPerMinute, 1.0e9))
            position.hostBpm = bpm;

        // In quarter notes per minute, by the note value the host's tempo counts.
        if (position.hostBpm.hasValue())
            position.bpm = *position.hostBpm * quartersPerTempoNote (position);

        // A speed that is no number stands still.
        if (atomSpeed != nullptr)
            position.speed = numberIn (atomSpeed, 1.0e9).orFallback (0.0);

        // Whole counts beyond what a double tells exactly (2^53 frames or bars) are no host's.
        Optional<int64_t> frame;

        if (const auto told = numberIn (atomFrame, 9.0e15))
            frame = (int64_t) std::llround (*told);

        // A frame where the kept beats have got to (within the rounding of a frame moved at the host's speed)
        // restates them.
        auto samePlace = kept.told && kept.beat.hasValue() && ! meterChanged && frame.hasValue()
                               && position.frame.hasValue()
                               && std::abs ((double) *frame - (double) *position.frame) <= 1.0;

        if (frame.hasValue())
            position.frame = frame;

        Optional<int64_t> bar;

        if (const auto told = numberIn (atomBar, 9.0e15))
            bar = (int64_t) std::llround (*told);

        const auto barBeat = numberIn (atomBarBeat, 1.0e15);
        const auto beat = numberIn (atomBeat, 1.0e15);

        // The told beats in quarter notes.
        const auto quarters = 4.0 / position.beatUnit.orFallback (4.0);
        Optional<double> toldBarBeat, toldBeat;

        if (barBeat.hasValue())
        {
            if (countsLikeArdour)
            {
                const auto whole = std::floor (*barBeat);
                toldBarBeat = whole * quarters + (*barBeat - whole);
            }
            else
            {
                toldBarBeat = *barBeat * quarters;
            }
        }

        if (beat.hasValue())
            toldBeat = *beat * quarters;
        else if (bar.hasValue() && toldBarBeat.hasValue() && position.beatsPerBar.hasValue())
            toldBeat = ((double) *bar * *position.beatsPerBar) * quarters + *toldBarBeat;

        if (countsLikeArdour && learnTempoNote (position, frame, toldBeat, samePlace))
        {
            // The beats kept until now moved at another tempo: the host's are taken.
            position.bpm = *position.hostBpm * quartersPerTempoNote (position);
            samePlace = false;
        }

        if (samePlace)
        {
            // The kept beats are where the host is.
        }
        else if (beat.hasValue() || bar.hasValue() || barBeat.hasValue())
        {
            // Beats in quarter notes from here on.
            position.bar = bar;
            position.barBeat = toldBarBeat;
            position.beat = toldBeat;
        }
        else if (frame.hasValue())
        {
            // A move by its frame alone: the beats count from it.
            position.bar = {};
            position.barBeat = {};
            position.beat = {};
        }

        position.elapsed = -offset;

        if (offset == 0 || ! current.told)
        {
            current = position;
            hasNext = false;
            publish();
        }
        else
        {
            next = position;
            hasNext = true;
        }
    }

    Optional<PositionInfo> getPosition() const override
    {
        return info;
    }

private:
    /*  A position as the host told it (its beats in quarter notes), and the host's frames played since. */
    struct Transport
    {
        /*  Whether the host has told a position: until it does, its transport stands at the frames played. */
        bool told = false;
        double speed = 0.0;
        Optional<int64_t> frame = (int64_t) 0, bar;
        Optional<double> beat, barBeat, beatsPerBar, beatUnit, bpm;
        /*  The tempo as the host told it, in the note value it counts. */
        Optional<double> hostBpm;
        int64_t elapsed = 0;
    };

    /*  Quarter notes in the note value the transport's tempo counts. */
    double quartersPerTempoNote (const Transport& t) const noexcept
    {
        return countsLikeArdour ? ardourQuartersPerTempoNote : 4.0 / t.beatUnit.orFallback (4.0);
    }

    /*  Learns the note value Ardour's tempo counts from how its beats (in quarter notes) moved since a
        position of the same roll: the note value of 1/64 to a whole whose tempo comes nearest. Only where
        they have moved far enough that Ardour's rounding of them to its ticks (1/1920 of a quarter) cannot
        make another note value come nearer. True where the note value changed, the tempo kept until now
        having been read in another one. */
    bool learnTempoNote (const Transport& position, const Optional<int64_t>& frame, const Optional<double>& beat,
                         bool samePlace) noexcept
    {
        const auto playing = position.speed > 0.0 && position.hostBpm.hasValue() && *position.hostBpm > 0.0;

        if (! playing || ! frame.hasValue() || ! beat.hasValue())
        {
            gauge.valid = false;
            return false;
        }

        if (! samePlace || ! gauge.valid || gauge.hostBpm != *position.hostBpm || gauge.speed != position.speed
            || *frame <= gauge.frame)
        {
            gauge = { true, *frame, *beat, *position.hostBpm, position.speed };
            return false;
        }

        const auto moved = *beat - gauge.beat;

        if (! (moved >= 1.0 / 64.0))
            return false;

        const auto seconds = (double) (*frame - gauge.frame) / sampleRate;
        const auto ratio = moved / seconds * 60.0 / position.speed / *position.hostBpm;
        const auto octaves = std::log2 (ratio);
        const auto nearest = jlimit (-4.0, 2.0, std::round (octaves));

        // A move that no note value explains (a tempo ramp, a host's jump) teaches nothing.
        if (! (std::abs (octaves - nearest) < 0.25))
            return false;

        const auto learnt = std::exp2 (nearest);

        if (learnt == ardourQuartersPerTempoNote)
            return false;

        ardourQuartersPerTempoNote = learnt;
        gauge = { true, *frame, *beat, *position.hostBpm, position.speed };
        return true;
    }

    /*  The transport `t` where it has got to `frames` after its position (none before it): its frame, beats
        and bar moved on at its speed and tempo. */
    Transport moved (const Transport& t, int64_t frames) const noexcept
    {
        auto result = t;
        result.elapsed = 0;

        // Left to right, so that a transport that plays from beat 0 counts its beats exactly as a host that
        // counts them from its samples does.
        const auto played = (double) jmax ((int64_t) 0, frames);
        // Until the host tells a position, its frame counts the frames played.
        const auto speed = t.told ? t.speed : 1.0;
        // Without a tempo, the one the processor takes for a position that tells none (its block's hostTempo):
        // the beats counted here are the ones it would count.
        const auto beatsMoved = played / sampleRate * speed * t.bpm.orFallback (120.0) / 60.0;

        if (t.frame.hasValue())
            result.frame = moveFrame (*t.frame, played * speed);

        if (t.beat.hasValue())
            result.beat = *t.beat + beatsMoved;

        const auto barLength = barInQuarters (t);

        if (t.barBeat.hasValue() && barLength > 0.0)
        {
            const auto beatInBar = *t.barBeat + beatsMoved;
            const auto barsMoved = std::floor (beatInBar / barLength);
            result.barBeat = beatInBar - barsMoved * barLength;

            // A count of bars moved that no bar count holds (or that is no number) leaves the bar untold.
            if (t.bar.hasValue() && std::abs (barsMoved) < 1.0e15 && std::abs ((double) *t.bar) < 1.0e15)
                result.bar = *t.bar + (int64_t) barsMoved;
            else
                result.bar = {};
        }
        else if (beatsMoved != 0.0)
        {
            // Without the beat in the bar the bar cannot be moved on: it is told only while it holds.
            result.bar = {};
            result.barBeat = {};
        }

        return result;
    }

    /*  The length of the transport's bar in quarter notes; 0 where it tells no meter. */
    static double barInQuarters (const Transport& t) noexcept
    {
        if (! t.beatsPerBar.hasValue() || ! (*t.beatsPerBar > 0.0))
            return 0.0;

        return *t.beatsPerBar * 4.0 / t.beatUnit.orFallback (4.0);
    }

    /*  What the block's processing reads: the current transport where it has got to at the block's start. */
    void publish() noexcept
    {
        const auto t = moved (current, current.elapsed);
        PositionInfo position;

        if (t.beatsPerBar.hasValue() && t.beatUnit.hasValue())
            position.setTimeSignature (TimeSignature { (int) *t.beatsPerBar, (int) *t.beatUnit });

        position.setBpm (t.bpm);
        position.setIsPlaying (t.told && t.speed != 0.0);

        if (t.frame.hasValue())
        {
            position.setTimeInSamples (*t.frame);
            position.setTimeInSeconds ((double) *t.frame / sampleRate);
        }

        if (t.beat.hasValue())
            position.setPpqPosition (*t.beat);
        else if (t.frame.hasValue())
            position.setPpqPosition ((double) *t.frame / sampleRate * t.bpm.orFallback (120.0) / 60.0);

        if (t.bar.hasValue())
            position.setBarCount (*t.bar);

        if (t.barBeat.hasValue() && barInQuarters (t) > 0.0)
            if (const auto ppq = position.getPpqPosition())
                position.setPpqPositionOfLastBarStart (*ppq - *t.barBeat);

        info = position;
    }

    /*  The atom's number where it is one whose size is below `bound`; none for no atom, no number, or one
        beyond it. */
    Optional<double> numberIn (const LV2_Atom* atom, double bound) const noexcept
    {
        const auto number = parser.parseNumericAtom<double> (atom);

        if (number.hasValue() && std::abs (*number) < bound)
            return number;

        return {};
    }

    /*  A frame moved on by `moved` frames; a host's speed that moves it beyond what a frame count holds (or is
        no number) leaves it where it is. */
    static int64_t moveFrame (int64_t frame, double moved) noexcept
    {
        if (! (std::abs (moved) < 4.0e18))
            return frame;

        const auto step = (int64_t) std::llround (moved);

        if ((step > 0 && frame > std::numeric_limits<int64_t>::max() - step)
            || (step < 0 && frame < std::numeric_limits<int64_t>::min() - step))
            return frame;

        return frame + step;
    }

    lv2_shared::NumericAtomParser parser;
    Optional<PositionInfo> info;
    double sampleRate;
    Transport current, next;
    bool hasNext = false;
    int64_t blockLength = 0;
    /*  Whether the host counts as Ardour does (see above), and the quarter notes its tempo's note value holds
        as learnt (a quarter until then). */
    bool countsLikeArdour;
    double ardourQuartersPerTempoNote = 1.0;

    /*  Where a roll's beats were when the learning began: a position of the host's while it played. */
    struct Gauge
    {
        bool valid = false;
        int64_t frame = 0;
        double beat = 0.0, hostBpm = 0.0, speed = 0.0;
    };

    Gauge gauge;

   #define X(str) const LV2_URID m##str = parser.map (str);
    X (LV2_ATOM__Blank)
    X (LV2_ATOM__Object)
    X (LV2_TIME__Position)
    X (LV2_TIME__beat)
    X (LV2_TIME__beatUnit)
    X (LV2_TIME__beatsPerBar)
    X (LV2_TIME__beatsPerMinute)
    X (LV2_TIME__frame)
    X (LV2_TIME__speed)
    X (LV2_TIME__bar)
    X (LV2_TIME__barBeat)
   #undef X

    JUCE_LEAK_DETECTOR (PlayHead)
};
]=])
    wr_correct("        playHead.invalidate();" "        playHead.beginBlock (numSteps);")

    # A second atom input that takes the host's time:Position only, after every other port (so that no port a
    # saved session names moves): Ardour writes positions only into an atom input it maps to the track's MIDI
    # (an audio track has none) or into one that takes time:Position and no MIDI, so the control port "in",
    # which takes MIDI, got none on an audio track. Positions are read from both ports alike; "in" keeps its
    # MIDI, patch and time handling.
    wr_correct("enum class PortKind { seqInput, seqOutput, latencyOutput, freeWheelingInput, enabledInput };"
               "enum class PortKind { seqInput, seqOutput, latencyOutput, freeWheelingInput, enabledInput, timeInput };")
    wr_correct([=[        else if (port == indices.getPortIndexFor (PortKind::enabledInput))
        {
            enabled = static_cast<float*> (data);
        }
]=]
               [=[        else if (port == indices.getPortIndexFor (PortKind::enabledInput))
        {
            enabled = static_cast<float*> (data);
        }
        else if (port == indices.getPortIndexFor (PortKind::timeInput))
        {
            timeData = static_cast<const LV2_Atom_Sequence*> (data);
        }
]=])
    wr_correct([=[    void prepareToWrite()
    {]=]
               [=[    template <typename Callback>
    void forEachTimeEvent (Callback&& callback)
    {
        if (timeData != nullptr && timeData->atom.type == mLV2_ATOM__Sequence)
            for (const auto* event : lv2_shared::SequenceIterator { lv2_shared::SequenceWithSize { timeData } })
                callback (event);
    }

    void prepareToWrite()
    {]=])
    wr_correct("    const LV2_Atom_Sequence* inputData = nullptr;\n"
               "    const LV2_Atom_Sequence* inputData = nullptr;\n    const LV2_Atom_Sequence* timeData = nullptr;\n")
    wr_correct([=[                midi.addEvent (event + 1, static_cast<int> (event->body.size), static_cast<int> (event->time.frames));
        });
]=]
               [=[                midi.addEvent (event + 1, static_cast<int> (event->body.size), static_cast<int> (event->time.frames));
        });

        ports.forEachTimeEvent ([&] (const LV2_Atom_Event* event) { playHead.readNewInfo (event); });
]=])
    wr_correct([=[              "\t\tlv2:index " << indices.getPortIndexFor (PortKind::enabledInput) << " ;\n"
              "\t\tlv2:portProperty lv2:toggled , lv2:connectionOptional , pprop:notOnGUI ;\n"
              "\t] ;\n"]=]
               [=[              "\t\tlv2:index " << indices.getPortIndexFor (PortKind::enabledInput) << " ;\n"
              "\t\tlv2:portProperty lv2:toggled , lv2:connectionOptional , pprop:notOnGUI ;\n"
              "\t] , [\n"
              "\t\ta lv2:InputPort , atom:AtomPort ;\n"
              "\t\tatom:bufferType atom:Sequence ;\n"
              "\t\tatom:supports time:Position ;\n"
              "\t\tlv2:index " << indices.getPortIndexFor (PortKind::timeInput) << " ;\n"
              "\t\tlv2:symbol \"time\" ;\n"
              "\t\tlv2:name \"Time\" ;\n"
              "\t\tlv2:portProperty lv2:connectionOptional , pprop:notOnGUI ;\n"
              "\t] ;\n"]=])

    # Inputs: an unconnected port is silence.
    wr_correct(
        "            audio.copyFrom (i, 0, ports.getBufferForAudioInput (i), audio.getNumSamples());"
        "        {\n            if (const auto* input = ports.getBufferForAudioInput (i))\n                audio.copyFrom (i, 0, input, audio.getNumSamples());\n            else\n                audio.clear (i, 0, audio.getNumSamples());\n        }")
    # The block's buffer: a block longer than the one before it made the wrapper reallocate its buffer on the
    # audio thread, to keep samples that the input ports overwrite next. It is resized within what was
    # allocated for the prepared block size instead.
    wr_correct(
        "        audio.setSize (audio.getNumChannels(), static_cast<int> (numSteps), true, false, true);"
        "        audio.setSize (audio.getNumChannels(), static_cast<int> (numSteps), false, false, true);")
    # Outputs while suspended: an unconnected port is skipped, as the normal path already does.
    wr_correct(
        "                    const auto ptr = ports.getBufferForAudioOutput (i);\n                    std::fill (ptr, ptr + numSteps, 0.0f);"
        "                    if (const auto ptr = ports.getBufferForAudioOutput (i))\n                        std::fill (ptr, ptr + numSteps, 0.0f);")

    # Parameter IRIs: a parameter without an ID of its own is known by its index, and a number is no valid
    # Turtle name, so every such parameter used to become "_", "_0" ... and thousands shared one IRI (hosts
    # saw about a third of them). Such IDs become "p" and the index padded to four digits: unique, valid, and
    # in index order for hosts that order parameters by IRI.
    wr_correct(
        "        const auto urlSanitised = URL::addEscapeChars (LegacyAudioParameter::getParamID (&param, false), true);"
        "        auto paramID = LegacyAudioParameter::getParamID (&param, false);\n        if (paramID.isNotEmpty() && paramID.containsOnly (\"0123456789\"))\n            paramID = \"p\" + paramID.paddedLeft ('0', 4);\n        const auto urlSanitised = URL::addEscapeChars (paramID, true);")

    # Threads: LV2 hosts create and destroy an instance on a thread of their own, while the plug-in's timer and
    # posted calls run on the wrapper's message thread, so destruction raced the timer and posted state loads
    # (a crash when the host unloaded right after a state load). The instance is built and destroyed on the
    # message thread, as the VST3 and Standalone paths do; the thread is kept alive around each call so that
    # its last owner never stops it from inside itself.
    wr_correct(
        "            return new LV2PluginInstance { sampleRate, *blockSize, pathToBundle, *mapFeature };"
        "            const ScopedJuceInitialiser_GUI scope;\n           #if JUCE_LINUX || JUCE_BSD\n            const SharedResourcePointer<MessageThread> messageThread;\n           #endif\n            struct Arguments { double rate; int64_t block; const char* path; LV2_URID_Map map; };\n            Arguments arguments { sampleRate, *blockSize, pathToBundle, *mapFeature };\n            return MessageManager::getInstance()->callFunctionOnMessageThread ([] (void* a) -> void*\n            {\n                const auto& args = *static_cast<const Arguments*> (a);\n                try\n                {\n                    return new LV2PluginInstance { args.rate, args.block, args.path, args.map };\n                }\n                catch (...)\n                {\n                    return nullptr;\n                }\n            }, &arguments);")
    # Ardour counts the beats and the tempo it tells otherwise than other hosts do (the play head above says
    # how): a host is known as Ardour by the features only Ardour offers, looked for as the instance is made.
    wr_correct([=[    LV2PluginInstance (double sampleRate,
                       int64_t maxBlockSize,
                       const char*,
                       LV2_URID_Map mapFeatureIn)
        : mapFeature (mapFeatureIn),
          playHead (mapFeature, sampleRate)]=]
               [=[    LV2PluginInstance (double sampleRate,
                       int64_t maxBlockSize,
                       const char*,
                       LV2_URID_Map mapFeatureIn,
                       bool hostCountsLikeArdour)
        : mapFeature (mapFeatureIn),
          playHead (mapFeature, sampleRate, hostCountsLikeArdour)]=])
    wr_correct(
        "            struct Arguments { double rate; int64_t block; const char* path; LV2_URID_Map map; };\n            Arguments arguments { sampleRate, *blockSize, pathToBundle, *mapFeature };"
        "            struct Arguments { double rate; int64_t block; const char* path; LV2_URID_Map map; bool ardour; };\n            Arguments arguments { sampleRate, *blockSize, pathToBundle, *mapFeature,\n                                  hasFeature (features, \"http://ardour.org/lv2/midnam#update\")\n                                      || hasFeature (features, \"http://ardour.org/lv2/bankpatch#notify\") };")
    wr_correct("                    return new LV2PluginInstance { args.rate, args.block, args.path, args.map };"
               "                    return new LV2PluginInstance { args.rate, args.block, args.path, args.map, args.ardour };")
    wr_correct(
        "                delete static_cast<LV2PluginInstance*> (instance);"
        "                const ScopedJuceInitialiser_GUI scope;\n               #if JUCE_LINUX || JUCE_BSD\n                const SharedResourcePointer<MessageThread> messageThread;\n               #endif\n                MessageManager::getInstance()->callFunctionOnMessageThread ([] (void* i) -> void*\n                {\n                    delete static_cast<LV2PluginInstance*> (i);\n                    return nullptr;\n                }, instance);")

    # The host's saved state: the state text is the state wherever there is one. The wrapper looked for a
    # Program first, and a state that held one beside its text (a preset edited by hand or merged by a host)
    # selected that program, which this plug-in's one program ignores, and never loaded the text, while the
    # host was told of success. Only a state without a text is a 'program' preset, and it succeeds only when
    # the program it names is then the current one. A value of no bytes was read all the same (JUCE's
    # String (data, size) looks at the first character before the count): it is an empty text.
    wr_correct([=[        // Try retrieving a port index (if this is a 'program' preset).
        const auto* programData = retrieveFn (handle, mJucePluginLV2UriProgram, &size, &type, &dataFlags);

        if (programData != nullptr && type == mLV2_ATOM__Int && size == sizeof (int32_t))
        {
            const auto programIndex = readUnaligned<int32_t> (programData);
            processor->setCurrentProgram (programIndex);
            return LV2_STATE_SUCCESS;
        }

        // This doesn't seem to be a 'program' preset, try setting the full state from a string instead.
        const auto* data = retrieveFn (handle, mJucePluginLV2UriState, &size, &type, &dataFlags);

        if (data == nullptr)
            return LV2_STATE_ERR_NO_PROPERTY;

        if (type != mLV2_ATOM__String)
            return LV2_STATE_ERR_BAD_TYPE;

        String text (static_cast<const char*> (data), (size_t) size);]=]
               [=[        const auto* data = retrieveFn (handle, mJucePluginLV2UriState, &size, &type, &dataFlags);

        if (data == nullptr)
        {
            const auto* programData = retrieveFn (handle, mJucePluginLV2UriProgram, &size, &type, &dataFlags);

            if (programData == nullptr)
                return LV2_STATE_ERR_NO_PROPERTY;

            if (type != mLV2_ATOM__Int || size != sizeof (int32_t))
                return LV2_STATE_ERR_BAD_TYPE;

            const auto programIndex = readUnaligned<int32_t> (programData);

            if (programIndex < 0 || programIndex >= processor->getNumPrograms())
                return LV2_STATE_ERR_UNKNOWN;

            processor->setCurrentProgram (programIndex);
            return processor->getCurrentProgram() == programIndex ? LV2_STATE_SUCCESS : LV2_STATE_ERR_UNKNOWN;
        }

        if (type != mLV2_ATOM__String)
            return LV2_STATE_ERR_BAD_TYPE;

        const auto text = size > 0 ? String (static_cast<const char*> (data), (size_t) size) : String();]=])

    # State restore: an LV2 host restores while no audio runs and takes the state as applied when the call
    # returns (JUCE's own LV2 hosting re-creates the instance and restores it at every prepareToPlay). Called
    # from the host's thread the plug-in only queued the load for its message thread, so the document arrived
    # later, in the middle of playback. It is applied on the message thread before the call returns.
    # A text that holds no bytes ("0.<data>", ".", "N.", none at all) made an empty block, whose data pointer is
    # null, and the plug-in took a null pointer for no call: it kept its document without a word, where
    # through the VST3 wrapper, which hands it an empty part, it says the data is empty. It is handed its empty
    # block at a pointer that is not null.
    # The host was told of success whatever the plug-in made of the state (setStateInformation returns
    # nothing): a damaged state, garbage or another product's state, which the plug-in refuses and says so,
    # was restored as far as the host knew. The plug-in's verdict is the answer (plugin/processor/
    # HostStateCalls.h).
    wr_correct([=[        processor->setStateInformation (block.getData(), (int) block.getSize());

        return LV2_STATE_SUCCESS;]=]
               [=[        static constexpr char noBytes = 0;
        struct Load { AudioProcessor* processor; const void* data; int size; bool loaded; };
        Load load { processor.get(), block.isEmpty() ? &noBytes : block.getData(), (int) block.getSize(), false };
        MessageManager::getInstance()->callFunctionOnMessageThread ([] (void* l) -> void*
        {
            auto& args = *static_cast<Load*> (l);
            try
            {
                args.loaded = wr::loadHostState (*args.processor, args.data, args.size);
            }
            catch (...)
            {
                args.loaded = false;
            }
            return nullptr;
        }, &load);

        return load.loaded ? LV2_STATE_SUCCESS : LV2_STATE_ERR_UNKNOWN;]=])

    # The state text's length field ("<bytes>.<base64>") comes from the host's saved state like the rest of it:
    # the decoder trusted it and sized its block by it, so a negative field threw out of the host's call
    # (ending the host) and a large one allocated gigabytes of zeros for the plug-in to read. The plug-in is
    # handed no more bytes than the text holds, nor more than the field says (app/StateText.h).
    wr_correct("#include <fstream>"
               "#include <fstream>\n#include \"StateText.h\"\n#include \"plugin/processor/HostStateCalls.h\"")
    wr_correct("        block.fromBase64Encoding (text);" "        wr::readStateText (text, block);")

    # The generated Turtle, as lv2_validate reads it. "lv2:portProperty" belongs to ports, not to parameters
    # (a discrete parameter keeps its scale points); the plug-in's subject carries the doap properties, so it
    # is a doap:Project too; the key under which a preset names its program is defined and labelled; and an
    # empty maintainer e-mail writes no "foaf:mbox <>", which hosts show as a file path.
    wr_correct([=[                os << "\t ;\n"
                      "\tlv2:portProperty lv2:enumeration " << (param.isBoolean() ? ", lv2:toggled " : "") << ";\n"
                      "\tlv2:scalePoint ";]=]
               [=[                os << "\t ;\n"
                      "\tlv2:scalePoint ";]=])
    wr_correct([=[              "\tdoap:name \"" JucePlugin_Name "\" ;\n"]=]
               [=[              "\ta doap:Project ;\n"
              "\tdoap:name \"" JucePlugin_Name "\" ;\n"]=])
    wr_correct([=[              "\t\tfoaf:mbox <" JucePlugin_ManufacturerEmail "> ;\n"]=]
               [=[              << (String (JucePlugin_ManufacturerEmail).isEmpty()
                      ? String()
                      : "\t\tfoaf:mbox <mailto:" + String (JucePlugin_ManufacturerEmail) + "> ;\n") <<]=])
    wr_correct([=[              "@prefix pset:  <http://lv2plug.in/ns/ext/presets#> .\n"]=]
               [=[              "@prefix pset:  <http://lv2plug.in/ns/ext/presets#> .\n"
              "@prefix rdf:   <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n"]=])
    # The host's lists of parameters: hosts list a plug-in's parameters from its patch:writable and
    # patch:readable properties (Ardour shows every writable one among its automatable controls), so the
    # placeholders that keep the parameters' indices, which the plug-in lets no host automate and the VST3
    # wrapper marks so, made thousands of "X (Reserved)" controls. A parameter no host may automate is left out
    # of the lists; it is still described under its IRI, and no other parameter's IRI, nor any port, changes.
    # (LV2 has no property a host reads to hide a parameter: port properties such as pprops:notAutomatic belong
    # to ports, and Ardour reads them only there.)
    wr_correct([=[        if (legacyParameters.size() != 0)
        {
            for (const auto header : { "writable", "readable" })
            {
                os << "\tpatch:" << header;

                bool isFirst = true;

                for (const auto* param : legacyParameters)
                {
                    os << (isFirst ? "" : " ,") << "\n\t\tplug:" << ParameterStorage::getIri (*param);]=]
               [=[        if (std::any_of (legacyParameters.begin(), legacyParameters.end(),
                         [] (const auto* param) { return param->isAutomatable(); }))
        {
            for (const auto header : { "writable", "readable" })
            {
                os << "\tpatch:" << header;

                bool isFirst = true;

                for (const auto* param : legacyParameters)
                {
                    if (! param->isAutomatable())
                        continue;

                    os << (isFirst ? "" : " ,") << "\n\t\tplug:" << ParameterStorage::getIri (*param);]=])
    # The UI's Turtle: ui:noUserResize is a feature, not extension data, and opts:interface is extension data,
    # not a feature; each is listed once where it belongs (what the UI answers at run time is unchanged).
    wr_correct([=[              "\t\topts:interface ,\n"
              "\t\tui:noUserResize ,\n" // resize and noUserResize are always present in the extension data array
]=]
               [=[              "\t\topts:interface ,\n"
]=])
    wr_correct([=[              "\t\t" << resizeFeatureString << " ,\n"
              "\t\topts:interface ,\n"
]=]
               [=[              "\t\t" << resizeFeatureString << " ,\n"
]=])
    wr_correct([=[        for (auto i = 0, end = proc.getNumPrograms(); i < end; ++i)
        {
            os << "<" << getPresetUri (i) << ">\n"]=]
               [=[        if (proc.getNumPrograms() > 0)
            os << "\n"
                  "<" << JucePluginLV2UriProgram << ">\n"
                  "\ta rdf:Property ;\n"
                  "\trdfs:label \"Program\" ;\n"
                  "\trdfs:comment \"The index of the program a preset selects.\" ;\n"
                  "\trdfs:range xsd:int .\n"
                  "\n";

        for (auto i = 0, end = proc.getNumPrograms(); i < end; ++i)
        {
            os << "<" << getPresetUri (i) << ">\n"]=])

    # No exception leaves a call of the host's: JUCE's LV2 entry points are C functions, and memory that runs
    # out while a state is copied, encoded or decoded (or anything the plug-in's own code throws) ended the
    # host. The state calls answer that they failed, the plug-in's document untouched (a restore replaces it
    # only once the load succeeded); an instance that cannot be made is none (instantiate answers null, as
    # for a host without the features the plug-in needs).
    foreach(call store retrieve)
        wr_correct("                    return static_cast<LV2PluginInstance*> (instance)->${call} (${call}, handle, flags, features);"
                   "                    try\n                    {\n                        return static_cast<LV2PluginInstance*> (instance)->${call} (${call}, handle, flags, features);\n                    }\n                    catch (...)\n                    {\n                        return LV2_STATE_ERR_UNKNOWN;\n                    }")
    endforeach()

    # The editor's entry points likewise: an editor that cannot be made is none (the host shows the plug-in
    # without it, as when it lacks the features the editor needs), an idle turn whose messages throw still
    # answers the host, and a resize that fails says so.
    wr_correct("            return new LV2UIInstance { pluginUri,"
               "            try\n            {\n            return new LV2UIInstance { pluginUri,")
    wr_correct("                                       scaleFactor };\n"
               "                                       scaleFactor };\n            }\n            catch (...)\n            {\n                return nullptr;\n            }\n")
    wr_correct([=[                static_cast<LV2UIInstance*> (handle)->idleCallback();
                return 0;]=]
               [=[                try
                {
                    static_cast<LV2UIInstance*> (handle)->idleCallback();
                }
                catch (...)
                {
                }
                return 0;]=])
    wr_correct([=[                return static_cast<LV2UIInstance*> (handle)->resize (width, height);]=]
               [=[                try
                {
                    return static_cast<LV2UIInstance*> (handle)->resize (width, height);
                }
                catch (...)
                {
                    return 1;
                }]=])

    # Every other entry point of the host's too, so that none is left out: each function the two descriptors
    # and their extension data hand a host (the plug-in's instantiate, connect_port, activate, run, deactivate,
    # cleanup and extension_data; the editor's instantiate, cleanup, port_event and extension_data; the
    # editor's options get and set, where a rescale reaches the editor's setScaleFactor; the build's recall of
    # the Turtle) and the two exported descriptor functions run inside a catch of every exception. A call with
    # an answer answers its failure (no instance, no editor, no extension, LV2_OPTIONS_ERR_UNKNOWN, a recall
    # that wrote nothing); a call without one has done nothing. The whole of each instantiate is guarded, the
    # hand-off to the message thread and the shared event loop's making included, which run on the host's
    # thread. A cleanup whose hand-off to the message thread cannot be made deletes the instance where it is,
    # as the wrapper did before it went to the message thread, rather than leave it running in a library the
    # host is about to unload.
    # The editor's window, closed by its destructor, made its accessibility handler anew there (the type it was
    # made for is gone by then): an allocation in a destructor, which no catch answers. No platform this builds
    # for hears of a closed window, so the window stops being accessible first.
    wr_correct("    ~LV2UIInstance() override\n    {\n        plugin->editorBeingDeleted (editor.get());\n    }"
               "    ~LV2UIInstance() override\n    {\n        setAccessible (false);\n        plugin->editorBeingDeleted (editor.get());\n    }")
    wr_correct("LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor (uint32_t index)\n{\n"
               "LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor (uint32_t index)\ntry\n{\n")
    wr_correct("LV2_SYMBOL_EXPORT const LV2UI_Descriptor* lv2ui_descriptor (uint32_t index)\n{\n"
               "LV2_SYMBOL_EXPORT const LV2UI_Descriptor* lv2ui_descriptor (uint32_t index)\ntry\n{\n")
    # (Both descriptor functions end so: each is closed.)
    wr_correct("\n    return &descriptor;\n}\n"
               "\n    return &descriptor;\n}\ncatch (...)\n{\n    return nullptr;\n}\n")
    wr_correct("            const LV2_Feature* const* features) -> LV2_Handle\n        {\n"
               "            const LV2_Feature* const* features) -> LV2_Handle\n        {\n          try\n          {\n")
    wr_correct("            }, &arguments);\n        },\n"
               "            }, &arguments);\n          }\n          catch (...)\n          {\n            return nullptr;\n          }\n        },\n")
    foreach(call "connect (port, data)" "run (sampleCount)")
        wr_correct("            static_cast<LV2PluginInstance*> (instance)->${call};\n"
                   "            try\n            {\n                static_cast<LV2PluginInstance*> (instance)->${call};\n            }\n            catch (...)\n            {\n            }\n")
    endforeach()
    foreach(call activate deactivate)
        wr_correct("        [] (LV2_Handle instance) { static_cast<LV2PluginInstance*> (instance)->${call}(); },"
                   "        [] (LV2_Handle instance)\n        {\n            try\n            {\n                static_cast<LV2PluginInstance*> (instance)->${call}();\n            }\n            catch (...)\n            {\n            }\n        },")
    endforeach()
    wr_correct("        [] (LV2_Handle instance)\n        {\n            JUCE_AUTORELEASEPOOL\n            {\n"
               "        [] (LV2_Handle instance)\n        {\n          try\n          {\n            JUCE_AUTORELEASEPOOL\n            {\n")
    wr_correct("                }, instance);\n            }\n        },\n"
               "                }, instance);\n            }\n          }\n          catch (...)\n          {\n            delete static_cast<LV2PluginInstance*> (instance);\n          }\n        },\n")
    # (Both extension_data functions are laid out so: each is guarded.)
    wr_correct("        [] (const char* uri) -> const void*\n        {\n"
               "        [] (const char* uri) -> const void*\n        {\n          try\n          {\n")
    wr_correct("            return it != std::end (features) ? it->data : nullptr;\n        }\n"
               "            return it != std::end (features) ? it->data : nullptr;\n          }\n          catch (...)\n          {\n            return nullptr;\n          }\n        }\n")
    wr_correct("    int (*doRecall) (const char*) = [] (const char* libraryPath) -> int\n    {\n"
               "    int (*doRecall) (const char*) = [] (const char* libraryPath) -> int\n    {\n      try\n      {\n")
    wr_correct("        return std::all_of (writers.begin(), writers.end(), wroteSuccessfully) ? 0 : 1;\n    };\n"
               "        return std::all_of (writers.begin(), writers.end(), wroteSuccessfully) ? 0 : 1;\n      }\n      catch (...)\n      {\n        return 1;\n      }\n    };\n")
    wr_correct("            const LV2_Feature* const* features) -> LV2UI_Handle\n        {\n"
               "            const LV2_Feature* const* features) -> LV2UI_Handle\n        {\n          try\n          {\n")
    wr_correct("            catch (...)\n            {\n                return nullptr;\n            }\n        },\n        [] (LV2UI_Handle ui)\n        {\n"
               "            catch (...)\n            {\n                return nullptr;\n            }\n          }\n          catch (...)\n          {\n            return nullptr;\n          }\n        },\n        [] (LV2UI_Handle ui)\n        {\n          try\n          {\n")
    wr_correct("                delete static_cast<LV2UIInstance*> (ui);\n            }\n        },\n"
               "                delete static_cast<LV2UIInstance*> (ui);\n            }\n          }\n          catch (...)\n          {\n          }\n        },\n")
    wr_correct("            static_cast<LV2UIInstance*> (ui)->portEvent (portIndex, bufferSize, format, buffer);\n"
               "            try\n            {\n                static_cast<LV2UIInstance*> (ui)->portEvent (portIndex, bufferSize, format, buffer);\n            }\n            catch (...)\n            {\n            }\n")
    foreach(call getOptions setOptions)
        wr_correct("                    return static_cast<LV2UIInstance*> (handle)->${call} (optionsIn);\n"
                   "                    try\n                    {\n                        return static_cast<LV2UIInstance*> (handle)->${call} (optionsIn);\n                    }\n                    catch (...)\n                    {\n                        return static_cast<uint32_t> (LV2_OPTIONS_ERR_UNKNOWN);\n                    }\n")
    endforeach()

    # The plug-in's message thread and the host's event loop, which stops that thread while an editor is
    # open and runs the plug-in's messages in the host's idle calls instead, are shared by every instance and
    # editor. Held through JUCE's SharedResourcePointer, a first holder whose making ran short of memory left
    # no editor to stop the plug-in's message thread, and two threads ran the plug-in's messages at once (an
    # editor's deferred set-up ran on the message thread while the host's thread made or deleted that editor:
    # a crash). Both are held by SharedHold (cmake/SharedHold.cmake), and the host's loop makes sure of the
    # message manager before it stops the thread, so that a failure leaves the thread running.
    wr_insert_shared_hold([=[

class HostEventLoop
{
public:
    HostEventLoop()
    {
        auto* manager = MessageManager::getInstance();
        messageThread->stop();
        manager->setCurrentThreadAsMessageThread();
    }

    void processPendingEvents()
    {
        MessageManager::getInstance()->setCurrentThreadAsMessageThread();

        for (;;)
            if (! dispatchNextMessageOnSystemQueue (true))
                return;
    }

    ~HostEventLoop()
    {
        messageThread->start();
    }

private:
    SharedHold<MessageThread> messageThread;

    JUCE_DECLARE_NON_COPYABLE (HostEventLoop)
};
]=])
    wr_correct("SharedResourcePointer<MessageThread>" "SharedHold<MessageThread>")
    wr_correct("SharedResourcePointer<HostDrivenEventLoop>" "SharedHold<HostEventLoop>")

    # An editor whose making ran short of memory part-way is unwound from its constructor, where the
    # destructor's steps never run: the window's Component made its accessibility handler anew as it closed
    # (an allocation, and so an exception, inside a destructor) and the processor kept the deleted editor as
    # its active one, which the next editor's making then took and ran. Both are undone before it unwinds.
    wr_correct([=[        if (editor == nullptr)
            return;

        const auto bounds = getSizeToContainChild();
        setSize (bounds.getWidth(), bounds.getHeight());
]=]
               [=[        if (editor == nullptr)
            return;

        try
        {
        const auto bounds = getSizeToContainChild();
        setSize (bounds.getWidth(), bounds.getHeight());
]=])
    wr_correct([=[        setVisible (true);

        editor->setScaleFactor (getScaleFactor());
        requestResize();
    }
]=]
               [=[        setVisible (true);

        editor->setScaleFactor (getScaleFactor());
        requestResize();
        }
        catch (...)
        {
            setAccessible (false);
            editor->removeComponentListener (this);
            plugin->editorBeingDeleted (editor.get());
            throw;
        }
    }
]=])

    # The editor's size in a host that sizes its window itself: jalv and every host built on suil resize the
    # editor's window when the user resizes theirs, other hosts call the editor's ui:resize interface or size
    # only the parent window they gave it. The wrapper stretched the editor over whatever it was given, and the
    # editor, which scales its picture as a whole, kept its old picture in a corner of a black window. The
    # product's editor now takes the largest size of its own shape that fits, within its smallest and largest
    # scale, centred in the host's area (ui/toolkit/editor/HostSizedEditor.h). An area too small for the editor
    # is told the editor's size at the host's next idle turn (not from inside its own resize call), so that it
    # makes room; a size that fits is not told: hosts built on suil take a told size as the least their window
    # may have, and the window could never be made smaller again. A parent window's size, of which JUCE hears
    # nothing, is looked at in each idle turn and followed when it changes.
    wr_correct("#include \"plugin/processor/HostStateCalls.h\""
               "#include \"plugin/processor/HostStateCalls.h\"\n#include \"ui/toolkit/editor/HostSizedEditor.h\"\n#if JUCE_LINUX || JUCE_BSD\n #include \"juce_events/native/juce_linux_EventLoopInternal.h\"\n#endif")
    wr_correct([=[        if (editor != nullptr)
        {
            const auto localArea = editor->getLocalArea (this, getLocalBounds());
            editor->setBoundsConstrained ({ localArea.getWidth(), localArea.getHeight() });
        }
    }
]=]
               [=[        if (editor != nullptr)
        {
            const auto localArea = editor->getLocalArea (this, getLocalBounds());

            const Point<int> area (localArea.getWidth(), localArea.getHeight());

            // Only a size the host gave: this window following the editor's own size gives it nothing.
            if (auto* sized = dynamic_cast<wr::HostSizedEditor*> (editor.get()))
            {
                if (area != Point<int> (editor->getWidth(), editor->getHeight()))
                    sized->fitToHostArea (area);
            }
            else
                editor->setBoundsConstrained ({ localArea.getWidth(), localArea.getHeight() });

            centreEditor();
            sizeToTell = true;
        }
    }

private:
    /*  The editor in the middle of the host's area; where the area is smaller than the editor can be, at its
        top left. The editor's position is in this component's coordinates before its own transform (the host's
        scale) applies. */
    void centreEditor()
    {
        const auto shown = getSizeToContainChild();
        const Point<float> offset ((float) jmax (0, (getWidth() - shown.getWidth()) / 2),
                                   (float) jmax (0, (getHeight() - shown.getHeight()) / 2));
        editor->setTopLeftPosition (offset.transformedBy (editor->getTransform().inverted()).roundToInt());
    }

    /*  Tells the host the editor's size where the host's area is too small for it, unless the host was told it
        last. */
    void tellHostSize()
    {
        if (! sizeToTell || editor == nullptr)
            return;

        sizeToTell = false;
        const auto bounds = getSizeToContainChild();
        const Point<int> size (bounds.getWidth(), bounds.getHeight());

        if (size == toldSize || resizeFeature == nullptr || (size.x <= getWidth() && size.y <= getHeight()))
            return;

        toldSize = size;

        if (auto* fn = resizeFeature->ui_resize)
            fn (resizeFeature->handle, size.x, size.y);
    }

   #if JUCE_LINUX || JUCE_BSD
    /*  A host that sizes only the parent window: JUCE hears nothing of a window not its own, so the parent's size
        is read as the editor opens and at each idle turn, and a change becomes this window's size. Read on a
        connection of its own: a reply awaited on JUCE's would take the events that came before it off the
        socket, and JUCE, which reads when the socket has data, would leave them unread. */
    struct ParentWatch
    {
        ParentWatch() = default;
        ~ParentWatch()
        {
            if (display != nullptr)
                X11Symbols::getInstance()->xCloseDisplay (display);
        }

        ::Display* display = nullptr;
        bool opened = false;
        Optional<Point<int>> size;

        JUCE_DECLARE_NON_COPYABLE (ParentWatch)
    };

    void followParent()
    {
        auto* peer = getPeer();

        if (peer == nullptr)
            return;

        if (! parentWatch.opened)
        {
            parentWatch.opened = true;
            parentWatch.display = X11Symbols::getInstance()->xOpenDisplay (nullptr);
        }

        if (parentWatch.display == nullptr)
            return;

        ::Window root = 0;
        int x = 0, y = 0;
        unsigned int width = 0, height = 0, border = 0, depth = 0;

        if (X11Symbols::getInstance()->xGetGeometry (parentWatch.display, (::Drawable) (pointer_sized_uint) parent,
                                                     &root, &x, &y, &width, &height, &border, &depth) == 0)
            return;

        const Point<int> size ((int) width, (int) height);

        if (parentWatch.size.hasValue() && *parentWatch.size == size)
            return;

        const bool first = ! parentWatch.size.hasValue();
        parentWatch.size = size;

        if (first)
            return;

        const auto factor = peer->getPlatformScaleFactor();
        setSize (jmax (1, roundToInt (size.x / factor)), jmax (1, roundToInt (size.y / factor)));
    }

    ParentWatch parentWatch;

    /*  JUCE reads its connection's events when the socket has data. A reply awaited on that connection outside
        JUCE's reading (on another thread, as OpenGL's rendering may; on a busy machine) takes the events that came before it off the socket
        into Xlib's queue, where they wait until some later event arrives: the size a host gave the editor's own
        window was then taken one resize late, and the host never asked for room it needed. Whatever waits in the
        queue is handled at each idle turn. */
    static void handleQueuedEvents()
    {
        auto* windowSystem = XWindowSystem::getInstanceWithoutCreating();
        auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;

        if (display == nullptr)
            return;

        int queued = 0;
        {
            XWindowSystemUtilities::ScopedXLock xLock;
            queued = X11Symbols::getInstance()->xEventsQueued (display, QueuedAlready);
        }

        if (queued > 0)
            LinuxEventLoopInternal::invokeEventLoopCallbackForFd (X11Symbols::getInstance()->xConnectionNumber (display));
    }
   #endif

public:
]=])
    wr_correct([=[        editor->setScaleFactor (getScaleFactor());
        requestResize();
        }
]=]
               [=[        editor->setScaleFactor (getScaleFactor());
        requestResize();
       #if JUCE_LINUX || JUCE_BSD
        followParent();
       #endif
        }
]=])
    wr_correct([=[       #if JUCE_LINUX || JUCE_BSD
        messageThread->processPendingEvents();
       #endif
    }
]=]
               [=[       #if JUCE_LINUX || JUCE_BSD
        messageThread->processPendingEvents();
        handleQueuedEvents();
        followParent();
       #endif
        tellHostSize();
    }
]=])
    wr_correct([=[            fn (resizeFeature->handle, bounds.getWidth(), bounds.getHeight());]=]
               [=[        {
            toldSize = { bounds.getWidth(), bounds.getHeight() };
            fn (resizeFeature->handle, bounds.getWidth(), bounds.getHeight());
        }]=])
    wr_correct("    bool hostRequestedResize = false;\n"
               "    bool hostRequestedResize = false;\n    bool sizeToTell = false;\n    Point<int> toldSize;\n")

    set(copy "${CMAKE_BINARY_DIR}/lv2_client/juce_audio_plugin_client_LV2.cpp")
    wr_write_corrected("${copy}")
    configure_file("${PROJECT_SOURCE_DIR}/app/StateText.h" "${CMAKE_BINARY_DIR}/lv2_client/StateText.h" COPYONLY)
    set_property(TARGET juce_audio_plugin_client_LV2 PROPERTY INTERFACE_SOURCES "${copy}")
endfunction()
