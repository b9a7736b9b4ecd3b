w16_fuzz_target(rc_fuzz rc_fuzz.cpp w16rc_core)
w16_fuzz_target(script_fuzz script_fuzz.cpp)
