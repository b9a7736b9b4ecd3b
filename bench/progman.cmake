# The group service under an installer's load (whole service, printed figures).
w16_benchmark(progman_groups progman_groups.cpp)
add_dependencies(progman_groups w16)
