#include "ToolkitTestSupport.h"

#include "support/TestHelpers.h"

#include <limits>

namespace wr::test
{
namespace
{
    using Styles = CountingStyles;
} // namespace

using StylesCacheTest = ToolkitFixture;

TEST_F (StylesCacheTest, EqualArgumentsShareOneSetAndOneStyleCall)
{
    const StyleWrapper a (&Styles::sized, std::make_tuple (true));
    const StyleWrapper b (&Styles::sized, std::make_tuple (true));
    const auto& first = a (cache());
    const auto& second = b (cache());
    EXPECT_EQ (&first, &second);
    EXPECT_EQ (styles().calls, 1);
    ASSERT_EQ (first.size(), 1u);
    EXPECT_EQ (first[0].get (ProbeKeys::SIZE, 0), 20);

    // Another argument is another entry of the same subcache.
    const auto& small = StyleWrapper (&Styles::sized, std::make_tuple (false)) (cache());
    EXPECT_NE (&small, &first);
    EXPECT_EQ (small[0].get (ProbeKeys::SIZE, 0), 10);
    EXPECT_EQ ((cache().getSubcache<Styles, AttributeList, bool>().size()), 2u);
    EXPECT_EQ (cache().getNumSubcaches(), 1u);
}

TEST_F (StylesCacheTest, TwoFunctionsOfOneSignatureShareTheSubcacheButNotEntries)
{
    const auto& plain = StyleWrapper (&Styles::plain) (cache());
    const auto& other = StyleWrapper (&Styles::other) (cache());
    EXPECT_NE (&plain, &other);
    EXPECT_EQ (plain[0].get (ProbeKeys::COLOUR, {}), juce::Colours::red);
    EXPECT_EQ (other[0].get (ProbeKeys::COLOUR, {}), juce::Colours::blue);
    EXPECT_EQ (cache().getNumSubcaches(), 1u);
    EXPECT_EQ ((cache().getSubcache<Styles, AttributeList>().size()), 2u);

    // Same signature with a bool argument: equal arguments of two functions are two entries.
    StyleWrapper (&Styles::sized, std::make_tuple (true)) (cache());
    StyleWrapper (&Styles::flagged, std::make_tuple (true)) (cache());
    EXPECT_EQ ((cache().getSubcache<Styles, AttributeList, bool>().size()), 2u);
    EXPECT_EQ (cache().getNumSubcaches(), 2u);
}

TEST_F (StylesCacheTest, ListFunctionsGiveASetOfOneAndSetFunctionsTheirSetUnchanged)
{
    EXPECT_EQ (StyleWrapper (&Styles::plain) (cache()).size(), 1u);
    const auto& kinds = StyleWrapper (&Styles::twoKinds) (cache());
    ASSERT_EQ (kinds.size(), 2u);
    EXPECT_EQ (kinds[1].get (ProbeKeys::SIZE, 0), 2);
    EXPECT_TRUE (StyleWrapper (&Styles::noKinds) (cache()).empty());
}

TEST_F (StylesCacheTest, DefaultWrappersShareOneEmptySetAndTouchNoCache)
{
    const auto& a = StyleWrapper() (cache());
    const auto& b = StyleWrapper() (cache());
    EXPECT_TRUE (a.empty());
    EXPECT_EQ (&a, &b);
    EXPECT_EQ (cache().getNumSubcaches(), 0u);
    EXPECT_EQ (styles().calls, 0);
}

TEST_F (StylesCacheTest, AGenerationChangeClearsOnlyTheSubcachesThatSeeIt)
{
    const StyleWrapper list (&Styles::plain);
    const StyleWrapper flag (&Styles::sized, std::make_tuple (false));
    list (cache());
    flag (cache());
    EXPECT_EQ ((cache().getSubcache<Styles, AttributeList>().getGeneration()), 0);
    ASSERT_EQ (styles().calls, 2);

    // Generation 0 stays: nothing is computed again.
    list (cache());
    EXPECT_EQ (styles().calls, 2);

    styles().generation = 1;
    list (cache());
    EXPECT_EQ (styles().calls, 3);
    EXPECT_EQ ((cache().getSubcache<Styles, AttributeList>().getGeneration()), 1);
    // The other subcache has not been evaluated since: its entry is still there until its own next
    // evaluation.
    EXPECT_EQ ((cache().getSubcache<Styles, AttributeList, bool>().size()), 1u);
    EXPECT_EQ ((cache().getSubcache<Styles, AttributeList, bool>().getGeneration()), 0);
    flag (cache());
    EXPECT_EQ (styles().calls, 4);
}

TEST_F (StylesCacheTest, ReferencesSurviveFurtherInserts)
{
    const auto& first = StyleWrapper (&Styles::placed, std::make_tuple (Styles::Part::Left, false)) (cache());
    const auto* address = &first;
    for (int i = 0; i < 200; ++i)
        StyleWrapper (&Styles::placed, std::make_tuple (static_cast<Styles::Part> (i), true)) (cache());
    EXPECT_EQ (&StyleWrapper (&Styles::placed, std::make_tuple (Styles::Part::Left, false)) (cache()),
               address);
    EXPECT_EQ (first[0].get (ProbeKeys::SIZE, 0), -1);
    EXPECT_EQ (styles().calls, 201);
}

TEST_F (StylesCacheTest, AWrapperKeepsItsOwnArguments)
{
    std::optional<StyleWrapper> wrapper;
    {
        auto arguments = std::make_tuple (Styles::Part::Right, true);
        wrapper.emplace (&Styles::placed, arguments);
        std::get<0> (arguments) = Styles::Part::Left; // the caller's tuple changes and then goes
    }
    EXPECT_EQ ((*wrapper) (cache())[0].get (ProbeKeys::SIZE, 0), 14);
}

TEST_F (StylesCacheTest, RepeatedEvaluationAllocatesNothing)
{
    const StyleWrapper wrapper (&Styles::placed, std::make_tuple (Styles::Part::Right, false));
    const StyleWrapper none;
    // The first evaluation of each may allocate (the cache entry; the empty set's one-time static).
    wrapper (cache());
    none (cache());
    AllocationCounter counter;
    for (int i = 0; i < 10; ++i)
    {
        wrapper (cache());
        none (cache());
    }
    EXPECT_EQ (counter.count(), 0);
}

TEST_F (StylesCacheTest, AnEmptyWrapperIsTheEmptySetNotAnError)
{
    const StyleWrapper fromNull (static_cast<AttributeList (Styles::*)() const> (nullptr));
    EXPECT_TRUE (fromNull.isEmpty());
    EXPECT_EQ (&fromNull (cache()), &StyleWrapper::emptySet());
    EXPECT_EQ (cache().getNumSubcaches(), 0u);
}

namespace
{
    enum class Small : std::int8_t
    {
    };

