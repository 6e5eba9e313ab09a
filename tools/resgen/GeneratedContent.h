#pragma once

#include <juce_core/juce_core.h>

#include <map>

namespace wr
{
/** The resources whose content the project produces itself, by file name. Each producer is
    seeded, so the same build of the generator always yields the same bytes.

    A new kind of content gets a producer here, added to `generateAllContent`; content written by
    hand as text (catalogues) goes into resources/files/ instead, and pictures are described in
    resources/pictures/. Generated and hand-written files are embedded together, so a name may exist
    in only one place. */
using GeneratedContent = std::map<juce::String, juce::MemoryBlock>;

/** Every generated resource. */
GeneratedContent generateAllContent();

/** "ir_standard_hall_1.wav": the Reverb module's built-in standard hall, a stereo WAV. */
juce::MemoryBlock generateStandardHallImpulseResponse();

/** The factory waves ("<name>.wave"), one per line of the descriptions in factory-waves/. */
GeneratedContent generateFactoryWaves();

/** "DefaultWarpels.fxb" and the quick-preset banks, encoded from the product's documents. */
GeneratedContent generateFactoryBanks();

/** The editor's SVG pictures, one per description in resources/pictures/. */
GeneratedContent generatePictures();

/** The preset library's pack pictures ("lib_*.png" with their "_large" partners, "empty.png"). */
GeneratedContent generateLibraryPictures();
} // namespace wr
