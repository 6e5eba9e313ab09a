#pragma once

#include "state/legacy/LegacyBankState.h"
#include "state/persist/LoadReport.h"
#include "state/persist/PluginStateLoader.h"

#include <juce_core/juce_core.h>

#include <type_traits>
#include <utility>

namespace wr
{
template <class Traits> class PluginStateTransmitterOf;

/** Recognises legacy banks and program chunks: a first 32-bit word (little-endian, signed) below 14.

    A document type reads them when its traits convert such data into a tree of one of its versions:
        static LegacyDocument readLegacyDocument (const void* data, int32_t size,
                                                  const juce::String& productFolderName,
                                                  const LegacyBuiltInWaves* waves);
    Without that, or when the data cannot be converted, the chunk is refused with "Legacy document not
    supported.", so that such data never reaches another loader and a failed conversion never loads a
    default document. */
template <class Traits> class LegacyBankStateLoader : public PluginStateLoaderOf<Traits>
{
public:
    using Base = PluginStateLoaderOf<Traits>;
    using Request = typename Base::Request;
    using Result = typename Base::Result;
    using Owner = PluginStateTransmitterOf<Traits>;

    static constexpr int32_t firstCurrentFormat = 14;

    explicit LegacyBankStateLoader (Owner& owner) : m_owner (owner) {}

    bool canLoad (const Request& request) override
    {
        if (request.m_data == nullptr || request.m_size < 4)
            return false;
        const auto word = static_cast<int32_t> (juce::ByteOrder::littleEndianInt (request.m_data));
        return word < firstCurrentFormat;
    }

    Result load (const Request& request) override
    {
        Result result;
        if constexpr (readsLegacy<Traits> (0))
        {
            if (canLoad (request))
            {
                auto& context = m_owner.getContext();
                auto converted = Traits::readLegacyDocument (request.m_data, request.m_size,
                                                             context.getProductFolderName(),
                                                             context.getLegacyBuiltInWaves());
                if (converted.tree.isValid())
                {
                    // The request's name wins; else the program keeps the name stored in the record.
                    auto named = request;
                    if (named.m_programName.isEmpty())
                        named.m_programName = converted.recordName;
                    result = m_owner.decodeConvertedDocument (named, converted.tree);
                    result.m_warnings.addArray (converted.warnings);
                    result.m_legacy = true;
                    return result;
                }
                result.m_errors = converted.errors;
                result.m_refusal = refusalOf (converted.refusal);
                return result;
            }
        }
        result.m_errors.add (LoadReport::legacyNotSupported);
        result.m_refusal = LoadRefusal::notAPreset;
        return result;
    }

private:
    static LoadRefusal refusalOf (LegacyDocument::Refusal refusal)
    {
        switch (refusal)
        {
        case LegacyDocument::Refusal::unknownKind:
            return LoadRefusal::notAPreset;
        case LegacyDocument::Refusal::tooLong:
            return LoadRefusal::tooLarge;
        default:
            return LoadRefusal::damaged;
        }
    }

    template <class T>
    static constexpr auto readsLegacy (int)
        -> decltype (T::readLegacyDocument (nullptr, 0, juce::String(), nullptr), bool())
    {
        return true;
    }
    template <class T> static constexpr bool readsLegacy (...) { return false; }

    Owner& m_owner;
};
} // namespace wr
