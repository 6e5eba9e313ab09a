#pragma once

#include <juce_core/juce_core.h>

namespace wr
{
/** Names and words that the preset library, its queries and the library sync share. Each is one
    inline object, built once under its guard by the first unit that uses it, and read-only
    afterwards from any thread. The web service's access token is a setting, not a constant: see
    "resources/constants/ServiceSettings.h". */
namespace LibraryConstants
{
    //==============================================================================================
    // Tables.
    inline const juce::String infoTable{"info"};
    inline const juce::String presetTable{"presets"};
    inline const juce::String packPositionTable{"pack_positions"};
    inline const juce::String packTable{"packs"};
    /** The download table before 2023-09-27: noise files only, no kind column. */
    inline const juce::String oldDownloadTable{"files"};
    inline const juce::String downloadTable{"files1"};
    inline const juce::String commandQueueTable{"queue"};

    //==============================================================================================
    // SQL comparison operators, pooled identifiers; filters accept only these.
    namespace Relations
    {
        inline const juce::Identifier equal{"=="};
        inline const juce::Identifier notEqual{"!="};
        inline const juce::Identifier less{"<"};
        inline const juce::Identifier greater{">"};
        inline const juce::Identifier lessOrEqual{"<="};
        inline const juce::Identifier greaterOrEqual{">="};
        inline const juce::Identifier like{"LIKE"};
        inline const juce::Identifier notLike{"NOT LIKE"};

        /** True for the eight relations above. */
        inline bool isRelation (const juce::Identifier& r)
        {
            return r == equal || r == notEqual || r == less || r == greater || r == lessOrEqual ||
                   r == greaterOrEqual || r == like || r == notLike;
        }

        inline bool isPattern (const juce::Identifier& r)
        {
            return r == like || r == notLike;
        }
    } // namespace Relations

    //==============================================================================================
    // Characters allowed in the library's text fields.
    /** Names: letters, blank, digits and "()-|&" (68 characters). */
    inline const juce::String nameCharacters{
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789()-|&"};
    /** The longest name the library's name fields take. */
    inline constexpr int maxNameLength = 24;
    /** The longest pack name: a category, "@" and the pack's own name. */
    inline constexpr int maxPackNameLength = 60;
    /** The longest teaser text of a pack. */
    inline constexpr int maxTeaserLength = 160;
    /** Longer texts: letters, blank, digits, "()-_", line breaks and ",;.:/!'\"" (77 characters). */
    inline const juce::String textCharacters{
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789()-_\n\r,;.:/!'\""};

    //==============================================================================================
    // Words of the synchronisation protocol.
    inline const juce::String commandNew{"new"};
    inline const juce::String commandUpdate{"update"};
    inline const juce::String commandDelete{"delete"};
    inline const juce::String suffixBegin{"__begin"};
    inline const juce::String suffixPart{"__part"};
    inline const juce::String suffixEnd{"__end"};
    inline const juce::String commandNewBegin{commandNew + suffixBegin};
    inline const juce::String commandNewPart{commandNew + suffixPart};
    inline const juce::String commandNewEnd{commandNew + suffixEnd};
    inline const juce::String actionGetDatabase{"get_db"};
    inline const juce::String actionGetFiles{"get_files"};
    inline const juce::String keyFileHashes{"file_hashes"};
    inline const juce::String actionGetUsername{"get_username"};
    /** A user name that is not taken over from the service. */
    inline const juce::String unknownUsername{"Unknown"};
    /** The request action that uploads the queued commands (not the table of the same text). */
    inline const juce::String actionQueue{"queue"};
    inline const juce::String keyCommand{"command"};
    inline const juce::String keyTable{"table"};
    inline const juce::String keyRowKey{"row_key"};
    inline const juce::String keyRowSubkey{"row_subkey"};
    inline const juce::String keyColumnPrefix{"column_"};
    inline const juce::String keyFileData{"file_data"};
    inline const juce::String keyEmail{"email"};

    //==============================================================================================
    // Other constants.
    /** The library key (hash) of the built-in initial preset; the default library archive stores
        the initial preset under it. */
    inline const juce::String initialPresetKey{"5f0c2b7e9a1d4c3b8e6f7a2d1c0b9e8f"};
    inline const juce::String generatedFileSuffix{".generated"};
    inline const juce::String showcasePackName{"Showcase"};
    /** The part name of a preset line's like button (not the SQL operator of the same text). */
    inline const juce::Identifier likeButtonPart{"LIKE"};
    inline constexpr juce::uint32 darkColour = 0xff0f0f12;
} // namespace LibraryConstants
} // namespace wr
