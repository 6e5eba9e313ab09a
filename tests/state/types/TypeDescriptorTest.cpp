/*
 * Checks the descriptors through which values are read, written and walked without their type
 * being known to the caller. Primitive descriptors convert between a value, its text and a
 * juce::var, and the tables here fix what odd input does: it is read in part, held to the range or
 * refused. Class descriptors name members reached by pointer or by getter and setter, and the
 * encoder, the decoder and visitors all work from them. The small types at the top supply
 * something to describe, a count of how often an element type is bound, and a log of a walk.
 */
#include "state/codec/ValueTreeDecoder.h"
#include "state/codec/ValueTreeEncoder.h"
#include "state/model/BoolState.h"
#include "state/types/ComplexTypeDescriptor.h"
#include "state/types/DiverseTypeDescriptor.h"
#include "state/types/PrimitiveTypeDescriptor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <thread>
#include <vector>

namespace wr
{
namespace
{
    // Used on its own and as the element of a vector, where the name given to its descriptor
    // becomes the type of each element's tree.
    struct Point
    {
        int x = 0;
        float y = 0.0f;

        static const TypeDescriptor& getStaticTypeDescriptor()
        {
            // A static local is built on the first call, by one thread even if several arrive
            // together, and later calls return the same descriptor.
            static const auto* d = ClassDescriptorBuilder<Point> ("Point")
                                       .member ("x", &Point::x)
                                       .member ("y", &Point::y)
                                       .build();
            return *d;
        }
    };

    /** A record whose "scale" is reached through a getter and a setter, counted. */
    struct Gauge
    {
        float m_scale = 1.0f;
        std::vector<Point> points;
        // Not declared to the descriptor, so it is neither encoded nor decoded and counts only the
        // calls made on this very object.
        int setterCalls = 0;

        float getScale() const { return m_scale; }
        void setScale (float s)
        {
            m_scale = s;
            ++setterCalls;
        }

        static const TypeDescriptor& getStaticTypeDescriptor()
        {
            // The getter takes a const Gauge, so encoding cannot change the object. The setter
            // goes through setScale, so each write by a decoder is counted.
            static const auto* d = ClassDescriptorBuilder<Gauge> ("Gauge")
                                       .accessor<float> (
                                           "scale", [] (const Gauge& g) { return g.getScale(); },
                                           [] (Gauge& g, const float& s) { g.setScale (s); })
                                       .member ("points", &Gauge::points)
                                       .build();
            return *d;
        }
    };

    /** Counts how often its element type was bound. */
    std::atomic<int> bindings{0};

    // Only the function passed to the base class matters here. It is handed over instead of the
    // type itself, so the element type is looked up when first asked for and not on construction.
    // The overrides do nothing, as no test puts a real container behind this descriptor.
    class CountingVectorDescriptor final : public EnumerationTypeDescriptor
    {
    public:
        CountingVectorDescriptor()
            : EnumerationTypeDescriptor (
                  []() -> const TypeDescriptor&
                  {
                      ++bindings;
                      return getTypeDescriptor<int>();
                  })
        {
        }
        void* create() const override { return nullptr; }
        int getSize (const void*) const override { return 0; }
        void setSize (void*, int) const override {}
        void forEachElement (const std::function<void (int, const TypeDescriptor&, void*)>&,
                             void*) const override
        {
        }
    };

