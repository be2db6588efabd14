// Google Benchmark timings of the per-line operations that a large template goes through.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "template/CoordinateText.h"
#include "template/TemplateLine.h"
#include "template/TemplateLineParser.h"

namespace {

const std::vector<std::string> kLines = {
    "_v2 = createVehicle [\"Land_BagFence_Long_F\", [13009.37, 2095.66, 0], [], 0, \"CAN_COLLIDE\"];",
    "_v1 setPos [10970.668, 1739.968, 2.5];",
    "_v3 setDir 341.1;",
    "_objects pushBack _v;",
};

void BM_ParseTemplateLine(benchmark::State& state, const std::string& line)
{
    for (auto _ : state) {
        kestrovan::TemplateLine record;
        kestrovan::ParseTemplateLine(record, line, 1);
        benchmark::DoNotOptimize(record);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(line.size()));
}
BENCHMARK_CAPTURE(BM_ParseTemplateLine, createVehicle, kLines[0]);
BENCHMARK_CAPTURE(BM_ParseTemplateLine, setPos, kLines[1]);
BENCHMARK_CAPTURE(BM_ParseTemplateLine, setDir, kLines[2]);
BENCHMARK_CAPTURE(BM_ParseTemplateLine, plain, kLines[3]);

// The general scanner and the quick one on the same lines, with the scan reused as the template reader does.
void BM_ScanTemplateLine(benchmark::State& state, const std::string& line, bool quickly)
{
    kestrovan::LineScan scan;
    for (auto _ : state) {
        if (quickly) {
            kestrovan::ScanTemplateLineFast(line, scan);
        } else {
            kestrovan::ScanTemplateLine(line, scan);
        }
        benchmark::DoNotOptimize(scan);
    }
}
BENCHMARK_CAPTURE(BM_ScanTemplateLine, createVehicle, kLines[0], false);
BENCHMARK_CAPTURE(BM_ScanTemplateLine, createVehicle_fast, kLines[0], true);
BENCHMARK_CAPTURE(BM_ScanTemplateLine, setPos, kLines[1], false);
BENCHMARK_CAPTURE(BM_ScanTemplateLine, setPos_fast, kLines[1], true);
BENCHMARK_CAPTURE(BM_ScanTemplateLine, setDir, kLines[2], false);
BENCHMARK_CAPTURE(BM_ScanTemplateLine, setDir_fast, kLines[2], true);
BENCHMARK_CAPTURE(BM_ScanTemplateLine, plain, kLines[3], false);
BENCHMARK_CAPTURE(BM_ScanTemplateLine, plain_fast, kLines[3], true);

void BM_FormatCoordinate(benchmark::State& state)
{
    const float values[] = {13009.37f, -0.0f, 15350.0996f, -2095.66f, 0.5f, 1234567.0f, 3.14159f, 29999.999f};
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = kestrovan::FormatCoordinate(values[i]);
        benchmark::DoNotOptimize(text);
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

void BM_AppendMovedLine(benchmark::State& state)
{
    kestrovan::TemplateLine record;
    kestrovan::ParseTemplateLine(record, kLines[0], 1);
    kestrovan::BaseMotion motion;
    motion.offsetX = 3800.0f;
    motion.offsetY = 9950.0f;
    std::string out;
    for (auto _ : state) {
        out.clear();
        kestrovan::AppendMovedLine(out, record, motion);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_AppendMovedLine);

} // namespace

BENCHMARK_MAIN();
