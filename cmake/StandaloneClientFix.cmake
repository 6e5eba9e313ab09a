# JUCE 7.0.5's Standalone keeps the plug-in's state in its settings file as text ("<bytes>.<base64>") and, at
# every start, read it back with juce::MemoryBlock::fromBase64Encoding, which sizes its block by the text's
# length field: a settings file whose field was negative (damaged on disk, or edited) threw out of the
# Standalone's start, so that it ended at every start until the file was removed, and a large field
# allocated gigabytes of zeros for the plug-in to read. It also reads its audio set-up from that file with
# JUCE's XML parser, which a damaged text made read past its bytes or loop for ever. The Standalone is
# therefore compiled against a corrected copy of the header that holds that code: the state is read byte by
# byte as the bytes its text holds, never more than its field says (app/StateText.h), and the plug-in says
# what it makes of them, as of the last session's state; the audio set-up is read by the settings file's own
# reader (app/SettingsFile.h).
#
# The copy is made at configure time from the installed header, with each correction checked to apply
# (cmake/JuceCopies.cmake). The application includes the header by its module path; the copy sits under that
# same path in a folder searched before JUCE's modules, for the Standalone target only.
include(${CMAKE_CURRENT_LIST_DIR}/JuceCopies.cmake)

function(wr_use_corrected_standalone_window target)
    wr_read_juce_file(juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h)
    # The copy lives outside the module, so its include relative to its folder names the module's.
    wr_correct("#include \"../utility/juce_CreatePluginFilter.h\""
               "#include <juce_audio_plugin_client/utility/juce_CreatePluginFilter.h>\n#endif\n#include \"StateText.h\"\n#include \"app/SettingsFile.h\"\n#include \"plugin/processor/HostStateCalls.h\"\n#ifndef DOXYGEN")
    wr_correct([=[            if (data.fromBase64Encoding (settings->getValue ("filterState")) && data.getSize() > 0)]=]
               [=[            wr::readStateText (settings->getValue ("filterState"), data);
            if (data.getSize() > 0)]=])
    # The last session's state, refused, is told as a session that could not be restored, not as a preset
    # that could not be loaded (plugin/processor/HostStateCalls.h); the settings it came from keep it aside
    # where they can (the Standalone's, app/StandaloneSettings.h).
    wr_correct("            if (data.getSize() > 0)\n                processor->setStateInformation (data.getData(), (int) data.getSize());"
               "            if (data.getSize() > 0)\n                wr::restoreLastSession (*processor, data.getData(), (int) data.getSize(),\n                                        dynamic_cast<wr::LastSessionKeeper*> (settings.get()));")
    wr_correct([=[            savedState = settings->getXmlValue ("audioSetup");]=]
               [=[            savedState = wr::SettingsFile::readElement (settings->getValue ("audioSetup"));]=])

    set(folder "${CMAKE_BINARY_DIR}/standalone_client/include")
    set(header_folder "${folder}/juce_audio_plugin_client/Standalone")
    wr_write_corrected("${header_folder}/juce_StandaloneFilterWindow.h")
    configure_file("${PROJECT_SOURCE_DIR}/app/StateText.h" "${header_folder}/StateText.h" COPYONLY)
    target_include_directories(${target} BEFORE PRIVATE "${folder}")
endfunction()