    using Wide = std::tuple<std::int32_t, bool, std::int32_t, bool, std::int64_t, Small, std::uint16_t>;

    /** A sheet whose one style function takes arguments of every width, more than one word of them: it notes
        what it receives and numbers its lists in call order. */
    struct WideStyles : BaseStyles
    {
        AttributeList wide (std::int32_t a, bool b, std::int32_t c, bool d, std::int64_t e, Small f,
                            std::uint16_t g) const
        {
            received.emplace_back (a, b, c, d, e, f, g);
            AttributeList list;
            list.set (ProbeKeys::SIZE, static_cast<int> (received.size()) - 1);
            return list;
        }
        mutable std::vector<Wide> received;
    };

    template <std::size_t I, class V> Wide withArgument (Wide tuple, V value)
    {
        std::get<I> (tuple) = static_cast<std::tuple_element_t<I, Wide>> (value);
        return tuple;
    }

    /** From a base tuple, each argument in turn set to each of its extremes, then all of them at once. */
    std::vector<Wide> wideArguments()
    {
        constexpr auto min32 = std::numeric_limits<std::int32_t>::min(),
                       max32 = std::numeric_limits<std::int32_t>::max();
        constexpr auto min64 = std::numeric_limits<std::int64_t>::min(),
                       max64 = std::numeric_limits<std::int64_t>::max();
        const Wide base{0, false, 0, false, 0, Small (0), 0};
        std::vector<Wide> all{base};
        for (std::int32_t v : {min32, -1, 1, max32})
        {
            all.push_back (withArgument<0> (base, v));
            all.push_back (withArgument<2> (base, v));
        }
        all.push_back (withArgument<1> (base, true));
        all.push_back (withArgument<3> (base, true));
        for (std::int64_t v : {min64, std::int64_t (-1), std::int64_t (1) << 32, max64})
            all.push_back (withArgument<4> (base, v));
        for (int v : {-128, -1, 1, 127})
            all.push_back (withArgument<5> (base, Small (v)));
        for (std::uint16_t v : {1, 0x8000, 0xffff})
            all.push_back (withArgument<6> (base, v));
        all.emplace_back (-1, true, -1, true, std::int64_t (-1), Small (-1), std::uint16_t (0xffff));
        all.emplace_back (min32, true, max32, false, min64, Small (-128), std::uint16_t (0x8000));
        return all;
    }
} // namespace

TEST (StylesCacheKeys, EveryDistinctArgumentTupleIsItsOwnEntryAndReachesTheFunctionUnchanged)
{
    WideStyles styles;
    StylesCache cache (&styles);
    const auto arguments = wideArguments();
    std::vector<const AttributeListSet*> first;
    for (const auto& tuple : arguments)
        first.push_back (&StyleWrapper (&WideStyles::wide, tuple) (cache));

    // Each tuple was computed once, in order, from exactly its own arguments.
    ASSERT_EQ (styles.received.size(), arguments.size());
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        EXPECT_TRUE (styles.received[i] == arguments[i]) << "tuple #" << i << " reached the function changed";
        EXPECT_EQ ((*first[i])[0].get (ProbeKeys::SIZE, -1), static_cast<int> (i));
    }

