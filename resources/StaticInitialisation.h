#pragma once

/** The order in which the program's statics are built while its image loads.

    1. The embedded resources: every `BinaryObject` is constructed, and its bytes restored, in a
       priority phase that runs before any other static of the image. A static of any unit may
       therefore read any resource during its own construction.
    2. The inline constants of the shared headers (numbers, identifiers, strings, the sinc tables,
       the band-state templates): each is built once, under its guard, by the first unit that
       reaches it. A unit reaches the constants of the headers it includes before its own statics,
       because those headers come first in it. They depend only on literals.
    3. The statics of each unit, in declaration order.

    All of this is complete before the host can create the processor: the host cannot call into
    the image before its loader has run the initializers. At unload everything is destroyed in
    reverse order, the resources last. */

#if defined(__GNUC__) || defined(__clang__)
/** Marks the definition of an embedded resource so that it is built in phase 1. */
#define WR_EMBEDDED_RESOURCE_INIT [[gnu::init_priority (1000)]]
#else
#error "The embedded resources need a compiler that orders static initialisation by priority."
#endif
