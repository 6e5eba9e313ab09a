#pragma once

#include <cstdint>

namespace wr
{
/** Mixed into a node class whose node starts a modification subtree: every node below it shares one
    modifier data object (the user side's undo log, the audio side's in-flight counter). */
class StateModelTreeLoggingRootBase
{
public:
    virtual ~StateModelTreeLoggingRootBase() = default;

    /** The zone argument is the asking environment's; roots ignore it. */
    virtual bool isModificationRoot (std::intptr_t zone) const = 0;

    /** Whether the audio side keeps an in-flight counter for the subtree. */
    virtual bool keepsAudioData() const = 0;

    /** Undo steps kept by the subtree's own log; 0 for no log. */
    virtual int getLogSize (std::intptr_t zone) const = 0;

    virtual int getRootQuery() const { return 0; }
};

/** A node class B that roots a modification subtree whose log keeps N steps (0: no log). */
template <class B, int N> class StateModelTreeLoggingRoot : public B, public StateModelTreeLoggingRootBase
{
public:
    using B::B;

    bool isModificationRoot (std::intptr_t) const override { return true; }
    bool keepsAudioData() const override { return true; }
    int getLogSize (std::intptr_t) const override { return N; }
};
} // namespace wr
