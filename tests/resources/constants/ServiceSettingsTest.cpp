#include <gtest/gtest.h>

#include "resources/constants/PreferenceKeys.h"
#include "resources/constants/ServiceSettings.h"
#include "support/TemporaryEnvironment.h"

namespace wr
{
namespace
{
    /** Points the preferences at a fresh temporary folder for one test. */
    class ServiceSettingsTest : public ::testing::Test
    {
    protected:
        void SetUp() override { ASSERT_TRUE (m_preferences.getFolder().isDirectory()); }

        wr::test::TemporaryConfigHome m_preferences{"settings"};
    };
} // namespace

TEST_F (ServiceSettingsTest, DefaultsApplyWhenNothingIsStored)
{
    EXPECT_EQ (ServiceSettings::getWebServiceAddress(), ServiceSettings::defaultWebServiceAddress);
    EXPECT_TRUE (ServiceSettings::getWebServiceAddress().startsWith ("https://"));

    const auto key = ServiceSettings::getCrashLogKey();
    EXPECT_EQ (key.length(), 512);
    EXPECT_TRUE (key.containsOnly ("0123456789abcdef"));

    const auto token = ServiceSettings::getWebServiceAccessToken();
    EXPECT_EQ (token.length(), 32);
    EXPECT_TRUE (token.containsOnly ("abcdefghijklmnopqrstuvwxyz0123456789"));
}

TEST_F (ServiceSettingsTest, UpdatePageEndsWithTheVersion)
{
    EXPECT_EQ (ServiceSettings::getUpdatePageAddress(),
               juce::String (ServiceSettings::defaultWebServiceAddress) + "/update?product=wr&version=3.5.2");

    PreferenceKeys::webServiceAddress.setValue ("https://staging.example.com:8443/");
    EXPECT_EQ (ServiceSettings::getUpdatePageAddress(),
               "https://staging.example.com:8443/update?product=wr&version=3.5.2");
    EXPECT_EQ (ServiceSettings::getTutorialsPageAddress(), "https://staging.example.com:8443/tutorials");
}

TEST_F (ServiceSettingsTest, StoredValuesAreReadAtRunTime)
{
    const auto key = juce::String::repeatedString ("0f", 256);
    PreferenceKeys::crashLogKey.setValue (key);
    PreferenceKeys::webServiceAccessToken.setValue ("abcdefghijklmnopqrstuvwxyz012345");

    EXPECT_EQ (ServiceSettings::getCrashLogKey(), key);
    EXPECT_EQ (ServiceSettings::getWebServiceAccessToken(), "abcdefghijklmnopqrstuvwxyz012345");

    PreferenceKeys::crashLogKey.setValue ("");
    EXPECT_EQ (ServiceSettings::getCrashLogKey(), ServiceSettings::defaultCrashLogKey);
}

TEST_F (ServiceSettingsTest, AddressesThatAreNotPlainHttpsBasesAreIgnored)
{
    for (auto* stored : {"http://www.example.com", "HTTP://www.example.com", "ftp://www.example.com",
                         "https://", "https://user:secret@www.example.com", "https://www.example.com/path",
                         "https://www.example.com?x=1", "https://www.example.com#top", "www.example.com",
                         "https://www.exa mple.com"})
    {
        SCOPED_TRACE (stored);
        PreferenceKeys::webServiceAddress.setValue (stored);
        EXPECT_EQ (ServiceSettings::getWebServiceAddress(), ServiceSettings::defaultWebServiceAddress);
    }
}

TEST_F (ServiceSettingsTest, SecretsOfTheWrongFormFallBackToTheBuiltInOnes)
{
    for (auto* stored : {"0f0f", "not hex at all", ""})
    {
        PreferenceKeys::crashLogKey.setValue (stored);
        EXPECT_EQ (ServiceSettings::getCrashLogKey(), ServiceSettings::defaultCrashLogKey) << stored;
    }

    for (auto* stored : {"SHORT", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", "abcdefghijklmnopqrstuvwxyz01234_"})
    {
        PreferenceKeys::webServiceAccessToken.setValue (stored);
        EXPECT_EQ (ServiceSettings::getWebServiceAccessToken(), ServiceSettings::defaultWebServiceAccessToken)
            << stored;
    }
}
} // namespace wr
