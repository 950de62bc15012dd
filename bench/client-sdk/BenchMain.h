// The end of every services benchmark's main, once its host is installed: Google Benchmark over the command line.
#pragma once

#include <benchmark/benchmark.h>

namespace benchhost {

inline int runBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace benchhost
