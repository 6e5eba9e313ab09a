#pragma once

#include "runtime/files/FilePathProvider.h"
#include "state/model/LimitedIntState.h"
#include "state/model/SimpleStateModel.h"

#include <cstdint>

namespace wr
{
/** The setting that names a file chosen from a provider's list.

    Its value is the file's path text, the key under which the provider lists it; documents store only
    that text. As a limited int it is a position in the provider's numbered entries: 0 means no file,
    position p stands for entry number p - 1. The file path manager attaches the provider registered under
    the setting's provider key; the limited-int view must not be used while none is attached. Positions are
    valid until the provider rescans; the stored text stays valid.
*/
class FileStateModel : public SimpleStateModel<juce::String>, public LimitedIntState
{
public:
    /** The type flag by which file states are recognised while a document is walked. */
    static constexpr std::uint32_t fileStateTypeFlag = 0x800000;

    explicit FileStateModel (juce::String providerKey, const juce::String& initial = {});

    std::uint32_t getTypeFlags() const override { return fileStateTypeFlag; }

    int getIndex() const override { return m_index; }

    /** The position of the current path text: its entry's number plus 1, or 0 when the provider does not
        list it (or lists it without a number). */
    int getValue() const override;

    /** The provider's count of numbers handed out, plus 1. */
    int getLimit() const override;

    /** 1: the first numbered entry. */
    int getDefault() const override { return 1; }

    /** Chooses the entry at a position; a position with no entry stores the empty text. */
    void setValue (int position, StateUpdateContext context) override;
    void setValue (int position) override { setValue (position, StateUpdateContext (0)); }

    StateValueListener* createLimitedIntListener (bool callNow, LimitedIntState::Function function) override;

    StateModel* getModel() override { return this; }

    /** The path text. */
    const juce::String& getPathText() const noexcept { return m_value; }

    FilePathProvider* getProvider() const noexcept { return m_provider; }
    void setProvider (FilePathProvider* provider) noexcept { m_provider = provider; }
    const juce::String& getProviderKey() const noexcept { return m_providerKey; }

    FilePathProvider* m_provider = nullptr;
    juce::String m_providerKey;
};
} // namespace wr
