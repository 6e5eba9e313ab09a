#include "resources/constants/ServiceSettings.h"

#include "resources/constants/PreferenceKeys.h"
#include "runtime/files/ProductFolders.h"

namespace wr
{
namespace ServiceSettings
{
    const char* const defaultWebServiceAddress = "https://www.quorvane.com";

    const char* const defaultCrashLogKey =
        "8cd5f3ed7199c558ece898bcd3ab8d557605776f7665dfa886e1f0d330f24bbb42eaafc15dc57374bd290b22424858db"
        "15e8263dbfaf601296b94de828ee4b73a26d368382fb8b896137ab20cf874e7b051201860906907be9034ebf232fc476"
        "e1cf56a53fc5ec0be8f213157150dec20ed6a92399c589f7077216f2bce4be73b919eab507b45db083b4242e2ca3c8a4"
        "4370d12c9d4e54f325da3ecf1b69fc3a46852095b266bafa60d1658ea7fa867062d2b058095308ee2f5a17b4a9b0b2d5"
        "7ee536d5e80863e6557c0d8276e8dab1d4f8ffd6c43f06cb332ae7b0eab5a9c330cc22666f2d2c96e5a2256fbbaf9044"
        "958cc4ea97db15e1790871d8f62a70a8";

    const char* const defaultWebServiceAccessToken = "dqhoyh9h4veosky7j2eyeejpg7qi2p57";

    namespace
    {
        /** The stored value when it passes the check, else the built-in one. */
        template <typename Check>
        juce::String readChecked (const PreferenceKey& key, const char* defaultValue, Check&& isValid)
        {
            const auto stored = key.getValue().trim();
            return stored.isNotEmpty() && isValid (stored) ? stored : juce::String (defaultValue);
        }

        bool isBaseAddress (const juce::String& text)
        {
            // Only "https://host[:port]": no downgrade to plain HTTP, and nothing (path, query,
            // credentials) that would change what the composed addresses point at.
            if (!text.startsWith ("https://"))
                return false;

            const auto authority = text.substring (8);
            return authority.isNotEmpty() &&
                   authority.containsOnly (
                       "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-:") &&
                   !authority.startsWithChar ('.') && !authority.startsWithChar (':');
        }
    } // namespace

    juce::String getWebServiceAddress()
    {
        return readChecked (PreferenceKeys::webServiceAddress, defaultWebServiceAddress,
                            [] (const juce::String& text)
                            { return isBaseAddress (text.trimCharactersAtEnd ("/")); })
            .trimCharactersAtEnd ("/");
    }

    juce::String getUpdatePageAddress()
    {
        return getWebServiceAddress() + "/update?product=wr&version=" + ProductInfo::programVersion;
    }

    juce::String getTutorialsPageAddress()
    {
        return getWebServiceAddress() + "/tutorials";
    }

    juce::String getCrashLogKey()
    {
        return readChecked (PreferenceKeys::crashLogKey, defaultCrashLogKey,
                            [] (const juce::String& text)
                            { return text.length() == 512 && text.containsOnly ("0123456789abcdefABCDEF"); });
    }

    juce::String getWebServiceAccessToken()
    {
        return readChecked (PreferenceKeys::webServiceAccessToken, defaultWebServiceAccessToken,
                            [] (const juce::String& text) {
                                return text.length() == 32 &&
                                       text.containsOnly ("abcdefghijklmnopqrstuvwxyz0123456789");
                            });
    }
} // namespace ServiceSettings
} // namespace wr
