# Runs a test binary whole, shuffled, in one process (see tests/CMakeLists.txt).
# The seed is PLATTERY_TEST_SEED when it is set, else a new one each run.
if(DEFINED ENV{PLATTERY_TEST_SEED} AND NOT "$ENV{PLATTERY_TEST_SEED}" STREQUAL "")
  set(seed $ENV{PLATTERY_TEST_SEED})
else()
  string(RANDOM LENGTH 5 ALPHABET 0123456789 seed)
  math(EXPR seed "${seed} % 99999 + 1")  # GoogleTest takes 1 to 99999
endif()
message("shuffled with seed ${seed}: replay with ${BINARY} --gtest_shuffle --gtest_random_seed=${seed}")
execute_process(COMMAND ${BINARY} --gtest_shuffle --gtest_random_seed=${seed} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${BINARY} failed shuffled with seed ${seed} (${status})")
endif()
