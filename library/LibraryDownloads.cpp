/*
 * Builds the fixed lists of sound-file paths, expanding short group descriptions into full
 * relative paths. Each list is a function-local static, made on the first call and returned by
 * reference, so callers share one copy that stays valid until the program ends. Entries that the
 * program generates itself are told apart from downloads by their path suffix alone, with no
 * separate flag.
 */
#include "library/LibraryDownloads.h"

#include "library/LibraryConstants.h"

namespace wr
{
namespace
{
    /** `count` files "<NN> <stem> <n>.wav" in category/subCategory, numbered from `first`. */
    struct Group
    {
        const char* category;
        const char* subCategory;
        const char* stem;
        int count;
    };

    // Appends to the list it is given, so entries passed in `list` come before all groups. The
    // number in front counts from 0 and the one behind the stem from 1: the first Rain entry is
    // "AMBIENCE/01 Rain/00 Rain 1.wav", the eighth "AMBIENCE/01 Rain/07 Rain 8.wav".
    juce::StringArray build (std::initializer_list<Group> groups, juce::StringArray list = {})
    {
        for (auto& g : groups)
            for (int i = 0; i < g.count; ++i)
                list.add (juce::String (g.category) + "/" + g.subCategory + "/" +
                          juce::String (i).paddedLeft ('0', 2) + " " + g.stem + " " + juce::String (i + 1) +
                          ".wav");

        return list;
    }
} // namespace

const juce::StringArray& LibraryDownloads::getOriginalNoisePaths()
{
    static const auto list = build ({{"AMBIENCE", "01 Rain", "Rain", 8},
                                     {"AMBIENCE", "02 Wind", "Wind", 8},
                                     {"AMBIENCE", "03 City", "City", 8},
                                     {"MACHINE", "01 Engine", "Engine", 10},
                                     {"MACHINE", "02 Fan", "Fan", 8},
                                     {"VINYL", "01 Crackle", "Crackle", 12},
                                     {"VINYL", "02 Dust", "Dust", 8},
                                     {"TAPE", "01 Hiss", "Hiss", 10},
                                     {"TAPE", "02 Flutter", "Flutter", 10}});
    return list;
}

const juce::StringArray& LibraryDownloads::getAddedNoisePaths()
{
    static const auto list = build ({{"CYMBAL", "01 Crash", "Crash", 8},
                                     {"CYMBAL", "02 Ride", "Ride", 8},
                                     {"CYMBAL", "03 Hat", "Hat", 8},
                                     {"PERCUSSION", "01 Shaker", "Shaker", 9},
                                     {"PERCUSSION", "02 Tambourine", "Tambourine", 8}});
    return list;
}

const juce::StringArray& LibraryDownloads::getImpulseResponsePaths()
{
    // The second argument seeds the list, which puts the two generated entries first. They take
    // their ending from the same constant that `isGenerated` tests, so changing the suffix keeps
    // both in step.
    static const auto list =
        build ({{"01 HALL", "01 Bright", "Bright Hall", 9},
                {"01 HALL", "02 Warm", "Warm Hall", 8},
                {"02 EPIC", "01 Cathedral", "Cathedral", 12},
                {"02 EPIC", "02 Canyon", "Canyon", 11},
                {"03 SPECIAL", "01 Spring", "Spring", 10},
                {"03 SPECIAL", "02 Plate", "Plate", 9},
                {"04 MECHANICAL", "01 Pipe", "Pipe", 13},
                {"04 MECHANICAL", "02 Tank", "Tank", 12},
                {"05 ROOM", "01 Small", "Small Room", 9},
                {"05 ROOM", "02 Studio", "Studio", 9},
                {"06 NON-LINEAR", "01 Gated", "Gated", 12},
                {"06 NON-LINEAR", "02 Reverse", "Reverse", 12}},
               {"01 HALL/00 Standard/00 Off 0" + LibraryConstants::generatedFileSuffix,
                "01 HALL/00 Standard/00 Standard Hall 1 0" + LibraryConstants::generatedFileSuffix});
    return list;
}

const juce::StringArray& LibraryDownloads::getOutdatedImpulseResponseMarkers()
{
    // Neither name occurs in `getImpulseResponsePaths`, so the current list is never taken for the
    // outdated one. Keep it so when adding groups there.
    static const juce::StringArray list{"01 HALL/02 Textured/00 Thin Hall Thin-Medium_042.wav",
                                        "02 EPIC/10 Modern/00 Wall Of Sound r12.wav"};
    return list;
}

bool LibraryDownloads::isGenerated (const juce::String& path)
{
    return path.endsWith (LibraryConstants::generatedFileSuffix);
}
} // namespace wr
