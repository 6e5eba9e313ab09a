#pragma once

#include "state/codec/AbstractQuantification.h"

namespace wr
{
/** The two encodings of stepped settings in the flat parameter list of documents up to version "23": the
    legacy rule (up to version "17") and the host-style rule named Cubase (from version "18"). */
namespace ParameterQuantification
{
    struct Legacy
    {
        static int toIndex (int steps, float value) noexcept;
        static float toValue (int index, int steps) noexcept;
    };

    struct Cubase
    {
        static int toIndex (int steps, float value) noexcept;
        static float toValue (int index, int steps) noexcept;
    };

    /** The process-wide quantification of rule T. */
    template <class T> class Provider
    {
    public:
        static AbstractQuantification& getInstance()
        {
            static Instance instance;
            return instance;
        }

    private:
        class Instance final : public AbstractQuantification
        {
        public:
            int toIndex (int steps, float value) const override { return T::toIndex (steps, value); }
            float toValue (int index, int steps) const override { return T::toValue (index, steps); }
        };
    };
} // namespace ParameterQuantification
} // namespace wr
