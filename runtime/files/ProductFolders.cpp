/*
 * Derives the product's folder name from its version and display name and composes the per-user
 * paths from it. Data paths go through the maker's folder to the product folder, while documents
 * paths use the maker's folder and the given name.
 */
#include "runtime/files/ProductFolders.h"

#include "runtime/files/XdgFolders.h"

namespace wr
{
juce::String makeProductFolderName (const juce::String& version, const juce::String& displayName)
{
    const auto major = version.upToFirstOccurrenceOf (".", false, false);

    auto name = displayName;

    // "WarpelRack 3" loses "3", then the space; with version "3.5.2" the major "3" is appended
    // below, giving "WarpelRack3".
    while (name.isNotEmpty() &&
           (juce::CharacterFunctions::isDigit (name.getLastCharacter()) || name.getLastCharacter() == ' '))
        name = name.dropLastCharacters (1);

    name = name.removeCharacters (" ");

    if (major != "1")
        name += major;

    return name;
}

juce::String getProductFolderName()
{
    return makeProductFolderName (ProductInfo::programVersion, ProductInfo::displayName);
}

juce::File getMakerDataFolder()
{
    return XdgFolders::getDataHome().getChildFile (ProductInfo::makerFolderName);
}

juce::File getProductDataFolder()
{
    return getMakerDataFolder().getChildFile (getProductFolderName());
}

juce::File getMakerDocumentsFolder (const juce::String& name)
{
    return XdgFolders::getDocumentsFolder().getChildFile (ProductInfo::makerFolderName).getChildFile (name);
}
} // namespace wr
