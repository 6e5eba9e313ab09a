#pragma once

/* The keys of the text catalogue, in registration order: the order of the consistency report and
   of applying texts after a load. WR_TEXT (key) declares a key without placeholders,
   WR_TEXT_NAMED (key, names...) one whose text the code fills in by name. */

#define WR_TEXT_KEYS(WR_TEXT, WR_TEXT_NAMED)                                                                 \
    /* General */                                                                                            \
    WR_TEXT (emptyText)                                                                                      \
    WR_TEXT_NAMED (pluginName, "basePluginName", "pluginVersion")                                            \
    WR_TEXT_NAMED (welcome, "basePluginName", "pluginVersion")                                               \
    WR_TEXT_NAMED (extendedWelcome, "basePluginName", "pluginVersion")                                       \
    WR_TEXT (ctrlClickFor0)                                                                                  \
    WR_TEXT (ctrlClickFor0Cpu)                                                                               \
    WR_TEXT (bypass)                                                                                         \
    WR_TEXT (spinnerUseMouseWheel)                                                                           \
    /* Main menu */                                                                                          \
    WR_TEXT (mainMenuButton)                                                                                 \
    WR_TEXT (mainMenuShowLegacyPresetsHint)                                                                  \
    WR_TEXT (mainMenuMidiTriggerOptions)                                                                     \
    WR_TEXT (mainMenuTriggerSmoothing6msLatency)                                                             \
    WR_TEXT (mainMenuTriggerSmoothingUpTo6msLatency)                                                         \
    WR_TEXT (mainMenuTriggerSmoothingUpTo6msLatencyHint)                                                     \
    WR_TEXT (mainMenuAlways16SamplesWarpelRack)                                                              \
    WR_TEXT (mainMenuAlways16SamplesHintWarpelRack)                                                          \
    WR_TEXT (mainMenuOpenWebTutorials)                                                                       \
    /* Help */                                                                                               \
    WR_TEXT (helpButton)                                                                                     \
    WR_TEXT (helpDialogTitleWarpelRack)                                                                      \
    WR_TEXT (helpDialogTextWarpelRack)                                                                       \
    /* Dry/wet mix */                                                                                        \
    WR_TEXT (dryWetMix)                                                                                      \
    WR_TEXT (dryWetMixWarpelRack)                                                                            \
    WR_TEXT (dryFullWetMixWarpelRack)                                                                        \
    /* Polyphony */                                                                                          \
    WR_TEXT (maxPolyphonyReached)                                                                            \
    WR_TEXT (maxPolyphonyNoteFadedOut)                                                                       \
    WR_TEXT (maxPolyphonyNoteCut)                                                                            \
    WR_TEXT (maxPolyphonyUnableToPlay)                                                                       \
    /* Presets */                                                                                            \
    WR_TEXT (loadPreviousPreset)                                                                             \
    WR_TEXT (loadNextPreset)                                                                                 \
    WR_TEXT (loadPresetSuccess)                                                                              \
    WR_TEXT (loadPresetLegacy)                                                                               \
    WR_TEXT (loadPresetWithErrors)                                                                           \
    WR_TEXT (loadPresetFailedNewerVersion)                                                                   \
    WR_TEXT (presetAlreadyKnown)                                                                             \
    WR_TEXT (presetSaved)                                                                                    \
    WR_TEXT (presetLike)                                                                                     \
    WR_TEXT (presetMenu)                                                                                     \
    WR_TEXT (forMorePresets)                                                                                 \
    WR_TEXT (sync)                                                                                           \
    WR_TEXT (syncMessageOtherInstance)                                                                       \
    WR_TEXT (deletePresetTitle)                                                                              \
    WR_TEXT_NAMED (deletePresetQuestion, "presetName")                                                       \
    WR_TEXT (deletePresetHint)                                                                               \
    /* Library */                                                                                            \
    WR_TEXT (toggleLibrary)                                                                                  \
    WR_TEXT (libraryShowcasePresetsPack)                                                                     \
    WR_TEXT (libraryShowcasePresetsPackTeaser)                                                               \
    WR_TEXT (libraryAllPresetsPack)                                                                          \
    WR_TEXT (libraryAllPresetsPackTeaser)                                                                    \
    WR_TEXT (libraryMyPresetsPack)                                                                           \
    WR_TEXT (libraryMyPresetsPackTeaser)                                                                     \
    WR_TEXT (libraryLikedFilterButton)                                                                       \
    WR_TEXT (libraryRenamePresetDialogTitle)                                                                 \
    WR_TEXT (libraryRenamePresetDialogText)                                                                  \
    /* Audio triggering */                                                                                   \
    WR_TEXT (audioTriggeringConfigure)                                                                       \
    WR_TEXT (audioTriggeringUseSidechain)                                                                    \
    WR_TEXT (audioTriggeringAlgorithm)                                                                       \
    WR_TEXT (audioTriggeringDelay)                                                                           \
    WR_TEXT (audioTriggeringSolo)                                                                            \
    WR_TEXT (audioTriggeringFilter)                                                                          \
    WR_TEXT (audioTriggeringThreshold)                                                                       \
    WR_TEXT (audioTriggeringDetail)                                                                          \
    WR_TEXT (audioTriggeringMidiOut)                                                                         \
    /* Program files */                                                                                      \
    WR_TEXT (fxpLoadDialogTitle)                                                                             \
    WR_TEXT (fxpSaveDialogTitle)                                                                             \
    WR_TEXT_NAMED (fxpLoadFileNotAccessible, "path")                                                         \
    WR_TEXT_NAMED (fxpSaveCannotCreateFile, "path")                                                          \
    /* OpenGL */                                                                                             \
    WR_TEXT (openGlTitle)                                                                                    \
    WR_TEXT (openGlQuestion)                                                                                 \
    WR_TEXT_NAMED (openGlCountdown, "countdown")                                                             \
    WR_TEXT (openGlButtonYes)                                                                                \
    WR_TEXT (openGlButtonNo)                                                                                 \
    WR_TEXT (openGlTimeout)                                                                                  \
    WR_TEXT (openGlActivated)                                                                                \
    /* Preset name dialog */                                                                                 \
    WR_TEXT (dialogSetPresetNameTitle)                                                                       \
    WR_TEXT (dialogSetPresetNamePrompt)                                                                      \
    WR_TEXT (dialogSetPresetNameHint)                                                                        \
    WR_TEXT (dialogSetPresetAuthorPrompt)                                                                    \
    /* MIDI setup dialog */                                                                                  \
    WR_TEXT (dialogMidiSetupTitle)                                                                           \
    WR_TEXT (dialogMidiSetupExtendedTitle)                                                                   \
    WR_TEXT (dialogMidiSetupPrompt)                                                                          \
    WR_TEXT (dialogMidiSetupExtendedPrompt)                                                                  \
    WR_TEXT (dialogMidiSetupExtendedInfo)                                                                    \
    WR_TEXT (dialogMidiSetupLinkBox)                                                                         \
    WR_TEXT (dialogMidiSetupDevice)                                                                          \
    WR_TEXT (dialogMidiSetupChannel)                                                                         \
    WR_TEXT (dialogMidiSetupOctave)                                                                          \
    WR_TEXT (dialogMidiSetupNote)                                                                            \
    /* Web site dialog */                                                                                    \
    WR_TEXT (dialogVisitWebsiteTitleQuorvane)                                                                \
    WR_TEXT (dialogVisitWebsiteTitleWarpelRack)                                                              \
    WR_TEXT_NAMED (dialogVisitWebsitePrompt, "url")                                                          \
    WR_TEXT_NAMED (dialogTextCut, "count")                                                                   \
    /* Download dialog */                                                                                    \
    WR_TEXT (warpelRackDownloadFilesDialogTitle)                                                             \
    WR_TEXT (warpelRackDownloadFilesDialogQuestion)                                                          \
    WR_TEXT (warpelRackDownloadFilesDialogHint)                                                              \
    WR_TEXT (warpelRackDownloadFilesDialogButtonCancel)                                                      \
    WR_TEXT (warpelRackDownloadFilesDialogButtonDownload)                                                    \
    WR_TEXT (warpelRackDownloadFilesCancelledTitle)                                                          \
    WR_TEXT (warpelRackDownloadFilesCancelledMessage)                                                        \
    WR_TEXT (warpelRackDownloadFilesCancelledHint)                                                           \
    WR_TEXT (warpelRackDownloadFilesCancelledButton)                                                         \
    WR_TEXT (warpelRackDownloadFilesConfirmedTitle)                                                          \
    WR_TEXT (warpelRackDownloadFilesConfirmedMessage)                                                        \
    WR_TEXT (warpelRackDownloadFilesConfirmedHint)                                                           \
    WR_TEXT (warpelRackDownloadFilesConfirmedButton)                                                         \
    /* Errors */                                                                                             \
    WR_TEXT (errorMidiOpenDeviceFailed)                                                                      \
    WR_TEXT (errorPresetFailedToLoadHeadline)                                                                \
    WR_TEXT (errorPresetFailedToLoadDefault)                                                                 \
    WR_TEXT (errorPresetFailedToLoadBinaryData)                                                              \
    WR_TEXT_NAMED (errorPresetAuthorNotFound, "name")                                                        \
    WR_TEXT_NAMED (errorPresetAuthorNotFoundSuggestion, "name", "similarName")                               \
    WR_TEXT (errorInternetNoConnection)                                                                      \
    WR_TEXT (errorInternetConnectionTimeout)                                                                 \
    WR_TEXT (errorInternetConnectionBroken)                                                                  \
    WR_TEXT (errorInternetProtocolError)                                                                     \
    WR_TEXT (errorInternet404)                                                                               \
    WR_TEXT_NAMED (errorInternetServerError, "serverResponse")                                               \
    WR_TEXT (errorInternetUnknownError)                                                                      \
    WR_TEXT_NAMED (errorCouldNotCreateDirectory, "directory")                                                \
    WR_TEXT_NAMED (errorCouldNotCreateFile, "file")                                                          \
    WR_TEXT_NAMED (errorSoundFileNotRecorded, "file")                                                        \
    /* Wave editor */                                                                                        \
    WR_TEXT (waveZoomEditor)                                                                                 \
    WR_TEXT (waveToggleNoteGrid)                                                                             \
    WR_TEXT (waveMoveLeft)                                                                                   \
    WR_TEXT (waveMoveRight)                                                                                  \
    WR_TEXT (waveFlat)                                                                                       \
    WR_TEXT (waveSine)                                                                                       \
    WR_TEXT (waveSineCurve)                                                                                  \
    WR_TEXT (waveSaw)                                                                                        \
    WR_TEXT (waveSquare)                                                                                     \
    WR_TEXT (waveTriangle)                                                                                   \
    WR_TEXT (waveRandom)                                                                                     \
    WR_TEXT (waveDoublePattern)                                                                              \
    WR_TEXT (waveEgLinear)                                                                                   \
    WR_TEXT (waveEgExponential)                                                                              \
    WR_TEXT (waveDeletePoints)                                                                               \
    WR_TEXT (waveSnap)                                                                                       \
    WR_TEXT (waveUndo)                                                                                       \
    WR_TEXT (waveRedo)                                                                                       \
    WR_TEXT (waveMore)                                                                                       \
    WR_TEXT (wavePenLine)                                                                                    \
    WR_TEXT (wavePenTriangle)                                                                                \
    WR_TEXT (wavePenDucking)                                                                                 \
    WR_TEXT (waveSelection)                                                                                  \
    WR_TEXT (waveClearSelection)                                                                             \
    WR_TEXT (waveMoveResizeSelection)                                                                        \
    WR_TEXT (wavePointButton)                                                                                \
    WR_TEXT (waveTip)                                                                                        \
    WR_TEXT_NAMED (wavePatternTooManyPoints, "action")                                                       \
    WR_TEXT (waveCopyConfirm)                                                                                \
    WR_TEXT (wavePasteConfirm)                                                                               \
    WR_TEXT_NAMED (waveTooManyPoints, "maxPoints")                                                           \
    WR_TEXT_NAMED (wavePosition, "yLabel", "xValue", "yValue")                                               \
    /* One-shot end */                                                                                       \
    WR_TEXT (oneShotEndSlider)                                                                               \
    /* LFO */                                                                                                \
    WR_TEXT (lfoLength)                                                                                      \
    WR_TEXT (lfoLengthOscilloscope)                                                                          \
    WR_TEXT (lfoLengthWithoutPitch)                                                                          \
    WR_TEXT (lfoSpeedFrequency)                                                                              \
    WR_TEXT (lfoSpeedFrequencyOscilloscope)                                                                  \
    WR_TEXT (lfoSpeedPeriod)                                                                                 \
    WR_TEXT (lfoSpeedPeriodOscilloscope)                                                                     \
    WR_TEXT (lfoPitchOffset)                                                                                 \
    WR_TEXT (lfoPitchOffsetOscilloscope)                                                                     \
    WR_TEXT (lfoSyncButton)                                                                                  \
    WR_TEXT (lfoSyncButtonOscilloscope)                                                                      \
    WR_TEXT (lfoMidiButton)                                                                                  \
    WR_TEXT (lfoMidiButtonOscilloscope)                                                                      \
    WR_TEXT (lfoAudioButton)                                                                                 \
    WR_TEXT (lfoAudioButtonOscilloscope)                                                                     \
    WR_TEXT (lfoMidiSetupButtonWarpelRack)                                                                   \
    WR_TEXT (lfoLoopButton)                                                                                  \
    WR_TEXT (lfoLoopButtonWarpelRack)                                                                        \
    WR_TEXT (lfoLoopButtonWarpelRackOscilloscope)                                                            \
    WR_TEXT (lfoSmoothing)                                                                                   \
    WR_TEXT_NAMED (lfoLinkSettingsWarpelRack, "sectionSpace")                                                \
    /* Envelope follower */                                                                                  \
    WR_TEXT (envelopeFollowerThreshold)                                                                      \
    WR_TEXT (envelopeFollowerThresholdWarpelRackCrushBits)                                                   \
    WR_TEXT (envelopeFollowerThresholdWarpelRackCrushDecimate)                                               \
    WR_TEXT (envelopeFollowerThresholdWarpelRackDrive)                                                       \
    WR_TEXT (envelopeFollowerThresholdWarpelRackCompressor)                                                  \
    WR_TEXT (envelopeFollowerThresholdWarpelRackFilterCutoff)                                                \
    WR_TEXT (envelopeFollowerThresholdWarpelRackFilterResonance)                                             \
    WR_TEXT (envelopeFollowerThresholdWarpelRackLiquidCenter)                                                \
    WR_TEXT (envelopeFollowerThresholdWarpelRackLiquidFeedback)                                              \
    WR_TEXT (envelopeFollowerThresholdWarpelRackNoiseVolume)                                                 \
    WR_TEXT (envelopeFollowerThresholdWarpelRackNoisePitch)                                                  \
    WR_TEXT (envelopeFollowerThresholdWarpelRackPan)                                                         \
    WR_TEXT (envelopeFollowerThresholdWarpelRackWidth)                                                       \
    WR_TEXT (envelopeFollowerThresholdWarpelRackReverbSend)                                                  \
    WR_TEXT (envelopeFollowerThresholdWarpelRackReverbVolume)                                                \
    WR_TEXT (envelopeFollowerThresholdWarpelRackShiftShift)                                                  \
    WR_TEXT (envelopeFollowerThresholdWarpelRackShiftFeedback)                                               \
    WR_TEXT (envelopeFollowerAmountWarpelRackCrushBits)                                                      \
    WR_TEXT (envelopeFollowerAmountWarpelRackCrushDecimate)                                                  \
    WR_TEXT (envelopeFollowerAmountWarpelRackDrive)                                                          \
    WR_TEXT (envelopeFollowerAmountWarpelRackCompressor)                                                     \
    WR_TEXT (envelopeFollowerAmountWarpelRackFilterCutoff)                                                   \
    WR_TEXT (envelopeFollowerAmountWarpelRackFilterResonance)                                                \
    WR_TEXT (envelopeFollowerAmountWarpelRackLiquidCenter)                                                   \
    WR_TEXT (envelopeFollowerAmountWarpelRackLiquidFeedback)                                                 \
    WR_TEXT (envelopeFollowerAmountWarpelRackNoiseVolume)                                                    \
    WR_TEXT (envelopeFollowerAmountWarpelRackNoisePitch)                                                     \
    WR_TEXT (envelopeFollowerAmountWarpelRackPan)                                                            \
    WR_TEXT (envelopeFollowerAmountWarpelRackWidth)                                                          \
    WR_TEXT (envelopeFollowerAmountWarpelRackReverbSend)                                                     \
    WR_TEXT (envelopeFollowerAmountWarpelRackReverbVolume)                                                   \
    WR_TEXT (envelopeFollowerAmountWarpelRackShiftShift)                                                     \
    WR_TEXT (envelopeFollowerAmountWarpelRackShiftFeedback)                                                  \
    WR_TEXT (envelopeFollowerModeWarpelRack)                                                                 \
    WR_TEXT (envelopeFollowerAttack)                                                                         \
    WR_TEXT (envelopeFollowerAttackCompressor)                                                               \
    WR_TEXT (envelopeFollowerHold)                                                                           \
    WR_TEXT (envelopeFollowerHoldCompressor)                                                                 \
    WR_TEXT (envelopeFollowerRelease)                                                                        \
    WR_TEXT (envelopeFollowerReleaseCompressor)                                                              \
    WR_TEXT (envelopeFollowerAutoRelease)                                                                    \
    WR_TEXT (envelopeFollowerOffset)                                                                         \
    WR_TEXT (envelopeFollowerMakeup)                                                                         \
    WR_TEXT (envelopeFollowerAutoMakeup)                                                                     \
    WR_TEXT (envelopeFollowerDepth)                                                                          \
    WR_TEXT (envelopeFollowerUseSidechainWarpelRack)                                                         \
    WR_TEXT (envelopeFollowerUseSidechainCompressor)                                                         \
    WR_TEXT (envelopeFollowerMonitorInput)                                                                   \
    WR_TEXT (envelopeFollowerMonitorInputCompressor)                                                         \
    WR_TEXT (envelopeFollowerFilterFree)                                                                     \
    WR_TEXT (envelopeFollowerFilterFreeCompressor)                                                           \
    WR_TEXT (envelopeFollowerBandSlider)                                                                     \
    WR_TEXT (envelopeFollowerBandSliderCompressor)                                                           \
    /* Master, band split and module slots */                                                                \
    WR_TEXT (warpelRackMasterMix)                                                                            \
    WR_TEXT (warpelRackBandsplitLowFreq)                                                                     \
    WR_TEXT (warpelRackBandsplitHighFreq)                                                                    \
    WR_TEXT (warpelRackBandsplitLowSlope)                                                                    \
    WR_TEXT (warpelRackBandsplitHighSlope)                                                                   \
    WR_TEXT (warpelRackBandLow)                                                                              \
    WR_TEXT (warpelRackBandMid)                                                                              \
    WR_TEXT (warpelRackBandHigh)                                                                             \
    WR_TEXT (warpelRackBandsplitSoloSelected)                                                                \
    WR_TEXT (warpelRackWarpelButtonOnOffWarpel)                                                              \
    WR_TEXT (warpelRackWarpelButtonOnOffCompressor)                                                          \
    WR_TEXT (warpelRackWarpelButtonOnOffOscilloscope)                                                        \
    WR_TEXT (warpelRackWarpelButtonRemoveWarpel)                                                             \
    WR_TEXT (warpelRackWarpelButtonRemoveCompressor)                                                         \
    WR_TEXT (warpelRackWarpelButtonRemoveOscilloscope)                                                       \
    /* Module screen */                                                                                      \
    WR_TEXT_NAMED (warpelRackWarpelScreenAdd, "warpelName")                                                  \
    WR_TEXT (warpelRackWarpelScreenTeaserTime)                                                               \
    WR_TEXT (warpelRackWarpelScreenTeaserCrush)                                                              \
    WR_TEXT (warpelRackWarpelScreenTeaserFilter)                                                             \
    WR_TEXT (warpelRackWarpelScreenTeaserLiquid)                                                             \
    WR_TEXT (warpelRackWarpelScreenTeaserPan)                                                                \
    WR_TEXT (warpelRackWarpelScreenTeaserReverb)                                                             \
    WR_TEXT (warpelRackWarpelScreenTeaserVolume)                                                             \
    WR_TEXT (warpelRackWarpelScreenTeaserNoise)                                                              \
    WR_TEXT (warpelRackWarpelScreenTeaserWidth)                                                              \
    WR_TEXT (warpelRackWarpelScreenTeaserDrive)                                                              \
    WR_TEXT (warpelRackWarpelScreenTeaserCompressor)                                                         \
    WR_TEXT (warpelRackWarpelScreenTeaserOscilloscope)                                                       \
    WR_TEXT (warpelRackWarpelScreenTeaserShift)                                                              \
    /* Quick presets and start-up preset */                                                                  \
    WR_TEXT (warpelRackQuickPresetTimeHalftime)                                                              \
    WR_TEXT (warpelRackQuickPresetReverbSend)                                                                \
    WR_TEXT (warpelRackQuickPresetVolumeSidechain)                                                           \
    WR_TEXT (warpelRackQuickPresetVolumeTrim)                                                                \
    WR_TEXT (warpelRackStartupPresetSetMainMenuEntry)                                                        \
    WR_TEXT (warpelRackStartupPresetRemoveMainMenuEntry)                                                     \
    WR_TEXT (warpelRackPresetWarpelFilter)                                                                   \
    /* Wave buttons */                                                                                       \
    WR_TEXT (warpelRackWaveButtonsMidiSwitch)                                                                \
    WR_TEXT_NAMED (warpelRackWaveButtonFavoriteHeadline, "warpel")                                           \
    WR_TEXT_NAMED (warpelRackWaveButtonFavorite, "warpel", "index")                                          \
    WR_TEXT_NAMED (warpelRackWaveButtonFavoriteEmpty, "warpel", "index")                                     \
    WR_TEXT_NAMED (warpelRackWaveButtonFactory, "waveTip")                                                   \
    WR_TEXT (warpelRackWaveButtonUserEmptyMidiSwitchOff)                                                     \
    WR_TEXT (warpelRackWaveButtonUserMidiSwitchOff)                                                          \
    WR_TEXT_NAMED (warpelRackWaveButtonUserEmptyMidiSwitchOn, "note", "section")                             \
    WR_TEXT_NAMED (warpelRackWaveButtonUserMidiSwitchOn, "note", "section")                                  \
    WR_TEXT_NAMED (warpelRackWaveButtonUserAssignedMidiSwitchOn, "note", "section")                          \
    /* Module MIDI setup */                                                                                  \
    WR_TEXT_NAMED (warpelRackDialogMidiSetupLinkBox, "warpelNames")                                          \
    WR_TEXT (warpelRackDialogMidiSetupInfoText)                                                              \
    /* Time */                                                                                               \
    WR_TEXT (warpelRackTimeMaxDelayTime)                                                                     \
    WR_TEXT (warpelRackTimeStepMode)                                                                         \
    WR_TEXT (warpelRackTimeBypassedWhilePlaybackStopped)                                                     \
    WR_TEXT (warpelRackTimeOffsetView)                                                                       \
    /* Crush */                                                                                              \
    WR_TEXT (warpelRackCrushBitsDcOffset)                                                                    \
    WR_TEXT (warpelRackCrushSectionBits)                                                                     \
    WR_TEXT (warpelRackCrushSectionDecimate)                                                                 \
    WR_TEXT (warpelRackCrushDither)                                                                          \
    WR_TEXT (warpelRackCrushDamp)                                                                            \
    WR_TEXT (warpelRackCrushJitter)                                                                          \
    WR_TEXT (warpelRackCrushTreble)                                                                          \
    /* Filter */                                                                                             \
    WR_TEXT (warpelRackFilterType)                                                                           \
    WR_TEXT (warpelRackFilterSectionCutoff)                                                                  \
    WR_TEXT (warpelRackFilterSectionResonance)                                                               \
    WR_TEXT (warpelRackFilterStereoOffset)                                                                   \
    WR_TEXT (warpelRackFilterResDrive)                                                                       \
    WR_TEXT (warpelRackFilterClippingCurve)                                                                  \
    WR_TEXT (warpelRackFilterSafeResonance)                                                                  \
    /* Liquid */                                                                                             \
    WR_TEXT (warpelRackLiquidType)                                                                           \
    WR_TEXT (warpelRackLiquidPolarity)                                                                       \
    WR_TEXT (warpelRackLiquidStages)                                                                         \
    WR_TEXT (warpelRackLiquidSectionCenter)                                                                  \
    WR_TEXT (warpelRackLiquidSectionFeedback)                                                                \
    WR_TEXT (warpelRackLiquidStereoOffset)                                                                   \
    /* Noise */                                                                                              \
    WR_TEXT (warpelRackNoiseAvailable)                                                                       \
    WR_TEXT (warpelRackNoiseVolumeTile)                                                                      \
    WR_TEXT (warpelRackNoiseMonoButton)                                                                      \
    WR_TEXT (warpelRackNoiseGainSlider)                                                                      \
    WR_TEXT (warpelRackNoisePitchTile)                                                                       \
    WR_TEXT (warpelRackNoiseNoiseOnlyButton)                                                                 \
    WR_TEXT (warpelRackNoiseFilterHP)                                                                        \
    WR_TEXT (warpelRackNoiseFilterLP)                                                                        \
    WR_TEXT (warpelRackNoiseFilterSlider)                                                                    \
    WR_TEXT (warpelRackNoiseUnavailable)                                                                     \
    WR_TEXT_NAMED (warpelRackNoiseCustomAvailable, "file")                                                   \
    WR_TEXT_NAMED (warpelRackNoiseCustomUnavailable, "file")                                                 \
    WR_TEXT (warpelRackNoiseMissingMenuInfo)                                                                 \
    WR_TEXT_NAMED (warpelRackNoiseFileTooLong, "file")                                                       \
    WR_TEXT_NAMED (warpelRackReverbSampleRateRefused, "rate")                                                \
    /* Pan */                                                                                                \
    WR_TEXT (warpelRackPanMode)                                                                              \
    WR_TEXT (warpelRackPanHaasTime)                                                                          \
    WR_TEXT (warpelRackPanHaasMix)                                                                           \
    WR_TEXT (warpelRackPanSectionPan)                                                                        \
    /* Volume */                                                                                             \
    WR_TEXT (warpelRackVolumeGain)                                                                           \
    WR_TEXT (warpelRackVolumeSectionVolume)                                                                  \
    WR_TEXT (warpelRackVolumeShowSidechain)                                                                  \
    /* Width */                                                                                              \
    WR_TEXT (warpelRackWidthLevel)                                                                           \
    WR_TEXT (warpelRackWidthSectionWidth)                                                                    \
    /* Drive */                                                                                              \
    WR_TEXT (warpelRackDriveSectionDrive)                                                                    \
    WR_TEXT (warpelRackDrivePush)                                                                            \
    WR_TEXT (warpelRackDriveGrip)                                                                            \
    WR_TEXT (warpelRackDriveAccent)                                                                          \
    WR_TEXT (warpelRackDriveInputGain)                                                                       \
    WR_TEXT (warpelRackDriveOutputGain)                                                                      \
    WR_TEXT (warpelRackDriveStyle)                                                                           \
    WR_TEXT (warpelRackDriveTone)                                                                            \
    WR_TEXT (warpelRackDriveTransferCurve)                                                                   \
    /* Oscilloscope */                                                                                       \
    WR_TEXT (warpelRackOscilloscopeGain)                                                                     \
    WR_TEXT (warpelRackOscilloscopeFreeze)                                                                   \
    WR_TEXT (warpelRackOscilloscopeShowViewMode)                                                             \
    /* Wave export and import */                                                                             \
    WR_TEXT (warpelRackMenuEntryExportWaves)                                                                 \
    WR_TEXT (warpelRackExportWavesFileDialogTitle)                                                           \
    WR_TEXT (warpelRackMenuEntryImportWaves)                                                                 \
    WR_TEXT (warpelRackImportWavesFileConfirmDialogTitle)                                                    \
    WR_TEXT (warpelRackImportWavesFileConfirmDialogQuestion)                                                 \
    WR_TEXT (warpelRackImportWavesFileDialogTitle)                                                           \
    WR_TEXT (warpelRackImportWavesFileError)                                                                 \
    /* Custom noise and reverb folders */                                                                    \
    WR_TEXT (warpelRackCustomNoiseMainMenuEntry)                                                             \
    WR_TEXT (warpelRackCustomNoiseDialogTitle)                                                               \
    WR_TEXT (warpelRackCustomNoiseDialogConfirmButtonText)                                                   \
    WR_TEXT (warpelRackCustomNoiseDialogText)                                                                \
    WR_TEXT (warpelRackCannotCreateCustomNoiseFolderErrorTitle)                                              \
    WR_TEXT_NAMED (warpelRackCannotCreateCustomNoiseFolderErrorText, "folder")                               \
    WR_TEXT (warpelRackCustomReverbMainMenuEntry)                                                            \
    WR_TEXT (warpelRackCustomReverbDialogTitle)                                                              \
    WR_TEXT (warpelRackCustomReverbDialogConfirmButtonText)                                                  \
    WR_TEXT (warpelRackCustomReverbDialogText)                                                               \
    WR_TEXT (warpelRackCannotCreateCustomReverbFolderErrorTitle)                                             \
    WR_TEXT_NAMED (warpelRackCannotCreateCustomReverbFolderErrorText, "folder")                              \
    /* Notifications */                                                                                      \
    WR_TEXT (warpelRackNotificationNoMidiTriggersMessage)                                                    \
    WR_TEXT (warpelRackNotificationNoAudioTriggersMessage)                                                   \
    WR_TEXT (warpelRackNotificationNoAudioTriggersDialogTitle)                                               \
    WR_TEXT_NAMED (warpelRackNotificationNoAudioTriggersDialogMessage, "warpelNames")                        \
    WR_TEXT (warpelRackNotificationGlobalSidechainSettingChanged)                                            \
    WR_TEXT (warpelRackNotificationLatencyChanged)                                                           \
    WR_TEXT (warpelRackNotificationMissingNoiseMessage)                                                      \
    WR_TEXT (warpelRackNotificationMissingNoiseDialogTitle)                                                  \
    WR_TEXT (warpelRackNotificationMissingNoiseDialogMessage)                                                \
    /* Colour mode */                                                                                        \
    WR_TEXT (warpelRackColourModeDialogTitle)                                                                \
    WR_TEXT (warpelRackColourModeDialogMessage)                                                              \
    /* Shift */                                                                                              \
    WR_TEXT (warpelRackShiftSectionShift)                                                                    \
    WR_TEXT (warpelRackShiftSectionFeedback)                                                                 \
    WR_TEXT (warpelRackShiftStages)                                                                          \
    WR_TEXT (warpelRackShiftSpread)                                                                          \
    WR_TEXT (warpelRackShiftAntiAlias)                                                                       \
    WR_TEXT (warpelRackShiftDelay)                                                                           \
    WR_TEXT (warpelRackShiftDelaySpread)                                                                     \
    /* Reverb */                                                                                             \
    WR_TEXT (warpelRackReverbDelayTime)                                                                      \
    WR_TEXT (warpelRackReverbDecayTime)                                                                      \
    WR_TEXT (warpelRackReverbClearAtZeroOutput)                                                              \
    WR_TEXT (warpelRackReverbSectionIn)                                                                      \
    WR_TEXT (warpelRackReverbSectionOut)                                                                     \
    WR_TEXT (warpelRackReverbWidth)                                                                          \
    WR_TEXT (warpelRackReverbSize)                                                                           \
    WR_TEXT (warpelRackReverbGatedMode)                                                                      \
    WR_TEXT (warpelRackReverbAvailable)                                                                      \
    WR_TEXT (warpelRackReverbUnavailable)                                                                    \
    WR_TEXT_NAMED (warpelRackReverbCustomAvailable, "file")                                                  \
    WR_TEXT_NAMED (warpelRackReverbCustomUnavailable, "file")                                                \
    WR_TEXT (warpelRackReverbMissingMenuInfo)                                                                \
    /* Delay */                                                                                              \
    WR_TEXT (warpelRackDelayFilterSlider)                                                                    \
    WR_TEXT (warpelRackDelayFilterHP)                                                                        \
    WR_TEXT (warpelRackDelayFilterLP)                                                                        \
    /* Trigger indicator */                                                                                  \
    WR_TEXT (varnoxaMidiTriggerIndicator)                                                                    \
    /* Refused loads */                                                                                      \
    WR_TEXT (loadPresetFailedDamaged)                                                                        \
    WR_TEXT (loadPresetFailedTooLarge)                                                                       \
    WR_TEXT (loadPresetFailedNotAPreset)                                                                     \
    WR_TEXT (loadPresetFailedEmpty)                                                                          \
    WR_TEXT (loadPresetFailedNestedTooDeeply)                                                                \
    WR_TEXT (loadPresetFailedTooManyElements)                                                                \
    WR_TEXT (loadPresetFailedTooManyValues)                                                                  \
    WR_TEXT (loadPresetFailedTooManyEntries)                                                                 \
    WR_TEXT (loadPresetFailedTooManyReferencesInText)                                                        \
    WR_TEXT (loadPresetFailedTooManyReferences)                                                              \
    WR_TEXT (loadPresetFailedUnreadable)                                                                     \
    WR_TEXT (laterVersionStateNotKept)                                                                       \
    WR_TEXT (programFileNotOpened)                                                                           \
    WR_TEXT (programFileTooLarge)                                                                            \
    WR_TEXT (programFileNoProgram)                                                                           \
    WR_TEXT (lastSessionNotRestored)                                                                         \
    WR_TEXT (lastSessionNotRestoredFreshRack)                                                                \
    WR_TEXT (lastSessionNotRestoredStartupSettings)                                                          \
    WR_TEXT (lastSessionCompressedDataDamaged)                                                               \
    WR_TEXT (lastSessionRestored)                                                                            \
    WR_TEXT (lastSessionRestoredWithErrors)                                                                  \
    WR_TEXT_NAMED (lastSessionKeptAside, "path")                                                             \
    WR_TEXT_NAMED (lastSessionNotKeptAside, "reason", "path")                                                \
    WR_TEXT (libraryDamagedTitle)                                                                            \
    WR_TEXT_NAMED (libraryDamagedMessage, "reason", "kept", "damaged")                                       \
    WR_TEXT_NAMED (libraryDamagedKept, "presets", "likes", "packs")                                          \
    WR_TEXT (libraryDamagedNothingKept)                                                                      \
    WR_TEXT_NAMED (libraryFileIsAFolder, "path")                                                             \
    WR_TEXT (libraryOpening)                                                                                 \
    WR_TEXT (libraryBusyTitle)                                                                               \
    WR_TEXT_NAMED (libraryBusyMessage, "seconds")                                                            \
    WR_TEXT_NAMED (presetNotSaved, "reason")                                                                 \
    WR_TEXT (presetNotSavedNoLibrary)                                                                        \
    WR_TEXT (presetNotSavedNotEncoded)                                                                       \
    WR_TEXT_NAMED (presetNotSavedFile, "file", "reason")                                                     \
    WR_TEXT_NAMED (presetNotSavedEntry, "reason")                                                            \
    /* A host's state a wrapper refused */                                                                   \
    WR_TEXT (hostStreamUnseekable)                                                                           \
    WR_TEXT (hostStreamMiscounted)                                                                           \
    WR_TEXT (hostStreamTooLarge)
