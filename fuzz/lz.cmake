w16_fuzz_target(lz_fuzz lz_fuzz.cpp)
