/*
 * Checks how folder names and locations are derived from the product version, the environment and
 * user-dirs.dirs. The tests point HOME and the XDG variables into a temporary folder, so the
 * expected paths don't depend on the account that runs them. The getters only compute paths and
 * create nothing.
 */
#include <gtest/gtest.h>

#include "runtime/files/HiddenFiles.h"
#include "runtime/files/ProductFolders.h"
#include "runtime/files/XdgFolders.h"
#include "support/TemporaryEnvironment.h"

namespace wr
{
TEST (ProductFolders, ProductFolderName)
{
    EXPECT_EQ (getProductFolderName(), juce::String ("WarpelRack3"));
    // The number at the end of the name and the spaces are dropped, then the major version is
    // appended unless it is 1. So "Big Rack 7 " with 12.1 becomes BigRack12.
    EXPECT_EQ (makeProductFolderName ("1.0.4", "WarpelRack 3"), juce::String ("WarpelRack"));
    EXPECT_EQ (makeProductFolderName ("12.1", "Big Rack 7 "), juce::String ("BigRack12"));
}

TEST (ProductFolders, FoldersFollowTheXdgBaseDirectories)
{
    const wr::test::TemporaryFolder folder ("xdg");
    const auto& temp = folder.getFolder();

    wr::test::ScopedEnvironment environment;
    environment.set ("HOME", temp.getChildFile ("home").getFullPathName());
    environment.set ("XDG_DATA_HOME", temp.getChildFile ("data").getFullPathName());
    environment.set ("XDG_CONFIG_HOME", temp.getChildFile ("config").getFullPathName());

    EXPECT_EQ (getMakerDataFolder(), temp.getChildFile ("data/Quorvane"));
    EXPECT_EQ (getProductDataFolder(), temp.getChildFile ("data/Quorvane/WarpelRack3"));
    EXPECT_EQ (XdgFolders::getConfigHome(), temp.getChildFile ("config"));

    // Without user-dirs.dirs the documents folder is ~/Documents.
    EXPECT_EQ (getMakerDocumentsFolder ("WarpelRack 3 User Reverbs"),
               temp.getChildFile ("home/Documents/Quorvane/WarpelRack 3 User Reverbs"));

    temp.getChildFile ("config").createDirectory();
    // The $HOME inside the file has to be replaced by the current HOME value for the path to
    // match.
    temp.getChildFile ("config/user-dirs.dirs")
        .replaceWithText ("# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    EXPECT_EQ (getMakerDocumentsFolder ("WarpelRack 3 User Noises"),
               temp.getChildFile ("home/Dokumente/Quorvane/WarpelRack 3 User Noises"));

    // Relative values are not valid XDG folders and fall back to the defaults.
    environment.set ("XDG_DATA_HOME", "relative/data");
    // An empty value is treated like an unset one.
    environment.set ("XDG_CONFIG_HOME", {});
    EXPECT_EQ (XdgFolders::getDataHome(), temp.getChildFile ("home/.local/share"));
    EXPECT_EQ (XdgFolders::getConfigHome(), temp.getChildFile ("home/.config"));

    // Nothing above created a folder.
    EXPECT_FALSE (temp.getChildFile ("data").exists());
}

// The base-directory rules take only a path that starts at "/": any other, "~" and "~/..." among them (which
// JUCE's files would expand to a home), is ignored for the default.
TEST (ProductFolders, AConfigHomeThatIsNoAbsolutePathIsIgnored)
{
    const wr::test::TemporaryFolder folder ("xdg");
    const auto home = folder.getFolder().getChildFile ("home");
    wr::test::ScopedEnvironment environment;
    environment.set ("HOME", home.getFullPathName());
    // The "$HOME" row is literal text, since nothing expands variables inside an environment
    // value.
    for (const char* value : {"", "config", "./config", "~", "~/config", "~root/config", "$HOME/config"})
    {
        SCOPED_TRACE (value);
        environment.set ("XDG_CONFIG_HOME", value);
        EXPECT_EQ (XdgFolders::getConfigHome(), home.getChildFile (".config"));
    }
    // An absolute path is accepted again, so the defaults above came from the values and not from
    // ignoring the variable.
    environment.set ("XDG_CONFIG_HOME", folder.getFolder().getChildFile ("config").getFullPathName());
    EXPECT_EQ (XdgFolders::getConfigHome(), folder.getFolder().getChildFile ("config"));
}

// Only the last part of the path decides, so a visible file inside a hidden folder is not hidden.
// The files need not exist.
TEST (ProductFolders, HiddenFilesStartWithADot)
{
    EXPECT_TRUE (isHiddenFile (juce::File ("/tmp/.secret")));
    EXPECT_FALSE (isHiddenFile (juce::File ("/tmp/.config/visible")));
    EXPECT_FALSE (isHiddenFile (juce::File ("/tmp/plain.wav")));
}
} // namespace wr
