#pragma once

#include "state/persist/DocumentVersions.h"
#include "state/persist/KeptRoom.h"
#include "state/persist/LegacyBankStateLoader.h"
#include "state/persist/LoadReport.h"
#include "state/persist/PluginStateLoader.h"
#include "state/persist/BinaryTreeWriter.h"
#include "state/codec/UnreadElements.h"
#include "state/codec/ValueTreeEncoder.h"
#include "state/persist/StateContainer.h"
#include "state/persist/RepairWarnings.h"
#include "state/persist/StoredValueText.h"
#include "state/model/StoredRangeWalk.h"
#include "runtime/text/OutsideText.h"

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace wr
{
/** What the transmitter needs of the context that owns it. The product context implements it over its text
    catalogue, its event factory and its environments; the state layer cannot reach those itself. */
template <class Traits> class PluginStateTransmitterContext
{
public:
    using Result = typename PluginStateLoaderOf<Traits>::Result;

    virtual ~PluginStateTransmitterContext() = default;

    /** The catalogue text of a key. */
    virtual juce::String getText (const juce::String& key) = 0;
    /** Posts a string event (id and text) for delivery on the message thread, without delay. */
    virtual void postStringEvent (int id, const juce::String& text) = 0;
    /** A new environment for documents loaded on behalf of the named requester. */
    virtual std::shared_ptr<typename Traits::Environment>
    createStateModelEnvironment (const juce::String& name) = 0;
    /** Adapts a loaded document before it is applied. */
    virtual void prepareLoadedDocument (Result&) {}
    /** The product's folder name ("WarpelRack3") and version ("3.5.2") stamped into saved documents. */
    virtual juce::String getProductFolderName() const = 0;
    virtual juce::String getProductVersion() const = 0;
    /** The built-in waves that legacy programs select by number; none leaves such waves empty (with a
        warning). */
    virtual const LegacyBuiltInWaves* getLegacyBuiltInWaves() const { return nullptr; }
};

/** The side of the plug-in a transmitter loads into: where root updates are posted. */
template <class Traits> class PluginStateUpdateTarget
{
public:
    virtual ~PluginStateUpdateTarget() = default;
    /** Posts a forced root update (kind 5) that copies source into the side's document when the side drains
        its queue, and gives the side's document the dirty flag of source (cleared by a load), which the
        forced copy alone would leave as it was. */
    virtual void postRootUpdate (std::shared_ptr<typename Traits::Document> source) = 0;
};

/** Writes the whole document to bytes and reads it back. Every save and every load passes through it: it
    owns the loaders of the stored containers, picks the first that accepts the data and, on success, hands
    the loaded document to its bound side as one root update. The transmitter is itself the loader of the
    binary container. Loads never throw and never touch the bound document; a failed load says why. */
template <class Traits> class PluginStateTransmitterOf : public PluginStateLoaderOf<Traits>
{
public:
    using Loader = PluginStateLoaderOf<Traits>;
    using Request = typename Loader::Request;
    using Result = typename Loader::Result;
    using Document = typename Traits::Document;
    using Services = typename Traits::Services;
    using Context = PluginStateTransmitterContext<Traits>;
    using UpdateTarget = PluginStateUpdateTarget<Traits>;

    enum class Format : int32_t
    {
        Binary = 0,
        Zip = 1,
        Xml = 2,
        ZipFile = 3
    };

    /** What a save is given; built by each saving caller on its stack. */
    struct SaveRequest
    {
        explicit SaveRequest (juce::MemoryBlock& destination) : m_destination (destination) {}

        /** The encoded bytes are appended to it. */
        juce::MemoryBlock& m_destination;
        /** When not empty, the saved program name (and the copy's). */
        juce::String m_programName;
        /** When present, the "ProgramTag" property instead of the copy's own tag. */
        std::optional<juce::String> m_programTag;
        std::shared_ptr<Services> m_services;
        /** A freshly constructed document that receives the stamped copy of the bound one, for a caller
            that wants the copy; none saves the bound document without copying it. */
        std::shared_ptr<Document> m_state;
        /** With a copy (m_state): called with it once it holds the bound document, before it is stamped and
            written, for what the caller knows the bound document is about to take. */
        std::function<void (Document&)> m_completeCopy;
        /** Milliseconds since 1970; 0 writes no "timestamp". */
        int64_t m_timestamp = 0;
        /** The container of this save alone; none uses the transmitter's current format. Carried by the
            request so that a save in another format never changes what a concurrent save writes. */
        std::optional<Format> m_format;
    };

    /** The side the transmitter works on. */
    struct Binding
    {
        UpdateTarget* m_updateTarget = nullptr;
        Document* m_document = nullptr;
    };

    explicit PluginStateTransmitterOf (Context& context)
        : m_context (context), m_legacyLoader (*this), m_nullLoader (*this), m_xmlLoader (*this),
          m_zipFileLoader (*this, StateContainer::zipFilePrefix, StateContainer::isZipFile, unpackZipFile),
          m_zipLoader (*this, StateContainer::zipPrefix, StateContainer::isZip, unpackZip)
    {
        m_loaders = {this, &m_nullLoader, &m_zipLoader, &m_zipFileLoader, &m_xmlLoader, &m_legacyLoader};
        m_versions = Traits::getVersionTable();
        m_versions.sortNatural();
        m_currentVersion = m_versions.isEmpty() ? juce::String() : m_versions[m_versions.size() - 1];
    }

    ~PluginStateTransmitterOf() override = default;

    PluginStateTransmitterOf (const PluginStateTransmitterOf&) = delete;
    PluginStateTransmitterOf& operator= (const PluginStateTransmitterOf&) = delete;

    Context& getContext() const { return m_context; }

    /** Binds the transmitter to a side, replacing an earlier binding. */
    void bind (std::unique_ptr<Binding> binding) { m_binding = std::move (binding); }
    const Binding* getBinding() const { return m_binding.get(); }

    void setInitialRequest (const Request& request) { m_initialRequest = request; }
    void setStartupRequest (const Request& request) { m_startupRequest = request; }
    const Request& getInitialRequest() const { return m_initialRequest; }
    const Request& getStartupRequest() const { return m_startupRequest; }

    /** Names the values a load holds to their ranges as a musician knows them (see `holdToStoredRanges`);
        none names them by their paths alone. Set before the first load: every load reads it, on whatever
        thread it runs. */
    void setKnownValueNamer (KnownValueNamer namer) { m_knownValues = std::move (namer); }
    const KnownValueNamer& getKnownValueNamer() const noexcept { return m_knownValues; }

    /** What the loads of the bound document could not read, which its saves write back (see
        `keepUnreadElements`); null for none. */
    std::shared_ptr<const UnreadElements> getUnreadElements() const
    {
        std::lock_guard<std::mutex> lock (m_unreadLock);
        return m_unread;
    }

    Format getFormat() const { return m_format.load(); }
    void setFormat (Format format) { m_format.store (format); }

    const juce::StringArray& getVersions() const { return m_versions; }
    const juce::String& getCurrentVersion() const { return m_currentVersion; }
    const std::vector<Loader*>& getLoaders() const { return m_loaders; }

    /** Loads, applies on success and reports in every case; true exactly when a document was loaded and its
        root update posted. `beforeReport`, when given, sees the verdict (and may add to its texts) once the
        load is applied, before it is reported. */
    bool loadState (const Request& request, const std::function<void (Result&)>& beforeReport = {})
    {
        auto result = runLoaders (request);
        if (result.m_success)
        {
            prepareLoadedState (result);
            Traits::setDirty (*result.m_state, false);
            prepareApply (result);
            applyLoadedState (result);
            keepUnreadElements (result);
        }
        if (beforeReport)
            beforeReport (result);
        reportResult (result);
        return result.m_success;
    }

    /** Loads the startup request when it has data, else the initial request. */
    void loadInitialState()
    {
        loadState (m_startupRequest.m_data != nullptr ? m_startupRequest : m_initialRequest);
    }

    /** Selects the loader, binds a loaded document with its requester's environment and sets the status
        message. */
    Result runLoaders (const Request& request)
    {
        Result result;
        try
        {
            result = selectLoader (m_loaders, request);
            if (result.m_success)
                applyEnvironment (getRequesterName (request.m_requester), result);
        }
        catch (const std::bad_alloc& e)
        {
            result = failure (OutsideText::exceptionText (e), LoadRefusal::tooLarge);
        }
        catch (const std::exception& e)
        {
            // The loaders report every failure they detect; this keeps anything else (a refused upgrade,
            // memory running out) from escaping into the host.
            result = Result();
            result.m_errors.add (OutsideText::exceptionText (e));
        }
        catch (...)
        {
            result = Result();
            result.m_errors.add ("Unknown exception");
        }
        afterLoad (result);

        // A document that loaded with errors is not reported as a clean load; a refused one says why in the
        // status, so that only a document of a later version asks for an update.
        const char* key = !result.m_errors.isEmpty() ? LoadReport::loadPresetWithErrors
                          : result.m_legacy          ? LoadReport::loadPresetLegacy
                                                     : LoadReport::loadPresetSuccess;
        if (!result.m_success)
            key = request.m_requester != LoadingRequester::Default
                      ? LoadReport::statusKeyOf (result.m_refusal)
                      : LoadReport::errorPresetFailedToLoadDefault;
        // A load that is no preset's (the Standalone's last session) is not called one.
        const auto& texts = request.m_refusalTexts;
        if (!result.m_success && texts.headline != nullptr)
        {
            key = texts.headline;
            result.m_refusalHeadline = m_context.getText (texts.headline);
            if (texts.note != nullptr)
                result.m_refusalNote = m_context.getText (texts.note);
        }
        result.m_message = m_context.getText (key);
        return result;
    }

    /** Posts the report of errors and warnings (id 2) when there is one, then the status message (id 1). The
        report's headline gives the same verdict as the status: a loaded document's report is headed by its
        status, a refused one's by "could not be loaded" (or the request's own headline, with its paragraph
        under it). */
    void reportResult (const Result& result)
    {
        const auto report = LoadReport::compose (result.m_errors, result.m_warnings);
        if (report.isNotEmpty())
        {
            const auto headline = result.m_success && result.m_message.isNotEmpty() ? result.m_message
                                  : result.m_refusalHeadline.isNotEmpty()
                                      ? result.m_refusalHeadline
                                      : m_context.getText (LoadReport::errorPresetFailedToLoadHeadline);
            const auto note =
                result.m_refusalNote.isNotEmpty() ? result.m_refusalNote + "\n\n" : juce::String();
            m_context.postStringEvent (LoadReport::reportEventId, headline + "\n" + note + report);
        }
        if (result.m_message.isNotEmpty())
            m_context.postStringEvent (LoadReport::statusMessageEventId, result.m_message);
    }

    /** The first loader of the list that accepts the request loads it. */
    Result selectLoader (const std::vector<Loader*>& loaders, const Request& request)
    {
        for (auto* loader : loaders)
            if (loader->canLoad (request))
                return loader->load (request);
        Result result;
        // The user is told what the data is, or how it begins.
        result.m_errors.add (StateContainer::describeUnknownData (
            request.m_data, request.m_size, Traits::getTypeName().toString(), request.m_refusalTexts.kind));
        result.m_refusal = request.m_size <= 0 ? LoadRefusal::empty : LoadRefusal::notAPreset;
        return result;
    }

    /** Whether a loader of the list accepts the request. */
    bool recognises (const Request& request) const
    {
        for (auto* loader : m_loaders)
            if (loader->canLoad (request))
                return true;
        return false;
    }

    /** Stamps the bound document with the current version and the product, and appends the container of the
        current format to the destination. Given a document in request.m_state, copies the bound document into
        it, stamps the copy and encodes that; without one it encodes the bound document as it is, written
        with the stamps (no copy, no notification, nothing written into the bound document that another
        thread might be reading). The bytes are the same either way. Never fails; the bound document is left
        as it is. */
    void saveState (SaveRequest& request)
    {
        const DocumentStamp stamp{m_currentVersion, m_context.getProductFolderName(),
                                  m_context.getProductVersion()};
        std::shared_ptr<Document> created;
        Document* source = m_binding != nullptr ? m_binding->m_document : nullptr;
        if (request.m_state != nullptr || source == nullptr)
        {
            if (request.m_state == nullptr)
                request.m_state = Traits::createDocument();
            fillSaveCopy (request);
            auto& copy = *request.m_state;
            if (request.m_completeCopy)
                request.m_completeCopy (copy);
            Traits::setVersionInfo (copy, stamp.version, stamp.productName, stamp.productVersion);
            Traits::setRequester (copy, LoadingRequester::Default);
            if (request.m_programName.isNotEmpty())
                Traits::setProgramName (copy, request.m_programName);
            source = &copy;
        }
        auto& document = *source;

        auto services = request.m_services != nullptr ? request.m_services : Traits::createServices();
        prepareSaveServices (*services, document);
        // The bound document (or its copy) is written with what its load could not read; a document of no
        // binding is a new one.
        std::shared_ptr<const UnreadElements> unread;
        if (m_binding != nullptr && m_binding->m_document != nullptr)
            unread = fitKept (document, getUnreadElements(), stamp);
        const UnreadRegistration registration{*services, unread.get()};

        // The root's own properties follow the document's.
        std::vector<std::pair<juce::Identifier, juce::var>> rootProperties{
            {programNameProperty(),
             request.m_programName.isNotEmpty() ? request.m_programName : Traits::getProgramName (document)}};
        const auto tag =
            request.m_programTag.has_value() ? *request.m_programTag : Traits::getProgramTag (document);
        if (tag.isNotEmpty())
            rootProperties.emplace_back (programTagProperty(), tag);
        if (request.m_timestamp != 0)
            rootProperties.emplace_back (timestampProperty(), static_cast<juce::int64> (request.m_timestamp));

        const auto format = request.m_format.value_or (m_format.load());
        if (format == Format::Zip || format == Format::Binary)
        {
            // The binary form is written as the document is encoded, without building its tree.
            BinaryTreeWriter writer;
            for (const auto& [name, value] : rootProperties)
                writer.setRootProperty (name, value);
            Traits::encode (document, services, writer, stamp);
            if (writer.isComplete())
            {
                const auto raw = writer.getBytes();
                if (format == Format::Zip)
                    StateContainer::appendZip (raw.data, raw.size, request.m_destination);
                else
                    request.m_destination.append (raw.data, raw.size);
                return;
            }
        }

        ValueTreeSink sink (format == Format::Xml || format == Format::ZipFile);
        Traits::encode (document, services, sink, stamp);
        auto tree = sink.takeResult();
        for (const auto& [name, value] : rootProperties)
            tree.setProperty (name, value, nullptr);
        switch (format)
        {
        case Format::Zip:
            StateContainer::appendZip (tree, request.m_destination);
            break;
        case Format::ZipFile:
            StateContainer::appendZipFile (tree, request.m_destination, juce::Time::getCurrentTime());
            break;
        case Format::Xml:
            StateContainer::appendXml (tree, request.m_destination);
            break;
        case Format::Binary:
        default:
            StateContainer::appendBinary (tree, request.m_destination);
            break;
        }
        StateContainer::dismantle (tree);
    }

    /** Turns a document tree into a new document: takes the program name and tag out of the tree, refuses
        a missing or unknown version and decodes the rest, upgrading older documents. */
    Result decodeDocument (const Request& request, juce::ValueTree tree)
    {
        const TreeRelease release{tree};
        return decodeTree (request, tree);
    }

    /** The same for a document tree of either form (a juce::ValueTree or a flat tree with a root "version").
     */
    template <class Tree> Result decodeTree (const Request& request, Tree& tree)
    {
        Result result;
        if (!tree.isValid() || tree.getType() != Traits::getTypeName())
        {
            result.m_errors.add (LoadReport::treeInvalid);
            return result;
        }

        // Every version check comes before the document is built: a refused tree costs no more than reading
        // it.
        const auto version = readMetaDataText (tree, "version");
        const auto rootVersion = tree.getProperty (versionProperty());
        const bool rootNamed = tree.hasProperty (versionProperty());
        if (version.isEmpty())
        {
            // A root that names a version while its metadata holds none is told apart: the version is there,
            // only not where a document keeps it.
            const auto rootText = rootNamed ? rootVersion.toString() : juce::String();
            result.m_errors.add (rootText.isEmpty() ? juce::String (LoadReport::versionNotFound)
                                                    : LoadReport::versionOnlyAtRoot (rootText));
            return result;
        }
        // The root's own "version" picks the upgrade path; a name the description does not know cannot be
        // decoded, so it is refused like an unknown metadata version, each time naming the version refused
        // (the product that wrote it may well be this one).
        const bool metaKnown = m_versions.contains (version, false);
        if (!metaKnown || (rootNamed && !m_versions.contains (rootVersion.toString(), false)))
        {
            result.m_errors.add (LoadReport::createdWith (readMetaDataText (tree, "productName"),
                                                          readMetaDataText (tree, "productVersion")));
            result.m_errors.add (LoadReport::unknownVersion (metaKnown ? rootVersion.toString() : version,
                                                             metaKnown, m_currentVersion));
            result.m_refusal =
                isLaterVersion (version) || (rootNamed && isLaterVersion (rootVersion.toString()))
                    ? LoadRefusal::newerVersion
                    : LoadRefusal::damaged;
            return result;
        }

        // A root without its own "version" is read as the newest version, not as a version that decodes
        // nothing (which would load a default document and call it a success).
        if constexpr (std::is_same_v<Tree, juce::ValueTree>)
        {
            if (!tree.hasProperty (versionProperty()))
                tree.setProperty (versionProperty(), m_currentVersion, nullptr);
        }
        if (refusesUpgrade (tree, result))
            return result;

        auto programName = request.m_programName;
        const auto storedName = tree.getProperty (programNameProperty());
        if (storedName.isString() && programName.isEmpty())
            programName = storedName.toString();
        tree.removeProperty (programNameProperty(), nullptr);

        auto services = startLoadedDocument (request, programName, result);
        auto& document = *result.m_state;

        const auto storedTag = tree.getProperty (programTagProperty());
        if (storedTag.isString())
            Traits::setProgramTag (document, storedTag.toString());
        tree.removeProperty (programTagProperty(), nullptr);
        decodeVersion (tree, services, result);
        return result;
    }

    /** Decodes a tree that a converter built from an older stored form (a legacy chunk). The tree names the
        version it was converted into and carries no version of this product in its metadata, so only the
        upgrade from that version is checked. */
    Result decodeConvertedDocument (const Request& request, juce::ValueTree tree)
    {
        Result result;
        if (refusesUpgrade (tree, result))
            return result;
        auto services = startLoadedDocument (request, request.m_programName, result);
        decodeVersion (tree, services, result);
        return result;
    }

    /** Puts a new document stamped with the request's requester and the given program name (if any) into the
        result, and returns the services its loading uses, prepared for the document. */
    std::shared_ptr<Services> startLoadedDocument (const Request& request, const juce::String& programName,
                                                   Result& result)
    {
        result.m_state = Traits::createDocument();
        Traits::setRequester (*result.m_state, request.m_requester);
        if (programName.isNotEmpty())
            Traits::setProgramName (*result.m_state, programName);
        auto services = request.m_services != nullptr ? request.m_services : Traits::createServices();
        prepareLoadServices (*services, request, *result.m_state);
        return services;
    }

    /** Applies a new environment of the named requester to the loaded document and keeps it in the result. */
    void applyEnvironment (const juce::String& requesterName, Result& result)
    {
        auto environment = m_context.createStateModelEnvironment (requesterName);
        if (environment != nullptr && result.m_state != nullptr)
            Traits::applyEnvironment (*environment, *result.m_state);
        result.m_environment = environment;
    }

    // Overridable steps of loading and saving, in the order of the base class's slots.

    /** The default document, stamped with the request's requester and program name. */
    virtual Result createDefaultState (const Request& request)
    {
        Result result;
        auto services = startLoadedDocument (request, request.m_programName, result);
        result.m_services = services;
        result.m_success = true;
        applyEnvironment (getRequesterName (request.m_requester), result);
        return result;
    }

    virtual void prepareApply (Result&) {}

    /** After a load is applied: what it could not read is kept for the saves of the bound document,
        replacing what the document it replaced kept. A load that applies part of the document replaces
        only that part's (`replaceUnreadElements`). */
    virtual void keepUnreadElements (Result& result) { replaceUnreadElements (result.m_unread); }

    void replaceUnreadElements (std::shared_ptr<const UnreadElements> unread)
    {
        // Released outside the lock: a save that holds the old collection may be writing it.
        {
            std::lock_guard<std::mutex> lock (m_unreadLock);
            std::swap (m_unread, unread);
        }
    }

    /** Makes the save copy equal to the bound document. */
    virtual void fillSaveCopy (SaveRequest& request)
    {
        if (m_binding != nullptr && m_binding->m_document != nullptr)
            Traits::assign (*request.m_state, *m_binding->m_document);
    }

    virtual void prepareLoadedState (Result& result) { m_context.prepareLoadedDocument (result); }

    /** Posts the loaded document to the bound side as a forced root update. */
    virtual void applyLoadedState (Result& result)
    {
        if (m_binding != nullptr && m_binding->m_updateTarget != nullptr)
            m_binding->m_updateTarget->postRootUpdate (result.m_state);
    }

    virtual void afterLoad (Result&) {}
    virtual void prepareLoadServices (Services&, const Request&, Document&) {}
    virtual void prepareSaveServices (Services&, Document&) {}

    /** The binary container: the document's type name and a zero byte. */
    bool canLoad (const Request& request) override
    {
        return StateContainer::isBinary (request.m_data, request.m_size, Traits::getTypeName().toString());
    }

    Result load (const Request& request) override
    {
        if (!canLoad (request))
            return {};
        if (static_cast<size_t> (request.m_size) > StateContainer::maxExpandedBytes)
            return failure (LoadReport::documentTooLarge, LoadRefusal::tooLarge);
        FlatTree tree; // left empty where the data does not read
        juce::String damage;
        auto passed = ReaderLimit::none;
        juce::StringArray repairs;
        if (!StateContainer::readBinary (request.m_data, static_cast<size_t> (request.m_size), tree, &damage,
                                         &passed, &repairs))
        {
            // The same limit in the same words as in the XML form; damage says what was cut or damaged.
            if (passed != ReaderLimit::none)
                return failure (StateContainer::describeLimit (passed), LoadReport::refusalOf (passed));
            if (damage.isNotEmpty())
                return failure (damage);
        }
        auto result = decodeFlatTree (request, tree);
        result.m_warnings.addArray (repairs);
        return result;
    }

    /** Decodes a tree read into a flat tree (an empty one where reading failed). A flat tree is much cheaper
       to build, read and release than a juce::ValueTree; the rare root without a "version" of its own (which
        decoding stamps) takes the juce::ValueTree path. */
    Result decodeFlatTree (const Request& request, FlatTree& tree)
    {
        auto root = tree.getRoot();
        if (!root.isValid())
            return decodeDocument (request, juce::ValueTree());
        if (!root.hasProperty (versionProperty()))
            return decodeDocument (request, root.toValueTreeNotingReadAsOther());
        return decodeTree (request, root);
    }

    static const juce::Identifier& programNameProperty()
    {
        static const juce::Identifier id ("ProgramName");
        return id;
    }
    static const juce::Identifier& programTagProperty()
    {
        static const juce::Identifier id ("ProgramTag");
        return id;
    }
    static const juce::Identifier& timestampProperty()
    {
        static const juce::Identifier id ("timestamp");
        return id;
    }
    static const juce::Identifier& versionProperty()
    {
        static const juce::Identifier id ("version");
        return id;
    }

    /** Loads the default document when the request has no data at all. */
    class NullLoader : public Loader
    {
    public:
        explicit NullLoader (PluginStateTransmitterOf& owner) : m_owner (owner) {}
        bool canLoad (const Request& request) override { return request.m_data == nullptr; }
        Result load (const Request& request) override { return m_owner.createDefaultState (request); }

    private:
        PluginStateTransmitterOf& m_owner;
    };

    /** A packed container: its prefix, a zero byte, then packed data that holds another container ("#zip#":
        a zlib stream; "#zipFile#": a ZIP archive whose entry "data" holds it). Damaged packing is refused
        with the same reason in both. */
    class PackedLoader : public Loader
    {
    public:
        using Recognise = bool (*) (const void* data, int size);
        using Unpack = StateContainer::Unpacked (*) (const void* data, size_t size,
                                                     StateContainer::UnpackedBytes& content);

        PackedLoader (PluginStateTransmitterOf& owner, const char* prefix, Recognise recognise, Unpack unpack)
            : m_owner (owner), m_prefixSize (std::strlen (prefix) + 1), m_recognise (recognise),
              m_unpack (unpack)
        {
        }

        bool canLoad (const Request& request) override
        {
            return m_recognise (request.m_data, request.m_size);
        }

        Result load (const Request& request) override
        {
            if (!canLoad (request))
                return {};
            if (request.m_containerDepth >= StateContainer::maxNestedContainers)
                return failure (LoadReport::nestedTooDeeply);

            StateContainer::UnpackedBytes content;
            const auto outcome = m_unpack (static_cast<const char*> (request.m_data) + m_prefixSize,
                                           static_cast<size_t> (request.m_size) - m_prefixSize, content);
            if (outcome == StateContainer::Unpacked::tooLarge)
                return failure (LoadReport::documentTooLarge, LoadRefusal::tooLarge);
            if (outcome != StateContainer::Unpacked::ok || content.isEmpty())
                return failure (m_owner.getContext().getText (
                    LoadReport::compressedDataDamagedKeyOf (request.m_refusalTexts.kind)));

            // Packed once more without a container's mark: no saved preset is, whatever the bytes hold.
            if (StateContainer::isPackedStream (content.getData(), content.getSize()))
                return failure (LoadReport::packedAgain (request.m_refusalTexts.kind),
                                LoadRefusal::notAPreset);

            auto inner = request;
            inner.m_data = content.getData();
            inner.m_size = static_cast<int32_t> (content.getSize());
            inner.m_containerDepth = request.m_containerDepth + 1;
            // Content that no loader takes is named as the container's, not as data of its own, and what it
            // is as the same data unpacked is named (another root's name, how it begins).
            if (!m_owner.recognises (inner))
                return failure (juce::String (LoadReport::packedContentUnknown) + " " +
                                    StateContainer::describeUnknownData (
                                        inner.m_data, inner.m_size, Traits::getTypeName().toString(),
                                        request.m_refusalTexts.kind, "Its content"),
                                LoadRefusal::notAPreset);
            return m_owner.selectLoader (m_owner.getLoaders(), inner);
        }

    private:
        PluginStateTransmitterOf& m_owner;
        size_t m_prefixSize;
        Recognise m_recognise;
        Unpack m_unpack;
    };

    static StateContainer::Unpacked unpackZip (const void* data, size_t size,
                                               StateContainer::UnpackedBytes& content)
    {
        return StateContainer::inflateZlib (data, size, content);
    }

    static StateContainer::Unpacked unpackZipFile (const void* data, size_t size,
                                                   StateContainer::UnpackedBytes& content)
    {
        return StateContainer::extractZipEntry (data, size, StateContainer::zipFileEntryName, content);
    }

    /** XML text whose root element is the document's (see `StateContainer::isXml`). */
    class XmlLoader : public Loader
    {
    public:
        explicit XmlLoader (PluginStateTransmitterOf& owner) : m_owner (owner) {}

        bool canLoad (const Request& request) override
        {
            return StateContainer::isXml (request.m_data, request.m_size, Traits::getTypeName().toString());
        }

        Result load (const Request& request) override
        {
            const auto size = static_cast<size_t> (request.m_size > 0 ? request.m_size : 0);
            // No saved document's text is longer than what an unpacked container may hold.
            if (size > StateContainer::maxExpandedBytes)
                return failure (LoadReport::documentTooLarge, LoadRefusal::tooLarge);
            FlatTree tree; // left empty where the text does not read
            juce::StringArray repairs;
            auto passed = ReaderLimit::none;
            juce::String damage;
            StateContainer::readXml (request.m_data, size, tree, &repairs, &passed, &damage);
            if (passed != ReaderLimit::none)
                return failure (StateContainer::describeLimit (passed), LoadReport::refusalOf (passed));
            if (damage.isNotEmpty())
                return failure (damage);
            auto result = m_owner.decodeFlatTree (request, tree);
            result.m_warnings.addArray (repairs);
            return result;
        }

    private:
        PluginStateTransmitterOf& m_owner;
    };

private:
    /** Refuses a tree whose root version this build cannot upgrade, with the reason in the result, before
        any step touches the tree or a document is built. */
    template <class Tree> static bool refusesUpgrade (const Tree& tree, Result& result)
    {
        const auto refusal = Traits::checkVersion (tree.getProperty (versionProperty()).toString());
        if (refusal.isEmpty())
            return false;
        result.m_errors.add (refusal);
        return true;
    }

    /** Decodes the tree, of a version that `refusesUpgrade` let through, into the result's document,
        upgrading it from the version it names. */
    template <class Tree>
    void decodeVersion (const Tree& tree, const std::shared_ptr<Services>& services, Result& result)
    {
        // A document is outside input: a number beyond what its setting can hold would reach the audio as it
        // is (a mix of 1000, a wave level of 1e38), so each is held to its range and named in the warnings.
        StoredRangeReadings readings;
        DecodeRepairs repairs;
        auto unread = std::make_shared<UnreadElements>();
        services->setService (StoredRangeReadings::getServiceName(), &readings);
        services->setService (UnreadElements::getServiceName(), unread.get());
        repairs.setStoredNamer (
            [&tree] (const juce::String& path, const juce::String& found)
            {
                return StoredValueText::holdsAnIntBeyondItsRange (tree, path)
                           ? StoredValueText::nameAt (tree, path, found)
                           : found;
            });
        services->setService (DecodeRepairs::getServiceName(), &repairs);
        result.m_errors = Traits::decode (tree, *result.m_state, services);
        services->removeService (DecodeRepairs::getServiceName(), &repairs);
        services->removeService (UnreadElements::getServiceName(), unread.get());
        services->removeService (StoredRangeReadings::getServiceName(), &readings);
        if (!unread->isEmpty())
        {
            // What a save could not write with the document's own members is not kept, and said.
            std::vector<KeptRoomSink::LeftOut> leftOut;
            const DocumentStamp stamp{m_currentVersion, m_context.getProductFolderName(),
                                      m_context.getProductVersion()};
            result.m_unread = fitKept (*result.m_state, unread, stamp, &leftOut);
            for (const auto& [place, element] : leftOut)
                repairs.moveKept (DecodeRepairs::Kind::unknownMember, DecodeRepairs::Kind::unkeptForRoom,
                                  element, UnreadElements::repairOf (place.path, element));
        }
        // What the reading changed of what the document stored without an error: one line per kind.
        std::function<juce::String (const juce::String&)> nameOf;
        std::function<juce::String (const juce::String&, double)> readingOf;
        if constexpr (std::is_base_of_v<StateModel, Document>)
            if (m_knownValues)
            {
                nameOf = [this, &result] (const juce::String& path)
                {
                    const auto known = m_knownValues (path, 0.0, *result.m_state);
                    return known.has_value() ? namedValue (path, &*known) : juce::String();
                };
                readingOf = [this, &result] (const juce::String& path, double value)
                {
                    const auto known = m_knownValues (path, value, *result.m_state);
                    return known.has_value() ? known->valueText : juce::String();
                };
            }
        result.m_warnings.addArray (RepairWarnings::describe (repairs, nameOf, readingOf));
        // The warnings name what the document held as it holds it: the reader's number says "NaN" for any
        // text that is no number and saturates at its type's ends.
        if constexpr (std::is_base_of_v<StateModel, Document>)
            result.m_warnings.addArray (holdToStoredRanges (
                *result.m_state, &readings,
                [&tree] (const juce::String& path, const juce::String& found)
                { return StoredValueText::nameAt (tree, path, found); },
                m_knownValues,
                [&tree] (const juce::String& path)
                { return StoredValueText::holdsAnIntBeyondItsRange (tree, path); }));
        result.m_services = services;
        result.m_success = true;
    }

    /** What a save of the document may write of what is kept: all of it, or all but what would take an
        element or the document past a reader's limit (`KeptRoomSink`), in `leftOut` when given. Seen
        through twice without writing, and only where something is kept. */
    std::shared_ptr<const UnreadElements> fitKept (Document& document,
                                                   std::shared_ptr<const UnreadElements> unread,
                                                   const DocumentStamp& stamp,
                                                   std::vector<KeptRoomSink::LeftOut>* leftOut = nullptr)
    {
        if (unread == nullptr || unread->isEmpty())
            return unread;
        auto services = Traits::createServices();
        prepareSaveServices (*services, document);
        KeptRoomSink known;
        Traits::encode (document, services, known, stamp);
        // With room for the root's own properties that a save sets (program name, tag, time).
        constexpr int rootProperties = 3;
        KeptRoomSink all;
        all.setKeptRoom (StateContainer::maxTreeItems - known.getItems() - rootProperties);
        {
            const UnreadRegistration registration{*services, unread.get()};
            Traits::encode (document, services, all, stamp);
        }
        if (all.getLeftOut().empty())
            return unread;
        if (leftOut != nullptr)
            *leftOut = all.getLeftOut();
        std::vector<UnreadElements::Place> places;
        for (const auto& left : all.getLeftOut())
            places.push_back (left.place);
        return unread->without (places);
    }

    /** The kept elements in a save's services while it writes (none registers nothing). */
    struct UnreadRegistration
    {
        UnreadRegistration (Services& services, const UnreadElements* unread)
            : m_services (services), m_unread (const_cast<UnreadElements*> (unread))
        {
            if (m_unread != nullptr)
                m_services.setService (UnreadElements::getServiceName(), m_unread);
        }
        ~UnreadRegistration()
        {
            if (m_unread != nullptr)
                m_services.removeService (UnreadElements::getServiceName(), m_unread);
        }
        UnreadRegistration (const UnreadRegistration&) = delete;
        UnreadRegistration& operator= (const UnreadRegistration&) = delete;

        Services& m_services;
        UnreadElements* m_unread;
    };

    /** Takes a decoded tree apart on every way out of the decoding (see `StateContainer::dismantle`). */
    struct TreeRelease
    {
        juce::ValueTree& tree;
        ~TreeRelease() { StateContainer::dismantle (tree); }
    };

    static Result failure (const juce::String& error, LoadRefusal refusal = LoadRefusal::damaged)
    {
        Result result;
        result.m_errors.add (error);
        result.m_refusal = refusal;
        return result;
    }

    /** Whether a version name is a number after every version this build knows: a document a later build
        wrote. Names that are no number were never written by any build. The digits are compared as they
        stand, without leading zeros (longer is larger), so a number of any length reads: no reader's
        range cuts it short. */
    bool isLaterVersion (const juce::String& name) const
    {
        const auto digitsOf = [] (const juce::String& text)
        {
            const auto trimmed = text.trim();
            if (trimmed.isEmpty() || !trimmed.containsOnly ("0123456789"))
                return juce::String();
            const auto first = trimmed.indexOfAnyOf ("123456789");
            return first < 0 ? juce::String ("0") : trimmed.substring (first);
        };
        const auto later = digitsOf (name), current = digitsOf (m_currentVersion);
        if (later.isEmpty() || current.isEmpty())
            return false;
        if (later.length() != current.length())
            return later.length() > current.length();
        return later.compare (current) > 0;
    }

    Context& m_context;
    std::unique_ptr<Binding> m_binding;
    Request m_initialRequest;
    Request m_startupRequest;
    // Read by host saves on their own thread while the message thread may change it.
    std::atomic<Format> m_format{Format::Zip};
    // Replaced by loads on the message thread, read by host saves on theirs.
    mutable std::mutex m_unreadLock;
    std::shared_ptr<const UnreadElements> m_unread;
    KnownValueNamer m_knownValues;
    LegacyBankStateLoader<Traits> m_legacyLoader;
    NullLoader m_nullLoader;
    XmlLoader m_xmlLoader;
    PackedLoader m_zipFileLoader;
    PackedLoader m_zipLoader;
    std::vector<Loader*> m_loaders;
    juce::StringArray m_versions;
    juce::String m_currentVersion;
};
} // namespace wr
