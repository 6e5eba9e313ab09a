// Anchor translation unit: the JUCE module sources are added by the module targets.