    // Writes one line of text for each callback, so a test can compare the order and the depth of
    // a walk with a plain list.
    class Recorder : public TypeVisitor
    {
    public:
        void visitPrimitive (const PrimitiveTypeDescriptor& t) override { log.add ("primitive " + t.m_name); }
        void beginComplex (const ComplexTypeDescriptor& t) override { log.add ("begin " + t.m_name); }
        void visitMember (const VariableDescriptor& m) override { log.add ("member " + m.m_name); }
        void endComplex (const ComplexTypeDescriptor& t) override { log.add ("end " + t.m_name); }
        void visitElementType (const TypeDescriptor& t) override { log.add ("element " + t.m_name); }
        void visitSubtype (const TypeDescriptor& t) override { log.add ("subtype " + t.m_name); }
        void visitDiverseContent (const TypeDescriptor& t) override { log.add ("content " + t.m_name); }
        juce::StringArray log;
    };
} // namespace

TEST (PrimitiveTypeDescriptor, TextForms)
{
    struct IntCase
    {
        const char* text;
        int expected;
    };
    // A number is read from the front and the rest ignored, so "12abc" gives 12. Blanks and a plus
    // sign before it are accepted, text without a number gives 0, and a number too large gives the
    // largest int.
    for (const auto& c : {IntCase{"12abc", 12}, IntCase{"abc", 0}, IntCase{"-7", -7}, IntCase{"  +3", 3},
                          IntCase{"", 0}, IntCase{"99999999999", 2147483647}})
    {
        // None of the cases expects 5, so a conversion that left the value alone would show, also
        // for "" and "abc".
        int value = 5;
        ConcretePrimitiveTypeDescriptor<int>::getInstance().fromString (c.text, &value);
        EXPECT_EQ (value, c.expected) << c.text;
    }

    struct BoolCase
    {
        const char* text;
        bool expected;
    };
    // Blanks are not skipped here, unlike for integers: " true" is false. Capitals count as well,
    // so "T" is true.
    for (const auto& c : {BoolCase{"yes", true}, BoolCase{" true", false}, BoolCase{"", false},
                          BoolCase{"T", true}, BoolCase{"1", true}, BoolCase{"false", false}})
    {
        // Starts as the opposite of what is expected, so the conversion has to write the value in
        // each case.
        bool value = !c.expected;
        ConcretePrimitiveTypeDescriptor<bool>::getInstance().fromString (c.text, &value);
        EXPECT_EQ (value, c.expected) << c.text;
    }

    struct FloatCase
    {
        float value;
        const char* expected;
    };
    // Text keeps six significant digits, so 1/3 does not come back exactly from "0.333333", and a
    // million is already written with an exponent.
    for (const auto& c : {FloatCase{0.5f, "0.5"}, FloatCase{1.0f, "1"}, FloatCase{1.0f / 3.0f, "0.333333"},
                          FloatCase{1.0e6f, "1e+06"}})
        EXPECT_EQ (ConcretePrimitiveTypeDescriptor<float>::getInstance().toString (&c.value), c.expected);

    const bool t = true, f = false;
    EXPECT_EQ (ConcretePrimitiveTypeDescriptor<bool>::getInstance().toString (&t), "t");
    EXPECT_EQ (ConcretePrimitiveTypeDescriptor<bool>::getInstance().toString (&f), "f");
    const int negative = -42;
    EXPECT_EQ (ConcretePrimitiveTypeDescriptor<int>::getInstance().toString (&negative), "-42");

    struct VarCase
    {
        juce::var stored;
        int expected;
    };
    // Fractions are cut off, so 2.9 gives 2, and numbers out of range stop at the nearest limit. 1
    // << 40 must do so too: keeping its low 32 bits would give 0. An empty var gives 0 and does
    // not leave the 5 in place.
    for (const auto& c :
         {VarCase{7, 7}, VarCase{2.9, 2}, VarCase{1.0e20, 2147483647}, VarCase{-1.0e20, -2147483647 - 1},
          VarCase{juce::int64 (1) << 40, 2147483647}, VarCase{"12abc", 12}, VarCase{true, 1}, VarCase{{}, 0}})
    {
        int value = 5;
        ConcretePrimitiveTypeDescriptor<int>::getInstance().fromVar (c.stored, &value);
        EXPECT_EQ (value, c.expected) << c.stored.toString();
    }

    float parsed = 0.0f;
    // Blanks are skipped, the sign and the exponent are read, and parsing stops at the x: -2.5
    // times 10 is -25.
    ConcretePrimitiveTypeDescriptor<float>::getInstance().fromString ("  -2.5e1x", &parsed);
    EXPECT_EQ (parsed, -25.0f);
}

TEST (PrimitiveTypeDescriptor, TextOfAVarIsTheTextItHoldsInPlace)
{
    // The text is read where the var keeps it: it must be the very text the library's copy shares.
    juce::Array<juce::var> list;
    // An array is one of the kinds that hold no text, for which textOf has to return null.
    list.add (1);
    for (const auto& stored :
         {juce::var ("lfoRate"), juce::var (juce::String()),
          juce::var (juce::String::fromUTF8 ("caf\xc3\xa9")), juce::var (7), juce::var (2.5),
          juce::var (true), juce::var (juce::int64 (1) << 40), juce::var(), juce::var (list)})
    {
        const auto* text = PrimitiveForms::textOf (stored);
        ASSERT_EQ (text != nullptr, stored.isString()) << stored.toString();
        if (text == nullptr)
            continue;
        const auto copy = stored.toString();
        // A juce::String shares its characters with its copies, so equal addresses show that
        // textOf points at the string inside the var and not at a converted one.
        EXPECT_EQ (text->getCharPointer().getAddress(), copy.getCharPointer().getAddress());
        EXPECT_TRUE (PrimitiveForms::isText (stored, copy));
        EXPECT_FALSE (PrimitiveForms::isText (stored, copy + "x"));
    }
    // A number is not text, even where it would print as the same characters.
    EXPECT_FALSE (PrimitiveForms::isText (juce::var (7), "7"));
}

TEST (PrimitiveTypeDescriptor, StoredValuesWithoutASafeConversionLeaveTheValueAlone)
{
    // Any tree may reach the decoder; numbers the library converts with undefined results must not.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const float largest = std::numeric_limits<float>::max();
    enum class Choice : int32_t
    {
        a,
        b
    };

    // Each target starts with a value that shows whether it was written to. None of these three
    // numbers has a counterpart in an int or an enum, and converting them by a plain cast is
    // undefined in C++.
    for (const double bad : {nan, inf, -inf})
    {
        SCOPED_TRACE (bad);
        const juce::var stored (bad);
        int i = 5;
        bool b = true;
        float f = 0.5f;
        juce::String s ("kept");
        auto e = Choice::b;
        ConcretePrimitiveTypeDescriptor<int>::getInstance().fromVar (stored, &i);
        ConcretePrimitiveTypeDescriptor<bool>::getInstance().fromVar (stored, &b);
        ConcretePrimitiveTypeDescriptor<float>::getInstance().fromVar (stored, &f);
        // The string keeps its text too, although such a number could be written out as text.
        ConcretePrimitiveTypeDescriptor<juce::String>::getInstance().fromVar (stored, &s);
        ConcreteEnumTypeDescriptor<Choice>::getInstance().fromVar (stored, &e);
        EXPECT_EQ (i, 5);
        EXPECT_TRUE (b);
        EXPECT_EQ (f, 0.5f);
        EXPECT_EQ (s, "kept");
        EXPECT_EQ (e, Choice::b);
    }

    struct FloatCase
    {
        juce::var stored;
        float expected;
    };
    // A finite number too large for a float stops at the largest float of its sign. Text such as
    // "1e999" is refused instead and leaves the 0.5f it started with. 1 << 40 is a power of two,
    // so a float holds it exactly.
    for (const auto& c : {FloatCase{1.0e300, largest}, FloatCase{-1.0e300, -largest}, FloatCase{0.25, 0.25f},
                          FloatCase{"-2.5e1", -25.0f}, FloatCase{"1e99999999999", 0.5f},
                          FloatCase{"1e999", 0.5f}, FloatCase{juce::int64 (1) << 40, 1099511627776.0f}})
    {
        float value = 0.5f;
        ConcretePrimitiveTypeDescriptor<float>::getInstance().fromVar (c.stored, &value);
        EXPECT_EQ (value, c.expected) << c.stored.toString();
    }

    struct BoolCase
    {
        juce::var stored;
        bool expected;
    };
    // Text from a var is read more freely than by fromString: the blank before "yes" does no harm.
    // Numbers are true unless they are zero, also where a cut to 32 bits would lose them: the low
    // 32 bits of 1 << 40 are all zero.
    for (const auto& c : {BoolCase{"99999999999", true}, BoolCase{"-2147483648", true}, BoolCase{"0", false},
                          BoolCase{" yes", true}, BoolCase{"true", true}, BoolCase{"f", false},
                          BoolCase{0.0, false}, BoolCase{2.0, true}, BoolCase{juce::int64 (1) << 40, true}})
    {
        bool value = !c.expected;
        ConcretePrimitiveTypeDescriptor<bool>::getInstance().fromVar (c.stored, &value);
        EXPECT_EQ (value, c.expected) << c.stored.toString();
    }

    auto e = Choice::b;
    ConcreteEnumTypeDescriptor<Choice>::getInstance().fromVar (juce::var (1.0e20), &e);
    // An enum stops at the limit of its underlying type, not at its last enumerator, so the result
    // may match no enumerator. The fixed int32_t type makes holding such a value well defined.
    EXPECT_EQ (static_cast<int32_t> (e), 2147483647);
}

TEST (ComplexTypeDescriptor, FindMemberAndDuplicateNames)
{
    ClassDescriptor<Point> descriptor ("Twice");
    descriptor.declareMember ("x", &Point::x, getTypeDescriptor<int>());
    // The same name declared again, for another field. Both entries stay in the member list, but a
    // search by name finds the later one.
    auto* later = descriptor.declareMember ("x", &Point::y, getTypeDescriptor<float>());
    EXPECT_EQ (descriptor.getMembers().size(), 2u);
    EXPECT_EQ (descriptor.findMember ("x"), later);
    EXPECT_EQ (descriptor.findMember ("unknown"), nullptr);
}

TEST (ComplexTypeDescriptor, AccessorMemberSetsOnlyWhenDecoding)
{
    Gauge gauge;
    // The scale and the points differ from what a new Gauge holds, so the decoded object can match
    // only if they travelled through the tree.
    gauge.m_scale = 2.5f;
    gauge.points = {{1, 0.5f}, {2, -1.0f}};

    // Shared by the encoder and the decoder. Errors met on the way collect in it and are checked
    // after decoding.
    ValueTreeTranscoderSettings settings;
    ValueTreeEncoder encoder (&settings);
    const auto tree = encoder.encode (&gauge, Gauge::getStaticTypeDescriptor());
    // Encoding reads through the getter alone. A setter call here would mean that saving an object
    // changes it.
    EXPECT_EQ (gauge.setterCalls, 0);
    // A member is found by its "id" property, and a vector has one child for each element.
    EXPECT_EQ (tree.getChildWithProperty ("id", "points").getNumChildren(), 2);
    EXPECT_EQ (tree.getChildWithProperty ("id", "points").getChild (1).getType().toString(), "Point");

    Gauge decoded;
    ValueTreeDecoder decoder (&settings);
    decoder.decode (tree, Gauge::getStaticTypeDescriptor(), &decoded);
    EXPECT_TRUE (settings.getErrors().isEmpty());
    // The scale arrives through the setter, and exactly once, so a setter with side effects runs
    // them once per decode.
    EXPECT_EQ (decoded.setterCalls, 1);
    EXPECT_EQ (decoded.m_scale, 2.5f);
    // The decoded object started without points, so the decoder had to make room for both
    // elements.
    ASSERT_EQ (decoded.points.size(), 2u);
    EXPECT_EQ (decoded.points[1].x, 2);
    EXPECT_EQ (decoded.points[1].y, -1.0f);
}

TEST (TypeDescriptor, LazyElementTypeIsBoundOnceWhenThreadsRace)
{
    // Whether the threads really collide depends on their timing, so the race is run 20 times.
    // Each round needs a new descriptor, as one that is already bound has no race left.
    for (int round = 0; round < 20; ++round)
    {
        bindings = 0;
        CountingVectorDescriptor descriptor;
        std::atomic<bool> go{false};
        // Sized before the threads start, so each thread writes to a slot of its own and the
        // vector does not move under them.
        std::vector<const TypeDescriptor*> seen (8, nullptr);
        std::vector<std::thread> threads;
        for (size_t i = 0; i < seen.size(); ++i)
            threads.emplace_back (
                [&, i]
                {
                    // The threads wait here until all eight have been started, so that their first
                    // calls fall as close together as possible.
                    while (!go.load())
                        std::this_thread::yield();
                    seen[i] = &descriptor.getElementType();
                });
        go = true;
        for (auto& t : threads)
            t.join();
        // Read only after the joins. Each thread must have got the bound type, also those that
        // came while another was still binding it.
        for (auto* s : seen)
            EXPECT_EQ (s, &getTypeDescriptor<int>());
        EXPECT_EQ (bindings.load(), 1);
    }
}

TEST (TypeDescriptor, StructuralWalk)
{
    Recorder recorder;
    Point::getStaticTypeDescriptor().visitType (recorder, nullptr);
    // Members come in the order they were declared, between begin and end. The walk names them
    // without entering their types, so no primitive lines appear.
    EXPECT_EQ (recorder.log, (juce::StringArray{"begin Point", "member x", "member y", "end Point"}));

    Recorder arrays;
    getTypeDescriptor<BoolState*>().visitType (arrays, nullptr);
    getTypeDescriptor<std::vector<Point>>().visitType (arrays, nullptr);
    SimpleStateModel<float>::getStaticTypeDescriptor().visitType (arrays, nullptr);
    // Each of the three gives a single line: a pointer its subtype, a vector its element type, a
    // state node its content. Point is named but not entered, so its members are missing here.
    EXPECT_EQ (arrays.log, (juce::StringArray{"subtype bool", "element Point", "content float"}));

    EXPECT_FALSE (Point::getStaticTypeDescriptor().hasFlag (TransientFlag::instance()));
    EXPECT_TRUE (TransientNullDescriptor::getInstance().hasFlag (TransientFlag::instance()));
    EXPECT_FALSE (TransientNullDescriptor::getInstance().hasFlag (NoDirtyFlag::instance()));
    // Nothing is made for a pointer type: create gives null and not a new BoolState.
    EXPECT_EQ (getTypeDescriptor<BoolState*>().create(), nullptr);
}
} // namespace wr
