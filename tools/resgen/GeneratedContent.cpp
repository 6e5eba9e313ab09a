/*
 * Runs the producers one after another and gathers their results into one map keyed by file name.
 */
#include "GeneratedContent.h"

namespace wr
{
GeneratedContent generateAllContent()
{
    GeneratedContent content;
    content["ir_standard_hall_1.wav"] = generateStandardHallImpulseResponse();
    // A merge never overwrites: if two producers yield the same name, the earlier one's bytes
    // stay.
    content.merge (generateFactoryWaves());
    content.merge (generateFactoryBanks());
    content.merge (generatePictures());
    content.merge (generateLibraryPictures());
    return content;
}
} // namespace wr
