#pragma once

namespace wr
{
/** What a module panel asks of the editor that shows it: the UI context of a product editor implements it,
   and a panel finds it through its carrier's UI context (a panel built without one colours nothing). */
class WarpelColouring
{
public:
    virtual ~WarpelColouring() = default;

    /** Colours the menus and popups built from now on for the module `moduleId` and its band `band`. */
    virtual void applyModuleColours (int moduleId, int band) = 0;
};
} // namespace wr
