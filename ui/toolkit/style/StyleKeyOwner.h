#pragma once

#include "ui/toolkit/style/StyleClass.h"

namespace wr
{
/** The own style-class record of a key holder, named by its `styleClassName` and built on first use.

    A key holder registers the style keys of a class that is built later, under that class's style-class name,
    so that style functions can name the keys before the class exists; the class then takes its keys (and its
    `getStyleClassId`) from the holder. */
template <class Holder> struct StyleKeyOwner
{
    static StyleClass& getStyleClassId()
    {
        static StyleClass record (Holder::styleClassName);
        return record;
    }
};
} // namespace wr
