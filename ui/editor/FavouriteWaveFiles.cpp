#include "ui/editor/FavouriteWaveFiles.h"

#include "state/plugin/wave/WaveTransferFormats.h"

#include <optional>
#include <vector>

namespace wr::FavouriteWaveFiles
{
namespace
{
    constexpr int documentVersion = 1;
    /** The document nests a wave's points three levels below its module arrays. */
    constexpr int maxDocumentDepth = 8;

    /** Calls `function (id, slots)` for every module that keeps favourite waves, in id order. */
    template <typename Function>
    void forEachFavouriteModule (WarpelFavoriteWaveHandler& handler, const WarpelWaveConfigs& configs,
                                 Function&& function)
    {
        for (int i = 0; i < kNumWarpelIds; ++i)
        {
            const auto id = static_cast<WarpelId> (i);
            if (!configs.isEnabled (id) || !configs.hasFavouriteWaves (id))
                continue;
            if (auto* slots = handler.getSlots (i))
                function (id, *slots);
        }
    }

    /** The document of the file, or none when the file is not an export file of the version read here. */
    std::optional<juce::var> readDocument (const juce::File& file)
    {
        const auto text = readJsonTextFile (file, maxFileBytes);
        if (!text || text->isEmpty())
            return std::nullopt;
        auto document = parseJsonFromOutside (*text, maxDocumentDepth);
        if (!document || !document->isObject())
            return std::nullopt;
        const auto version = document->getProperty ("version", {});
        if (!(version.isInt() || version.isInt64()) || static_cast<juce::int64> (version) != documentVersion)
            return std::nullopt;
        return document;
    }

    /** What an import does to one slot. */
    struct SlotChange
    {
        WarpelFavoriteWaveSlots::Slot* slot = nullptr;
        int module = 0;
        std::unique_ptr<WaveStateModel> wave; // none: clear the slot
    };

    std::vector<SlotChange> planChanges (WarpelFavoriteWaveHandler& handler, const WarpelWaveConfigs& configs,
                                         const juce::var& document)
    {
        std::vector<SlotChange> changes;
        forEachFavouriteModule (
            handler, configs,
            [&] (WarpelId id, WarpelFavoriteWaveSlots& slots)
            {
                const auto* entries = document.getProperty (configs.getName (id), {}).getArray();
                if (entries == nullptr || entries->size() != WarpelFavoriteWaveSlots::numSlots)
                    return;
                for (int k = 0; k < WarpelFavoriteWaveSlots::numSlots; ++k)
                {
                    const auto& entry = entries->getReference (k);
                    auto wave = entry.isVoid() ? nullptr : waveFromJson (entry);
                    if (!entry.isVoid() && wave == nullptr)
                        continue; // neither a wave nor null: the slot stays
                    changes.push_back (
                        {&slots.slots[static_cast<size_t> (k)], slots.moduleIndex, std::move (wave)});
                }
            });
        return changes;
    }

    /** Applies one change; false when the slot's file could not be written or deleted. */
    bool apply (SlotChange& change)
    {
        auto& slot = *change.slot;
        slot.wave = std::move (change.wave);
        if (slot.wave == nullptr)
        {
            const bool deleted = slot.file.deleteFile();
            if (deleted)
                slot.modificationTime = 0;
            return deleted;
        }
        if (!writeWaveJsonFile (*slot.wave, slot.file))
            return false;
        slot.modificationTime = slot.file.getLastModificationTime().toMilliseconds();
        return true;
    }
} // namespace

juce::var createDocument (WarpelFavoriteWaveHandler& handler, const WarpelWaveConfigs& configs)
{
    juce::DynamicObject::Ptr object (std::make_unique<juce::DynamicObject>().release()); // reference counted
    juce::var document (object.get());
    object->setProperty ("version", documentVersion);
    forEachFavouriteModule (handler, configs,
                            [&] (WarpelId id, WarpelFavoriteWaveSlots& slots)
                            {
                                juce::Array<juce::var> entries;
                                for (const auto& slot : slots.slots)
                                    entries.add (slot.wave != nullptr ? waveToJson (*slot.wave)
                                                                      : juce::var());
                                object->setProperty (configs.getName (id), entries);
                            });
    return document;
}

bool exportToFile (WarpelFavoriteWaveHandler& handler, const WarpelWaveConfigs& configs,
                   const juce::File& file)
{
    const auto text = juce::JSON::toString (createDocument (handler, configs), false, 15);
    // Written beside the target and renamed over it, so that a failed write keeps the old file.
    return file.replaceWithText (text, false, false, "\r\n");
}

ImportResult importFromFile (WarpelFavoriteWaveHandler& handler, const WarpelWaveConfigs& configs,
                             const juce::File& file)
{
    const auto document = readDocument (file);
    if (!document)
        return ImportResult::invalidFile;

    bool allWritten = true;
    for (auto& change : planChanges (handler, configs, *document))
    {
        allWritten = apply (change) && allWritten;
        handler.notifyFileChanged (change.module, change.slot->index);
    }
    return allWritten ? ImportResult::imported : ImportResult::slotFileFailed;
}
} // namespace wr::FavouriteWaveFiles
