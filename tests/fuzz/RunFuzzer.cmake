# cmake -DFUZZER=<exe> -DSEEDS=<dir> -DWORK=<dir> -DMAX_LEN=<bytes> -DSECONDS=<n> -P RunFuzzer.cmake
# Runs a fuzzer for SECONDS over a fresh copy of the seeds in WORK/corpus; the input of a failure
# lands in WORK/artifacts.
file(REMOVE_RECURSE ${WORK}/corpus)
file(MAKE_DIRECTORY ${WORK}/artifacts)
file(COPY ${SEEDS}/ DESTINATION ${WORK}/corpus)
execute_process(
  COMMAND ${FUZZER} -max_total_time=${SECONDS} -max_len=${MAX_LEN} -timeout=10
          -print_final_stats=1 -artifact_prefix=${WORK}/artifacts/ ${WORK}/corpus
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${result}); its input is in ${WORK}/artifacts/")
endif()
