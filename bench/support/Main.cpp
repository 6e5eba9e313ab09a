// The benchmarks' entry point. Like every test process, the program gets a home of its own: what a benchmark
// makes of the product's data (the preset library, the wave folder) and of the preferences goes there, never
// into the home of whoever runs it.

#include "tests/support/TemporaryEnvironment.h"

#include <benchmark/benchmark.h>

#include <cstdio>

int main (int argc, char** argv)
{
    static wr::test::TemporaryUserHome home;
    if (!home.isReady())
    {
        std::fprintf (stderr, "No temporary home folder could be made: no benchmark runs.\n");
        return 1;
    }
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
