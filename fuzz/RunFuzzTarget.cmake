# Writes a fuzz target's seeds into WORK/corpus, then runs the target on them for SECONDS.
# Any crash, sanitizer report, leak, hang (one input over 20 s) or memory blow-up fails the test.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus ${WORK}/artifacts)
execute_process(COMMAND ${TARGET} -seeds=${WORK}/corpus RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TARGET} wrote no seeds (${result})")
endif()
execute_process(COMMAND ${TARGET} -max_total_time=${SECONDS} -timeout=20 -rss_limit_mb=2048
                        -malloc_limit_mb=1024 -print_final_stats=1
                        -artifact_prefix=${WORK}/artifacts/ ${WORK}/corpus
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(GLOB found ${WORK}/artifacts/*)
  message(FATAL_ERROR "${TARGET} failed (${result}); input kept: ${found}")
endif()