    // Asked again (by new wrappers), every tuple finds its own entry.
    for (std::size_t i = 0; i < arguments.size(); ++i)
        EXPECT_EQ (&StyleWrapper (&WideStyles::wide, arguments[i]) (cache), first[i]) << "tuple #" << i;
    EXPECT_EQ (styles.received.size(), arguments.size());
}

TEST (StylesCacheSubcaches, AddingASecondSubcacheForOneSignatureKeepsTheFirst)
{
    struct Probe : StylesSubcacheBase
    {
        explicit Probe (int& destroyed) : destroyed (destroyed) {}
        ~Probe() override { ++destroyed; }
        void clear() override {}
        int& destroyed;
    };
    BaseStyles styles;
    int destroyed = 0;
    {
        StylesCache cache (&styles);
        static const char signature = 0;
        auto& first = cache.addSubcache (&signature, std::make_unique<Probe> (destroyed));
        auto& second = cache.addSubcache (&signature, std::make_unique<Probe> (destroyed));
        EXPECT_EQ (&first, &second);
        EXPECT_EQ (destroyed, 1);
        EXPECT_EQ (cache.getNumSubcaches(), 1u);
    }
    EXPECT_EQ (destroyed, 2);
}
} // namespace wr::test

namespace wr::test
{
namespace
{
    /** A sheet with a corner-target style function, as panels pass to their backgrounds. */
    struct CornerStyles : BaseStyles
    {
        AttributeList corners (Corners::Target target) const
        {
            ++calls;
            AttributeList list;
            list.set (ProbeKeys::SIZE, static_cast<int> (target));
            return list;
        }
        mutable int calls = 0;
    };
} // namespace

TEST (StylesCacheCorners, EachTargetIsComputedOnceAndAnotherSheetTypeGivesNothing)
{
    CornerStyles styles;
    StylesCache cache (&styles);
    const auto first = Corners::Target (3), second = Corners::Target (-2);
    const auto& a = StyleWrapper (&CornerStyles::corners, std::make_tuple (first)) (cache);
    EXPECT_EQ (&StyleWrapper (&CornerStyles::corners, std::make_tuple (first)) (cache), &a);
    EXPECT_EQ (
        StyleWrapper (&CornerStyles::corners, std::make_tuple (second)) (cache)[0].get (ProbeKeys::SIZE, 0),
        -2);
    EXPECT_EQ (styles.calls, 2);

    // A wrapper of another sheet's function against this cache: no call through the wrong type.
    EXPECT_TRUE (StyleWrapper (&CountingStyles::plain) (cache).empty());
}
} // namespace wr::test
