// The optimised processor on the benchmark cases: dsp_bench --benchmark_repetitions=5.

#include "dsp/drive_processor.h"
#include "processor_bench.h"

int main(int argc, char** argv) {
    return vantor::bench::runProcessorBenchmarks<vantor::dsp::DriveProcessor>(argc, argv);
}
