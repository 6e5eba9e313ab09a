#pragma once

#include "ui/toolkit/style/Attributes.h"

#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>

namespace wr
{
/** Base of the style sheets: their style functions are const member functions of a derived class that return
    an `AttributeList` or an `AttributeListSet`. */
class BaseStyles
{
public:
    virtual ~BaseStyles() = default;

    /** A different value tells the styles cache that its entries are stale. */
    virtual int getGeneration() const { return 0; }
};

/** One subcache per style-function signature. */
class StylesSubcacheBase
{
public:
    virtual ~StylesSubcacheBase() = default;
    virtual void clear() = 0;
};

namespace styles_detail
{
    /** An address unique to a type: the identity of a style-function signature, compared and hashed as one
        pointer. */
    template <class T> struct SignatureTag
    {
        static constexpr char tag = 0;
    };

    template <class T> std::uint64_t hashWord (const T& value) noexcept
    {
        if constexpr (std::is_enum_v<T>)
            return hashWord (static_cast<std::underlying_type_t<T>> (value));
        else if constexpr (std::is_same_v<T, bool>)
            return value ? 1u : 0u;
        else if constexpr (std::is_signed_v<T>)
            return static_cast<std::uint64_t> (static_cast<std::int64_t> (value));
        else
            return static_cast<std::uint64_t> (value);
    }
} // namespace styles_detail

using StyleSignatureId = const void*;

template <class Sheet, class R, class... Args> class StylesSubcache;

/** The cache of a UI context: every combination of style function and arguments is computed once and the
    stored set handed out by reference. Message thread only. */
class StylesCache
{
public:
    explicit StylesCache (const BaseStyles* styles);
    ~StylesCache();

    StylesCache (const StylesCache&) = delete;
    StylesCache& operator= (const StylesCache&) = delete;

    const BaseStyles* getStyles() const noexcept { return m_styles; }

    /** Takes the new subcache and stores it under `signature`; when one is present already, it stays and the
        new one is destroyed. Returns the stored subcache. */
    StylesSubcacheBase& addSubcache (StyleSignatureId signature, std::unique_ptr<StylesSubcacheBase> subcache);

    /** The subcache of one signature, created on first use. */
    template <class Sheet, class R, class... Args> StylesSubcache<Sheet, R, Args...>& getSubcache()
    {
        using Subcache = StylesSubcache<Sheet, R, Args...>;
        StyleSignatureId signature = &styles_detail::SignatureTag<R (Sheet::*) (Args...) const>::tag;
        // Elements are mostly styled in runs of one signature: the last one found is asked first.
        if (signature == m_lastSignature)
            return static_cast<Subcache&> (*m_lastSubcache);
        auto found = m_subcaches.find (signature);
        auto& subcache = found != m_subcaches.end() ? *found->second
                                                    : addSubcache (signature, std::make_unique<Subcache> (m_styles));
        m_lastSignature = signature;
        m_lastSubcache = &subcache;
        return static_cast<Subcache&> (subcache);
    }

