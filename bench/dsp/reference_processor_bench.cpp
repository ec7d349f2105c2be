// The straightforward evaluation the tests hold the processor to, on the same cases: the
// denominator of the optimised processor's speed-up.

#include "processor_bench.h"
#include "reference_processor.h"

int main(int argc, char** argv) {
    return vantor::bench::runProcessorBenchmarks<vantor::test::ReferenceProcessor>(argc, argv);
}
