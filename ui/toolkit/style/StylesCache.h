#pragma once

#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/style/Attributes.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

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

    /** The bits an argument takes in a packed key: a bool one, any other integral or enum value its size. */
    template <class T> constexpr unsigned packedBits() noexcept
    {
        static_assert (std::is_integral_v<T> || std::is_enum_v<T>,
                       "a cached style function takes integral, enum or bool arguments");
        static_assert (sizeof (T) <= sizeof (std::uint64_t), "an argument fits one word");
        return std::is_same_v<T, bool> ? 1u : 8u * static_cast<unsigned> (sizeof (T));
    }

    /** An argument's bits, zero-extended: distinct values give distinct bits within `packedBits<T>()`. */
    template <class T> std::uint64_t packedValue (const T& value) noexcept
    {
        if constexpr (std::is_enum_v<T>)
            return packedValue (static_cast<std::underlying_type_t<T>> (value));
        else if constexpr (std::is_same_v<T, bool>)
            return value ? 1u : 0u;
        else
            return static_cast<std::uint64_t> (static_cast<std::make_unsigned_t<T>> (value));
    }

    /** The argument whose packed bits are the low bits of `bits`. */
    template <class T> T unpackedValue (std::uint64_t bits) noexcept
    {
        if constexpr (std::is_enum_v<T>)
            return static_cast<T> (unpackedValue<std::underlying_type_t<T>> (bits));
        else if constexpr (std::is_same_v<T, bool>)
            return (bits & 1u) != 0;
        else
            return static_cast<T> (static_cast<std::make_unsigned_t<T>> (bits));
    }

    /** Where each argument lies in the packed words: in order, a word begun anew where the next one would not
        fit. */
    template <class... Args> struct PackedLayout
    {
        struct Place
        {
            std::size_t word = 0;
            unsigned shift = 0;
        };

        static constexpr std::size_t count = sizeof...(Args);
        static constexpr std::array<Place, count> places = []
        {
            constexpr unsigned bits[]{packedBits<Args>()..., 0u};
            std::array<Place, count> result{};
            std::size_t word = 0;
            unsigned used = 0;
            for (std::size_t i = 0; i < count; ++i)
            {
                if (used + bits[i] > 64u)
                {
                    ++word;
                    used = 0;
                }
                result[i].word = word;
                result[i].shift = used;
                used += bits[i];
            }
            return result;
        }();
        static constexpr std::size_t words = count == 0 ? 0 : places[count - 1].word + 1;
    };

    /** The splitmix64 finaliser: every bit of x mixed into every other, so that a table's low bits pick a
       slot evenly. */
    inline std::uint64_t spread (std::uint64_t x) noexcept
    {
        x ^= x >> 30;
        x *= 0xbf58476d1ce4e5b9ull;
        x ^= x >> 27;
        x *= 0x94d049bb133111ebull;
        x ^= x >> 31;
        return x;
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
    StylesSubcacheBase& addSubcache (StyleSignatureId signature,
                                     std::unique_ptr<StylesSubcacheBase> subcache);

    /** The subcache of one signature, created on first use. */
    template <class Sheet, class R, class... Args> StylesSubcache<Sheet, R, Args...>& getSubcache()
    {
        using Subcache = StylesSubcache<Sheet, R, Args...>;
        StyleSignatureId signature = &styles_detail::SignatureTag<R (Sheet::*) (Args...) const>::tag;
        // Elements are often styled in runs of one signature: the last one found is asked first. Between
        // runs, a small table of the signatures found before answers most requests without searching the map.
        if (signature == m_last.signature)
            return static_cast<Subcache&> (*m_last.subcache);
        auto& recent = m_recent[recentIndex (signature)];
        if (recent.signature != signature)
        {
            auto found = m_subcaches.find (signature);
            auto& subcache = found != m_subcaches.end()
                                 ? *found->second
                                 : addSubcache (signature, std::make_unique<Subcache> (m_styles));
            recent = {signature, &subcache};
        }
        m_last = recent;
        return static_cast<Subcache&> (*recent.subcache);
    }

    std::size_t getNumSubcaches() const noexcept { return m_subcaches.size(); }

private:
    /** A signature found before, with its subcache (which lives as long as the cache); an empty one has none.
     */
    struct Recent
    {
        StyleSignatureId signature = nullptr;
        Observed<StylesSubcacheBase> subcache = nullptr;
    };

    static constexpr int kRecentBits = 5;

    /** The recent-table slot of a signature: the high bits of its address times a large odd constant. */
    static std::size_t recentIndex (StyleSignatureId signature) noexcept
    {
        return static_cast<std::size_t> (
            (reinterpret_cast<std::uintptr_t> (signature) * 0x9e3779b97f4a7c15ull) >> (64 - kRecentBits));
    }

    Observed<const BaseStyles> m_styles;
    std::unordered_map<StyleSignatureId, std::shared_ptr<StylesSubcacheBase>> m_subcaches;
    Recent m_last;
    std::array<Recent, std::size_t{1} << kRecentBits> m_recent{};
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

    /** The identity of one (function, arguments) pair: the function's bytes and the arguments packed into a
       few words, with their hash, all computed once; keys are equal when their words are. */
    class Key
    {
    public:
        Key (Function function, const Arguments& arguments)
            : m_words (pack (function, arguments)), m_hash (hashOf (m_words))
        {
        }

        bool operator== (const Key& other) const noexcept
        {
            // One branch for the whole key: the words' differences are gathered first.
            std::uint64_t difference = 0;
            for (std::size_t i = 0; i < kWords; ++i)
                difference |= m_words[i] ^ other.m_words[i];
            return difference == 0;
        }

        Function getFunction() const noexcept
        {
            Function function;
            std::memcpy (&function, m_words.data(), sizeof (Function));
            return function;
        }

        Arguments getArguments() const noexcept
        {
            return unpack (m_words, std::index_sequence_for<Args...>());
        }
        std::size_t getHash() const noexcept { return m_hash; }

    private:
        using Layout = styles_detail::PackedLayout<Args...>;
        static constexpr std::size_t kFunctionWords =
            (sizeof (Function) + sizeof (std::uint64_t) - 1) / sizeof (std::uint64_t);
        static constexpr std::size_t kWords = kFunctionWords + Layout::words;
        using Words = std::array<std::uint64_t, kWords>;

        static Words pack (Function function, const Arguments& arguments) noexcept
        {
            Words words{};
            std::memcpy (words.data(), &function, sizeof (Function));
            std::apply ([&words] (const Args&... values)
                        { packArguments (words, std::index_sequence_for<Args...>(), values...); },
                        arguments);
            return words;
        }

        template <std::size_t... I>
        static void packArguments ([[maybe_unused]] Words& words, std::index_sequence<I...>,
                                   const Args&... values) noexcept
        {
            ((words[kFunctionWords + Layout::places[I].word] |= styles_detail::packedValue (values)
                                                                << Layout::places[I].shift),
             ...);
        }

        template <std::size_t... I>
        static Arguments unpack ([[maybe_unused]] const Words& words, std::index_sequence<I...>) noexcept
        {
            return Arguments{styles_detail::unpackedValue<Args> (
                words[kFunctionWords + Layout::places[I].word] >> Layout::places[I].shift)...};
        }

        static std::size_t hashOf (const Words& words) noexcept
        {
            std::uint64_t hash = kWords;
            for (auto word : words)
                hash = styles_detail::spread (hash ^ word) + 0x9e3779b97f4a7c15ull;
            return static_cast<std::size_t> (hash);
        }

        Words m_words;
        std::size_t m_hash;
    };

    /** The set of `key`'s function for its arguments, computed on the first request (and again after the
       style generation changed). The reference stays valid until the subcache is cleared. */
    const AttributeListSet& get (const Key& key)
    {
        // The hit is the hot path, small enough to inline into the wrapper; the rest is out of line.
        const int generation = m_styles->getGeneration();
        if (generation == m_generation)
            if (auto* found = find (key))
                return *found;
        return getMissed (key, generation);
    }

    const AttributeListSet& get (Function function, const Arguments& arguments)
    {
        return get (Key (function, arguments));
    }

    std::size_t size() const noexcept { return m_entries.size(); }
    int getGeneration() const noexcept { return m_generation; }

private:
    struct Entry
    {
        Key key;
        AttributeListSet set;
    };

    /** The lookup that did not hit: the generation changed (the subcache is cleared first) or the key is new.
     */
    __attribute__ ((noinline)) const AttributeListSet& getMissed (const Key& key, int generation)
    {
        if (generation != m_generation)
        {
            clear();
            m_generation = generation;
        }
        else if (auto* found = find (key))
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

    /** An entry's hash beside it, so that a probe compares keys only where the hashes agree; an empty slot
       has no entry. */
    struct Slot
    {
        std::size_t hash = 0;
        Observed<const Entry> entry = nullptr;
    };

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
        m_entries.push_back (Entry{key, std::move (set)});
        place (Slot{key.getHash(), &m_entries.back()});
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
        auto result =
            std::apply ([&] (const auto&... values) { return (sheet.*function) (values...); }, arguments);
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

    Observed<const BaseStyles> m_styles;
    int m_generation = -1;
    std::vector<Slot> m_slots;   // a power of two in size, at most half full
    std::deque<Entry> m_entries; // never moves an entry: references handed out stay valid as the table grows
};

/** Names a style function with its arguments without calling it. Evaluating it against a styles cache yields
   the set; the caller copies what it needs at once. The wrapper keeps its own copy of the arguments, so it
   may be kept and evaluated later. A default (or empty) wrapper yields the shared empty set and touches no
   cache. */
class StyleWrapper
{
public:
    StyleWrapper() = default;

    /** A style function without arguments; a null function makes an empty wrapper. */
    template <class Sheet, class R> StyleWrapper (R (Sheet::*function)() const)
    {
        if (function != nullptr)
            m_function = [key = typename StylesSubcache<Sheet, R>::Key (function, {})] (
                             StylesCache& cache) -> const AttributeListSet&
            { return cache.getSubcache<Sheet, R>().get (key); };
    }

    /** A style function with its arguments (copied); a null function makes an empty wrapper. */
    template <class Sheet, class R, class... Args>
    StyleWrapper (R (Sheet::*function) (Args...) const, const std::tuple<Args...>& arguments)
    {
        if (function != nullptr)
            m_function = [key = typename StylesSubcache<Sheet, R, Args...>::Key (function, arguments)] (
                             StylesCache& cache) -> const AttributeListSet&
            { return cache.getSubcache<Sheet, R, Args...>().get (key); };
    }

    /** The set this wrapper names; the shared empty set when it names none. */
    const AttributeListSet& operator() (StylesCache& cache) const
    {
        return m_function ? m_function (cache) : emptySet();
    }

    bool isEmpty() const noexcept { return !m_function; }

    /** The one empty set of every default wrapper; never changes. */
    static const AttributeListSet& emptySet();

private:
    std::function<const AttributeListSet&(StylesCache&)> m_function;
};
} // namespace wr