    std::size_t getNumSubcaches() const noexcept { return m_subcaches.size(); }

private:
    const BaseStyles* m_styles;
    std::unordered_map<StyleSignatureId, std::shared_ptr<StylesSubcacheBase>> m_subcaches;
    StyleSignatureId m_lastSignature = nullptr;
    StylesSubcacheBase* m_lastSubcache = nullptr;
};

/** The stored results of the style functions of one signature: (function, arguments) to set. The entries stay
    where they were made; an open-addressed table of their hashes (linear probing, at most half full) finds
    them, so that a lookup reads one or two adjacent slots and then its entry, instead of a bucket and list
    nodes. */
template <class Sheet, class R, class... Args> class StylesSubcache final : public StylesSubcacheBase
{
public:
    using Function = R (Sheet::*) (Args...) const;
    using Arguments = std::tuple<Args...>;

    static_assert (std::is_same_v<R, AttributeList> || std::is_same_v<R, AttributeListSet>,
                   "a style function returns a list or a set");

    explicit StylesSubcache (const BaseStyles* styles) : m_styles (styles) {}

    void clear() override
    {
        if (m_entries.empty())
            return;
        m_slots.clear();
        m_entries.clear();
    }

    /** The identity of one (function, arguments) pair, with its hash computed once. */
    class Key
    {
    public:
        Key (Function function, const Arguments& arguments)
            : m_function (function), m_arguments (arguments), m_hash (spread (hashOf (function, arguments)))
        {
        }

        bool operator== (const Key& other) const { return m_function == other.m_function && m_arguments == other.m_arguments; }

        Function getFunction() const noexcept { return m_function; }
        const Arguments& getArguments() const noexcept { return m_arguments; }
        std::size_t getHash() const noexcept { return m_hash; }

    private:
        Function m_function;
        Arguments m_arguments;
        std::size_t m_hash;
    };

    /** The set of `key`'s function for its arguments, computed on the first request (and again after the style
        generation changed). The reference stays valid until the subcache is cleared. */
    const AttributeListSet& get (const Key& key)
    {
        const int generation = m_styles->getGeneration();
        if (generation != m_generation)
        {
            clear();
            m_generation = generation;
        }

        if (auto* found = find (key))
            return *found;

        auto* sheet = dynamic_cast<const Sheet*> (m_styles);
        if (sheet == nullptr)
        {
            // The wrapper names a function of another style sheet than the one this context uses.
            jassertfalse;
            return emptyResult();
        }
        return insert (key, compute (*sheet, key.getFunction(), key.getArguments()));
    }

    const AttributeListSet& get (Function function, const Arguments& arguments) { return get (Key (function, arguments)); }

    std::size_t size() const noexcept { return m_entries.size(); }
    int getGeneration() const noexcept { return m_generation; }

private:
    struct Entry
    {
        Key key;
        AttributeListSet set;
    };

    /** An entry's hash beside it, so that a probe compares keys only where the hashes agree; an empty slot has no
        entry. */
    struct Slot
    {
        std::size_t hash = 0;
        const Entry* entry = nullptr;
    };

    /** The pointer's bytes folded into m, the arguments into t, then m ^ ((t << 5) + K). */
    static std::size_t hashOf (Function function, const Arguments& arguments) noexcept
    {
        constexpr std::uint64_t k = 0x9e3779b97f4a7c15ull;
        unsigned char bytes[sizeof (Function)];
        std::memcpy (bytes, &function, sizeof (Function));
        std::uint64_t m = 16;
        for (auto b : bytes)
            m = 4 * m + 64 * static_cast<std::uint64_t> (b);
        std::uint64_t t = 0;
        std::apply ([&t] (const auto&... value) { ((t ^= styles_detail::hashWord (value) + k + (t << 6) + (t >> 2)), ...); },
                    arguments);
        return static_cast<std::size_t> (m ^ ((t << 5) + k));
    }

    /** The folded hash keeps its low bits constant and its pointer part in the high ones: every bit is mixed
        into every other, so that the table's low bits pick a slot evenly. */
    static std::size_t spread (std::uint64_t x) noexcept
    {
        x ^= x >> 30;
        x *= 0xbf58476d1ce4e5b9ull;
        x ^= x >> 27;
        x *= 0x94d049bb133111ebull;
        x ^= x >> 31;
        return static_cast<std::size_t> (x);
    }

    const AttributeListSet* find (const Key& key) const noexcept
    {
        if (m_slots.empty())
            return nullptr;
        const auto mask = m_slots.size() - 1;
        for (auto i = key.getHash() & mask;; i = (i + 1) & mask)
        {
            const auto& slot = m_slots[i];
            if (slot.entry == nullptr)
                return nullptr;
            if (slot.hash == key.getHash() && slot.entry->key == key)
                return &slot.entry->set;
        }
    }

    const AttributeListSet& insert (const Key& key, AttributeListSet set)
    {
        if (2 * (m_entries.size() + 1) > m_slots.size())
            grow();
        m_entries.push_back (Entry { key, std::move (set) });
        place (Slot { key.getHash(), &m_entries.back() });
        return m_entries.back().set;
    }

    void place (const Slot& slot) noexcept
    {
        const auto mask = m_slots.size() - 1;
        auto i = slot.hash & mask;
        while (m_slots[i].entry != nullptr)
            i = (i + 1) & mask;
        m_slots[i] = slot;
    }

    void grow()
    {
        std::vector<Slot> old (m_slots.empty() ? 16 : 2 * m_slots.size());
        m_slots.swap (old);
        for (const auto& slot : old)
            if (slot.entry != nullptr)
                place (slot);
    }

    static const AttributeListSet& emptyResult()
    {
        static const AttributeListSet none;
        return none;
    }

    static AttributeListSet compute (const Sheet& sheet, Function function, const Arguments& arguments)
    {
        auto result = std::apply ([&] (const auto&... values) { return (sheet.*function) (values...); }, arguments);
        if constexpr (std::is_same_v<R, AttributeList>)
        {
            // A braced list would copy the result once more: it is moved into its one-element set instead.
            AttributeListSet set;
            set.reserve (1);
            set.push_back (std::move (result));
            return set;
        }
        else
            return result;
    }

    const BaseStyles* m_styles;
    int m_generation = -1;
    std::vector<Slot> m_slots; // a power of two in size, at most half full
    std::deque<Entry> m_entries; // never moves an entry: references handed out stay valid as the table grows
};

/** Names a style function with its arguments without calling it. Evaluating it against a styles cache yields the
    set; the caller copies what it needs at once. The wrapper keeps its own copy of the arguments, so it may be
    kept and evaluated later. A default (or empty) wrapper yields the shared empty set and touches no cache. */
class StyleWrapper
{
public:
    StyleWrapper() = default;

    /** A style function without arguments; a null function makes an empty wrapper. */
    template <class Sheet, class R> StyleWrapper (R (Sheet::*function) () const)
    {
        if (function != nullptr)
            m_function = [key = typename StylesSubcache<Sheet, R>::Key (function, {})] (StylesCache& cache) -> const AttributeListSet&
            { return cache.getSubcache<Sheet, R>().get (key); };
    }

    /** A style function with its arguments (copied); a null function makes an empty wrapper. */
    template <class Sheet, class R, class... Args>
    StyleWrapper (R (Sheet::*function) (Args...) const, const std::tuple<Args...>& arguments)
    {
        if (function != nullptr)
            m_function = [key = typename StylesSubcache<Sheet, R, Args...>::Key (function, arguments)] (
                             StylesCache& cache) -> const AttributeListSet& { return cache.getSubcache<Sheet, R, Args...>().get (key); };
    }

    /** The set this wrapper names; the shared empty set when it names none. */
    const AttributeListSet& operator() (StylesCache& cache) const { return m_function ? m_function (cache) : emptySet(); }

    bool isEmpty() const noexcept { return ! m_function; }

    /** The one empty set of every default wrapper; never changes. */
    static const AttributeListSet& emptySet();

private:
    std::function<const AttributeListSet& (StylesCache&)> m_function;
};
} // namespace wr
