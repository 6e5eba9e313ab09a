/*
 * Connects a key name to the store file of the product's domain. Each read or write builds its
 * store object afresh, so no value is held between calls; the versioned kinds differ only in the
 * name they pass to the base constructor.
 */
#include "runtime/prefs/PreferenceKey.h"

#include "runtime/files/ProductFolders.h"
#include "runtime/prefs/PreferenceStore.h"

namespace wr
{
PreferenceKey::PreferenceKey (juce::String key) : m_key (std::move (key)) {}

const juce::String& PreferenceKey::getDomain()
{
    // Built on the first call, once even if threads race, as "com.quorvane.warpelrack3".
    static const juce::String domain =
        juce::String (ProductInfo::makerReverseDomain) + "." + getProductFolderName().toLowerCase();
    return domain;
}

juce::String PreferenceKey::getValue() const
{
    return PreferenceStore::forDomain (getDomain()).getValue (m_key);
}

void PreferenceKey::setValue (const juce::String& value) const
{
    // A write the store cannot complete is not reported; readers then see the previous value.
    PreferenceStore::forDomain (getDomain()).setValue (m_key, value);
}

bool PreferenceKey::setValueIf (const std::function<bool (const juce::String& stored)>& accept,
                                const juce::String& value) const
{
    return PreferenceStore::forDomain (getDomain()).setValueIf (m_key, accept, value).accepted;
}

// "size" is stored as "size3.5.2", so a value saved under another version is not found.
PreferenceKeyWithVersion::PreferenceKeyWithVersion (juce::String key)
    : PreferenceKey (key + ProductInfo::programVersion)
{
}

PreferenceKeyWithVersionAndVariant::PreferenceKeyWithVersionAndVariant (juce::String key)
    : PreferenceKey (key + ProductInfo::programVersion + ProductInfo::variant)
{
}
} // namespace wr
