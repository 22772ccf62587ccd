// The entry point libFuzzer calls, built once per fuzzer with GRIDEATER_FUZZ_TARGET naming its target.
#ifdef GRIDEATER_FUZZ_TARGET
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::GRIDEATER_FUZZ_TARGET(data, size);
    return 0;
}
#endif
