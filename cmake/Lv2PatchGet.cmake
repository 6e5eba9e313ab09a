# Corrections of the LV2 wrapper's copy (cmake/Lv2ClientFix.cmake) for hosts that ask the plug-in for its
# values. A host reads the parameters' values by sending patch:Get on the control port, with no property for
# every one of them (jalv does at start; Ardour 7.3 run headless sends none), and the plug-in
# answers with a patch:Set per value on its notify port. JUCE's wrapper read only patch:Set, so such a host
# heard no more than the values the plug-in happened to change, and showed the description's defaults, or 0,
# for the rest.
#
# The answer is the value of every parameter the description lists (not the placeholders that keep the
# indices), as the plug-in holds it when it is written. Thousands of values need
# more room than a host may give the notify port in one block (a host may give less than the description's
# minimum, and the block's changed values and MIDI come first), so the answer goes on over the following
# blocks, as many values per block as fit, written straight into the host's buffer: nothing is allocated,
# locked or called on the audio thread. A request while an answer is on its way starts the count anew from
# the parameter the answer has reached, so every parameter is sent after each request, and a host that asks
# every block still hears every value in turn.
#
# Applied by wr_use_corrected_lv2_client to its `text`.
function(wr_correct_lv2_patch_get)
    # The parameters by index, for the answer.
    wr_correct([=[    struct Options
    {
        bool parameterValue, gestureBegin, gestureEnd;
    };]=]
               [=[    size_t getNumParameters() const noexcept { return indexToUridMap.size(); }

    /*  Calls back with parameter `index` and its URID (an index below getNumParameters()). Any thread. */
    template <typename Callback>
    void visitParameter (size_t index, Callback&& callback) const
    {
        if (auto* param = legacyParameters.getParamForIndex ((int) index))
            callback (*param, indexToUridMap[index]);
    }

    struct Options
    {
        bool parameterValue, gestureBegin, gestureEnd;
    };]=])

    # A request among the block's input events.
    wr_correct("            patchSetHelper.processPatchSet (event, Callback { *this });"
               "            patchSetHelper.processPatchSet (event, Callback { *this });\n\n            readPatchGet (event);")

    # The answer, after the block's changed values and its state-changed event, and before its MIDI events
    # (which follow at their times): the room the answer leaves is the MIDI's, which nothing else then takes.
    wr_correct("        for (const auto meta : midi)\n        {\n            const auto bytes"
               "        writeRequestedValues (forge);\n\n        for (const auto meta : midi)\n        {\n            const auto bytes")

    wr_correct("    LV2_URID map (StringRef uri) const { return mapFeature.map (mapFeature.handle, uri); }"
               [=[    LV2_URID map (StringRef uri) const { return mapFeature.map (mapFeature.handle, uri); }

    /*  A patch:Get for the plug-in (no subject, or the plug-in's URI) with no property asks for the value of
        every parameter the description lists. (A request for one property is not answered: no host is known to send one.) */
    void readPatchGet (const LV2_Atom_Event* event) noexcept
    {
        // The host's atom holds no object body when it is shorter than one.
        if ((event->body.type != patchGetUrids.object && event->body.type != patchGetUrids.blank)
            || event->body.size < sizeof (LV2_Atom_Object_Body))
            return;

        const auto* object = reinterpret_cast<const LV2_Atom_Object*> (&event->body);

        if (object->body.otype != patchGetUrids.get)
            return;

        const LV2_Atom* subject = nullptr;
        const LV2_Atom* property = nullptr;
        LV2_Atom_Object_Query query[] { { patchSetHelper.mLV2_PATCH__subject, &subject },
                                        { patchSetHelper.mLV2_PATCH__property, &property },
                                        LV2_ATOM_OBJECT_QUERY_END };
        lv2_atom_object_query (object, query);

        if (patchSetHelper.isPlugin (subject) && property == nullptr)
            valuesToSend = parameters.getNumParameters();
    }

    /*  Writes as many of the requested values as the notify port's buffer holds, keeping room for the block's
        MIDI events; the rest follow in the next blocks. */
    void writeRequestedValues (LV2_Atom_Forge* forge) noexcept
    {
        if (valuesToSend == 0)
            return;

        // A patch:Set event of a URID and a float, as written below.
        constexpr size_t patchSetSize = sizeof (LV2_Atom_Event) + sizeof (LV2_Atom_Object_Body)
                                        + 2 * (sizeof (LV2_Atom_Property_Body) + 8);
        static_assert (patchSetSize == 72);
        size_t midiRoom = 0;

        for (const auto meta : midi)
            midiRoom += sizeof (LV2_Atom_Event) + lv2_atom_pad_size ((uint32_t) meta.numBytes);

        const auto count = parameters.getNumParameters();

        while (valuesToSend > 0 && (size_t) forge->offset + patchSetSize + midiRoom <= (size_t) forge->size)
        {
            if (nextValueToSend >= count)
                nextValueToSend = 0;

            parameters.visitParameter (nextValueToSend, [&] (const AudioProcessorParameter& param, LV2_URID urid)
            {
                // The placeholders that keep the indices are in no host's list of properties (patch:writable),
                // and a value for a property a host does not know is only a warning to it.
                if (! param.isAutomatable())
                    return;

                lv2_atom_forge_frame_time (forge, 0);

                lv2_shared::ObjectFrame object { forge, (uint32_t) 0, patchSetHelper.mLV2_PATCH__Set };

                lv2_atom_forge_key (forge, patchSetHelper.mLV2_PATCH__property);
                lv2_atom_forge_urid (forge, urid);

                lv2_atom_forge_key (forge, patchSetHelper.mLV2_PATCH__value);

                if (auto* rangedParam = dynamic_cast<const RangedAudioParameter*> (&param))
                    lv2_atom_forge_float (forge, rangedParam->convertFrom0to1 (rangedParam->getValue()));
                else
                    lv2_atom_forge_float (forge, param.getValue());
            });

            ++nextValueToSend;
            --valuesToSend;
        }
    }
]=])

    # Their state, after the members the URIDs are mapped with.
    wr_correct("    X (LV2_STATE__StateChanged)\n   #undef X"
               [=[    X (LV2_STATE__StateChanged)
   #undef X

    struct PatchGetUrids
    {
        LV2_URID get, object, blank;
    };

    const PatchGetUrids patchGetUrids { map (LV2_PATCH__Get), map (LV2_ATOM__Object), map (LV2_ATOM__Blank) };
    // Audio thread only: how many values of a request are still to be sent, and the index of the next.
    size_t valuesToSend = 0, nextValueToSend = 0;]=])

    set(text "${text}" PARENT_SCOPE)
endfunction()
