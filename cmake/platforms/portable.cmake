# The parts every front end shares, with nothing of a platform: no toolkit is
# looked for, so none can be linked. The test command builds them this way
# (tests/portable/portable_check.sh).
include(${CMAKE_CURRENT_LIST_DIR}/shared.cmake)
