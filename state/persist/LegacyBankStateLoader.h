#pragma once

#include "state/persist/LoadReport.h"
#include "state/persist/PluginStateLoader.h"

#include <juce_core/juce_core.h>

/** Recognises legacy banks and program chunks: a first 32-bit word (little-endian, signed) below 14.

    The conversion of legacy chunks into a document needs the document description's "Legacy" version;
    while no such version is registered every recognised chunk is refused with "Legacy document not
    supported.", so that such data never reaches another loader. */
template <class Traits> class LegacyBankStateLoader : public PluginStateLoaderOf<Traits>
{
public:
    using Base = PluginStateLoaderOf<Traits>;
    using Request = typename Base::Request;
    using Result = typename Base::Result;

    static constexpr int32_t firstCurrentFormat = 14;

    bool canLoad (const Request& request) override
    {
        if (request.m_data == nullptr || request.m_size < 4)
            return false;
        const auto word = static_cast<int32_t> (juce::ByteOrder::littleEndianInt (request.m_data));
        return word < firstCurrentFormat;
    }

    Result load (const Request&) override
    {
        Result result;
        result.m_errors.add (LoadReport::legacyNotSupported);
        return result;
    }
};
