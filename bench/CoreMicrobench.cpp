// Google Benchmark timings of the per-line operations that a large template goes through.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "template/CoordinateText.h"
#include "template/LineScanner.h"

namespace {

// Times line scanning, coordinate formatting and the appending of a moved span, each in isolation
// and with fixed inputs. Every benchmark prepares its inputs before the state loop, so only the
// loop body is timed, and passes its result to DoNotOptimize so that the compiler cannot drop the
// work. The registrations hand the functions to the library, whose main runs them.
const std::vector<std::string> kLines = {
    "_v2 = createVehicle [\"Land_BagFence_Long_F\", [13009.37, 2095.66, 0], [], 0, \"CAN_COLLIDE\"];",
    "_v1 setPos [10970.668, 1739.968, 2.5];",
    "_v3 setDir 341.1;",
    "_objects pushBack _v;",
};

// The line scanner on lines of each common shape, reused as the template reader reuses it.
void BM_ScanTemplateLine(benchmark::State& state, const std::string& line)
{
    kestrovan::LineScanner scanner;
    kestrovan::LineScan scan;
    for (auto _ : state) {
        scanner.Scan(line, scan);
        benchmark::DoNotOptimize(scan);
    }
    // Iterations times line length gives a bytes-per-second figure, which makes lines of different
    // lengths comparable.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(line.size()));
}
// Names pair with kLines by index, so reordering that list would time a line under another's name.
BENCHMARK_CAPTURE(BM_ScanTemplateLine, createVehicle, kLines[0]);
BENCHMARK_CAPTURE(BM_ScanTemplateLine, setPos, kLines[1]);
BENCHMARK_CAPTURE(BM_ScanTemplateLine, setDir, kLines[2]);
BENCHMARK_CAPTURE(BM_ScanTemplateLine, plain, kLines[3]);

void BM_FormatCoordinate(benchmark::State& state)
{
    const float values[] = {13009.37f, -0.0f, 15350.0996f, -2095.66f, 0.5f, 1234567.0f, 3.14159f, 29999.999f};
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = kestrovan::FormatCoordinate(values[i]);
        benchmark::DoNotOptimize(text);
        // Eight values, so index 7 wraps to 0; the reported time averages over the mix.
        i = (i + 1) % (sizeof(values) / sizeof(values[0]));
    }
}
BENCHMARK(BM_FormatCoordinate);

void BM_FormatCoordinatePair(benchmark::State& state)
{
    for (auto _ : state) {
        std::string text = kestrovan::FormatCoordinatePair(13009.37f, 2095.66f);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_FormatCoordinatePair);

void BM_AppendMovedSpan(benchmark::State& state)
{
    kestrovan::LineSpan span;
    span.first = 13009.37f;
    span.second = 2095.66f;
    kestrovan::BaseMotion motion;
    motion.offsetX = 3800.0f;
    motion.offsetY = 9950.0f;
    std::string out;
    for (auto _ : state) {
        // Without this the text would grow with each iteration.
        out.clear();
        kestrovan::AppendMovedSpan(out, span, motion);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_AppendMovedSpan);

} // namespace

BENCHMARK_MAIN();
